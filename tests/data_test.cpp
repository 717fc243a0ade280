// The shipped directory, data/areacode.txt, as the build places it beside the
// programs. The scans return the first line that matches by containment, so the
// order of the lines is part of the data: these tests hold every city findable by
// its name and its short name, every code by its main city, and every alias by
// the place it means.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "directory.h"
#include "entry.h"
#include "query.h"

namespace {

const Directory& Shipped() {
  static const Directory directory = [] {
    Directory loaded;
    loaded.LoadDirectory(DirectoryPath());
    return loaded;
  }();
  return directory;
}

// The entry of every line, in file order (every line of the shipped file has one;
// EveryLineIsAWellFormedEntry checks that).
const std::vector<DirectoryEntry>& Entries() {
  static const std::vector<DirectoryEntry> entries = [] {
    std::vector<DirectoryEntry> parsed;
    for (std::size_t i = 0; i < Shipped().Count(); ++i) {
      if (const auto entry = ParseLine(Shipped().Line(i))) parsed.push_back(*entry);
    }
    return parsed;
  }();
  return entries;
}

// Which line a Found outcome points into: its name views that line's bytes.
std::size_t LineOf(const QueryOutcome& outcome) {
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Name.data() == outcome.entry.Name.data()) return i;
  }
  return entries.size();
}

QueryOutcome FindCity(std::string_view typed) {
  return FindByCityName(Shipped(), NormaliseCityName(typed), {});
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The name as people say it: "alidiqu" -> "ali", "xinganmeng" -> "xingan",
// "haiximengguzucangzuzizhizhou" -> "haixi". Autonomous prefectures lose
// "zizhizhou" and then the peoples named before it, last first.
std::string ShortName(std::string_view name) {
  for (const std::string_view suffix : {"diqu", "meng"}) {
    if (EndsWith(name, suffix)) return std::string(name.substr(0, name.size() - suffix.size()));
  }
  constexpr std::string_view kAutonomous = "zizhizhou";
  if (!EndsWith(name, kAutonomous)) return std::string(name);
  constexpr std::array<std::string_view, 19> kPeoples{
      "cangzu", "qiangzu",  "yizu",     "chaoxianzu", "tujiazu", "miaozu",   "dongzu",
      "buyizu", "hanizu",   "zhuangzu", "daizu",      "baizu",   "jingpozu", "lisuzu",
      "huizu",  "mengguzu", "menggu",   "keerkezi",   "hasake"};
  std::string_view place = name.substr(0, name.size() - kAutonomous.size());
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const auto people : kPeoples) {
      if (EndsWith(place, people)) {
        place.remove_suffix(people.size());
        stripped = true;
        break;
      }
    }
  }
  return std::string(place);
}

TEST(ShortName, StripsTheAdministrativeSuffixes) {
  const std::map<std::string, std::string> cases{
      {"alidiqu", "ali"},
      {"xinganmeng", "xingan"},
      {"yanbianchaoxianzuzizhizhou", "yanbian"},
      {"haiximengguzucangzuzizhizhou", "haixi"},
      {"honghehanizuyizuzizhizhou", "honghe"},
      {"kezilesukeerkezizizhizhou", "kezilesu"},
      {"bayinguolengmengguzizhizhou", "bayinguoleng"},
      {"xi'an", "xi'an"},
      {"anyang", "anyang"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ShortName(name), expected) << name;
}

TEST(ShippedDirectory, EveryLineIsAWellFormedEntry) {
  std::ifstream file(DirectoryPath(), std::ios::binary);
  ASSERT_TRUE(file) << DirectoryPath();
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(bytes.find('\r'), std::string::npos) << "line breaks are LF only";
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\n');

  ASSERT_GT(Shipped().Count(), 300u);
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    const std::string_view line = Shipped().Line(i);
    SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << line);
    const auto entry = ParseLine(line);
    ASSERT_TRUE(entry.has_value());

    EXPECT_TRUE(entry->Code.size() == 2 || entry->Code.size() == 3);
    EXPECT_NE(entry->Code.front(), '0');
    for (const char c : entry->Code) EXPECT_TRUE(c >= '0' && c <= '9');

    EXPECT_FALSE(entry->Name.empty());
    for (const char c : entry->Name) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '\'');

    // Exactly "LABEL -- 0CODE --- name", with nothing trailing.
    const auto label_end = line.find(" -- 0");
    ASSERT_NE(label_end, std::string_view::npos);
    EXPECT_GT(label_end, 0u);
    EXPECT_EQ(line.substr(label_end),
              " -- 0" + std::string(entry->Code) + " --- " + std::string(entry->Name));
  }
}

