#ifndef AREACODE_DIRECTORY_PLACE_SEARCH_H_
#define AREACODE_DIRECTORY_PLACE_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

class PlaceIndex;

// The one search for what a user types: the window's two buttons, its
// suggestion lists and every query of areacode-lookup call it, so they never
// disagree. It reads the text (PrepareSearch): a name in pinyin, a name in
// Chinese characters, an area code, or a telephone number. Then it finds the
// places (Searcher), ranked, each with why it matched, by these rules, each
// tried only where the ones before it found nothing:
//
//  1. What the first match has always meant. A name in pinyin is found in
//     the first line, in file order, whose name contains it, after the alias
//     table's rewrite ("an" finds guangzhou before xi'an; "hulin" finds
//     gongzhuling before hulin); an area code in the first line whose code
//     contains it. Text in Chinese characters is found first in the lines
//     whose place is named exactly so, with or without its suffix (唐县 is
//     唐县, not 行唐县; 长阳 is 长阳土家族自治县), then in the lines that rule 2
//     finds (宁县 庆阳 is 宁县, not 正宁县 庆阳市), and otherwise in the first
//     line whose label contains it.
//  2. A place with its prefecture or its province, in either order, with or
//     without suffixes, spaces and commas: 北京朝阳, 朝阳区 北京, 江苏苏州昆山,
//     "chaoyang beijing", "Gulou District, Fuzhou".
//  3. A name a place had before (吴江市, 襄樊, "xiangfan"), or an area code it
//     had before (0410 is 铁岭's), answered with the lines of the place today.
//
// Rule 1 decides alone wherever it finds a line. Near spellings ("kunshang",
// "nanjin", "shenzen") and initials ("ks") are never answers: the window's
// lists and the command line's hints offer them (Suggest).

// What the typed text is asked as: a city, a code, the first telephone number
// in it, or (in a batch only) every telephone number in it.
enum class QueryKind { kCity, kCode, kNumber, kText };

// Who reads it. The command line takes a code with spaces around it ("0755 ");
// the window takes a code only as digits, as it always has.
enum class Asker { kCommandLine, kWindow };

// A typed query made ready: how to search and for what, or why nothing is
// searched.
struct Search {
  enum How {
    kNothing,     // unusable says why
    kPinyin,      // key: NormaliseCityName's key, before the alias rewrite
    kCharacters,  // key: the text in Chinese characters, trimmed
    kCode,        // key: NormaliseAreaCode's key
    kNumber,      // number: a telephone number that is no mobile one
    kMobile,      // number: a mobile number
  };
  // Why a text gives nothing to search; the program that talks to the user
  // words it.
  enum Unusable {
    kNoName,      // no letter and no Chinese character
    kNoCode,      // empty, "0", or (in the window) anything but digits
    kNotACode,    // text that is no area code ("abc", "+86 10")
    kNoNumber,    // no digit at all
    kNotANumber,  // number.problem says why
  };
  How how = kNothing;
  Unusable unusable = kNoName;
  std::string key;
  // For kPinyin: the key without the English words that may follow a
  // place's name ("Gulou District, Fuzhou City" -> "guloufuzhou"); the key
  // itself when the text has none.
  std::string place_key;
  // For kNumber and kMobile, and for kNotANumber. It views the typed text,
  // which must outlive the search, or that text with its full-width forms
  // folded, which is kept here.
  PhoneNumber number;
  std::shared_ptr<const std::string> folded;
};

// Reads typed text as kind asks. Never fails: unusable text is kNothing.
Search PrepareSearch(QueryKind kind, std::string_view typed, Asker asker = Asker::kCommandLine);

// The search for a number found in a text (FindPhoneNumbers), which must
// outlive it; for a stretch that only looks like a number (kNotANumber),
// kNothing for kNotANumber.
Search NumberSearch(const PhoneNumber& number);

// Why a place was found: by which rule, and whether its name is what was
// typed.
enum class Match {
  kContains,   // rule 1: the name, code or label contains what was typed
  kExactName,  // rule 1 too, where the place is named exactly as typed
  kQualified,  // rule 2: with its prefecture or province
  kOldName,    // rule 3: a name it had before
  kOldCode,    // rule 3: an area code it had before
  kNumber,     // a telephone number's entry
  kNear,       // a suggestion only: spelt nearly so, or its initials
};

// What an answer says of a telephone number, with an entry or without one.
// Views the Search.
struct NumberFacts {
  LineKind kind = LineKind::kFixed;
  // The local number after the entry's code for a fixed line, and otherwise
  // the whole national number.
  std::string_view subscriber;
  std::string_view extension;  // digits, or empty
  // A mobile number's operator, if known; in an answer, only with details
  // (JSON, which shows it).
  const MobileCarrier* carrier = nullptr;
};

// One entry found, with why, and what the output shows of it.
struct Answer {
  Answer(DirectoryEntry entry, std::string_view label, std::string_view line,
         std::optional<NumberFacts> number = std::nullopt)
      : entry(entry), label(label), line(line), number(number) {}
  // Each member as its type makes it, and nothing zeroed first: a batch
  // makes an answer in place for each of its lines, field by field.
  Answer() {}

  DirectoryEntry entry;
  std::string_view label;             // the line's label
  std::string_view line;              // the whole line of the entry
  std::optional<NumberFacts> number;  // for a number query
  Match match = Match::kContains;
  // For kOldName, the name it had, as the table writes it ("襄樊市"); for
  // kOldCode, the code it had, without its trunk 0 ("410").
  std::string_view former;
};

