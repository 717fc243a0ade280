// Names typed nearly right: syllables' initials and near spellings.

#include "directory/pinyin_spelling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SyllableInitials, TakesTheFirstLetterOfEachSyllable) {
  const struct {
    std::string name, initials;
  } cases[] = {
      {"kunshan", "ks"},  {"zhangjiakou", "zjk"},  // zh counts as z
      {"xi'an", "xa"},    {"xian", "x"},           // the apostrophe parts syllables
      {"haerbin", "heb"}, {"changan", "ca"},       // the longest syllable that lets the rest be
      {"lvliang", "ll"},  {"wulumuqi", "wlmq"},
      {"beijingx", ""},   {"qqqq", ""},  // not whole syllables
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SyllableInitials(c.name), c.initials) << c.name;
}

TEST(IsNearSpelling, OneLetterOrAUsualConfusion) {
  const struct {
    std::string typed, name;
    bool near;
  } cases[] = {
      {"kunshang", "kunshan", true},   // one letter added
      {"kunsan", "kunshan", true},     // one missing
      {"kunshen", "kunshan", true},    // one wrong
      {"shenzen", "shenzhen", true},   // zh as z
      {"nanjin", "nanjing", true},     // -ng as -n
      {"lanjing", "nanjing", true},    // n as l
      {"cangsa", "changsha", true},    // two confusions at once
      {"kunshan", "kunshan", false},   // itself
      {"kunsheng", "kunshan", false},  // two letters away, and -ng is no -n here
      {"beijng", "bejing", false},    {"", "a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNearSpelling(c.typed, c.name), c.near) << c.typed;
}

}  // namespace