TEST(ShippedDirectory, EveryCityIsFoundByItsNameAndItsShortName) {
  const auto& entries = Entries();
  ASSERT_EQ(entries.size(), Shipped().Count());
  std::set<std::string> given_to_another_place;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string name(entries[i].Name);
    for (const std::string& typed : {name, ShortName(name)}) {
      const std::string key = NormaliseCityName(typed);
      // A key the alias table sends elsewhere ("tongren" is Huangnan's seat, so
      // Guizhou's Tongren answers to "tongrendiqu") is the alias table's to decide.
      if (RewriteAlias(key) != key && name.find(RewriteAlias(key)) == std::string::npos) {
        given_to_another_place.insert(key);
        continue;
      }
      SCOPED_TRACE(testing::Message() << "line " << i + 1 << " (" << name << "), typed " << typed);
      const auto outcome = FindByCityName(Shipped(), key, {});
      ASSERT_EQ(outcome.kind, QueryOutcome::Found);
      const std::size_t found = LineOf(outcome);
      // The second city of a shared spelling is reached by its code alone.
      EXPECT_TRUE(found == i || (found < i && entries[found].Name == entries[i].Name))
          << "found line " << found + 1 << " (" << outcome.entry.Name << ")";
    }
  }
  EXPECT_EQ(given_to_another_place, std::set<std::string>{"tongren"});
}

TEST(ShippedDirectory, SharedSpellingsGiveTheLargerCityFirst) {
  struct Case {
    std::string_view name, larger_code, smaller_code;
  };
  constexpr Case kCases[] = {
      {"suzhou", "512", "557"}, {"taizhou", "576", "523"}, {"fuzhou", "591", "794"},
      {"yichun", "458", "795"}, {"yulin", "912", "775"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto outcome = FindCity(c.name);
    ASSERT_EQ(outcome.kind, QueryOutcome::Found);
    EXPECT_EQ(outcome.entry.Code, c.larger_code);
    const auto smaller = FindByAreaCode(Shipped(), c.smaller_code, {});
    ASSERT_EQ(smaller.kind, QueryOutcome::Found);
    EXPECT_EQ(smaller.entry.Name, c.name);
  }
}

TEST(ShippedDirectory, EveryCodeFindsItsFirstLine) {
  const auto& entries = Entries();
  std::map<std::string_view, std::size_t> first_line;
  for (std::size_t i = 0; i < entries.size(); ++i) first_line.emplace(entries[i].Code, i);
  for (const auto& [code, line] : first_line) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    const auto outcome = FindByAreaCode(Shipped(), NormaliseAreaCode("0" + std::string(code)), {});
    ASSERT_EQ(outcome.kind, QueryOutcome::Found);
    EXPECT_EQ(LineOf(outcome), line)
        << "found " << outcome.entry.Name << " (" << outcome.entry.Code << ")";
  }
}

TEST(ShippedDirectory, CodesGiveTheirMainCity) {
  const std::map<std::string_view, std::string_view> cases{
      {"10", "beijing"},   {"20", "guangzhou"}, {"21", "shanghai"},  {"22", "tianjin"},
      {"23", "chongqing"}, {"24", "shenyang"},  {"25", "nanjing"},   {"27", "wuhan"},
      {"28", "chengdu"},   {"29", "xi'an"},     {"898", "haikou"},   {"755", "shenzhen"},
      {"571", "hangzhou"}, {"991", "wulumuqi"}, {"731", "changsha"}, {"851", "guiyang"},
      {"771", "nanning"},  {"531", "jinan"},    {"558", "fuyang"},   {"728", "xiantao"},
  };
  for (const auto& [code, city] : cases) {
    const auto outcome = FindByAreaCode(Shipped(), code, {});
    ASSERT_EQ(outcome.kind, QueryOutcome::Found) << code;
    EXPECT_EQ(outcome.entry.Name, city) << code;
  }
}

