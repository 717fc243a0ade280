#ifndef AREACODE_DIRECTORY_SCAN_H_
#define AREACODE_DIRECTORY_SCAN_H_

#include <string_view>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/query.h"

// The two ways FindByCityName and FindByAreaCode scan the directory. Both give
// the first entry in file order whose field, folded to lower case (A-Z to a-z),
// contains key; key is taken byte for byte, must not be empty, and is itself
// not folded.

// Which field of an entry a scan searches.
enum class ScanField { kName, kCode };

// Parses every line in file order. between_lines (which may be empty) runs
// after every entry that does not match, never for a line without an entry nor
// for the matching line. Costs one pass that parses every line; allocates
// nothing. The queries take this scan whenever they are given a hook.
QueryOutcome ScanLineByLine(const Directory& directory, ScanField field, std::string_view key,
                            const BetweenLines& between_lines);

// The same outcome as ScanLineByLine, without a hook. Searches the bytes 64 at
// a time for places where the key may begin inside a name field (after a
// line's first separator B) or a code field (the three bytes after a separator
// A and its trunk digit), and parses only the lines that hold such a place:
// every other line cannot match. Costs about one pass over the bytes whatever
// they hold, plus one parse of each line with such a place; allocates nothing.
QueryOutcome ScanForKey(const Directory& directory, ScanField field, std::string_view key);

// Whether text, folded to lower case, contains key (taken as it is, and not
// empty).
bool ContainsFolded(std::string_view text, std::string_view key);

#endif  // AREACODE_DIRECTORY_SCAN_H_
