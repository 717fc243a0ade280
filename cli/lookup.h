#ifndef AREACODE_CLI_LOOKUP_H_
#define AREACODE_CLI_LOOKUP_H_

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/exit_codes.h"

// Runs areacode-lookup with args (argv without the program name), reading a
// batch from in, writing the answers to out and every complaint to err; gives
// the exit code (exit_codes.h).
int RunLookup(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

// The same, reading a batch from standard input.
int RunLookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#endif  // AREACODE_CLI_LOOKUP_H_
