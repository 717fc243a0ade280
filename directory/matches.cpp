#include "directory/matches.h"

#include <optional>

#include "directory/query.h"

namespace {

constexpr std::string_view kSeparatorA = " -- ";

constexpr char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether text, folded to lower case, contains key (already folded).
bool ContainsFolded(std::string_view text, std::string_view key) {
  if (key.size() > text.size()) return false;
  for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < key.size() && FoldCase(text[i + k]) == key[k]) ++k;
    if (k == key.size()) return true;
  }
  return false;
}

// Visits every entry for which matches() holds, in file order, until the
// visitor asks to stop.
template <typename Matches>
void VisitMatches(const Directory& directory, const MatchVisitor& visit, Matches matches) {
  for (const std::string_view line : directory.Lines()) {
    const auto entry = ParseLine(line);
    if (entry && matches(line, *entry) && !visit(LineEntry{line, *entry})) return;
  }
}

// The slot of a code of one to three digits, or nothing for any other code.
std::optional<std::size_t> CodeSlot(std::string_view code) {
  if (code.empty() || code.size() > 3) return std::nullopt;
  std::size_t value = 0;
  for (const char c : code) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  constexpr std::size_t kFirstSlot[] = {0, 0, 10, 110};
  return kFirstSlot[code.size()] + value;
}

}  // namespace

void ForEachCityMatch(const Directory& directory, std::string_view key, const MatchVisitor& visit) {
  const std::string_view wanted = RewriteAlias(key);
  if (wanted.empty()) return;
  VisitMatches(directory, visit, [wanted](std::string_view, const DirectoryEntry& entry) {
    return ContainsFolded(entry.Name, wanted);
  });
}

void ForEachCodeMatch(const Directory& directory, std::string_view key, const MatchVisitor& visit) {
  if (key.empty()) return;
  VisitMatches(directory, visit, [key](std::string_view, const DirectoryEntry& entry) {
    return ContainsFolded(entry.Code, key);
  });
}

std::string_view EntryLabel(std::string_view line) {
  return line.substr(0, line.find(kSeparatorA));
}

std::string_view ChineseNameKey(std::string_view typed) {
  bool above_127 = false;
  for (const char c : typed) {
    if (IsLetter(c)) return {};
    above_127 = above_127 || static_cast<unsigned char>(c) > 127;
  }
  return above_127 ? TrimSpaces(typed) : std::string_view();
}

void ForEachLabelMatch(const Directory& directory, std::string_view key,
                       const MatchVisitor& visit) {
  if (key.empty()) return;
  VisitMatches(directory, visit, [key](std::string_view line, const DirectoryEntry&) {
    return EntryLabel(line).find(key) != std::string_view::npos;
  });
}

AreaCodePrefixes::AreaCodePrefixes(const Directory& directory) {
  for (const std::string_view line : directory.Lines()) {
    const auto entry = ParseLine(line);
    if (!entry) continue;
    const auto slot = CodeSlot(entry->Code);
    if (!slot) continue;
    by_code_[*slot].push_back(entries_.size());
    entries_.push_back(LineEntry{line, *entry});
  }
}

void AreaCodePrefixes::Find(std::string_view national, bool all,
                            std::vector<LineEntry>& found) const {
  found.clear();
  // The lists of the codes that begin national: its first one, two and three
  // digits. Each is in file order, so the entries in file order are their merge.
  const std::vector<std::size_t>* lists[3];
  std::size_t count = 0;
  std::size_t value = 0;
  constexpr std::size_t kFirstSlot[] = {0, 10, 110};
  for (std::size_t i = 0; i < 3 && i < national.size(); ++i) {
    const char c = national[i];
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<std::size_t>(c - '0');
    const std::vector<std::size_t>& list = by_code_[kFirstSlot[i] + value];
    if (!list.empty()) lists[count++] = &list;
  }
  std::size_t next[3] = {0, 0, 0};
  for (;;) {
    std::size_t best = count;
    for (std::size_t i = 0; i < count; ++i) {
      if (next[i] < lists[i]->size() &&
          (best == count || (*lists[i])[next[i]] < (*lists[best])[next[best]]))
        best = i;
    }
    if (best == count) return;
    found.push_back(entries_[(*lists[best])[next[best]++]]);
    if (!all) return;
  }
}
