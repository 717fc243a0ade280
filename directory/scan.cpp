#include "directory/scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

#include "directory/byte_block.h"

namespace {

constexpr std::size_t kBlock = 64;

// A block's masks give bit i for byte i: a bit's number, or a count of bits
// such as countr_zero gives, is a byte offset in the block.
constexpr std::size_t ByteOffset(int bit) { return static_cast<std::size_t>(bit); }

// Whether the entry of line, parsed as entry, has key in its field.
bool Matches(std::string_view line, const DirectoryEntry& entry, ScanField field,
             std::string_view key) {
  switch (field) {
    case ScanField::kName:
      return ContainsFolded(entry.Name, key);
    case ScanField::kCode:
      return ContainsFolded(entry.Code, key);
    case ScanField::kLabel:
      return EntryLabel(line).find(key) != std::string_view::npos;
  }
  return false;
}

// The entry of line, when it has one whose field contains key.
std::optional<DirectoryEntry> MatchingEntry(std::string_view line, ScanField field,
                                            std::string_view key) {
  const auto entry = ParseLine(line);
  if (entry && Matches(line, *entry, field, key)) return entry;
  return std::nullopt;
}

// The first CR or LF at or after from, or text.size().
std::size_t FindBreak(std::string_view text, std::size_t from) {
  const char* const end = text.data() + text.size();
  return static_cast<std::size_t>(FindLineEnd(text.data() + from, end).stop - text.data());
}

// Where the line after the one that ends at stop (a break, or the end) starts.
std::size_t NextLine(std::string_view text, std::size_t stop) {
  const char* const end = text.data() + text.size();
  return static_cast<std::size_t>(FindLineEnd(text.data() + stop, end).next - text.data());
}

// Where in the key the byte stands that directory text holds least often, as
// the letters of pinyin names, the digits of codes and the separators go: the
// byte whose absence lets a search skip most blocks. Bytes above 127 (of
// Chinese labels) and the rest of ASCII are taken as rarer than any letter.
std::size_t RarestByte(std::string_view key) {
  // From the most frequent to the least, folded to lower case: the letters of
  // the names of the shipped directory, counted, then the digits of codes.
  constexpr std::string_view kCommon = " -0niauhgzoe1ys5lc7djqx3t4b8m962wkfrp";
  std::size_t rarest = 0, rarest_rank = 0;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const std::size_t at = kCommon.find(FoldCase(key[i]));
    const std::size_t rank = at == std::string_view::npos ? kCommon.size() : at;
    if (i == 0 || rank > rarest_rank) {
      rarest = i;
      rarest_rank = rank;
    }
  }
  return rarest;
}

// Whether the key stands at bytes, folded.
bool KeyAt(const char* bytes, std::string_view key) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (FoldCase(bytes[i]) != key[i]) return false;
  }
  return true;
}

// The start of the line that holds byte at, given that the line holding byte
// from (<= at) starts at from_line: just after the last break in [from, at), or
// from_line when there is none. Looks back a block at a time.
template <typename ByteBlock>
std::size_t LineStart(const char* bytes, std::size_t from, std::size_t from_line, std::size_t at) {
  for (; at - from >= kBlock; at -= kBlock) {
    const std::uint64_t breaks = ByteBlock(bytes + at - kBlock).EqualEither('\n', '\r');
    if (breaks != 0) return at - ByteOffset(std::countl_zero(breaks));
  }
  for (; at > from; --at) {
    if (bytes[at - 1] == '\n' || bytes[at - 1] == '\r') return at;
  }
  return from_line;
}

// Three hyphens, which of the line format only separator B holds: a line's
// first three end at or before the end of its first B, so the bytes from
// there to the line's break hold its name region, and seldom much more.
constexpr std::string_view kHyphens = kSeparatorB.substr(1, 3);

// A mask of one block, bit i for byte i, with the previous block's: for the
// bytes a separator needs in front of byte i.
struct Shifted {
  std::uint64_t now, before;
  // Bit i: the byte back bytes before byte i is set (back in 1..63).
  std::uint64_t Back(int back) const { return now << back | before >> (64 - back); }
};

