#ifndef AREACODE_CLI_SEARCH_H_
#define AREACODE_CLI_SEARCH_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/label_index.h"
#include "directory/line_blocks.h"
#include "directory/mobile_table.h"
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
    kMobile,   // key: the eleven digits of a mobile number
  };
  How how = kNothing;
  std::string key;
  int status = 0;       // for kNothing: kExitNoInput
  std::string message;  // for kNothing: the complaint, one line without its line break
};

Search PrepareSearch(QueryKind kind, std::string_view typed);

// One entry found, with what the output shows of it.
struct Answer {
  DirectoryEntry entry;
  std::string_view label;  // empty unless asked for
  // For a number query: the local number after a fixed line's area code, or
  // the whole mobile number.
  std::optional<std::string_view> subscriber;
  std::string_view line;  // the whole line of the entry
  bool mobile = false;    // a mobile number's, found by its home place
};

// Called with each answer in file order; the answer views the directory's
// text and lasts while the call runs. Giving false ends the search.
using AnswerVisitor = std::function<bool(const Answer&)>;

// Why a search found no answer.
struct Unanswered {
  enum Reason {
    kNoMatch,        // nothing matched the key
    kLocalNumber,    // the first area code that began the number left a local
                     // number of another length than seven or eight digits
    kUnknownPrefix,  // the mobile table knows no home place for the prefix
    kNoPlaceEntry,   // no label of the directory is the mobile number's place
    kNoMobileTable,  // the mobile table cannot be read
  };
  Reason reason = kNoMatch;
  std::string what;        // the area code, the place or the table's error
  std::size_t digits = 0;  // of the local number

  // The complaint, one line without its line break, and the exit status for
  // it: kExitNotFound, kExitNoInput for a local number of the wrong length,
  // or kExitNoDirectory for a mobile table that cannot be read.
  std::string Complaint(const Search& search) const;
  int Status() const;
};

// How a Searcher reads the mobile table. For one number, only the lines that
// a binary search of the file meets (MobileTable::LookUp), which costs about
// a hundredth of reading the shipped table whole. For many, the whole table,
// once: every mobile number of a batch is then answered from a table checked
// whole, or none is.
enum class MobileTableUse { kOneNumber, kManyNumbers };

// Searches one Directory for many queries; it must outlive the Searcher and
// stay unchanged. Not for use by two threads at once.
class Searcher {
 public:
  // Mobile numbers are found through the mobile table at mobile_table (by
  // default MobileTablePath()), read when the first of them is searched, as
  // use says.
  explicit Searcher(const Directory& directory,
                    std::optional<std::string> mobile_table = std::nullopt,
                    MobileTableUse use = MobileTableUse::kManyNumbers)
      : directory_(directory), mobile_table_path_(std::move(mobile_table)), use_(use) {}

  // Fills answers with the entries that match, in file order: all of them or
  // only the first. The first one is always the entry that the window's own
  // query (FindByCityName, FindByAreaCode) finds. A number matches the entries
  // whose code begins it and leaves a local number of seven or eight digits; a
  // mobile number the entries whose label is its home place (MobileTable).
  // With labels, each answer carries its line's label. Gives false, with
  // answers empty, when nothing matches. search must not be kNothing; answers
  // may view search.key.
  bool Run(const Search& search, bool all, bool labels, std::vector<Answer>& answers);

  // Why the last Run that gave false found nothing.
  const Unanswered& why() const { return why_; }

 private:
  // Fills answers with the entries of a mobile number's home place.
  bool RunMobile(const Search& search, bool all, bool labels, std::vector<Answer>& answers);
  // The directory's entries by label, built for the first mobile number.
  const LabelIndex& Labels();

  const Directory& directory_;
  std::optional<AreaCodePrefixes> prefixes_;  // built for the first number
  std::vector<LineEntry> found_;
  // Where the table is; found beside the program only for a mobile number.
  std::optional<std::string> mobile_table_path_;
  const MobileTableUse use_;
  std::optional<MobileTable> mobile_table_;  // read whole, for many numbers
  std::string mobile_table_error_;           // or why the table could not be read
  std::optional<LabelIndex> labels_;         // see Labels()
  // The entries of each place of the table, as labels_ gives them, found
  // when the table is read.
  std::vector<const std::vector<LineEntry>*> place_entries_;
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
