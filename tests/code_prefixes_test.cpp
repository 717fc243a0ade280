// The area codes at the start of a telephone number, found through the index
// of every code in the directory.

#include "directory/code_prefixes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directory/entry.h"

namespace {

struct PrefixCase {
  const char* name;
  std::string national;
  std::vector<std::string> all;  // "code name", in file order
};

TEST(AreaCodePrefixes, FindsTheCodesThatBeginTheNumberInFileOrder) {
  Directory directory;
  directory.Assign(
      "a -- 010 --- beijing\n"
      "b -- 0755 --- shenzhen\n"
      "c -- 07   --- seven\n"  // a code that begins others, before them in the file
      "d -- 0775 --- yulin\n"
      "e -- 0775 --- guigang\n"
      "f -- 0    --- nocode\n"   // an empty code matches nothing
      "g -- 077x --- letters\n"  // nor does one with a letter
      "h -- 0-77 --- dash\n"
      "i -- 0100 --- longer\n"  // "100": the three digits of a code
      "no entry -- 0775\n");
  const AreaCodePrefixes prefixes(directory);
  const PrefixCase cases[] = {
      {"two-digit code", "1065529988", {"10 beijing"}},
      {"three-digit code and a code of one", "75588881234", {"755 shenzhen", "7 seven"}},
      {"one code, two cities", "7751234567", {"7 seven", "775 yulin", "775 guigang"}},
      {"a three-digit code beginning with another", "1001234567", {"10 beijing", "100 longer"}},
      {"no code", "2012345678", {}},
      {"shorter than every code", "7", {"7 seven"}},
      {"empty", "", {}},
      {"a zero, which the empty code is not", "0", {}},
  };
  std::vector<LineEntry> found;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefixes.Find(c.national, true, found);
    std::vector<std::string> all;
    for (const LineEntry& entry : found) {
      EXPECT_EQ(ParseLine(entry.line)->Name, entry.entry.Name);  // the entry's own line
      all.push_back(std::string(entry.entry.Code) + " " + std::string(entry.entry.Name));
    }
    EXPECT_EQ(all, c.all);
    prefixes.Find(c.national, false, found);
    ASSERT_EQ(found.size(), c.all.empty() ? 0u : 1u);
    if (!c.all.empty()) {
      EXPECT_EQ(std::string(found[0].entry.Code) + " " + std::string(found[0].entry.Name),
                c.all[0]);
    }
  }
}

TEST(AreaCodePrefixes, ViewTheirLinesAndAnEmptyDirectoryHasNone) {
  Directory directory;
  directory.Assign("深圳市 广东省 -- 0755 --- shenzhen\r\n");
  std::vector<LineEntry> found{LineEntry{}};
  AreaCodePrefixes(directory).Find("75588881234", true, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, "深圳市 广东省 -- 0755 --- shenzhen");
  EXPECT_EQ(EntryLabel(found[0].line), "深圳市 广东省");

  directory.Clear();
  AreaCodePrefixes(directory).Find("75588881234", true, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
