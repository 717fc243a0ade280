// The generated tables of the search by name and by code, compiled here as
// the search compiles them, with the types it declares them with:
// directory/place_names_table.inc (the short names of the labels' words and
// the old names of places, from tools/make-areacode-table.mjs) and
// directory/retired_codes_table.inc (the codes no longer used, from
// tools/make-retired-codes.py). They are read against the shipped directory,
// whose labels they name: sorted as the search's binary search needs, and
// every label they give a label of a line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/place_names.h"

namespace {

#include "directory/place_names_table.inc"
#include "directory/retired_codes_table.inc"

const Directory& Shipped() {
  static const Directory directory = [] {
    Directory loaded;
    loaded.LoadDirectory(DirectoryPath());
    return loaded;
  }();
  return directory;
}

// The index of each label's line in the shipped file.
const std::map<std::string_view, std::size_t>& LineOfLabel() {
  static const std::map<std::string_view, std::size_t> lines = [] {
    std::map<std::string_view, std::size_t> found;
    for (std::size_t i = 0; i < Shipped().Count(); ++i)
      found.emplace(EntryLabel(Shipped().Line(i)), i);
    return found;
  }();
  return lines;
}

std::vector<std::string_view> Words(std::string_view label) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at <= label.size();) {
    const std::size_t end = std::min(label.find(' ', at), label.size());
    words.push_back(label.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool IsPinyin(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// The line's name without apostrophes ("xi'an" is typed xian).
std::string TypedName(std::string_view line) {
  std::string name;
  for (const char c : ParseLine(line).value_or(DirectoryEntry{}).Name) {
    if (c != '\'') name.push_back(c);
  }
  return name;
}

TEST(ShortNames, AreSortedByTheBytesOfTheFullNameWithoutRepeats) {
  ASSERT_GT(std::size(kShortNames), 500u);
  for (std::size_t i = 1; i < std::size(kShortNames); ++i) {
    EXPECT_LT(kShortNames[i - 1].full, kShortNames[i].full) << "row " << i;
  }
}

// Every qualifier of a label has a row; every row is a word of a label; a
// place's short pinyin begins the name of its own line.
TEST(ShortNames, CoverEveryQualifierOfTheLabelsAndAgreeWithTheLinesNames) {
  std::map<std::string_view, const ShortName*> rows;
  for (const ShortName& row : kShortNames) rows.emplace(row.full, &row);
  std::set<std::string_view> words;
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    const std::string_view line = Shipped().Line(i);
    const std::vector<std::string_view> label = Words(EntryLabel(line));
    words.insert(label.begin(), label.end());
    for (std::size_t w = 1; w < label.size(); ++w) {
      EXPECT_EQ(rows.count(label[w]), 1u) << "no short name for " << label[w] << " of " << line;
    }
    const auto place = rows.find(label[0]);
    if (place != rows.end()) {
      EXPECT_EQ(TypedName(line).rfind(place->second->pinyin, 0), 0u)
          << line << ": " << place->second->pinyin;
    }
  }
  for (const ShortName& row : kShortNames) {
    SCOPED_TRACE(row.full);
    EXPECT_EQ(words.count(row.full), 1u) << "a word of no label";
    EXPECT_TRUE(IsPinyin(row.pinyin)) << row.pinyin;
    EXPECT_FALSE(row.chinese.empty());
    EXPECT_LE(row.chinese.size(), row.full.size());
  }
}

TEST(ShortNames, GiveThePlacesAndQualifiersAsPeopleCallThem) {
  struct Case {
    std::string_view full, chinese, pinyin;
  };
  constexpr Case kCases[] = {
      {"阿克苏地区", "阿克苏", "akesu"},
      {"江苏省", "江苏", "jiangsu"},
      {"长阳土家族自治县", "长阳", "changyang"},
      {"广西壮族自治区", "广西", "guangxi"},
      {"内蒙古自治区", "内蒙古", "neimenggu"},
      {"新疆维吾尔自治区", "新疆", "xinjiang"},
      {"陕西省", "陕西", "shaanxi"},
      {"山西省", "山西", "shanxi"},
      {"北京市", "北京", "beijing"},
      {"苏州市", "苏州", "suzhou"},
      {"西安市", "西安", "xian"},
      {"巴音郭楞蒙古自治州", "巴音郭楞", "bayinguoleng"},
      {"锡林郭勒盟", "锡林郭勒", "xilinguole"},
      {"神农架林区", "神农架", "shennongjia"},
      {"浦东新区", "浦东", "pudong"},
      {"单县", "单县", "shanxian"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.full);
    const auto* row = std::find_if(std::begin(kShortNames), std::end(kShortNames),
                                   [&c](const ShortName& name) { return name.full == c.full; });
    ASSERT_NE(row, std::end(kShortNames));
    EXPECT_EQ(row->chinese, c.chinese);
    EXPECT_EQ(row->pinyin, c.pinyin);
  }
}

TEST(OldNames, AreSortedByTheBytesOfTheNameThenByTheOrderOfTheLines) {
  ASSERT_GT(std::size(kOldNames), 1000u);
  for (std::size_t i = 0; i < std::size(kOldNames); ++i) {
    const OldName& row = kOldNames[i];
    SCOPED_TRACE(testing::Message() << "row " << i << ": " << row.full << " " << row.today);
    const auto line = LineOfLabel().find(row.today);
    ASSERT_NE(line, LineOfLabel().end()) << "not a label of the shipped directory";
    EXPECT_TRUE(IsPinyin(row.pinyin)) << row.pinyin;
    if (i == 0) continue;
    const OldName& before = kOldNames[i - 1];
    EXPECT_LE(before.full, row.full);
    if (before.full == row.full) {
      EXPECT_LT(LineOfLabel().at(before.today), line->second);
    }
  }
}

// An old name is one that no line has as its place.
TEST(OldNames, AreNoPlaceOfTheShippedDirectory) {
  std::set<std::string_view> places;
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    places.insert(Words(EntryLabel(Shipped().Line(i)))[0]);
  }
  for (const OldName& row : kOldNames) EXPECT_EQ(places.count(row.full), 0u) << row.full;
}

// Each old name with every line that answers for it today, in order.
TEST(OldNames, LeadToThePlacesThatTookThemOver) {
  struct Case {
    std::string_view full, chinese, pinyin;
    std::vector<std::string_view> today;
  };
  const Case kCases[] = {
      {"吴江市", "吴江", "wujiang", {"吴江区 苏州市 江苏省"}},
      {"吴江县", "吴江", "wujiang", {"吴江区 苏州市 江苏省"}},
      {"萧山市", "萧山", "xiaoshan", {"萧山区 杭州市 浙江省"}},
      {"襄樊市", "襄樊", "xiangfan", {"襄阳市 湖北省"}},
      {"崇文区", "崇文", "chongwen", {"东城区 北京市"}},
      {"巢湖地区", "巢湖", "chaohu", {"巢湖市 安徽省"}},
      // Split between two places.
      {"上海县", "上海", "shanghai", {"闵行区 上海市", "浦东新区 上海市"}},
      // Reviewed readings and short names.
      {"通什市", "通什", "tongzha", {"五指山市 海南省"}},
      {"畹町镇", "畹町", "wanding", {"瑞丽市 德宏傣族景颇族自治州 云南省"}},
      {"西沙群岛", "西沙群岛", "xishaqundao", {"西沙区 三沙市 海南省"}},
      {"万县", "万县", "wanxian", {"万州区 重庆市"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.full);
    std::vector<std::string_view> today;
    for (const OldName& row : kOldNames) {
      if (row.full != c.full) continue;
      EXPECT_EQ(row.chinese, c.chinese);
      EXPECT_EQ(row.pinyin, c.pinyin);
      today.push_back(row.today);
    }
    EXPECT_EQ(today, c.today);
  }
  // Parts of a city named by a direction name no place.
  for (const std::string_view placeholder : {"南郊区", "市郊区", "北区"}) {
    for (const OldName& row : kOldNames) EXPECT_NE(row.full, placeholder);
  }
}

TEST(RetiredCodes, AreSortedCodesThatNoLineHasEachWithTheLabelOfALine) {
  std::set<std::string_view> codes;
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    codes.insert(ParseLine(Shipped().Line(i)).value_or(DirectoryEntry{}).Code);
  }
  ASSERT_GT(std::size(kRetiredCodes), 0u);
  for (std::size_t i = 0; i < std::size(kRetiredCodes); ++i) {
    const RetiredCode& row = kRetiredCodes[i];
    SCOPED_TRACE(testing::Message() << row.code << " " << row.today);
    EXPECT_EQ(codes.count(row.code), 0u) << "a code of the shipped directory";
    ASSERT_EQ(LineOfLabel().count(row.today), 1u) << "not a label of the shipped directory";
    if (i == 0) continue;
    const RetiredCode& before = kRetiredCodes[i - 1];
    EXPECT_LE(before.code, row.code);
    if (before.code == row.code) {
      EXPECT_LT(LineOfLabel().at(before.today), LineOfLabel().at(row.today));
    }
  }
}

TEST(RetiredCodes, LeadToTheLinesOfTheirPlacesToday) {
  const std::map<std::string_view, std::string_view> cases{
      {"410", "铁岭市 辽宁省"},
      {"413", "抚顺市 辽宁省"},
      {"634", "莱芜区 山东省"},
      {"852", "遵义市 贵州省"},
  };
  for (const auto& [code, today] : cases) {
    const auto* row =
        std::find_if(std::begin(kRetiredCodes), std::end(kRetiredCodes),
                     [code = code](const RetiredCode& retired) { return retired.code == code; });
    ASSERT_NE(row, std::end(kRetiredCodes)) << code;
    EXPECT_EQ(row->today, today) << code;
  }
}

}  // namespace