TEST(ShippedDirectory, EveryAliasReachesThePlaceItMeans) {
  struct Case {
    std::string_view typed, name, code;
  };
  constexpr Case kCases[] = {
      {"Xi'an", "xi'an", "29"},
      {"Lhasa", "lasa", "891"},
      {"Shigatse", "rikazediqu", "892"},
      {"Nyingchi", "linzhidiqu", "894"},
      {"Qamdo", "changdudiqu", "895"},
      {"Nagqu", "naqudiqu", "896"},
      {"Ngari", "alidiqu", "897"},
      {"Haiyan", "haibeicangzuzizhizhou", "970"},
      {"Tongren", "huangnancangzuzizhizhou", "973"},
      {"Gonghe", "hainancangzuzizhizhou", "974"},
      {"Golog", "guoluocangzuzizhizhou", "975"},
      {"Delingha", "haiximengguzucangzuzizhizhou", "977"},
      {"Golmud", "geermu", "979"},
      {"Kumul", "hamidiqu", "902"},
      {"Khotan", "hetiandiqu", "903"},
      {"Altay", "aletaidiqu", "906"},
      {"Artux", "kezilesukeerkezizizhizhou", "908"},
      {"Bole", "boertalamengguzizhizhou", "909"},
      {"Karamay", "kelamayi", "990"},
      {"Urumqi", "wulumuqi", "991"},
      {"Turfan", "tulufandiqu", "995"},
      {"Korla", "bayinguolengmengguzizhizhou", "996"},
      {"Aksu", "akesudiqu", "997"},
      {"Kashgar", "kashidiqu", "998"},
      {"Yining", "yilihasakezizhizhou", "999"},
      {"Hulunbuir", "hulunbeier", "470"},
      {"Peking", "beijing", "10"},
      {"Changkai", "beijing", "10"},
      {"Hohhot", "huhehaote", "471"},
      {"Xilinhot", "xilinguolemeng", "479"},
      {"Ulanhot", "xinganmeng", "482"},
      {"Alxa", "alashanmeng", "483"},
      {"Qiqihar", "qiqihaer", "452"},
      {"Harbin", "haerbin", "451"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    const std::string key = NormaliseCityName(c.typed);
    EXPECT_NE(RewriteAlias(key), key) << "not an alias";
    const auto outcome = FindByCityName(Shipped(), key, {});
    ASSERT_EQ(outcome.kind, QueryOutcome::Found);
    EXPECT_EQ(outcome.entry.Name, c.name);
    EXPECT_EQ(outcome.entry.Code, c.code);
  }
}

// Prefectures that took a neighbour's code, places that became part of another
// city and dial its code, renamed places, and retired codes.
TEST(ShippedDirectory, HoldsTodaysCodesAndNames) {
  const std::map<std::string_view, std::string_view> city_codes{
      {"xianyang", "29"}, {"tieling", "24"},  {"fushun", "24"},    {"meishan", "28"},
      {"ziyang", "28"},   {"zunyi", "851"},   {"anshun", "851"},   {"bozhou", "558"},
      {"hezhou", "774"},  {"zhuzhou", "731"}, {"xiangtan", "731"}, {"xiangyang", "710"},
      {"puer", "879"},    {"sansha", "898"},  {"danzhou", "898"},  {"jiayuguan", "937"},
      {"chaohu", "551"},  {"laiwu", "531"},
  };
  for (const auto& [city, code] : city_codes) {
    const auto outcome = FindCity(city);
    ASSERT_EQ(outcome.kind, QueryOutcome::Found) << city;
    EXPECT_EQ(outcome.entry.Name, city);
    EXPECT_EQ(outcome.entry.Code, code) << city;
  }
  for (const std::string_view gone : {"xiangfan", "simao"}) {
    EXPECT_EQ(FindCity(gone).kind, QueryOutcome::NotFound) << gone;
  }
  for (const std::string_view retired : {"634", "565", "410", "413", "852", "853", "733", "732"}) {
    EXPECT_EQ(FindByAreaCode(Shipped(), retired, {}).kind, QueryOutcome::NotFound) << retired;
  }
}

}  // namespace