// What one block hands on to the next. All clear at a line's start: no
// separator reaches back over a line break.
struct Carry {
  std::uint64_t space = 0, hyphen = 0;  // the block's masks of ' ' and '-'
  std::uint64_t a_end = 0;              // code: the block's ends of separator A
  std::uint64_t in_name = 0;            // name: 1 when its last byte is in a name region
};

// Bit i: the four bytes before byte i are separator A (" -- ").
std::uint64_t SeparatorAEnds(const Shifted& space, const Shifted& hyphen) {
  return space.Back(4) & hyphen.Back(3) & hyphen.Back(2) & space.Back(1);
}

// How many whole blocks of 64 bytes from bytes on, of at most blocks, hold no
// place where the key's first, second and last bytes stand (compared with bit
// 5 ignored): the number of bytes to skip, 64 times that. Sets *places to the
// places of the block after them, bit i for a key that begins at its byte i,
// or to 0 when all blocks were skipped.
template <typename ByteBlock>
std::size_t SkipBlocksWithoutPlaces(const char* bytes, std::size_t blocks, std::string_view key,
                                    std::uint64_t* places) {
  const std::size_t last = key.size() - 1;
  for (std::size_t skipped = 0; skipped < blocks; ++skipped) {
    const char* const at = bytes + kBlock * skipped;
    std::uint64_t found =
        ByteBlock::PairIgnoringBit5(ByteBlock(at), key[0], ByteBlock(at + last), key[last]);
    // The second byte too, where the first and last stand: names share many
    // pairs of letters, fewer triples.
    if (found != 0 && last > 1) found &= ByteBlock(at + 1).EqualIgnoringBit5(key[1]);
    if (found != 0) {
      *places = found;
      return kBlock * skipped;
    }
  }
  *places = 0;
  return kBlock * blocks;
}

// What the block before base would have handed on, found by looking back
// from base, when that block was passed over; also sets *line_begin to the
// start of the line that holds byte base. floor is a line start at or before
// base, which is at least a block into the text. Most lines are shorter than
// a block, so the block before base mostly holds the line's start, and its
// masks tell the rest; a longer line is looked back over a block at a time,
// and searched for three hyphens.
template <typename ByteBlock, ScanField field>
Carry CarryInto(std::string_view text, std::size_t floor, std::size_t base,
                std::size_t* line_begin) {
  const char* const bytes = text.data();
  const ByteBlock block(bytes + base - kBlock);
  Carry carry;
  carry.hyphen = block.Equal('-');
  if constexpr (field == ScanField::kCode) {
    carry.space = block.Equal(' ');
    // Its first four bits would need the block before; the next block reads
    // only its last three.
    carry.a_end = SeparatorAEnds({carry.space, 0}, {carry.hyphen, 0});
  }
  const std::uint64_t breaks = block.EqualEither('\n', '\r');
  if (breaks == 0) {
    *line_begin = LineStart<ByteBlock>(bytes, floor, floor, base - kBlock);
    if constexpr (field == ScanField::kName) {
      const std::string_view line(bytes + *line_begin, base - *line_begin);
      carry.in_name = line.find(kHyphens) != std::string_view::npos ? 1 : 0;
    }
    return carry;
  }
  const int last_break = 63 - std::countl_zero(breaks);
  *line_begin = base - kBlock + ByteOffset(last_break) + 1;
  if constexpr (field == ScanField::kName) {
    // The bits above the last break: the line's bytes before base.
    const std::uint64_t on_line = ~((std::uint64_t{1} << last_break << 1) - 1);
    const std::uint64_t hyphens = carry.hyphen & on_line;
    carry.in_name = (hyphens & hyphens >> 1 & hyphens >> 2) != 0 ? 1 : 0;
  }
  return carry;
}

