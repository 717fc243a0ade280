#include "lookup.h"

#include <optional>
#include <ostream>

#include "directory.h"
#include "entry.h"
#include "file_error.h"
#include "query.h"

namespace {

constexpr char kUsage[] =
    "Usage: areacode-lookup [--directory FILE] --city NAME\n"
    "       areacode-lookup [--directory FILE] --code CODE\n"
    "\n"
    "Looks up a Chinese telephone area code by city name (pinyin), or a city by\n"
    "its area code, and prints the code, a tab and the city's name.\n"
    "\n"
    "  --city NAME       the city's name in pinyin, e.g. beijing, Xi'an, harbin\n"
    "  --code CODE       the area code, with or without its leading 0, e.g. 010\n"
    "  --directory FILE  the directory to search (default: areacode.txt beside\n"
    "                    this program)\n"
    "  --help            show this text\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 found, 1 not found, 2 no usable input, 3 directory cannot\n"
    "be opened, 64 wrong arguments.\n";

constexpr char kVersion[] = "1.0.0.22";

struct Request {
  std::optional<std::string> directory;
  std::optional<std::string> city;
  std::optional<std::string> code;
};

// Parses the arguments; nothing when they do not form one request.
std::optional<Request> ParseArguments(const std::vector<std::string>& args) {
  Request request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::optional<std::string>* slot = nullptr;
    if (args[i] == "--directory") slot = &request.directory;
    if (args[i] == "--city") slot = &request.city;
    if (args[i] == "--code") slot = &request.code;
    if (slot == nullptr || slot->has_value() || i + 1 == args.size()) return std::nullopt;
    *slot = args[++i];
  }
  if (request.city.has_value() == request.code.has_value()) return std::nullopt;
  return request;
}

}  // namespace

int RunLookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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

  const bool by_city = request->city.has_value();
  const std::string key =
      by_city ? NormaliseCityName(*request->city) : NormaliseAreaCode(*request->code);
  if (key.empty()) {
    err << (by_city ? "Please enter the city name!" : "Please enter an area code!") << '\n';
    return kExitNoInput;
  }

  Directory directory;
  try {
    directory.LoadDirectory(request->directory.value_or(DirectoryPath()));
  } catch (const FileError& error) {
    err << WithFullStop(error.what()) << '\n';
    return kExitNoDirectory;
  }

  const QueryOutcome outcome =
      by_city ? FindByCityName(directory, key, {}) : FindByAreaCode(directory, key, {});
  if (outcome.kind != QueryOutcome::Found) {
    // The key, not the typed text, is quoted: it holds only letters or digits,
    // so the message stays on one line whatever was typed.
    err << (by_city ? "No city matches \"" : "No city has an area code containing \"") << key
        << "\".\n";
    return kExitNotFound;
  }
  out << outcome.entry.Code << '\t' << DisplayName(outcome.entry.Name) << '\n';
  return kExitFound;
}
