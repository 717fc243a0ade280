// The words of a label and the names they are called by.

#include "directory/place_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SplitLabel, PlaceThenItsHolders) {
  const LabelWords county = SplitLabel("昆山市 苏州市  江苏省");
  EXPECT_EQ(county.place, "昆山市");
  EXPECT_EQ(std::vector<std::string_view>(county.holders().begin(), county.holders().end()),
            (std::vector<std::string_view>{"苏州市", "江苏省"}));
  const LabelWords alone = SplitLabel(" 北京市 ");
  EXPECT_EQ(alone.place, "北京市");
  EXPECT_TRUE(alone.holders().empty());
  EXPECT_EQ(SplitLabel("").place, "");
  EXPECT_EQ(SplitLabel("a b c d e").holders().size(), LabelWords::kMostHolders);
}

TEST(ChineseNames, WholeWithoutSuffixOrFromTheTable) {
  EXPECT_EQ(WithoutSuffix("吴江市"), "吴江");
  EXPECT_EQ(WithoutSuffix("唐县"), "");  // one character would be left
  EXPECT_EQ(WithoutSuffix("巢湖地区"), "");
  EXPECT_TRUE(IsChineseNameOf("苏州市", "苏州"));
  EXPECT_TRUE(IsChineseNameOf("苏州市", "苏州市"));
  EXPECT_TRUE(IsChineseNameOf("江苏省", "江苏"));  // the table's short form
  EXPECT_TRUE(IsChineseNameOf("长阳土家族自治县", "长阳"));
  EXPECT_FALSE(IsChineseNameOf("苏州市", "苏"));
  EXPECT_FALSE(IsChineseNameOf("苏州市", ""));
}

TEST(PinyinNames, ShortPinyinWithOrWithoutItsSuffix) {
  EXPECT_TRUE(IsPinyinNameOf("江苏省", "jiangsu", "jiangsu"));
  EXPECT_TRUE(IsPinyinNameOf("江苏省", "jiangsu", "jiangsusheng"));
  EXPECT_FALSE(IsPinyinNameOf("江苏省", "jiangsu", "jiangsushi"));
  EXPECT_FALSE(IsPinyinNameOf("江苏省", "jiangsu", "jiang"));
  EXPECT_EQ(SuffixPinyin("巴音郭楞蒙古自治州"), "zizhizhou");
  EXPECT_EQ(SuffixPinyin("beijing"), "");
  EXPECT_TRUE(MayNameAHolder("kunshanjiangsu"));
  EXPECT_TRUE(MayNameAHolder("jiangsushengkunshan"));
  EXPECT_FALSE(MayNameAHolder("kunshan"));
  EXPECT_FALSE(MayNameAHolder(""));
}

// The tables are looked up by their whole key (their rows are checked in
// place_tables_test.cpp).
TEST(PlaceTables, AreLookedUpByTheWholeKey) {
  EXPECT_FALSE(RetiredCodeRows("410").empty());
  EXPECT_TRUE(RetiredCodeRows("41").empty());
  EXPECT_TRUE(RetiredCodeRows("").empty());
  EXPECT_TRUE(FindShortName("江苏省").has_value());
  EXPECT_FALSE(FindShortName("江苏").has_value());
  EXPECT_FALSE(OldNames().empty());
}

}  // namespace
