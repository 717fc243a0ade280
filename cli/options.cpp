#include "cli/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "directory/entry.h"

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

// The names --encoding takes, in any case: the usual ones and Windows' names.
constexpr std::pair<std::string_view, OutputEncoding> kEncodingNames[] = {
    {"utf-8", OutputEncoding::kUtf8},      {"utf8", OutputEncoding::kUtf8},
    {"cp65001", OutputEncoding::kUtf8},    {"gbk", OutputEncoding::kGbk},
    {"cp936", OutputEncoding::kGbk},       {"gb18030", OutputEncoding::kGb18030},
    {"cp54936", OutputEncoding::kGb18030},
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
// Whether a and b are the same letters, taking no account of case.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}
bool SetEncoding(Request& request, std::string_view name) {
  for (const auto& [spelling, encoding] : kEncodingNames) {
    if (SameLetters(name, spelling)) {
      request.encoding = encoding;
      return true;
    }
  }
  return false;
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
    {"--encoding", "ENCODING", "utf-8|gbk|gb18030",
     "what output to a file or a pipe is written in: utf-8,\n"
     "gbk or gb18030 (default: UTF-8, and on Windows the\n"
     "console's code page); gbk and gb18030 also read a\n"
     "batch that is not UTF-8 as GBK:  --encoding utf-8",
     Option::kModifier, SetEncoding},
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

// The items of a list as a sentence lists them: "city|code|number" -> "city,
// code or number" (with last_word "or").
std::string InWords(std::string_view list, char separator, std::string_view last_word) {
  const std::size_t last = list.rfind(separator);
  std::string words;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] != separator) {
      words.push_back(list[i]);
    } else if (i == last) {
      words.append(" ").append(last_word).append(" ");
    } else {
      words.append(", ");
    }
  }
  return words;
}

// Lower-case letters: "FORMAT" -> "format".
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = FoldCase(c);
  return lower;
}

// The list of the options of a role: "--city, --code, --number or --batch".
std::string NamesOf(Option::Role role) {
  std::string names;
  for (const Option& option : kOptions) {
    if (option.role == role) names.append(names.empty() ? "" : "|").append(option.name);
  }
  return InWords(names, '|', "or");
}

}  // namespace

std::optional<Request> ParseArguments(const std::vector<std::string>& args, std::string& fault) {
  Request request;
  bool given[std::size(kOptions)] = {};
  const Option* query = nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--name=value" is "--name value".
    const std::string_view arg = args[i];
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    const std::string_view name = arg.substr(0, equals);
    const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const Option& o) { return o.name == name; });
    if (option == std::end(kOptions)) {
      fault.assign(arg.starts_with("-") ? "unknown option '" : "unexpected argument '");
      fault.append(Printable(arg.starts_with("-") ? name : arg)).append("'");
      return std::nullopt;
    }
    bool& seen = given[option - std::begin(kOptions)];
    if (seen) {
      fault = "option '" + std::string(name) + "' is given twice";
      return std::nullopt;
    }
    seen = true;
    if (option->role == Option::kAlone && args.size() != 1) {
      fault = "option '" + std::string(name) + "' stands alone";
      return std::nullopt;
    }
    if (option->role == Option::kQuery) {
      if (query != nullptr) {
        fault = std::string(query->name) + " and " + std::string(name) +
                " are two queries: ask one at a time";
        return std::nullopt;
      }
      query = option;
    }
    std::string_view value;
    if (option->value.empty()) {
      if (equals != std::string_view::npos) {
        fault = "option '" + std::string(name) + "' takes no value";
        return std::nullopt;
      }
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      fault = "option '" + std::string(name) + "' needs a value: " + Form(*option);
      return std::nullopt;
    }
    if (!option->set(request, value)) {
      const std::string what = LowerCase(option->value);
      const bool vowel = std::string_view("aeiou").find(what[0]) != std::string_view::npos;
      fault.assign("'").append(Printable(value)).append("' is not ").append(vowel ? "an " : "a ");
      fault.append(what).append(" (").append(InWords(option->choices, '|', "or")).append(")");
      return std::nullopt;
    }
  }
  if (request.action == Request::kLookup && query == nullptr) {
    fault = "no query: ask one with " + NamesOf(Option::kQuery);
    return std::nullopt;
  }
  return request;
}

std::string UsageError(std::string_view fault) {
  return "areacode-lookup: " + std::string(fault) +
         "\nTry 'areacode-lookup --help' for more information.\n";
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
      modifiers.append(modifiers.empty() ? "" : "\n").append(Form(option));
    }
  }
  std::string usage;
  for (const Option& option : kOptions) {
    if (option.role != Option::kQuery) continue;
    usage.append(usage.empty() ? "Usage: " : "       ");
    usage.append("areacode-lookup ").append(common).append(Form(option)).append("\n");
  }
  // The forms hold "|" themselves: "--all, --format tsv|json and ...".
  usage.append("Each form also takes ").append(InWords(modifiers, '\n', "and")).append(".\n");
  usage +=
      "\n"
      "Looks up Chinese telephone area codes: the code of a city named in pinyin or\n"
      "in Chinese characters, the city of an area code, or the area code of a whole\n"
      "telephone number, for a mobile number its home city's. Prints the code, a\n"
      "tab and the city's name; for a number, a tab and the local number after\n"
      "them, or the whole number for a mobile one; last, a tab and the line's\n"
      "label in areacode.txt.\n"
      "\n";
  for (const Option& option : kOptions) {
    // The name and its value in a column of 18, then the help, its further
    // lines under its first; a name too wide for the column has a line of
    // its own, and its help starts under it.
    constexpr std::size_t kHelpColumn = 20;
    std::string name = "  ";
    name.append(option.name);
    if (!option.value.empty()) name.append(" ").append(option.value);
    if (name.size() + 2 > kHelpColumn) {
      usage.append(name).append("\n");
      name.clear();
    }
    name.resize(kHelpColumn, ' ');
    std::string_view help = option.help;
    for (bool first = true; !help.empty(); first = false) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      usage.append(first ? name : std::string(kHelpColumn, ' '))
          .append(help.substr(0, end))
          .append("\n");
      help.remove_prefix(std::min(end + 1, help.size()));
    }
  }
  usage +=
      "\n"
      "Answers and complaints are written in UTF-8, or in what --encoding asks for.\n"
      "A batch is UTF-8, UTF-16 after a byte-order mark, or in the code page (GBK\n"
      "on a Chinese Windows), as its first block with a byte above 127 shows.\n"
      "On Windows a console shows every character as it is, and output to a file\n"
      "or a pipe is in the console's code page unless --encoding asks for another.\n"
      "JSON in any encoding but UTF-8 is ASCII, with \\u escapes.\n"
      "\n"
      "Exit status: 0 found, 1 not found, 2 no usable input, 3 directory (or for\n"
      "a mobile number, the mobile table) cannot be opened, 64 wrong arguments, 74\n"
      "answers that cannot be written; a batch gives 0 when every line was\n"
      "answered and 1 otherwise.\n"
      "See " AREACODE_MANUAL " for the details.\n";
  return usage;
}
