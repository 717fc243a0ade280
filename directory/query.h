#ifndef AREACODE_DIRECTORY_QUERY_H_
#define AREACODE_DIRECTORY_QUERY_H_

#include <functional>
#include <string>
#include <string_view>

#include "directory/directory.h"
#include "directory/entry.h"

// What a query gives. NoInput stands for an empty normalised key; the scans
// themselves give only Found or NotFound. On Found, entry views the matching
// Directory line, which line is, so both live as long as the Directory is left
// unchanged.
struct QueryOutcome {
  enum Kind { NoInput, NotFound, Found };
  Kind kind = NotFound;
  DirectoryEntry entry;
  std::string_view line;
};

// Called by a scan after every line whose entry does not match, the last one
// included; never for a line without an entry nor for the matching line. The
// window uses it to process waiting events. An empty function is allowed.
using BetweenLines = std::function<void()>;

// Folds A-Z to a-z and keeps only the bytes a-z: " Xi An " -> "xian". An empty
// result means NoInput. "Ürümqi" and "ürümqi" typed alone (in UTF-8, as all
// text inside the program is) give "urumqi", which the alias table then turns
// into "wulumuqi".
std::string NormaliseCityName(std::string_view text);

// Rewrites a known alias ("harbin" -> "haerbin", "xian" -> "xi'an") and scans the
// Directory from its first line for the first entry whose name, folded to lower
// case, contains the key. Gives Found or NotFound; allocates nothing. An empty
// key (NoInput, which the caller answers without scanning) gives NotFound.
//
// Both queries give the same outcome with or without a hook, but scan in two
// ways (scan.h): with a hook they parse every line, calling it as BetweenLines
// says; without one they search the bytes for the key and parse only the lines
// where it may match, which takes a fraction of the time.
QueryOutcome FindByCityName(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines);

// The typed text with one leading "0" dropped, or "" (NoInput) when the text is
// empty, is "0", or holds any byte that is not 0-9. Nothing is trimmed: " 10"
// gives "".
std::string NormaliseAreaCode(std::string_view text);

// Scans the Directory from its first line for the first entry whose code
// contains the key. Gives Found or NotFound; an empty key gives NotFound.
QueryOutcome FindByAreaCode(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines);

// The alias rewrite alone: the table's value when key is one of its keys,
// otherwise key itself.
std::string_view RewriteAlias(std::string_view key);

#endif  // AREACODE_DIRECTORY_QUERY_H_
