#include "directory/entry.h"

#include <cstring>

LineEnd FindLineEnd(const char* p, const char* end, bool may_hold_cr) {
  const auto length = static_cast<std::size_t>(end - p);
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', length));
  const char* stop = lf ? lf : end;
  if (may_hold_cr) {
    const char* cr =
        static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
    if (cr) stop = cr;
  }
  if (stop == end) return {end, end};
  const bool crlf = *stop == '\r' && stop + 1 < end && stop[1] == '\n';
  return {stop, stop + (crlf ? 2 : 1)};
}

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::optional<DirectoryEntry> ParseLine(std::string_view line) {
  // Both separators hold "-", which the rest of a line seldom does, so one walk
  // from hyphen to hyphen finds the first of each. A is " -- ", B is " --- ": at
  // a hyphen preceded by a space, the two bytes after it tell which. A never
  // matches inside B, because B's fourth byte is a hyphen.
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  std::size_t a = std::string_view::npos;
  std::size_t b = std::string_view::npos;
  for (const char* p = begin + 1; p + 2 < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '-', static_cast<std::size_t>(end - p) - 2));
    if (p == nullptr) break;
    if (p[-1] != ' ' || p[1] != '-') continue;
    const auto at = static_cast<std::size_t>(p - 1 - begin);
    // After a separator, the next hyphen that can start one follows its
    // closing space.
    if (p[2] == ' ') {
      if (a == std::string_view::npos) a = at;
      p += 2;
    } else if (p[2] == '-' && p + 3 < end && p[3] == ' ') {
      if (b == std::string_view::npos) b = at;
      p += 3;
    }
    if (a != std::string_view::npos && b != std::string_view::npos) break;
  }
  if (a == std::string_view::npos || b == std::string_view::npos) return std::nullopt;
  // Skip A and the trunk digit after it; the code field is the next three bytes.
  const auto code_start = a + kSeparatorA.size() + 1;
  const auto code = code_start < line.size() ? line.substr(code_start, 3) : std::string_view();
  return DirectoryEntry{TrimSpaces(code), TrimSpaces(line.substr(b + kSeparatorB.size()))};
}

std::string_view EntryLabel(std::string_view line) {
  return line.substr(0, line.find(kSeparatorA));
}

void MakeDisplayName(std::span<char> name) {
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
}

std::string DisplayName(std::string_view name) {
  std::string shown(name);
  MakeDisplayName(shown);
  return shown;
}
