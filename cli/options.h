#ifndef AREACODE_CLI_OPTIONS_H_
#define AREACODE_CLI_OPTIONS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "cli/text_io.h"
#include "directory/place_search.h"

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
  OutputEncoding encoding = OutputEncoding::kSystem;
  std::optional<std::string> directory;
  std::optional<std::string> mobile_table;
};

// The request that the arguments (argv without the program name) form: each
// option at most once, its value after it ("--city beijing") or after an "="
// ("--city=beijing"), exactly one of --city, --code, --number and --batch, and
// --help or --version alone. Arguments that form none give nothing, with
// fault saying why in a sentence part that names the argument: "unknown
// option '--City'", "'xml' is not a format (tsv or json)".
std::optional<Request> ParseArguments(const std::vector<std::string>& args, std::string& fault);

// What is printed for arguments that form no request: the fault, and where
// to read more. Two lines.
std::string UsageError(std::string_view fault);

// The text of --help.
std::string Usage();

#endif  // AREACODE_CLI_OPTIONS_H_
