// The mobile table as anyone may have edited it: arbitrary bytes are read as a
// whole table from memory and from a real file, and searched for one number in
// the file itself. A table that reads must answer every prefix as the long way
// below does, by both searches; one that does not read names a line that it
// has. A broken property aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/file_error.h"
#include "directory/mobile_table.h"
#include "fuzz/check.h"
#include "fuzz/lf_lines.h"
#include "fuzz/scratch_file.h"

namespace {

struct Line {
  std::uint32_t first, last;
  std::string_view place;
};

// The runs of a table that read, the long way: its lines as a batch's are
// split, comments and empty lines passed over, and the rest cut at "-" and the
// tab.
std::vector<Line> RunsOf(std::string_view text) {
  std::vector<Line> runs;
  for (const std::string_view line : LfLines(text)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    const std::string_view digits = line.substr(0, tab);
    const std::uint32_t first =
        static_cast<std::uint32_t>(std::stoul(std::string(digits.substr(0, 7))));
    const std::uint32_t last =
        digits.size() > 7 ? static_cast<std::uint32_t>(std::stoul(std::string(digits.substr(8))))
                          : first;
    runs.push_back(Line{first, last, line.substr(tab + 1)});
  }
  return runs;
}

std::string_view PlaceTheLongWay(const std::vector<Line>& runs, std::uint32_t prefix) {
  for (const Line& run : runs) {
    if (run.first <= prefix && prefix <= run.last) return run.place;
  }
  return {};
}

std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines + (!text.empty() && text.back() != '\n');
}

// The line number that an error about text names: it must be one of its lines.
void CheckNamesALine(const FileError& error, std::string_view text) {
  const std::string message = error.what();
  const std::size_t at = message.find("\": line ");
  Check(at != std::string::npos, "a table that does not read names a line");
  const std::size_t number = std::stoul(message.substr(at + 8));
  Check(number >= 1 && number <= LineCount(text), "the line named is one of the table's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const ScratchFile scratch(".txt");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A table begins with its runs' text, or a UTF-8 byte-order mark that is left out.
  const bool marked = text.substr(0, 3) == "\xEF\xBB\xBF";
  const std::string_view runs_text = marked ? text.substr(3) : text;
  scratch.Write(text);

  std::optional<MobileTable> parsed;
  try {
    parsed = MobileTable::Parse(text, "fuzz");
  } catch (const FileError& error) {
    CheckNamesALine(error, text);
  }
  std::optional<MobileTable> loaded;
  try {
    loaded = MobileTable::Load(scratch.path());
  } catch (const FileError&) {
  }
  Check(loaded.has_value() == parsed.has_value(), "a file reads exactly when its text does");

  // The prefixes to ask for: each run's ends and their neighbours, the ends
  // of the range, and seven digits from the input's first bytes.
  std::vector<Line> runs;
  if (parsed) {
    runs = RunsOf(runs_text);
    Check(parsed->runs() == runs.size() && loaded->runs() == runs.size(), "every run is read");
  }
  std::vector<std::uint32_t> prefixes = {1300000, 1999999, 1299999};
  for (std::size_t i = 0; i < runs.size() && i < 16; ++i) {
    for (const std::uint32_t prefix :
         {runs[i].first - 1, runs[i].first, runs[i].last, runs[i].last + 1})
      prefixes.push_back(prefix);
  }
  std::uint32_t from_input = 0;
  for (std::size_t i = 0; i < 7; ++i) from_input = from_input * 10 + (i < size ? data[i] % 10 : 0);
  prefixes.push_back(from_input);

  for (const std::uint32_t prefix : prefixes) {
    char number[16];
    std::snprintf(number, sizeof number, "%07u1234", static_cast<unsigned>(prefix));
    std::optional<std::string> in_file;
    try {
      in_file = MobileTable::LookUp(scratch.path(), number);
    } catch (const FileError& error) {
      Check(!parsed, "a table that reads is searched in its file without an error");
      CheckNamesALine(error, text);
    }
    if (!parsed) continue;
    const std::string_view expected = PlaceTheLongWay(runs, prefix);
    Check(parsed->PlaceOf(number) == expected, "a prefix has the place of the run that holds it");
    Check(loaded->PlaceOf(number) == expected, "a file read whole gives the same place");
    Check(in_file == expected, "the search in the file finds that place too");
  }
  return 0;
}
