#ifndef AREACODE_DIRECTORY_ENTRY_H_
#define AREACODE_DIRECTORY_ENTRY_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The format of the directory file: where its lines end, what one line
// yields, and the text steps that its fields go through. Everything else
// that reads the file's lines takes these from here.
//
// A line is "<label> -- 0<code> --- <name>": the label is free text, the code
// the area code after its trunk digit 0, the name the city's pinyin. CR LF, a
// lone CR and a lone LF each end a line.

inline constexpr std::string_view kSeparatorA = " -- ";
inline constexpr std::string_view kSeparatorB = " --- ";

// Where the line that starts at p ends: stop at its first CR or LF (or at
// end), next where the line after it starts (after a CR LF, both). A caller
// that knows the text holds no CR says so with may_hold_cr, and the CR is not
// looked for.
struct LineEnd {
  const char* stop;
  const char* next;
};
LineEnd FindLineEnd(const char* p, const char* end, bool may_hold_cr = true);

// What one directory line yields. Both fields are views into the line they
// were parsed from and live exactly as long as it does. (The fields keep the
// capitalised names by which the window's design knows them.)
struct DirectoryEntry {
  std::string_view Code;  // at most three bytes, trimmed; "755" for a line with "0755"
  std::string_view Name;  // trimmed; "xi'an"
};

// Separator A and separator B are each looked for from the start of the line.
// The code is the three bytes that follow A and the one byte after it (fewer
// if the line ends), the name everything after B; both are trimmed of spaces.
// Gives nothing when either separator is missing. Allocates nothing.
std::optional<DirectoryEntry> ParseLine(std::string_view line);

// The label of a line: every byte before its first separator A, or the whole
// line when it has none. "北京市 -- 010 --- beijing" -> "北京市".
std::string_view EntryLabel(std::string_view line);

// Removes the space byte (32) from both ends; tabs and other bytes stay.
std::string_view TrimSpaces(std::string_view text);

// The case folding of the queries: A-Z to a-z, every other byte as it is.
constexpr char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The name as the window shows it: a first byte a-z becomes A-Z, everything else
// stays as it is. "xi'an" -> "Xi'an", "" -> "".
std::string DisplayName(std::string_view name);

// The same in place, for output written a million lines at a time: name
// holds a copy of the name, which becomes its display name.
void MakeDisplayName(std::span<char> name);

#endif  // AREACODE_DIRECTORY_ENTRY_H_
