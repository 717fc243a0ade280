// The directory file as anyone may have edited it and saved it in whatever
// encoding: arbitrary bytes are read from a real file and from memory, made
// UTF-8, every line is parsed, and both queries run with keys taken from the
// same bytes. Every property below is checked against an independent
// computation here, and a broken one aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/file_system.h"
#include "directory/line_blocks.h"
#include "directory/query.h"
#include "directory/text_encoding.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"
#include "fuzz/scratch_file.h"

namespace {

// The lines by the rule the program documents, written out the long way: CR LF,
// a lone CR and a lone LF each end a line, and a final break starts no new line.
std::vector<std::string_view> ExpectedLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool IsInside(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return folded;
}

// How many bytes at the start of text are whole UTF-8 characters, the long
// way: each character decoded to its value, which must need exactly as many
// bytes as it took and be no surrogate nor above U+10FFFF.
std::size_t Utf8Prefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    std::uint32_t value = lead;
    if (lead >= 0x80) {
      if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F;
      } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F;
      } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07;
      } else {
        return i;
      }
      if (text.size() - i < length) return i;
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return i;
        value = value << 6 | (next & 0x3F);
      }
      const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      if (value < least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return i;
    }
    i += length;
  }
  return i;
}

// The checks of the steps that make text UTF-8, on any bytes.
void CheckEncodings(std::string_view text) {
  const std::size_t valid = ValidUtf8Length(text);
  Check(valid == Utf8Prefix(text), "the UTF-8 check stops where the long way does");

  const TextFileContent content = ReadTextFileContent(text);
  const ByteOrderMark mark = FindByteOrderMark(text);
  if (mark == ByteOrderMark::kNone && valid == text.size()) {
    Check(content.start == 0 && !content.converted, "well-formed UTF-8 passes unchanged");
  }
  if (content.converted) Check(IsValidUtf8(*content.converted), "converted text is UTF-8");
  if (const auto gb18030 = Gb18030ToUtf8(text)) Check(IsValidUtf8(*gb18030), "GB18030 gives UTF-8");

  // UTF-16 in two pieces, split where the input says, as a stream delivers it.
  for (const bool big_endian : {false, true}) {
    std::string whole, pieces;
    Check(AppendUtf16AsUtf8(text, big_endian, true, whole) == text.size(), "UTF-16 is all used");
    Check(IsValidUtf8(whole), "UTF-16 gives UTF-8");
    const std::size_t split = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % text.size();
    const std::size_t used = AppendUtf16AsUtf8(text.substr(0, split), big_endian, false, pieces);
    Check(split - used <= 3, "only a cut unit or surrogate pair waits");
    AppendUtf16AsUtf8(text.substr(used), big_endian, true, pieces);
    Check(pieces == whole, "UTF-16 in pieces reads as it does whole");
  }

  std::string buffer;
  const std::string_view folded = FoldFullWidth(text, buffer);
  std::string twice;
  Check(FoldFullWidth(folded, twice).data() == folded.data(), "no full-width form is left");
  if (folded.data() != text.data()) Check(folded.size() < text.size(), "each form becomes a byte");
}

struct ParsedLine {
  std::string_view line;
  bool has_entry = false;
  DirectoryEntry entry;
  std::string folded_code, folded_name;  // folded once, searched by every query
};

