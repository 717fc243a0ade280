#ifndef AREACODE_CLI_SEARCH_H_
#define AREACODE_CLI_SEARCH_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/line_blocks.h"
#include "directory/scan.h"

// What areacode-lookup does with one typed query, alone or in a batch: it
// reads the text (PrepareSearch), then searches the Directory (Searcher).

// What the typed text is.
enum class QueryKind { kCity, kCode, kNumber };

// A typed query made ready: how to search and for what, or why nothing is
// searched.
struct Search {
  enum How {
    kNothing,  // status and message say why
    kPinyin,   // key: NormaliseCityName's key
    kLabel,    // key: ChineseNameKey's key
    kCode,     // key: NormaliseAreaCode's key
    kNumber,   // key: the national number
  };
  How how = kNothing;
  std::string key;
  int status = 0;       // for kNothing: kExitNoInput, or kExitNotFound for a mobile number
  std::string message;  // for kNothing: the complaint, one line without its line break
};

Search PrepareSearch(QueryKind kind, std::string_view typed);

// One entry found, with what the output shows of it.
struct Answer {
  DirectoryEntry entry;
  std::string_view label;                      // empty unless asked for
  std::optional<std::string_view> subscriber;  // the local number, for a number query
  std::string_view line;                       // the whole line of the entry
};

// Called with each answer in file order; the answer views the directory's
// text and lasts while the call runs. Giving false ends the search.
using AnswerVisitor = std::function<bool(const Answer&)>;

// Why a search found no answer: nothing matched, or (for a number) the first
// area code that began it left a local number of another length than seven
// or eight digits.
struct Unanswered {
  std::string code;  // empty when nothing matched
  std::size_t digits = 0;

  // The complaint, one line without its line break, and the exit status for
  // it: kExitNotFound, or kExitNoInput for a local number of the wrong length.
  std::string Complaint(const Search& search) const;
  int Status() const;
};

// Searches one Directory for many queries; it must outlive the Searcher and
// stay unchanged. Not for use by two threads at once.
class Searcher {
 public:
  explicit Searcher(const Directory& directory) : directory_(directory) {}

  // Fills answers with the entries that match, in file order: all of them or
  // only the first. The first one is always the entry that the window's own
  // query (FindByCityName, FindByAreaCode) finds. A number matches the entries
  // whose code begins it and leaves a local number of seven or eight digits.
  // With labels, each answer carries its line's label. Gives false, with
  // answers empty, when nothing matches. search must not be kNothing; answers
  // may view search.key.
  bool Run(const Search& search, bool all, bool labels, std::vector<Answer>& answers);

  // Why the last Run that gave false found nothing.
  const Unanswered& why() const { return why_; }

 private:
  const Directory& directory_;
  std::optional<AreaCodePrefixes> prefixes_;  // built for the first number
  std::vector<LineEntry> found_;
  Unanswered why_;
};

// One query over a file read a block of lines at a time: the answers that
// Searcher::Run gives over the file's Directory, visited as they are found,
// in the memory of a few blocks whatever the file's size. Gives false when
// nothing matched, why says why; throws FileError when the file cannot be
// read. search must not be kNothing.
bool SearchFile(LineBlocks& file, const Search& search, bool all, bool labels,
                const AnswerVisitor& visit, Unanswered& why);

#endif  // AREACODE_CLI_SEARCH_H_
