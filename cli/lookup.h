#ifndef AREACODE_CLI_LOOKUP_H_
#define AREACODE_CLI_LOOKUP_H_

#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/text_io.h"

// Runs areacode-lookup with args (argv without the program name), reading a
// batch from in, writing the answers to out and every complaint to err; gives
// the exit code (exit_codes.h). The answers to one query are written with one
// call of out.Write.
int RunLookup(const std::vector<std::string>& args, ByteInput& in, TextOutput& out,
              TextOutput& err);

#endif  // AREACODE_CLI_LOOKUP_H_
