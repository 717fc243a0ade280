#include "entry.h"

namespace {

constexpr std::string_view kSeparatorA = " -- ";
constexpr std::string_view kSeparatorB = " --- ";

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::optional<DirectoryEntry> ParseLine(std::string_view line) {
  const auto a = line.find(kSeparatorA);
  if (a == std::string_view::npos) return std::nullopt;
  // B can start before A ("x --- y -- 0755"), so it is searched from the line's
  // start too; A never matches inside B because B's fourth byte is a hyphen.
  const auto b = line.find(kSeparatorB);
  if (b == std::string_view::npos) return std::nullopt;
  // Skip A and the trunk digit after it; the code field is the next three bytes.
  const auto code_start = a + kSeparatorA.size() + 1;
  const auto code = code_start < line.size() ? line.substr(code_start, 3) : std::string_view();
  return DirectoryEntry{TrimSpaces(code), TrimSpaces(line.substr(b + kSeparatorB.size()))};
}

std::string DisplayName(std::string_view name) {
  std::string shown(name);
  if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = static_cast<char>(shown[0] - 32);
  return shown;
}