// ScanBytes over whole blocks of 64 bytes, for one field. Gives the outcome
// when it is decided there, or nothing with *tail_line set to the start of the
// first line that the blocks did not rule out, from which the caller goes on
// line by line.
//
// A match is a place where the key begins in the field of an entry, so it is
// a place where the whole key stands (folded), and it lies in
//   name: a name region, which runs from the end of a line's first separator B
//         (" --- ") to the line's break; so it lies after the line's first
//         three hyphens, which is all that the blocks look for;
//   code: one of the three bytes after a separator A (" -- ") and the byte
//         that follows it.
// Blocks mark every such place (and some more: bytes are compared with bit 5
// ignored, any separator A counts, not only a line's first, and a name's
// region may begin early); the line that holds the first place marked where
// the whole key stands is then parsed. When it does not match, the search
// starts again at the next line with nothing carried over: every line is
// parsed at most once.
//
// Blocks where the key's rarest byte never stands are skipped many at a time,
// and so are the blocks where its first, second and last bytes never stand
// together. Only the others find the regions, which cost several comparisons
// per byte; when the block before was skipped, what it would have handed on
// is found by looking back from the block's first byte. (A key in every label
// costs the regions of every block: testing its places one by one, looking
// back from each, takes longer, for a branch per place costs more than the
// comparisons.)
template <typename ByteBlock, ScanField field>
std::optional<QueryOutcome> ScanBlocks(std::string_view text, std::string_view key,
                                       std::size_t* tail_line) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  const std::size_t last = key.size() - 1;  // a block also reads the bytes its places' keys end on
  const std::size_t rare = RarestByte(key);

  std::size_t base = 0;
  std::size_t floor = 0;       // the start of a line at or before base, after every line parsed
  std::size_t line_begin = 0;  // the start of the line that holds byte base, when carried
  Carry carry;
  bool carried = true;  // whether carry and line_begin are the block before base's
  while (size - base >= kBlock + last) {
    const std::size_t blocks = (size - last - base) / kBlock;
    if (!carried) {
      // Cheapest first: where the key's rarest byte never stands, no key
      // begins, and one test of a block tells. (Right after a block with
      // places, as where the key stands in every label, the next block most
      // likely has places too, and is tested for them alone.)
      const std::size_t skipped =
          ByteBlock::SkipBlocksWithout(bytes + base + rare, blocks, key[rare]);
      if (skipped > 0) {
        base += skipped;
        continue;
      }
    }
    // Next, where the rarest byte is common: the blocks without places, one
    // after another in a loop of their own; right after a block with places,
    // only the next one.
    std::uint64_t places = 0;
    const std::size_t passed =
        SkipBlocksWithoutPlaces<ByteBlock>(bytes + base, carried ? 1 : blocks, key, &places);
    if (passed > 0) {
      base += passed;
      carried = false;
      if (places == 0) continue;
    }
    if (!carried) carry = CarryInto<ByteBlock, field>(text, floor, base, &line_begin);

    const ByteBlock block(bytes + base);

    const std::uint64_t breaks = block.EqualEither('\n', '\r');
    const Shifted hyphen{block.Equal('-'), carry.hyphen};
    std::uint64_t candidates;
    if constexpr (field == ScanField::kName) {
      // Bit i: byte i is the last of three hyphens.
      const std::uint64_t hyphens = hyphen.now & hyphen.Back(1) & hyphen.Back(2);
      // The regions: each starts at a line's first three hyphens (or at bit 0
      // when one runs on from the block before) and runs up to the next
      // break. Adding a start's bit to the run of non-break bits it lies in
      // clears the run from the start upwards, which the exclusive or turns
      // back into ones.
      const std::uint64_t open = ~breaks;
      const std::uint64_t starts = (hyphens | carry.in_name) & open;
      const std::uint64_t names = (((open + starts) ^ open) | starts) & open;
      carry.in_name = names >> 63;
      candidates = places & names;
    } else {
      // Bit i: byte i is the trunk digit after a separator A.
      const Shifted space{block.Equal(' '), carry.space};
      const std::uint64_t a_end = SeparatorAEnds(space, hyphen);
      const Shifted trunk{a_end, carry.a_end};
      carry.a_end = a_end;
      carry.space = space.now;
      candidates = places & (trunk.Back(1) | trunk.Back(2) | trunk.Back(3)) & ~breaks;
    }
    carry.hyphen = hyphen.now;
    carried = true;

    // Only the key's first, second and last bytes were compared: drop the
    // places where the whole key does not stand, before any line is parsed.
    while (candidates != 0 && !KeyAt(bytes + base + ByteOffset(std::countr_zero(candidates)), key))
      candidates &= candidates - 1;
    if (candidates != 0) {
      const std::size_t at = ByteOffset(std::countr_zero(candidates));
      const std::uint64_t breaks_before = breaks & ((std::uint64_t{1} << at) - 1);
      const std::size_t start = breaks_before != 0
                                    ? base + kBlock - ByteOffset(std::countl_zero(breaks_before))
                                    : line_begin;
      const std::uint64_t breaks_after = breaks >> at;
      const std::size_t stop = breaks_after != 0
                                   ? base + at + ByteOffset(std::countr_zero(breaks_after))
                                   : FindBreak(text, base + kBlock);
      const std::string_view line = text.substr(start, stop - start);
      if (const auto entry = MatchingEntry(line, field, key))
        return QueryOutcome{QueryOutcome::Found, *entry, line};
      base = floor = line_begin = NextLine(text, stop);
      carry = Carry();
      continue;
    }
    if (breaks != 0) line_begin = base + kBlock - ByteOffset(std::countl_zero(breaks));
    base += kBlock;
  }
  // (A line start found after a CR may be the LF of a CR LF: read from
  // there, it gives an empty line, which holds no entry.)
  *tail_line = carried ? line_begin : LineStart<ByteBlock>(bytes, floor, floor, base);
  return std::nullopt;
}

