#include "directory/scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

// ScanBytes over whole blocks of 64 bytes, for one field. Gives the outcome
// when it is decided there, or nothing with *tail_line set to the start of the
// first line that the blocks did not rule out, from which the caller goes on
// line by line.
//
// A match is a place where the key begins in the field of an entry, so it is
// a place where the key's first and last bytes stand (folded), and it lies in
//   name: a name region, which runs from the end of a line's first separator B
//         (" --- ") to the line's break;
//   code: one of the three bytes after a separator A (" -- ") and the byte
//         that follows it.
// Blocks mark every such place (and some more: bytes are compared with bit 5
// ignored, and any separator A counts, not only a line's first); the line
// that holds the first place marked where the whole key stands is then
// parsed. When it does not match, the search starts again at the next line
// with nothing carried over: every line is parsed at most once.
//
// Finding the regions costs several comparisons per byte, so a block in which
// the key's first and last bytes never stand is only skipped. The next block
// that has them needs the regions again: they are found afresh from the start
// of its line, or from the first block skipped when no line starts in between.
template <ScanField field>
std::optional<QueryOutcome> ScanBlocks(std::string_view text, std::string_view key,
                                       std::size_t* tail_line) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  const std::size_t last = key.size() - 1;  // a block also reads the bytes its places' keys end on
  const std::size_t rare = RarestByte(key);

  std::size_t base = 0;
  std::size_t line_begin = 0;  // start of the line that holds byte base
  Carry carry;
  // While skipping: where it began, with what was known there.
  bool skipping = false;
  std::size_t skip_from_here = 0;  // no block before this one is skipped
  std::size_t skipped_from = 0, skipped_line_begin = 0;
  Carry skipped_carry;
  const auto start_skipping = [&] {
    if (skipping) return;
    skipping = true;
    skipped_from = base;
    skipped_line_begin = line_begin;
    skipped_carry = carry;
  };

  while (size - base >= kBlock + last) {
    if (base >= skip_from_here) {
      // Cheapest first: where the key's rarest byte never stands, no key
      // begins, and one test of a block tells.
      const std::size_t skipped = ByteBlock::SkipBlocksWithout(
          bytes + base + rare, (size - last - base) / kBlock, key[rare]);
      if (skipped > 0) {
        start_skipping();
        base += skipped;
        continue;
      }
    }
    const ByteBlock block(bytes + base);
    std::uint64_t places =
        ByteBlock::PairIgnoringBit5(block, key[0], ByteBlock(bytes + base + last), key[last]);
    // The second byte too, where the first and last stand: names share many
    // pairs of letters, fewer triples.
    if (places != 0 && last > 1) places &= ByteBlock(bytes + base + 1).EqualIgnoringBit5(key[1]);
    if (places == 0 && base >= skip_from_here) {
      start_skipping();
      base += kBlock;
      continue;
    }
    if (skipping) {
      // The regions at base, found again: from the start of its line, or
      // from where the skipping began when no line starts in between.
      skipping = false;
      skip_from_here = base;  // the blocks up to it are looked at in full
      const std::size_t start = LineStart(bytes, skipped_from, skipped_line_begin, base);
      if (start > skipped_from) {
        base = line_begin = start;
        carry = Carry();
      } else {
        base = skipped_from;
        line_begin = skipped_line_begin;
        carry = skipped_carry;
      }
      continue;
    }

    const std::uint64_t breaks = block.EqualEither('\n', '\r');
    const Shifted space{block.Equal(' '), carry.space};
    const Shifted hyphen{block.Equal('-'), carry.hyphen};
    std::uint64_t candidates;
    if constexpr (field == ScanField::kName) {
      // Bit i: the five bytes before byte i are " --- ".
      const std::uint64_t b_end =
          space.Back(5) & hyphen.Back(4) & hyphen.Back(3) & hyphen.Back(2) & space.Back(1);
      // The name regions: each starts at a line's first separator end (or at
      // bit 0 when one runs on from the block before) and runs up to the next
      // break. Adding a start's bit to the run of non-break bits it lies in
      // clears the run from the start upwards, which the exclusive or turns
      // back into ones.
      const std::uint64_t open = ~breaks;
      const std::uint64_t starts = (b_end | carry.in_name) & open;
      const std::uint64_t names = (((open + starts) ^ open) | starts) & open;
      carry.in_name = names >> 63;
      candidates = places & names;
    } else {
      // Bit i: the four bytes before byte i are " -- "; byte i is the trunk digit.
      const std::uint64_t a_end = space.Back(4) & hyphen.Back(3) & hyphen.Back(2) & space.Back(1);
      const Shifted trunk{a_end, carry.a_end};
      carry.a_end = a_end;
      candidates = places & (trunk.Back(1) | trunk.Back(2) | trunk.Back(3)) & ~breaks;
    }
    carry.space = space.now;
    carry.hyphen = hyphen.now;

    // Only the key's first and last bytes were compared: drop the places
    // where the whole key does not stand, before any line is parsed.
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
      base = line_begin = NextLine(text, stop);
      carry = Carry();
      continue;
    }
    if (breaks != 0) line_begin = base + kBlock - ByteOffset(std::countl_zero(breaks));
    base += kBlock;
  }
  // (A line start found after a CR may be the LF of a CR LF: read from
  // there, it gives an empty line, which holds no entry.)
  *tail_line = skipping ? LineStart(bytes, skipped_from, skipped_line_begin, base) : line_begin;
  return std::nullopt;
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
  const QueryOutcome not_found{QueryOutcome::NotFound, {}, {}};
  if (key.empty()) return not_found;
  const char* const end = text.data() + text.size();
  std::size_t tail = 0;
  if (field != ScanField::kLabel) {
    // No line holds a break, and no code more than three bytes.
    if (key.find_first_of("\r\n") != std::string_view::npos) return not_found;
    if (field == ScanField::kCode && key.size() > 3) return not_found;
    const std::optional<QueryOutcome> outcome =
        field == ScanField::kName ? ScanBlocks<ScanField::kName>(text, key, &tail)
                                  : ScanBlocks<ScanField::kCode>(text, key, &tail);
    if (outcome) return *outcome;
  }
  // Labels, and the last bytes, fewer than a block and a key, line by line.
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
