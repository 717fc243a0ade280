#ifndef AREACODE_CLI_LOOKUP_H_
#define AREACODE_CLI_LOOKUP_H_

#include <iosfwd>
#include <string>
#include <vector>

// Exit codes of areacode-lookup.
enum LookupExit {
  kExitFound = 0,  // also --help and --version
  kExitNotFound = 1,
  kExitNoInput = 2,
  kExitNoDirectory = 3,
  kExitUsage = 64,  // EX_USAGE
};

// Runs areacode-lookup with args (argv without the program name), writing the
// answer to out and every complaint to err; gives the exit code.
int RunLookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#endif  // AREACODE_CLI_LOOKUP_H_
