#ifndef AREACODE_CLI_SEARCH_H_
#define AREACODE_CLI_SEARCH_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/entry.h"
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

  // Why the last Run that gave false found nothing, one line without its line
  // break, and the exit status for it: kExitNotFound, or kExitNoInput for a
  // number whose area code leaves a local number of another length.
  std::string Complaint(const Search& search) const;
  int Status() const;

 private:
  const Directory& directory_;
  std::optional<AreaCodePrefixes> prefixes_;  // built for the first number
  std::vector<LineEntry> found_;
  // The first area code that began the last number but left a local number
  // of the wrong length; code is empty when there was none.
  struct WrongLocalNumber {
    std::string code;
    std::size_t digits = 0;
  };
  WrongLocalNumber wrong_local_number_;
};

#endif  // AREACODE_CLI_SEARCH_H_