// Called with each answer in file order; the answer views the directory's
// text and lasts while the call runs. Giving false ends the search.
using AnswerVisitor = std::function<bool(const Answer&)>;

// Why a search found no answer.
struct Unanswered {
  // For a number, why the core found no entry; kNone for a name or a code
  // that nothing matched.
  NumberUnanswered number;
  // For kNoAreaCode: the number as written, and its kind.
  std::string written;
  LineKind kind = LineKind::kFixed;
  // What is known of a number without an entry, which JSON shows: its kind
  // has no area code, or it is a mobile number whose operator is known. Only
  // for a search with details (JSON).
  std::optional<NumberFacts> facts;
};

// Searches one Directory for many queries; it must outlive the Searcher and
// stay unchanged. What the later rules need of the Directory (its places by
// name, prefecture and province) is built on the first search that needs it.
// Not for use by two threads at once.
class Searcher {
 public:
  // Mobile numbers are found through the mobile table at mobile_table (by
  // default MobileTablePath()), read when the first of them is searched, as
  // use says.
  explicit Searcher(const Directory& directory,
                    std::optional<std::string> mobile_table = std::nullopt,
                    MobileTableUse use = MobileTableUse::kManyNumbers);
  ~Searcher();

  // Fills answers with the entries found, all of them or only the first, by
  // the first rule that finds any: rule 1's in file order, but for text in
  // characters, whose exact names come first; a later rule's in file order.
  // A number's are those that NumberLookup finds. With details, a mobile
  // number's answers carry its operator, and why() what is known of a number
  // without an answer. Gives false, with answers empty, when nothing is found.
  // search must not be kNothing; answers may view search.
  //
  // With between_lines, rule 1 parses every line in file order and calls it
  // between them, as BetweenLines says: the window's scan, which lets it take
  // events. Otherwise rule 1 searches the bytes (ScanBytes).
  bool Run(const Search& search, bool all, bool details, std::vector<Answer>& answers,
           const BetweenLines& between_lines = {});

  // Why the last Run that gave false found nothing.
  const Unanswered& why() const { return why_; }

  // The places to offer for text as it is being typed, ranked: for a city,
  // once the text holds a Chinese character or two letters, the places named
  // exactly so (rule 1's exact names), then with their prefecture or
  // province (rule 2), then by an old name (rule 3), then the others that
  // rule 1 finds, in file order, then the near names (NearNames); each place
  // once. For a code, every place whose code contains it, in file order (or
  // by an old code), as --all lists them. At most limit places; more counts
  // those left out. Costs no more than the searches it runs.
  struct Suggestions {
    std::vector<Answer> places;
    std::size_t more = 0;
  };
  Suggestions Suggest(QueryKind kind, std::string_view typed, std::size_t limit);

  // Names near a pinyin key that found nothing, for a hint: up to limit
  // places, each once, whose name is one letter wrong, missing or added, or
  // confuses z/zh, c/ch, s/sh, n/l or -n/-ng, or whose syllables' initials are
  // the key ("ks" for kunshan). In file order, those one letter away first.
  std::vector<Answer> NearNames(std::string_view key, std::size_t limit);

 private:
  bool RunNumber(const Search& search, bool all, bool details, std::vector<Answer>& answers);
  // Rule 1 for text in characters: the exact names first, then rule 2, then
  // the labels that merely contain the text.
  void FindCharacters(std::string_view text, bool all, std::vector<Answer>& answers,
                      const BetweenLines& between_lines);
  // Rules 2 and 3, each alone, and the one after the other.
  void FindQualified(std::string_view key, bool pinyin, bool all, std::vector<Answer>& answers);
  void FindOld(const Search& search, bool all, std::vector<Answer>& answers);
  void FindLater(const Search& search, bool all, std::vector<Answer>& answers);
  // Adds the places of ids, in that order, as answers found by match.
  void AddPlaces(std::span<const std::uint32_t> ids, Match match, std::string_view former, bool all,
                 std::vector<Answer>& answers);
  const PlaceIndex& Places();

  const Directory& directory_;
  NumberLookup numbers_;
  NumberResult result_;
  Unanswered why_;
  std::unique_ptr<PlaceIndex> places_;
  // Each place's name as NearNames compares it, made on its first call.
  struct Spellings {
    std::string name, plain, initials;
  };
  std::vector<Spellings> spellings_;
  // Whether many queries are searched: a first answer in characters is then
  // looked up in the index of names, built once, instead of searched for.
  const bool many_;
};

// Whether a later rule may answer search where rule 1 finds nothing, so that
// the search needs the whole Directory (Searcher) after a search of the file's
// bytes (SearchFile) found nothing: a name in pinyin that is an old name, or
// that begins or ends with a prefecture's or province's name; a code, or a
// fixed line's number, that begins with an area code no longer used. Costs a
// look in the tables of names and codes.
bool LaterRulesMayAnswer(const Search& search);

// Rule 1 over the directory file at path, read a block of lines at a time: the
// answers that Searcher::Run gives over the file's Directory when rule 1 finds
// any, visited as they are found, in the memory of a few blocks whatever the
// file's size. The file is read as its bytes stand (LineBlocks): an answer
// reads as it would in the Directory only where its line is ASCII. Gives
// false when rule 1 found nothing, why says why; throws FileError when the
// file cannot be read. search must be kPinyin, kCode or kNumber.
bool SearchFile(const std::string& path, const Search& search, bool all, const AnswerVisitor& visit,
                Unanswered& why);

#endif  // AREACODE_DIRECTORY_PLACE_SEARCH_H_
