#ifndef AREACODE_DIRECTORY_LABEL_INDEX_H_
#define AREACODE_DIRECTORY_LABEL_INDEX_H_

#include <string_view>
#include <unordered_map>
#include <vector>

#include "directory/directory.h"
#include "directory/scan.h"

// The entries of a Directory by their label (EntryLabel), which names a city
// and its province: how a mobile number's home place, written as a label,
// finds its entries. Built in one pass over the Directory, which it views: it
// lives no longer than the Directory is left unchanged.
class LabelIndex {
 public:
  explicit LabelIndex(const Directory& directory);

  // The entries whose label is label, byte for byte, in file order; none
  // when no label is.
  const std::vector<LineEntry>& Find(std::string_view label) const;

 private:
  std::unordered_map<std::string_view, std::vector<LineEntry>> by_label_;
};

// The same entries without an index, for a single look-up: found by a search
// of the Directory's text for label at the start of a line and before its
// separator A, which costs a fraction of indexing every label. label must not
// hold a separator A. Visits them in file order until visit gives false.
void ForEachEntryLabelled(const Directory& directory, std::string_view label,
                          const MatchVisitor& visit);

#endif  // AREACODE_DIRECTORY_LABEL_INDEX_H_
