#ifndef AREACODE_CLI_OPTIONS_H_
#define AREACODE_CLI_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/search.h"

// areacode-lookup's options: one table (options.cpp) from which both the
// parser and --help are made, as the manual page's test holds the page to
// --help.

// What the arguments ask for.
struct Request {
  enum Action { kLookup, kHelp, kVersion };
  Action action = kLookup;
  QueryKind kind = QueryKind::kCity;
  bool batch = false;  // queries of kind, one per line of standard input
  std::string query;   // the one query, unless batch
  bool all = false;
  OutputFormat format = OutputFormat::kTsv;
  std::optional<std::string> directory;
  std::optional<std::string> mobile_table;
};

// The request that the arguments (argv without the program name) form, or
// nothing: each option at most once, exactly one of --city, --code, --number
// and --batch, and --help or --version alone.
std::optional<Request> ParseArguments(const std::vector<std::string>& args);

// The text of --help, also printed for arguments that form no request.
std::string Usage();

#endif  // AREACODE_CLI_OPTIONS_H_
