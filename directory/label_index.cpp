#include "directory/label_index.h"

#include <algorithm>
#include <functional>
#include <string>

#include "directory/entry.h"

LabelIndex::LabelIndex(const Directory& directory) {
  for (const std::string_view line : directory.Lines()) {
    if (const auto entry = ParseLine(line))
      by_label_[EntryLabel(line)].push_back(LineEntry{line, *entry});
  }
}

const std::vector<LineEntry>& LabelIndex::Find(std::string_view label) const {
  static const std::vector<LineEntry> kNone;
  const auto found = by_label_.find(label);
  return found == by_label_.end() ? kNone : found->second;
}

void ForEachEntryLabelled(const Directory& directory, std::string_view label,
                          const MatchVisitor& visit) {
  const std::string_view text = directory.Text();
  const std::string wanted = std::string(label).append(kSeparatorA);
  const std::boyer_moore_horspool_searcher searcher(wanted.begin(), wanted.end());
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at != end;) {
    at = std::search(at, end, searcher);
    if (at == end) break;
    const char* const next = at + 1;
    // At the start of a line: the label is all that stands before it.
    if (at == text.data() || at[-1] == '\n' || at[-1] == '\r') {
      const LineEnd line_end = FindLineEnd(at, end);
      const std::string_view line(at, static_cast<std::size_t>(line_end.stop - at));
      if (const auto entry = ParseLine(line); entry && !visit(LineEntry{line, *entry})) return;
    }
    at = next;
  }
}