// ScanBlocks for one kind of block and field.
using BlockScan = std::optional<QueryOutcome> (*)(std::string_view text, std::string_view key,
                                                  std::size_t* tail_line);

#if AREACODE_BYTE_BLOCK_WIDE
// The scans of the wider blocks, compiled for their processors with everything
// they call made part of them.
template <ScanField field>
AREACODE_AVX2 __attribute__((flatten)) std::optional<QueryOutcome> ScanAvx2Blocks(
    std::string_view text, std::string_view key, std::size_t* tail_line) {
  return ScanBlocks<Avx2ByteBlock, field>(text, key, tail_line);
}
template <ScanField field>
AREACODE_AVX512 __attribute__((flatten)) std::optional<QueryOutcome> ScanAvx512Blocks(
    std::string_view text, std::string_view key, std::size_t* tail_line) {
  return ScanBlocks<Avx512ByteBlock, field>(text, key, tail_line);
}
#endif

template <ScanField field>
BlockScan ScanOf(ByteBlocks blocks) {
  switch (blocks) {
#if AREACODE_BYTE_BLOCK_SSE2
    case ByteBlocks::kSse2:
      return &ScanBlocks<Sse2ByteBlock, field>;
#endif
#if AREACODE_BYTE_BLOCK_WIDE
    case ByteBlocks::kAvx2:
      return &ScanAvx2Blocks<field>;
    case ByteBlocks::kAvx512:
      return &ScanAvx512Blocks<field>;
#endif
    default:
      return &ScanBlocks<PortableByteBlock, field>;
  }
}

// The first entry whose label holds key: the key is searched for in the
// bytes, and each place where it stands tried as part of its line's label. A
// place past the label rules out the rest of its line, whose label is what
// comes before its first separator A.
QueryOutcome ScanLabels(std::string_view text, std::string_view key) {
  const QueryOutcome not_found{QueryOutcome::NotFound, {}, {}};
  if (key.find_first_of("\r\n") != std::string_view::npos) return not_found;
  const std::boyer_moore_horspool_searcher searcher(key.begin(), key.end());
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* from = begin; from != end;) {
    const char* const at = std::search(from, end, searcher);
    if (at == end) break;
    const char* start = at;
    while (start != from && start[-1] != '\n' && start[-1] != '\r') --start;
    const LineEnd line_end = FindLineEnd(start, end);
    const std::string_view line(start, static_cast<std::size_t>(line_end.stop - start));
    if (at + key.size() <= start + EntryLabel(line).size()) {
      if (const auto entry = ParseLine(line))
        return QueryOutcome{QueryOutcome::Found, *entry, line};
    }
    from = line_end.next;
  }
  return not_found;
}

}  // namespace

