// The search on the shipped directory: every county-level place is found
// first by its exact name in Chinese characters, and with its prefecture (or
// the province that runs it) in characters and in pinyin, and every first
// match of a name in pinyin stands.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/place_names.h"
#include "directory/place_search.h"
#include "directory/query.h"
#include "directory/typed_text.h"

namespace {

const Directory& Shipped() {
  static const Directory* const directory = [] {
    auto* loaded = new Directory;
    loaded->LoadDirectory(DirectoryPath());
    return loaded;
  }();
  return *directory;
}

// The lines before the first county-level place: the cities' lines, whose
// labels name a place and its province at most.
std::size_t FirstCountyLine() {
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    if (SplitLabel(EntryLabel(Shipped().Line(i))).holders().size() == 2) return i;
  }
  return Shipped().Count();
}

// The label of the line that typed text finds first, or "" for none.
std::string FirstLabel(QueryKind kind, std::string_view typed) {
  static Searcher searcher(Shipped());
  std::vector<Answer> answers;
  if (!searcher.Run(PrepareSearch(kind, typed), false, false, answers)) return {};
  return std::string(answers.front().label);
}

// What misses, by kind: each a typed text and the label it should have found.
using Misses = std::map<std::string, std::set<std::string>>;

Misses FindEveryCountyLevelPlace() {
  Misses misses;
  const auto expect = [&](const char* how, const std::string& typed, std::string_view label) {
    if (FirstLabel(QueryKind::kCity, typed) != label)
      misses[how].insert(typed + " -> " + std::string(label));
  };
  std::set<std::string_view> places_seen;
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    const std::string_view line = Shipped().Line(i);
    const std::string_view label = EntryLabel(line);
    const LabelWords words = SplitLabel(label);
    const bool county = i >= FirstCountyLine();
    const bool named_before = !places_seen.insert(words.place).second;
    if (!county) continue;
    // By its name alone, unless a place before it has that name.
    if (!named_before) expect("name", std::string(words.place), label);
    // With the place that holds it nearest: its prefecture, or the province
    // or municipality that runs it. (With its province alone, another place
    // of that name in the province may come first.)
    const std::string name(ParseLine(line)->Name);
    for (const std::string_view holder : words.holders().first(1)) {
      const std::optional<ShortName> short_name = FindShortName(holder);
      if (!short_name) {
        misses["holder without a short name"].insert(std::string(holder));
        continue;
      }
      const std::string holder_short(short_name->chinese);
      expect("characters", holder_short + std::string(words.place), label);
      // And as people say it, both short ("苏州昆山").
      const std::optional<ShortName> place_short = FindShortName(words.place);
      const std::string_view place_name =
          place_short ? place_short->chinese : WithoutSuffix(words.place);
      if (!place_name.empty() && place_name != words.place)
        expect("short names", holder_short + std::string(place_name), label);
      expect("characters", std::string(words.place) + " " + std::string(holder), label);
      expect("pinyin", name + " " + std::string(short_name->pinyin), label);
      expect("pinyin", std::string(short_name->pinyin) + " " + name, label);
    }
  }
  return misses;
}

// The only places that miss are those whose prefecture has another place of
// the same name in pinyin, or of the same short name, before it in the file;
// their full names differ, and in pinyin the suffix tells them apart
// ("hetianxian hetian").
TEST(EveryCountyLevelPlace, IsFoundFirstByItsNameAndWithItsPrefectureOrProvince) {
  const Misses expected = {
      {"pinyin",
       {
           "hetian hetian -> 和田县 和田地区 新疆维吾尔自治区",  // after 和田市
           "jingxing shijiazhuang -> 井陉矿区 石家庄市 河北省",  // after 井陉县
           "shijiazhuang jingxing -> 井陉矿区 石家庄市 河北省",
           "linxia linxia -> 临夏县 临夏回族自治州 甘肃省",            // after 临夏市
           "yili yining -> 伊宁县 伊犁哈萨克自治州 新疆维吾尔自治区",  // after 伊宁市
           "yining yili -> 伊宁县 伊犁哈萨克自治州 新疆维吾尔自治区",
           "yunan yunfu -> 云安区 云浮市 广东省",  // after 郁南县
           "yunfu yunan -> 云安区 云浮市 广东省",
       }},
      {"short names",
       {
           "临夏临夏 -> 临夏县 临夏回族自治州 甘肃省",              // after 临夏市
           "伊犁伊宁 -> 伊宁县 伊犁哈萨克自治州 新疆维吾尔自治区",  // after 伊宁市
           "和田和田 -> 和田县 和田地区 新疆维吾尔自治区",          // after 和田市
           "石家庄井陉 -> 井陉矿区 石家庄市 河北省",                // after 井陉县
       }},
  };
  EXPECT_EQ(FindEveryCountyLevelPlace(), expected);
  EXPECT_EQ(FirstLabel(QueryKind::kCity, "hetianxian hetian"), "和田县 和田地区 新疆维吾尔自治区");
}

// Wherever the first match of a name in pinyin finds a line, the search's
// first answer is that line: for every name of the shipped file and every key
// of two and three letters.
TEST(PinyinFirstAnswers, AreTheFirstMatchAsBefore) {
  std::vector<std::string> keys;
  for (const std::string_view line : Shipped().Lines()) {
    if (const auto entry = ParseLine(line)) keys.emplace_back(entry->Name);
  }
  const std::size_t names = keys.size();
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      keys.push_back({a, b});
      for (char c = 'a'; c <= 'z'; ++c) keys.push_back({a, b, c});
    }
  }
  Searcher searcher(Shipped());
  std::vector<Answer> answers;
  std::size_t found = 0;
  for (const std::string& key : keys) {
    const QueryOutcome first = FindByCityName(Shipped(), NormaliseCityName(key), SearchTheBytes{});
    if (first.kind != QueryOutcome::Found) continue;
    ++found;
    ASSERT_TRUE(searcher.Run(PrepareSearch(QueryKind::kCity, key), false, false, answers)) << key;
    EXPECT_EQ(answers.front().line.data(), first.line.data()) << key;
  }
  // Every name finds at least itself, and many short keys find a name.
  EXPECT_GT(found, names + 1000);
}

}  // namespace
