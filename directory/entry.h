#ifndef AREACODE_DIRECTORY_ENTRY_H_
#define AREACODE_DIRECTORY_ENTRY_H_

#include <optional>
#include <string>
#include <string_view>

// What one directory line yields. Both fields are views into the line they were
// parsed from and live exactly as long as it does.
struct DirectoryEntry {
  std::string_view Code;  // at most three bytes, trimmed; "755" for a line with "0755"
  std::string_view Name;  // trimmed; "xi'an"
};

// A line is "<label> -- 0<code> --- <name>". Separator A (" -- ") and separator B
// (" --- ") are each looked for from the start of the line. The code is the three
// bytes that follow A and the one byte after it (fewer if the line ends), the
// name everything after B; both are trimmed of spaces. Gives nothing when either
// separator is missing. Allocates nothing.
std::optional<DirectoryEntry> ParseLine(std::string_view line);

// Removes the space byte (32) from both ends; tabs and other bytes stay.
std::string_view TrimSpaces(std::string_view text);

// The name as the window shows it: a first byte a-z becomes A-Z, everything else
// stays as it is. "xi'an" -> "Xi'an", "" -> "".
std::string DisplayName(std::string_view name);

#endif  // AREACODE_DIRECTORY_ENTRY_H_
