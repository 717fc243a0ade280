#include "cli/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// One option: its name, the name of its value ("" for one without) and, where
// the value is one of a few words, those words as the usage shows them; what
// --help says of it (lines of at most 58 characters); whether it asks a
// query, modifies one, or stands alone; and what it sets in a request, which
// gives false for a value it does not take.
struct Option {
  enum Role { kQuery, kModifier, kAlone };
  std::string_view name;
  std::string_view value;
  std::string_view choices;
  std::string_view help;
  Role role;
  bool (*set)(Request& request, std::string_view value);
};

bool SetQuery(Request& request, QueryKind kind, std::string_view value) {
  request.kind = kind;
  request.query = std::string(value);
  return true;
}
bool SetCity(Request& request, std::string_view name) {
  return SetQuery(request, QueryKind::kCity, name);
}
bool SetCode(Request& request, std::string_view code) {
  return SetQuery(request, QueryKind::kCode, code);
}
bool SetNumber(Request& request, std::string_view number) {
  return SetQuery(request, QueryKind::kNumber, number);
}
bool SetBatch(Request& request, std::string_view kind) {
  request.batch = true;
  if (kind == "city") return SetQuery(request, QueryKind::kCity, {});
  if (kind == "code") return SetQuery(request, QueryKind::kCode, {});
  if (kind == "number") return SetQuery(request, QueryKind::kNumber, {});
  if (kind == "text") return SetQuery(request, QueryKind::kText, {});
  return false;
}
bool SetAll(Request& request, std::string_view) {
  request.all = true;
  return true;
}
bool SetFormat(Request& request, std::string_view format) {
  request.format = format == "json" ? OutputFormat::kJson : OutputFormat::kTsv;
  return format == "tsv" || format == "json";
}
bool SetDirectory(Request& request, std::string_view file) {
  request.directory = std::string(file);
  return true;
}
bool SetMobileTable(Request& request, std::string_view file) {
  request.mobile_table = std::string(file);
  return true;
}
bool SetHelp(Request& request, std::string_view) {
  request.action = Request::kHelp;
  return true;
}
bool SetVersion(Request& request, std::string_view) {
  request.action = Request::kVersion;
  return true;
}

constexpr Option kOptions[] = {
    {"--city", "NAME", "",
     "the city's name in pinyin, or Chinese characters of its\n"
     "label in areacode.txt:  --city beijing",
     Option::kQuery, SetCity},
    {"--code", "CODE", "", "the area code, with or without its leading 0:  --code 010",
     Option::kQuery, SetCode},
    {"--number", "NUMBER", "",
     "the first telephone number in the text, with or without\n"
     "+86, 0 and separators:  --number \"+86 10 6552 9988\"",
     Option::kQuery, SetNumber},
    {"--batch", "KIND", "city|code|number|text",
     "reads one city, code or number per line from standard\n"
     "input; writes one line per query, the query first:\n"
     "--batch number < numbers.txt\n"
     "text: every number in each line, one output line per\n"
     "number, its line's number first:  --batch text < notes.txt",
     Option::kQuery, SetBatch},
    {"--all", "", "",
     "every matching city in file order, not only the first:\n"
     "--all --city suzhou",
     Option::kModifier, SetAll},
    {"--format", "FORMAT", "tsv|json",
     "tsv (the default) or json, one object per line:\n"
     "--format json --code 755",
     Option::kModifier, SetFormat},
    {"--directory", "FILE", "",
     "the directory to search (default: areacode.txt beside\n"
     "this program):  --directory my-areacode.txt",
     Option::kModifier, SetDirectory},
    {"--mobile-table", "FILE", "",
     "the home places of mobile numbers (default: mobile.txt\n"
     "beside this program):  --mobile-table my-mobile.txt",
     Option::kModifier, SetMobileTable},
    {"--help", "", "", "show this text", Option::kAlone, SetHelp},
    {"--version", "", "", "show the version", Option::kAlone, SetVersion},
};

// An option as the usage's forms show it: "--batch city|code|number".
std::string Form(const Option& option) {
  const std::string_view value = option.choices.empty() ? option.value : option.choices;
  std::string form(option.name);
  if (!value.empty()) form.append(" ").append(value);
  return form;
}

}  // namespace

std::optional<Request> ParseArguments(const std::vector<std::string>& args) {
  Request request;
  bool given[std::size(kOptions)] = {};
  int queries = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const Option& o) { return o.name == args[i]; });
    if (option == std::end(kOptions)) return std::nullopt;
    bool& seen = given[option - std::begin(kOptions)];
    if (seen || (option->role == Option::kAlone && args.size() != 1)) return std::nullopt;
    seen = true;
    queries += option->role == Option::kQuery;
    std::string_view value;
    if (!option->value.empty()) {
      if (i + 1 == args.size()) return std::nullopt;
      value = args[++i];
    }
    if (!option->set(request, value)) return std::nullopt;
  }
  if (request.action == Request::kLookup && queries != 1) return std::nullopt;
  return request;
}

std::string Usage() {
  // Each query's form, with the option every form may take first, and those
  // that modify the query named after them.
  std::string common, modifiers;
  for (const Option& option : kOptions) {
    if (option.role != Option::kModifier) continue;
    if (option.set == SetDirectory) {
      common.append("[").append(Form(option)).append("] ");
    } else if (option.set == SetMobileTable) {
      continue;  // for numbers alone: its own line of the help says so
    } else {
      modifiers.append(modifiers.empty() ? "" : " and ").append(Form(option));
    }
  }
  std::string usage;
  for (const Option& option : kOptions) {
    if (option.role != Option::kQuery) continue;
    usage.append(usage.empty() ? "Usage: " : "       ");
    usage.append("areacode-lookup ").append(common).append(Form(option)).append("\n");
  }
  usage.append("Each form also takes ").append(modifiers).append(".\n");
  usage +=
      "\n"
      "Looks up Chinese telephone area codes: the code of a city named in pinyin or\n"
      "in Chinese characters, the city of an area code, or the area code of a whole\n"
      "telephone number, for a mobile number its home city's. Prints the code, a\n"
      "tab and the city's name; for a number, a tab and the local number after\n"
      "them, or the whole number for a mobile one.\n"
      "\n";
  for (const Option& option : kOptions) {
    // The name and its value in a column of 18, then the help, its further
    // lines under its first.
    std::string name = "  ";
    name.append(option.name);
    if (!option.value.empty()) name.append(" ").append(option.value);
    name.resize(std::max<std::size_t>(name.size() + 2, 20), ' ');
    std::string_view help = option.help;
    for (bool first = true; !help.empty(); first = false) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      usage.append(first ? name : std::string(20, ' ')).append(help.substr(0, end)).append("\n");
      help.remove_prefix(std::min(end + 1, help.size()));
    }
  }
  usage +=
      "\n"
      "Exit status: 0 found, 1 not found, 2 no usable input, 3 directory (or for\n"
      "a mobile number, the mobile table) cannot be opened, 64 wrong arguments; a\n"
      "batch gives 0 when every line was answered, 1 otherwise, and 74 when its\n"
      "answers cannot be written.\n"
      "See " AREACODE_MANUAL " for the details.\n";
  return usage;
}
