#include "directory/label_index.h"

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
