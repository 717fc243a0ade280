#ifndef AREACODE_DIRECTORY_QUERY_H_
#define AREACODE_DIRECTORY_QUERY_H_

#include <string_view>

#include "directory/directory.h"
#include "directory/scan.h"

// The window's two queries: a key that typed text has become (typed_text.h)
// to the first entry that has it. Each comes in two forms that give the same
// outcome, and the caller chooses by what it passes:
//  - a BetweenLines hook: every line is parsed in file order and the hook
//    runs between them (ScanLineByLine), as the window's queries do, so that
//    the window takes events during a long scan;
//  - SearchTheBytes: no hook; the bytes are searched for the key and only the
//    lines where it may stand are parsed (ScanBytes), in a fraction of the
//    time, as areacode-lookup's queries do.
// An empty key gives NoInput without scanning. Nothing allocates.
struct SearchTheBytes {};

// Rewrites a known alias (RewriteAlias) and finds the first entry whose name,
// folded to lower case, contains the key.
QueryOutcome FindByCityName(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines);
QueryOutcome FindByCityName(const Directory& directory, std::string_view key, SearchTheBytes);

// Finds the first entry whose code contains the key.
QueryOutcome FindByAreaCode(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines);
QueryOutcome FindByAreaCode(const Directory& directory, std::string_view key, SearchTheBytes);

#endif  // AREACODE_DIRECTORY_QUERY_H_
