#ifndef AREACODE_DIRECTORY_MATCHES_H_
#define AREACODE_DIRECTORY_MATCHES_H_

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/entry.h"

// Queries that give every matching entry, not only the first, and the two
// further ways to find an entry: by the Chinese name in its label, and by the
// area code at the start of a telephone number.

// An entry and the line it was parsed from; both view the Directory's bytes.
struct LineEntry {
  std::string_view line;
  DirectoryEntry entry;
};

// Called with each matching entry in file order; returning false ends the
// scan there.
using MatchVisitor = std::function<bool(const LineEntry&)>;

// The same matches as FindByCityName, in file order: every entry whose name,
// folded to lower case, contains the key after the alias rewrite. The first
// one visited is the entry FindByCityName finds. An empty key matches nothing.
void ForEachCityMatch(const Directory& directory, std::string_view key, const MatchVisitor& visit);

// The same matches as FindByAreaCode, in file order: every entry whose code
// contains the key. An empty key matches nothing.
void ForEachCodeMatch(const Directory& directory, std::string_view key, const MatchVisitor& visit);

// The label of a line: every byte before its first separator " -- ", or the
// whole line when it has none. "北京市 -- 010 --- beijing" -> "北京市".
std::string_view EntryLabel(std::string_view line);

// The key for a search of the labels: the typed text with spaces trimmed from
// both ends, when it holds a byte above 127 and no letter A-Z or a-z (so text
// in Chinese characters, which NormaliseCityName would reduce to nothing);
// otherwise empty, and the typed text is a name in pinyin. The bytes are
// compared as they are, without decoding: UTF-8 text matches a UTF-8 file.
std::string_view ChineseNameKey(std::string_view typed);

// Every entry whose label contains the key byte for byte, in file order. An
// empty key matches nothing.
void ForEachLabelMatch(const Directory& directory, std::string_view key, const MatchVisitor& visit);

// The entries whose code is the beginning of a national number (the digits
// after the country code and the trunk 0), found through a table of every
// code of one to three digits that the Directory holds. Built in one pass over
// the Directory, which it views: it lives no longer than the Directory is
// left unchanged.
class AreaCodePrefixes {
 public:
  explicit AreaCodePrefixes(const Directory& directory);

  // The entries whose code is a prefix of national, in file order: all of
  // them, or only the first. Codes that are empty or hold anything but digits
  // never match. Replaces found's content; costs no allocation once found
  // has room.
  void Find(std::string_view national, bool all, std::vector<LineEntry>& found) const;

 private:
  // A code of n digits has its slot after those of all shorter codes:
  // "7" is 7, "75" is 10 + 75, "755" is 110 + 755.
  static constexpr std::size_t kSlots = 10 + 100 + 1000;

  std::vector<LineEntry> entries_;  // in file order
  // The indexes in entries_ of the entries with each code, in file order.
  std::array<std::vector<std::size_t>, kSlots> by_code_;
};

#endif  // AREACODE_DIRECTORY_MATCHES_H_