// Runs one query and checks its outcome against the parsed lines: Found only
// for the first entry whose field really contains the key, one hook call for
// every entry passed over before it, NotFound only when no entry contains it.
// Gives the index of the line found, or lines.size().
std::size_t CheckQuery(const Directory& directory, const std::vector<ParsedLine>& lines,
                       const std::string& key, bool by_city) {
  std::size_t calls = 0;
  const BetweenLines hook = [&calls] { ++calls; };
  const QueryOutcome outcome =
      by_city ? FindByCityName(directory, key, hook) : FindByAreaCode(directory, key, hook);
  Check(outcome.kind == QueryOutcome::Found || outcome.kind == QueryOutcome::NotFound,
        "a scan gives Found or NotFound");
  const std::string wanted = by_city ? std::string(RewriteAlias(key)) : key;

  std::size_t passed_over = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].has_entry) continue;
    if (Contains(by_city ? lines[i].folded_name : lines[i].folded_code, wanted)) {
      Check(outcome.kind == QueryOutcome::Found, "an entry that contains the key is found");
      Check(outcome.entry.Code == lines[i].entry.Code && outcome.entry.Name == lines[i].entry.Name,
            "the first entry that contains the key is the one found");
      Check(IsInside(outcome.entry.Name, lines[i].line) &&
                IsInside(outcome.entry.Code, lines[i].line),
            "the entry found views its own line");
      Check(calls == passed_over, "the hook runs once for every entry passed over");
      return i;
    }
    ++passed_over;
  }
  Check(outcome.kind == QueryOutcome::NotFound, "Found only for an entry that contains the key");
  Check(calls == passed_over, "the hook runs once for every entry when nothing matches");
  return lines.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const ScratchFile scratch("");
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  CheckEncodings(text);

  // Loading: from a file, made UTF-8, and the same text from memory, both by
  // the line-break rule; read a few bytes of whole lines at a time, as a
  // single query reads it, only byte-order marks count.
  scratch.Write(text);
  Directory loaded;
  std::string in_blocks;
  try {
    loaded.LoadDirectory(scratch.path());
    LineBlocks blocks(scratch.path(), 1 + (text.empty() ? 0 : text[0] & 15));
    for (std::string_view block = blocks.Next(); !block.empty(); block = blocks.Next()) {
      Check(in_blocks.empty() || in_blocks.back() == '\n' || in_blocks.back() == '\r',
            "a block ends after a line break, unless it is the last");
      in_blocks.append(block);
    }
  } catch (const FileError&) {
    Check(false, "a readable file loads");
  }
  const TextFileContent content = ReadTextFileContent(text);
  const std::string_view decoded =
      content.converted ? *content.converted : text.substr(content.start);
  Check(loaded.Text() == decoded, "a file loads as its text made UTF-8");
  const TextFileContent marked = ReadTextFileContent(text, true);
  Check(in_blocks == (marked.converted ? *marked.converted : text.substr(marked.start)),
        "a file read in blocks reads as its byte-order mark says");
  Directory directory;
  directory.Assign(decoded);
  const std::vector<std::string_view> expected = ExpectedLines(decoded);
  Check(directory.Count() == expected.size(), "the line count follows the line-break rule");
  Check(loaded.Count() == expected.size(), "a loaded file has as many lines as in memory");

  // Parsing: fields are trimmed views into their line, the code at most 3 bytes,
  // and an entry exactly where both separators stand.
  std::vector<ParsedLine> lines(directory.Count());
  for (std::size_t i = 0; i < directory.Count(); ++i) {
    const std::string_view line = directory.Line(i);
    Check(line == expected[i], "a line holds exactly the bytes between its breaks");
    Check(loaded.Line(i) == line, "a loaded line equals the line in memory");
    const auto entry = ParseLine(line);
    Check(entry.has_value() == (Contains(line, " -- ") && Contains(line, " --- ")),
          "a line yields an entry exactly when it holds both separators");
    if (!entry) continue;
    Check(entry->Code.size() <= 3, "Code holds at most three bytes");
    for (const std::string_view field : {entry->Code, entry->Name}) {
      Check(IsInside(field, line), "a field views its own line");
      Check(field.empty() || (field.front() != ' ' && field.back() != ' '),
            "a field has no leading or trailing space");
    }
    // The documented rule, positions counted from the first of each separator.
    const std::size_t a = line.find(" -- ");
    const std::string_view code_field = a + 5 < line.size() ? line.substr(a + 5, 3) : "";
    Check(entry->Code == TrimSpaces(code_field), "Code is the 3 bytes after A and the trunk digit");
    const std::string_view name_field = line.substr(line.find(" --- ") + 5);
    Check(entry->Name == TrimSpaces(name_field) && IsInside(entry->Name, name_field),
          "Name is everything after separator B, trimmed");
    lines[i] = ParsedLine{line, true, *entry, Folded(entry->Code), Folded(entry->Name)};
  }

  // Queries with keys from the input: its first line as typed text, and for up
  // to four entries a run of letters of the name and the code with its trunk
  // digit, each of which must be found at that entry or before it.
  const std::string_view first = expected.empty() ? std::string_view() : expected.front();
  const std::string city_key = NormaliseCityName(first);
  const std::string code_key = NormaliseAreaCode(first);
  if (!city_key.empty()) CheckQuery(directory, lines, city_key, true);
  if (!code_key.empty()) CheckQuery(directory, lines, code_key, false);

  int picked = 0;
  for (std::size_t i = 0; i < lines.size() && picked < 4; ++i) {
    if (!lines[i].has_entry) continue;
    ++picked;
    const std::string_view name = lines[i].entry.Name;
    std::size_t begin = 0;
    while (begin < name.size() && !IsLetter(name[begin])) ++begin;
    std::size_t end = begin;
    while (end < name.size() && IsLetter(name[end])) ++end;
    if (end > begin) {
      const std::string key = NormaliseCityName(name.substr(begin, end - begin));
      Check(key == Folded(name.substr(begin, end - begin)), "a run of letters is its own key");
      const std::size_t found = CheckQuery(directory, lines, key, true);
      if (RewriteAlias(key) == key) Check(found <= i, "a name's own letters find it");
    }
    const std::string code_typed = "0" + std::string(lines[i].entry.Code);
    const std::string code = NormaliseAreaCode(code_typed);
    if (!code.empty()) {
      Check(code == lines[i].entry.Code, "a code typed with its trunk digit is its own key");
      Check(CheckQuery(directory, lines, code, false) <= i, "an entry's own code finds it");
    }
  }
  return 0;
}
