#ifndef AREACODE_CLI_LOOKUP_H_
#define AREACODE_CLI_LOOKUP_H_

#include <iosfwd>
#include <string>
#include <vector>

// Exit codes of areacode-lookup.
enum LookupExit {
  kExitFound = 0,     // also --help and --version; a batch: every line answered
  kExitNotFound = 1,  // a batch: some line not answered
  kExitNoInput = 2,
  kExitNoDirectory = 3,
  kExitUsage = 64,        // EX_USAGE
  kExitCannotWrite = 74,  // EX_IOERR: a batch's answers could not be written
};

// Runs areacode-lookup with args (argv without the program name), reading a
// batch from in, writing the answers to out and every complaint to err; gives
// the exit code.
int RunLookup(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

// The same, reading a batch from standard input.
int RunLookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#endif  // AREACODE_CLI_LOOKUP_H_
