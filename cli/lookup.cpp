#include "cli/lookup.h"

#include <iostream>
#include <optional>
#include <ostream>

#include "cli/batch.h"
#include "cli/output.h"
#include "cli/search.h"
#include "directory/directory.h"
#include "directory/file_error.h"
#include "directory/matches.h"
#include "directory/text_encoding.h"

namespace {

constexpr char kUsage[] =
    "Usage: areacode-lookup [--directory FILE] --city NAME\n"
    "       areacode-lookup [--directory FILE] --code CODE\n"
    "       areacode-lookup [--directory FILE] --number NUMBER\n"
    "       areacode-lookup [--directory FILE] --batch city|code|number\n"
    "Each form also takes --all and --format tsv|json.\n"
    "\n"
    "Looks up Chinese telephone area codes: the code of a city named in pinyin or\n"
    "in Chinese characters, the city of an area code, or the area code of a whole\n"
    "telephone number. Prints the code, a tab and the city's name; for a number,\n"
    "a tab and the local number after them.\n"
    "\n"
    "  --city NAME       the city's name in pinyin, or Chinese characters of its\n"
    "                    label in areacode.txt:  --city beijing\n"
    "  --code CODE       the area code, with or without its leading 0:  --code 010\n"
    "  --number NUMBER   a whole telephone number as written, with or without +86,\n"
    "                    0 and separators:  --number \"+86 10 6552 9988\"\n"
    "  --batch KIND      reads one city, code or number per line from standard\n"
    "                    input; writes one line per query, the query first:\n"
    "                    --batch number < numbers.txt\n"
    "  --all             every matching city in file order, not only the first:\n"
    "                    --all --city suzhou\n"
    "  --format FORMAT   tsv (the default) or json, one object per line:\n"
    "                    --format json --code 755\n"
    "  --directory FILE  the directory to search (default: areacode.txt beside\n"
    "                    this program):  --directory my-areacode.txt\n"
    "  --help            show this text\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 found, 1 not found, 2 no usable input, 3 directory cannot\n"
    "be opened, 64 wrong arguments; a batch gives 0 when every line was\n"
    "answered, 1 otherwise, and 74 when its answers cannot be written.\n"
    "See " AREACODE_MANUAL " for the details.\n";

// The project's version, set once in the top CMakeLists.txt.
constexpr char kVersion[] = AREACODE_VERSION;

struct Request {
  std::optional<std::string> directory;
  std::optional<std::string> city;
  std::optional<std::string> code;
  std::optional<std::string> number;
  std::optional<std::string> batch;
  std::optional<std::string> format;
  bool all = false;
};

// Parses the arguments; nothing when they do not form one request.
std::optional<Request> ParseArguments(const std::vector<std::string>& args) {
  Request request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--all") {
      if (request.all) return std::nullopt;
      request.all = true;
      continue;
    }
    std::optional<std::string>* slot = nullptr;
    if (args[i] == "--directory") slot = &request.directory;
    if (args[i] == "--city") slot = &request.city;
    if (args[i] == "--code") slot = &request.code;
    if (args[i] == "--number") slot = &request.number;
    if (args[i] == "--batch") slot = &request.batch;
    if (args[i] == "--format") slot = &request.format;
    if (slot == nullptr || slot->has_value() || i + 1 == args.size()) return std::nullopt;
    *slot = args[++i];
  }
  const int queries = request.city.has_value() + request.code.has_value() +
                      request.number.has_value() + request.batch.has_value();
  if (queries != 1) return std::nullopt;
  if (request.batch && *request.batch != "city" && *request.batch != "code" &&
      *request.batch != "number")
    return std::nullopt;
  if (request.format && *request.format != "tsv" && *request.format != "json") return std::nullopt;
  return request;
}

// Whether each answer's code and name read the same in UTF-8 and in GB18030,
// and so in the file whatever its encoding: they are ASCII, as is the rest of
// the line after the label, where the code's trunk digit stands.
bool ReadTheSameInAnyEncoding(const std::vector<Answer>& answers) {
  for (const Answer& answer : answers) {
    if (!IsAscii(answer.line.substr(EntryLabel(answer.line).size())) || !IsAscii(answer.entry.Name))
      return false;
  }
  return true;
}

QueryKind KindOf(std::string_view name) {
  if (name == "city") return QueryKind::kCity;
  if (name == "code") return QueryKind::kCode;
  return QueryKind::kNumber;
}

}  // namespace

int RunLookup(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
  if (args.size() == 1 && args[0] == "--help") {
    out << kUsage;
    return kExitFound;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << kVersion << '\n';
    return kExitFound;
  }
  const std::optional<Request> request = ParseArguments(args);
  if (!request) {
    err << kUsage;
    return kExitUsage;
  }
  const OutputFormat format = request->format == "json" ? OutputFormat::kJson : OutputFormat::kTsv;

  // A single query is read before the directory is loaded: unusable input is
  // reported whether or not the directory can be opened.
  std::optional<Search> search;
  if (!request->batch) {
    const QueryKind kind = request->city   ? QueryKind::kCity
                           : request->code ? QueryKind::kCode
                                           : QueryKind::kNumber;
    search = PrepareSearch(kind, request->city   ? *request->city
                                 : request->code ? *request->code
                                                 : *request->number);
    if (search->how == Search::kNothing) {
      err << search->message << '\n';
      return search->status;
    }
  }

  // One query in pinyin, a code or a number, written as TSV, shows only
  // codes and names. When its answers' lines are ASCII after their labels, they
  // read the same whatever the file's encoding, so the file is read without
  // the pass that checks its encoding (Directory::Check::kNothing), and read
  // again with it only when an answer holds other bytes.
  const bool check_later = search && format == OutputFormat::kTsv && search->how != Search::kLabel;
  const std::string path = request->directory.value_or(DirectoryPath());
  Directory directory;
  try {
    directory.LoadDirectory(path,
                            check_later ? Directory::Check::kNothing : Directory::Check::kEncoding);
  } catch (const FileError& error) {
    err << WithFullStop(error.what()) << '\n';
    return kExitNoDirectory;
  }

  if (request->batch) {
    return RunBatch(KindOf(*request->batch), request->all, format, directory, in, out, err);
  }
  std::optional<Searcher> searcher(directory);
  std::vector<Answer> answers;
  bool found = searcher->Run(*search, request->all, format == OutputFormat::kJson, answers);
  if (found && check_later && !ReadTheSameInAnyEncoding(answers)) {
    try {
      directory.LoadDirectory(path, Directory::Check::kEncoding);
    } catch (const FileError& error) {
      err << WithFullStop(error.what()) << '\n';
      return kExitNoDirectory;
    }
    searcher.emplace(directory);
    found = searcher->Run(*search, request->all, false, answers);
  }
  if (!found) {
    err << searcher->Complaint(*search) << '\n';
    return searcher->Status();
  }
  std::string written;
  for (const Answer& answer : answers) AppendAnswer(written, format, std::nullopt, answer);
  out << written;
  return kExitFound;
}

int RunLookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunLookup(args, std::cin, out, err);
}