bool ContainsFolded(std::string_view text, std::string_view key) {
  if (key.size() > text.size()) return false;
  const std::size_t last = text.size() - key.size();
  const char first = key[0];
  for (std::size_t i = 0; i <= last; ++i) {
    if (FoldCase(text[i]) != first) continue;
    std::size_t k = 1;
    while (k < key.size() && FoldCase(text[i + k]) == key[k]) ++k;
    if (k == key.size()) return true;
  }
  return false;
}

QueryOutcome ScanLineByLine(const Directory& directory, ScanField field, std::string_view key,
                            const BetweenLines& between_lines) {
  if (!key.empty()) {
    for (const std::string_view line : directory.Lines()) {
      const auto entry = ParseLine(line);
      if (!entry) continue;
      if (Matches(line, *entry, field, key)) return QueryOutcome{QueryOutcome::Found, *entry, line};
      if (between_lines) between_lines();
    }
  }
  return QueryOutcome{QueryOutcome::NotFound, {}, {}};
}

QueryOutcome ScanBytes(const Directory& directory, ScanField field, std::string_view key) {
  return ScanBytes(directory.Text(), field, key);
}

QueryOutcome ScanBytes(std::string_view text, ScanField field, std::string_view key) {
  static const ByteBlocks widest = WidestByteBlocks();
  return ScanBytes(text, field, key, widest);
}

QueryOutcome ScanBytes(std::string_view text, ScanField field, std::string_view key,
                       ByteBlocks blocks) {
  const QueryOutcome not_found{QueryOutcome::NotFound, {}, {}};
  if (key.empty()) return not_found;
  if (field == ScanField::kLabel) return ScanLabels(text, key);
  const char* const end = text.data() + text.size();
  std::size_t tail = 0;
  {
    // No line holds a break, and no code more than three bytes.
    if (key.find_first_of("\r\n") != std::string_view::npos) return not_found;
    if (field == ScanField::kCode && key.size() > 3) return not_found;
    if (!CanRun(blocks)) blocks = ByteBlocks::kPortable;
    const BlockScan scan = field == ScanField::kName ? ScanOf<ScanField::kName>(blocks)
                                                     : ScanOf<ScanField::kCode>(blocks);
    if (const std::optional<QueryOutcome> outcome = scan(text, key, &tail)) return *outcome;
  }
  // The last bytes, fewer than a block and a key, line by line.
  for (Directory::LineIterator line(text.data() + tail, end, true), none; line != none; ++line) {
    if (const auto entry = MatchingEntry(*line, field, key))
      return QueryOutcome{QueryOutcome::Found, *entry, *line};
  }
  return not_found;
}

void ForEachMatch(const Directory& directory, ScanField field, std::string_view key,
                  const MatchVisitor& visit) {
  if (key.empty()) return;
  for (const std::string_view line : directory.Lines()) {
    const auto entry = MatchingEntry(line, field, key);
    if (entry && !visit(LineEntry{line, *entry})) return;
  }
}

bool ForEachMatchInBytes(std::string_view text, ScanField field, std::string_view key,
                         const MatchVisitor& visit) {
  const char* const end = text.data() + text.size();
  while (!text.empty()) {
    const QueryOutcome found = ScanBytes(text, field, key);
    if (found.kind != QueryOutcome::Found) break;
    if (!visit(LineEntry{found.line, found.entry})) return false;
    // On from the line after the one found.
    const char* const next = FindLineEnd(found.line.data() + found.line.size(), end).next;
    text = std::string_view(next, static_cast<std::size_t>(end - next));
  }
  return true;
}

bool ForEachMatchInFile(LineBlocks& file, ScanField field, std::string_view key,
                        const MatchVisitor& visit) {
  for (std::string_view block = file.Next(); !block.empty(); block = file.Next()) {
    if (!ForEachMatchInBytes(block, field, key, visit)) return false;
  }
  return true;
}
