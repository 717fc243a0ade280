#include "directory/code_prefixes.h"

#include "directory/entry.h"
#include "directory/number_digits.h"

std::optional<CodeValue> ValueOfCode(std::string_view code) {
  if (code.empty() || code.size() > 3) return std::nullopt;
  std::size_t value = 0;
  for (const char c : code) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return CodeValue{value, code.size()};
}

AreaCodePrefixes::AreaCodePrefixes(const Directory& directory) {
  for (const std::string_view line : directory.Lines()) {
    const auto entry = ParseLine(line);
    if (!entry) continue;
    const auto code = ValueOfCode(entry->Code);
    if (!code) continue;
    by_code_[kFirstSlot[code->length - 1] + code->value].push_back(entries_.size());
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
  for (std::size_t i = 0; i < 3 && i < national.size(); ++i) {
    const char c = national[i];
    if (!IsAsciiDigit(c)) break;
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
