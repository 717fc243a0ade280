#ifndef AREACODE_CLI_EXIT_CODES_H_
#define AREACODE_CLI_EXIT_CODES_H_

// Exit codes of areacode-lookup.
enum LookupExit {
  kExitFound = 0,     // also --help and --version; a batch: every line answered
  kExitNotFound = 1,  // a batch: some line not answered
  kExitNoInput = 2,
  kExitNoDirectory = 3,
  kExitUsage = 64,        // EX_USAGE
  kExitCannotWrite = 74,  // EX_IOERR: a batch's answers could not be written
};

#endif  // AREACODE_CLI_EXIT_CODES_H_
