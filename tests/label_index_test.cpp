// A mobile number's home place, written as a label, to its entries: through
// the index of every label, and through a search of the text for one label.

#include "directory/label_index.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The names of the entries found both ways, which must agree.
std::vector<std::string> Found(const Directory& directory, std::string_view label) {
  std::vector<std::string> indexed, searched;
  const LabelIndex index(directory);
  for (const LineEntry& found : index.Find(label)) indexed.emplace_back(found.entry.Name);
  ForEachEntryLabelled(directory, label, [&searched](const LineEntry& found) {
    searched.emplace_back(found.entry.Name);
    return true;
  });
  EXPECT_EQ(searched, indexed) << label;
  return searched;
}

TEST(LabelIndex, FindsTheEntriesWhoseLabelIsThePlaceExactly) {
  Directory directory;
  directory.Assign(
      "苏州市 江苏省 -- 0512 --- suzhou\r\n"        // the first line
      "姑苏区 苏州市 江苏省 -- 0512 --- gusu\r\n"   // the label ends with another's
      "苏州市 江苏省 extra -- 0999 --- longer\r\n"  // the label begins with it
      "苏州市 江苏省 -- 0512\r\n"                   // no entry: no separator B
      "苏州市 江苏省 -- 0512 --- again\r"           // twice, after a lone CR
      "北京市 -- 010 --- beijing\n"
      "x 北京市 -- 010 --- notbeijing\n"
      "北京市 -- 010 --- last");
  const struct {
    const char* name;
    std::string label;
    std::vector<std::string> names;
  } cases[] = {
      {"on the first line and later", "苏州市 江苏省", {"suzhou", "again"}},
      {"a county's label", "姑苏区 苏州市 江苏省", {"gusu"}},
      {"the last line without a break", "北京市", {"beijing", "last"}},
      {"part of a label", "江苏省", {}},
      {"no label", "上海市", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(directory, c.label), c.names) << c.name;
}

TEST(LabelIndex, SearchStopsWhenTheVisitorSaysSo) {
  Directory directory;
  directory.Assign("a -- 010 --- one\na -- 010 --- two\n");
  std::vector<std::string> names;
  ForEachEntryLabelled(directory, "a", [&names](const LineEntry& found) {
    names.emplace_back(found.entry.Name);
    return false;
  });
  EXPECT_EQ(names, std::vector<std::string>{"one"});
}

}  // namespace
