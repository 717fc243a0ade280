// Every match of a query in file order, the search of the labels in Chinese
// characters, and the area code at the start of a telephone number.

#include "directory/matches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directory/query.h"

namespace {

using namespace std::string_literals;

// A small directory with the traps of the real one: one name in two cities,
// one code in two cities, a code that contains another, and labels in UTF-8.
constexpr char kDirectory[] =
    "北京市 -- 010 --- beijing\n"
    "苏州市 江苏省 -- 0512 --- suzhou\r\n"
    "西安市 陕西省 -- 029 --- xi'an\n"
    "no entry on this line\n"
    "宿州市 安徽省 -- 0557 --- suzhou\n"
    "葫芦岛市 辽宁省 -- 0429 --- huludao\n"
    "咸阳市 陕西省 -- 029 --- xianyang\n"
    "哈尔滨市 黑龙江省 -- 0451 --- haerbin\n";

// Each match as "code name", in the order visited.
using Visited = std::vector<std::string>;

template <typename ForEach>
Visited Visit(ForEach for_each, const Directory& directory, std::string_view key,
              std::size_t stop_after = 100) {
  Visited visited;
  for_each(directory, key, [&](const LineEntry& found) {
    EXPECT_NE(found.line.find(found.entry.Name), std::string_view::npos);
    visited.push_back(std::string(found.entry.Code) + " " + std::string(found.entry.Name));
    return visited.size() < stop_after;
  });
  return visited;
}

class MatchesTest : public ::testing::Test {
 protected:
  void SetUp() override { directory_.Assign(kDirectory); }
  Directory directory_;
};

TEST_F(MatchesTest, CityMatchesComeInFileOrderAfterTheAliasRewrite) {
  const struct {
    std::string key;
    Visited visited;
  } cases[] = {
      {"suzhou", {"512 suzhou", "557 suzhou"}},
      {"xian", {"29 xi'an"}},               // rewritten to xi'an
      {"xia", {"29 xianyang"}},             // no rewrite: xi'an holds no "xia"
      {"an", {"29 xi'an", "29 xianyang"}},  // "haerbin" holds no "an"
      {"harbin", {"451 haerbin"}},
      {"SUZHOU", {}},  // keys come folded from NormaliseCityName
      {"", {}},
      {"nowhere", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Visit(ForEachCityMatch, directory_, c.key), c.visited) << c.key;
}

TEST_F(MatchesTest, CodeMatchesAreEveryCodeThatContainsTheKey) {
  const struct {
    std::string key;
    Visited visited;
  } cases[] = {
      {"29", {"29 xi'an", "429 huludao", "29 xianyang"}},
      {"512", {"512 suzhou"}},
      {"5", {"512 suzhou", "557 suzhou", "451 haerbin"}},
      {"", {}},
      {"999", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Visit(ForEachCodeMatch, directory_, c.key), c.visited) << c.key;
}

TEST_F(MatchesTest, TheVisitorEndsTheScan) {
  EXPECT_EQ(Visit(ForEachCodeMatch, directory_, "29", 1), Visited{"29 xi'an"});
  EXPECT_EQ(Visit(ForEachCodeMatch, directory_, "29", 2), (Visited{"29 xi'an", "429 huludao"}));
  EXPECT_EQ(Visit(ForEachLabelMatch, directory_, "陕西", 1), Visited{"29 xi'an"});
}

// The first match of every key a directory can be asked for is what the
// window's own queries find.
TEST_F(MatchesTest, TheFirstMatchIsWhatTheWindowsQueryFinds) {
  for (const std::string key : {"suzhou", "xian", "an", "u", "harbin", "z", "q"}) {
    const QueryOutcome outcome = FindByCityName(directory_, key, {});
    const Visited first = Visit(ForEachCityMatch, directory_, key, 1);
    ASSERT_EQ(first.empty(), outcome.kind == QueryOutcome::NotFound) << key;
    if (!first.empty()) {
      EXPECT_EQ(first[0], std::string(outcome.entry.Code) + " " + std::string(outcome.entry.Name));
    }
  }
  for (const std::string key : {"29", "9", "5", "57", "1", "0", "8"}) {
    const QueryOutcome outcome = FindByAreaCode(directory_, key, {});
    const Visited first = Visit(ForEachCodeMatch, directory_, key, 1);
    ASSERT_EQ(first.empty(), outcome.kind == QueryOutcome::NotFound) << key;
    if (!first.empty()) {
      EXPECT_EQ(first[0], std::string(outcome.entry.Code) + " " + std::string(outcome.entry.Name));
    }
  }
}

TEST(EntryLabel, IsEverythingBeforeTheFirstSeparatorA) {
  const struct {
    std::string line, label;
  } cases[] = {
      {"北京市 -- 010 --- beijing", "北京市"},
      {"苏州市 江苏省 -- 0512 --- suzhou", "苏州市 江苏省"},
      {" -- 010 --- beijing", ""},
      {"a --- b -- 010", "a --- b"},  // A after B: the label still ends at A
      {"a -- b -- 010 --- c", "a"},
      {"no separator", "no separator"},
  };
  for (const auto& c : cases) EXPECT_EQ(EntryLabel(c.line), c.label) << c.line;
}

TEST(ChineseNameKey, TakesTextWithBytesAbove127AndNoLetters) {
  const struct {
    const char* name;
    std::string typed, key;
  } cases[] = {
      {"UTF-8", "北京", "北京"},
      {"trimmed of spaces", "  北京 ", "北京"},
      {"with digits and punctuation", "0755 深圳!", "0755 深圳!"},
      {"GBK bytes", "\xb1\xb1\xbe\xa9", "\xb1\xb1\xbe\xa9"},
      {"a lone byte above 127", "\xff", "\xff"},
      {"NUL and tab stay", "北\0京\t"s, "北\0京\t"s},
      {"a lower-case letter makes it pinyin", "北京a", ""},
      {"an upper-case letter makes it pinyin", "B北京", ""},
      {"accented pinyin holds letters", "\xc3\x9cr\xc3\xbcmqi", ""},
      {"a GBK trail byte equal to a letter", "\xb1\x61", ""},
      {"ASCII alone", "0755 !", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ChineseNameKey(c.typed), c.key) << c.name;
}

TEST_F(MatchesTest, LabelMatchesAreLabelsThatContainTheKeyByteForByte) {
  const struct {
    std::string key;
    Visited visited;
  } cases[] = {
      {"北京", {"10 beijing"}},
      {"陕西省", {"29 xi'an", "29 xianyang"}},
      {"州市", {"512 suzhou", "557 suzhou"}},
      {"宿州", {"557 suzhou"}},
      {"哈尔滨市 黑龙江省", {"451 haerbin"}},
      {"beijing", {}},               // a name is not a label
      {"010", {}},                   // nor is a code
      {"\xe5\x8c", {"10 beijing"}},  // bytes, not characters: half of 北 matches
      {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Visit(ForEachLabelMatch, directory_, c.key), c.visited) << c.key;
}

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
