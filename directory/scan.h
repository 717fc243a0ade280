#ifndef AREACODE_DIRECTORY_SCAN_H_
#define AREACODE_DIRECTORY_SCAN_H_

#include <functional>
#include <string_view>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/line_blocks.h"

// Every scan of the directory and what it gives. A scan looks for a key that
// typed text has already become (typed_text.h), byte for byte, in one field of
// every entry, in file order; the alias rewrite and every other step of the
// typed text are done before.

// What a query gives. NoInput stands for an empty key: the queries give it
// for one without scanning. On Found, entry views the matching Directory line,
// which line is, so both live as long as the Directory is left unchanged.
struct QueryOutcome {
  enum Kind { NoInput, NotFound, Found };
  Kind kind = NotFound;
  DirectoryEntry entry;
  std::string_view line;
};

// Called by a line-by-line scan after every line whose entry does not match,
// the last one included; never for a line without an entry nor for the
// matching line. The window uses it to process waiting events. An empty
// function is allowed.
using BetweenLines = std::function<void()>;

// Which field of an entry a scan searches: the name or the code, folded to
// lower case (A-Z to a-z) and compared with a key that is not itself folded,
// or the label (EntryLabel), compared byte for byte.
enum class ScanField { kName, kCode, kLabel };

// An entry and the line it was parsed from; both view the Directory's bytes.
struct LineEntry {
  std::string_view line;
  DirectoryEntry entry;
};

// The first entry whose field contains key, parsing every line in file order
// and calling between_lines as BetweenLines says: the window's scan. Gives
// Found or NotFound (for an empty key, NotFound); allocates nothing.
QueryOutcome ScanLineByLine(const Directory& directory, ScanField field, std::string_view key,
                            const BetweenLines& between_lines);

// The same outcome as ScanLineByLine, without a hook, in a fraction of the
// time: the bytes are searched 64 at a time for places where the key may begin
// inside a name field (after a line's first separator B) or a code field (the
// three bytes after a separator A and its trunk digit), and only the lines
// that hold such a place are parsed; every other line cannot match. Costs
// about one pass over the bytes whatever they hold, plus one parse of each
// line with such a place; allocates nothing. For a label, the bytes are
// searched for the key itself (Boyer-Moore-Horspool), and each line where it
// stands is parsed.
QueryOutcome ScanBytes(const Directory& directory, ScanField field, std::string_view key);

// The same over text that begins at the start of a line: a whole directory's
// text, or a block of its lines.
QueryOutcome ScanBytes(std::string_view text, ScanField field, std::string_view key);

// The same with the byte comparisons of the blocks given (byte_block.h), or
// the portable ones when this processor cannot run those: for tests and
// benchmarks. The others take the widest this processor has.
enum class ByteBlocks;
QueryOutcome ScanBytes(std::string_view text, ScanField field, std::string_view key,
                       ByteBlocks blocks);

// Called with each matching entry in file order; returning false ends the
// scan there.
using MatchVisitor = std::function<bool(const LineEntry&)>;

// Every entry whose field contains key, in file order, until visit asks to
// stop; the first one visited is the entry the scans above find. An empty key
// matches nothing.
void ForEachMatch(const Directory& directory, ScanField field, std::string_view key,
                  const MatchVisitor& visit);

// Every entry of text (whole lines) whose field contains key, in order, found
// as ScanBytes finds the first; gives false when visit asked to stop.
bool ForEachMatchInBytes(std::string_view text, ScanField field, std::string_view key,
                         const MatchVisitor& visit);

// The same over a file read a block of lines at a time, for one query of a
// file of any size in the memory of a few blocks; each visit sees views into
// the block being read, which last until the next block is read.
bool ForEachMatchInFile(LineBlocks& file, ScanField field, std::string_view key,
                        const MatchVisitor& visit);

// Whether text, folded to lower case, contains key (taken as it is, and not
// empty).
bool ContainsFolded(std::string_view text, std::string_view key);

#endif  // AREACODE_DIRECTORY_SCAN_H_
