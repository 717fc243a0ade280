#ifndef AREACODE_CLI_SEARCH_H_
#define AREACODE_CLI_SEARCH_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/mobile_carrier.h"
#include "directory/number_kinds.h"
#include "directory/number_lookup.h"
#include "directory/phone_number.h"
#include "directory/scan.h"

// What areacode-lookup does with one typed query, alone or in a batch: it
// reads the text (PrepareSearch), then searches the Directory (Searcher). A
// telephone number is looked up by the core (number_lookup.h); a city's name,
// an area code or Chinese characters are scanned for here.

// What the typed text is: a city, a code, the first telephone number in it,
// or (in a batch only) every telephone number in it.
enum class QueryKind { kCity, kCode, kNumber, kText };

// A typed query made ready: how to search and for what, or why nothing is
// searched.
struct Search {
  enum How {
    kNothing,  // status and message say why
    kPinyin,   // key: NormaliseCityName's key
    kLabel,    // key: ChineseNameKey's key
    kCode,     // key: NormaliseAreaCode's key
    kNumber,   // number: a telephone number that is no mobile one
    kMobile,   // number: a mobile number
  };
  How how = kNothing;
  std::string key;
  // For kNumber and kMobile. It views the typed text, which must outlive the
  // search, or that text with its full-width forms folded, which is kept
  // here.
  PhoneNumber number;
  std::shared_ptr<const std::string> folded;
  int status = 0;       // for kNothing: kExitNoInput
  std::string message;  // for kNothing: the complaint, one line without its line break
};

Search PrepareSearch(QueryKind kind, std::string_view typed);

// The search for a number found in a text (FindPhoneNumbers), which must
// outlive it; for a stretch that only looks like a number (NotANumber),
// kNothing with its complaint.
Search NumberSearch(const PhoneNumber& number);

// What an answer says of a telephone number, with an entry or without one.
// Views the Search.
struct NumberFacts {
  LineKind line = LineKind::kFixed;
  // The local number after the entry's code for a fixed line, and otherwise
  // the whole national number.
  std::string_view subscriber;
  std::string_view extension;  // digits, or empty
  // A mobile number's operator, if known; in an answer, only with labels
  // (JSON, which shows it).
  const MobileCarrier* carrier = nullptr;
};

// One entry found, with what the output shows of it.
struct Answer {
  Answer(DirectoryEntry entry, std::string_view label, std::string_view line,
         std::optional<NumberFacts> number = std::nullopt)
      : entry(entry), label(label), line(line), number(number) {}
  // Each member as its type makes it, and nothing zeroed first: a batch
  // makes an answer in place for each of its lines, field by field.
  Answer() {}

  DirectoryEntry entry;
  std::string_view label;             // empty unless asked for
  std::string_view line;              // the whole line of the entry
  std::optional<NumberFacts> number;  // for a number query
};

// Called with each answer in file order; the answer views the directory's
// text and lasts while the call runs. Giving false ends the search.
using AnswerVisitor = std::function<bool(const Answer&)>;

// Why a search found no answer.
struct Unanswered {
  // For a number, why the core found no entry; kNone for a city's name, a
  // code or Chinese characters that nothing matched.
  NumberUnanswered number;
  // For kNoAreaCode: the number as written, and its kind.
  std::string written;
  LineKind line = LineKind::kFixed;
  // What is known of a number without an entry, which JSON shows: its kind
  // has no area code, or it is a mobile number whose operator is known. Only
  // for a search with labels (JSON).
  std::optional<NumberFacts> facts;

  // The complaint, one line without its line break, and the exit status for
  // it: kExitNotFound, kExitNoInput for a local number of the wrong length,
  // or kExitNoDirectory for a mobile table that cannot be read.
  std::string Complaint(const Search& search) const;
  int Status() const;
};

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
      : directory_(directory), numbers_(directory, std::move(mobile_table), use) {}

  // Fills answers with the entries that match, in file order: all of them or
  // only the first. The first one is always the entry that the window's own
  // query (FindByCityName, FindByAreaCode) finds; a number's are those that
  // NumberLookup finds. With labels, each answer carries its line's label,
  // and a mobile number's its operator.
  // Gives false, with answers empty, when nothing matches. search must not
  // be kNothing; answers may view search.
  bool Run(const Search& search, bool all, bool labels, std::vector<Answer>& answers);

  // Why the last Run that gave false found nothing.
  const Unanswered& why() const { return why_; }

 private:
  const Directory& directory_;
  NumberLookup numbers_;
  NumberResult result_;
  Unanswered why_;
};

// One query over the directory file at path, read a block of lines at a
// time: the answers that Searcher::Run gives over the file's Directory,
// visited as they are found, in the memory of a few blocks whatever the
// file's size. Gives false when nothing matched, why says why; throws
// FileError when the file cannot be read. search must not be kNothing, nor
// kMobile, which needs the labels of the whole Directory.
bool SearchFile(const std::string& path, const Search& search, bool all, bool labels,
                const AnswerVisitor& visit, Unanswered& why);

#endif  // AREACODE_CLI_SEARCH_H_
