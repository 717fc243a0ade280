// The shipped directory, data/areacode.txt, as the build places it beside the
// programs. The scans return the first line that matches by containment, so the
// order of the lines is part of the data: these tests hold every city findable by
// its name and its short name, every code by its main city, and every alias by
// the place it means. The file is the cities' lines (tools/areacode-cities.txt,
// placed beside the tests as areacode-cities.txt), then a line for every other
// county-level place: none of those may change an answer the cities give.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/file_system.h"
#include "directory/label_index.h"
#include "directory/mobile_table.h"
#include "directory/query.h"
#include "directory/scan.h"
#include "directory/typed_text.h"
#include "tests/test_files.h"

namespace {

const Directory& Shipped() {
  static const Directory directory = [] {
    Directory loaded;
    loaded.LoadDirectory(DirectoryPath());
    return loaded;
  }();
  return directory;
}

// The cities' lines alone, as the shipped file was before it listed the
// county-level places: the first lines of the shipped file.
const Directory& Cities() {
  static const Directory directory = [] {
    Directory loaded;
    loaded.LoadDirectory(JoinPath(ExecutableFolder(), "areacode-cities.txt"));
    return loaded;
  }();
  return directory;
}

// How many of the shipped lines are the cities'; the county-level places
// follow them.
std::size_t CityLines() { return Cities().Count(); }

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
  return FindByCityName(Shipped(), NormaliseCityName(typed), SearchTheBytes{});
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
  // Every line ends in LF, or in CR LF in the copy made for Windows; no CR
  // stands anywhere else.
  const auto lf = std::count(bytes.begin(), bytes.end(), '\n');
  const auto cr = std::count(bytes.begin(), bytes.end(), '\r');
  std::ptrdiff_t cr_lf = 0;
  for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
    ++cr_lf;
  EXPECT_TRUE(cr == 0 || (cr == lf && cr_lf == lf)) << "line breaks are all LF or all CR LF";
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

TEST(ShippedDirectory, BeginsWithTheCitiesLinesAsTheyStand) {
  ASSERT_GT(CityLines(), 300u);
  ASSERT_GT(Shipped().Count(), CityLines());
  for (std::size_t i = 0; i < CityLines(); ++i) EXPECT_EQ(Shipped().Line(i), Cities().Line(i));
}

// The cities' lines; the county-level places after them cannot take their
// answers (CountyLevelPlaces.ChangeNoFirstAnswerOfTheCities).
TEST(ShippedDirectory, EveryCityIsFoundByItsNameAndItsShortName) {
  const auto& entries = Entries();
  ASSERT_EQ(entries.size(), Shipped().Count());
  std::set<std::string> given_to_another_place;
  for (std::size_t i = 0; i < CityLines(); ++i) {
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
      const auto outcome = FindByCityName(Shipped(), key, SearchTheBytes{});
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
    const auto smaller = FindByAreaCode(Shipped(), c.smaller_code, SearchTheBytes{});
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
    const auto outcome = FindByAreaCode(Shipped(), NormaliseAreaCode(std::string("0").append(code)),
                                        SearchTheBytes{});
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
    const auto outcome = FindByAreaCode(Shipped(), code, SearchTheBytes{});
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
    const auto outcome = FindByCityName(Shipped(), key, SearchTheBytes{});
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
  // Renamed cities have no line under their old names: Xiangfan (襄樊, now
  // Xiangyang) spells only the start of Harbin's Xiangfang district, and Simao
  // (思茅, now Pu'er) is Pu'er's district of that name, on Pu'er's code.
  const std::map<std::string_view, std::string_view> gone{
      {"xiangfan", "香坊区 哈尔滨市 黑龙江省"},
      {"simao", "思茅区 普洱市 云南省"},
  };
  for (const auto& [name, label] : gone) {
    const auto outcome = FindCity(name);
    ASSERT_EQ(outcome.kind, QueryOutcome::Found) << name;
    EXPECT_EQ(EntryLabel(Shipped().Line(LineOf(outcome))), label);
  }
  EXPECT_EQ(FindCity("simao").entry.Code, "879");
  for (const std::string_view old_name : {"襄樊", "思茅市"}) {
    bool found = false;
    ForEachMatch(Shipped(), ScanField::kLabel, old_name, [&found](const LineEntry&) {
      found = true;
      return false;
    });
    EXPECT_FALSE(found) << old_name;
  }
  for (const std::string_view retired : {"634", "565", "410", "413", "852", "853", "733", "732"}) {
    EXPECT_EQ(FindByAreaCode(Shipped(), retired, SearchTheBytes{}).kind, QueryOutcome::NotFound)
        << retired;
  }
}

// The labels, which areacode-lookup searches for Chinese characters. A label is
// the city's Chinese name and its province, "苏州市 江苏省", both in full; the four
// municipalities are provinces of their own, so their label is the city's name
// alone, "北京市". Autonomous regions count as provinces ("拉萨市 西藏自治区").

// The Chinese name of a province, autonomous region or municipality, and the
// beginnings of the area codes in it (its own code for a municipality).
struct Province {
  std::string_view name;
  std::vector<std::string_view> code_prefixes;
};

const std::vector<Province>& Provinces() {
  static const std::vector<Province> provinces{
      {"北京市", {"10"}},
      {"上海市", {"21"}},
      {"天津市", {"22"}},
      {"重庆市", {"23"}},
      {"河北省", {"31", "33"}},
      {"山西省", {"34", "35"}},
      {"河南省", {"37", "39"}},
      {"辽宁省", {"24", "41", "42"}},
      {"吉林省", {"43"}},
      {"黑龙江省", {"45", "46"}},
      {"内蒙古自治区", {"47", "48"}},
      {"江苏省", {"25", "51", "52"}},
      {"山东省", {"53", "54", "63"}},
      {"安徽省", {"55", "56"}},
      {"浙江省", {"57", "58"}},
      {"福建省", {"59"}},
      {"江西省", {"70", "79"}},
      {"湖北省", {"27", "71", "72"}},
      {"湖南省", {"73", "74"}},
      {"广东省", {"20", "66", "75", "76"}},
      {"广西壮族自治区", {"77"}},
      {"海南省", {"898"}},  // within Tibet's 89
      {"四川省", {"28", "81", "82", "83"}},
      {"贵州省", {"85"}},
      {"云南省", {"69", "87", "88"}},
      {"西藏自治区", {"89"}},
      {"陕西省", {"29", "91"}},
      {"甘肃省", {"93", "94"}},
      {"宁夏回族自治区", {"95"}},
      {"青海省", {"97"}},
      {"新疆维吾尔自治区", {"90", "99"}},
  };
  return provinces;
}

bool IsMunicipality(std::string_view name) {
  return name == "北京市" || name == "上海市" || name == "天津市" || name == "重庆市";
}

// The province whose code prefix is the longest beginning of code.
std::string_view ProvinceOfCode(std::string_view code) {
  std::string_view province;
  std::size_t longest = 0;
  for (const auto& [name, prefixes] : Provinces()) {
    for (const auto prefix : prefixes) {
      if (code.substr(0, prefix.size()) == prefix && prefix.size() > longest) {
        province = name;
        longest = prefix.size();
      }
    }
  }
  return province;
}

// Whether text is only CJK ideographs (U+4E00 to U+9FFF) in UTF-8.
bool IsChineseCharacters(std::string_view text) {
  if (text.empty() || text.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned value = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    if ((byte(0) & 0xF0) != 0xE0 || (byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80 ||
        value < 0x4E00 || value > 0x9FFF)
      return false;
  }
  return true;
}

// The city's Chinese name: the label up to its first space.
std::string_view ChineseName(std::string_view label) { return label.substr(0, label.find(' ')); }

TEST(ShippedLabels, EachIsTheCitysChineseNameAndItsProvince) {
  std::set<std::string_view> labels;
  for (std::size_t i = 0; i < CityLines(); ++i) {
    const std::string_view line = Shipped().Line(i);
    SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << line);
    const std::string_view label = EntryLabel(line);
    const auto entry = ParseLine(line);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(labels.insert(label).second) << "two lines have this label";

    // A city's name ends in 市 (city), 区 (地区 prefecture, 林区 forestry
    // district), 州 (自治州 autonomous prefecture) or 盟 (league).
    const std::string_view city = ChineseName(label);
    EXPECT_TRUE(IsChineseCharacters(city));
    const std::string_view last = city.size() >= 3 ? city.substr(city.size() - 3) : city;
    EXPECT_TRUE(last == "市" || last == "区" || last == "州" || last == "盟") << city;

    const std::string_view province = ProvinceOfCode(entry->Code);
    if (city.size() == label.size()) {
      EXPECT_TRUE(IsMunicipality(city)) << "only a municipality's label names no province";
      EXPECT_EQ(city, province) << "the code belongs to another province";
    } else {
      EXPECT_EQ(label, std::string(city) + " " + std::string(province))
          << "not the city and then the province that its code belongs to";
      EXPECT_FALSE(IsMunicipality(province));
    }
  }
  EXPECT_EQ(labels.size(), CityLines());
}

// No two lines share a label, so none of a county-level place is a city's,
// which the mobile table's places are.
TEST(ShippedLabels, NoTwoLinesHaveOneLabel) {
  std::map<std::string_view, std::size_t> labels;
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    const auto [first, added] = labels.emplace(EntryLabel(Shipped().Line(i)), i);
    EXPECT_TRUE(added) << "lines " << first->second + 1 << " and " << i + 1 << ": " << first->first;
  }
}

TEST(ShippedLabels, ProvinceOfCodeGivesTheLongestPrefix) {
  const std::map<std::string_view, std::string_view> cases{
      {"898", "海南省"}, {"891", "西藏自治区"}, {"10", "北京市"},  {"24", "辽宁省"},
      {"429", "辽宁省"}, {"29", "陕西省"},      {"634", "山东省"}, {"111", ""},
  };
  for (const auto& [code, province] : cases) EXPECT_EQ(ProvinceOfCode(code), province) << code;
}

// Typed in Chinese characters, a city's full name finds its own line first.
// Without its last character 市 it does too, except 吉林, which is also the
// province of Jilin and finds that province's first city, Changchun.
TEST(ShippedLabels, EveryCityIsFoundByItsChineseName) {
  std::set<std::string_view> finds_another_city;
  for (std::size_t i = 0; i < CityLines(); ++i) {
    const std::string_view line = Shipped().Line(i);
    const std::string_view city = ChineseName(EntryLabel(line));
    std::vector<std::string_view> typed{city};
    if (city.size() > 6 && city.substr(city.size() - 3) == "市")
      typed.push_back(city.substr(0, city.size() - 3));
    for (const std::string_view text : typed) {
      SCOPED_TRACE(testing::Message() << "line " << i + 1 << ", typed " << text);
      const std::string_view key = ChineseNameKey(text);
      ASSERT_EQ(key, text);
      std::string_view found;
      ForEachMatch(Shipped(), ScanField::kLabel, key, [&found](const LineEntry& match) {
        found = match.line;
        return false;
      });
      ASSERT_FALSE(found.empty());
      if (found != line) {
        EXPECT_NE(text, city) << "a full name finds " << found;
        finds_another_city.insert(text);
      }
    }
  }
  EXPECT_EQ(finds_another_city, std::set<std::string_view>{"吉林"});
}

// The cities that share a spelling in pinyin, and the county-level places that
// share it with them, are told apart by their labels.
TEST(ShippedLabels, SharedSpellingsHaveTheirOwnChineseNames) {
  const std::map<std::string_view, std::vector<std::string_view>> cases{
      {"suzhou", {"苏州市 江苏省", "宿州市 安徽省", "肃州区 酒泉市 甘肃省"}},
      {"taizhou", {"台州市 浙江省", "泰州市 江苏省"}},
      {"fuzhou", {"福州市 福建省", "抚州市 江西省"}},
      {"yichun", {"伊春市 黑龙江省", "宜春市 江西省"}},
      {"yulin", {"榆林市 陕西省", "玉林市 广西壮族自治区"}},
  };
  for (const auto& [name, expected] : cases) {
    std::vector<std::string_view> labels;
    ForEachMatch(Shipped(), ScanField::kName, RewriteAlias(name),
                 [&labels](const LineEntry& match) {
                   labels.push_back(EntryLabel(match.line));
                   return true;
                 });
    EXPECT_EQ(labels, expected) << name;
  }
}

// The county-level places: districts, counties, county-level cities, banners
// and the like, one line each after the cities' lines. A label is the place's
// Chinese name and its prefecture's label ("昆山市 苏州市 江苏省", "朝阳区
// 北京市"), or its province where the province runs it ("琼海市 海南省"); its
// code is its prefecture's, except for a few places of Xinjiang.

// The line of directory whose bytes a Found outcome's name views.
std::string_view LineOfOutcome(const Directory& directory, const QueryOutcome& outcome) {
  const std::less<const char*> before;
  for (std::size_t i = 0; i < directory.Count(); ++i) {
    const std::string_view line = directory.Line(i);
    if (!before(outcome.entry.Name.data(), line.data()) &&
        before(outcome.entry.Name.data(), line.data() + line.size()))
      return line;
  }
  return {};
}

// The line that a typed name finds first in directory, or "" for none.
std::string_view FirstAnswer(const Directory& directory, std::string_view typed) {
  const auto outcome = FindByCityName(directory, NormaliseCityName(typed), SearchTheBytes{});
  return outcome.kind == QueryOutcome::Found ? LineOfOutcome(directory, outcome)
                                             : std::string_view();
}

// The line whose label typed Chinese characters find first in directory, as
// areacode-lookup searches them, or "" for none.
std::string_view FirstLabelAnswer(const Directory& directory, std::string_view typed) {
  std::string_view found;
  ForEachMatch(directory, ScanField::kLabel, ChineseNameKey(typed),
               [&found](const LineEntry& match) {
                 found = match.line;
                 return false;
               });
  return found;
}

std::string_view FirstLabelAnswer(std::string_view typed) {
  return FirstLabelAnswer(Shipped(), typed);
}

// Every name of the cities' file, its short name, and every key of two and
// three letters find first in the shipped file the line they found in the
// cities' file alone. Keys the cities did not answer are free.
TEST(CountyLevelPlaces, ChangeNoFirstAnswerOfTheCities) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < CityLines(); ++i) {
    const auto entry = ParseLine(Cities().Line(i));
    ASSERT_TRUE(entry.has_value());
    keys.emplace_back(entry->Name);
    keys.push_back(ShortName(entry->Name));
  }
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      keys.push_back({a, b});
      for (char c = 'a'; c <= 'z'; ++c) keys.push_back({a, b, c});
    }
  }
  std::size_t answered = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string_view before = FirstAnswer(Cities(), keys[i]);
    if (i < 2 * CityLines()) {
      EXPECT_FALSE(before.empty()) << keys[i] << ": a name that the cities lack";
    }
    if (before.empty()) continue;
    ++answered;
    EXPECT_EQ(FirstAnswer(Shipped(), keys[i]), before) << keys[i];
  }
  EXPECT_GT(answered, 2 * CityLines());
}

// The divisions made since the statistics bureau's list of 2023 that the
// generator takes from the Ministry's lists: 和康县 and 和安县 of Hotan (2024),
// 西沙区 and 南沙区 of Sansha (2020). Each closes its group of lines.
constexpr std::string_view kDivisionsSinceTheList[] = {
    "和康县 和田地区 新疆维吾尔自治区",
    "和安县 和田地区 新疆维吾尔自治区",
    "西沙区 三沙市 海南省",
    "南沙区 三沙市 海南省",
};

// The shipped file without the divisions made since the list, as it was
// before they were added.
const Directory& BeforeTheNewDivisions() {
  static const ScratchFolder folder;
  static const Directory directory = [] {
    std::string text;
    std::size_t left_out = 0;
    for (std::size_t i = 0; i < Shipped().Count(); ++i) {
      const std::string_view line = Shipped().Line(i);
      if (std::find(std::begin(kDivisionsSinceTheList), std::end(kDivisionsSinceTheList),
                    EntryLabel(line)) != std::end(kDivisionsSinceTheList)) {
        ++left_out;
        continue;
      }
      text.append(line).push_back('\n');
    }
    EXPECT_EQ(left_out, std::size(kDivisionsSinceTheList)) << "a new division has no line";
    Directory loaded;
    loaded.LoadDirectory(folder.Write("areacode.txt", text));
    return loaded;
  }();
  return directory;
}

// The new divisions take no first answer that the file gave before them: not
// for a name of the file, its short name, a key of two or three letters or any
// part of a new division's name, nor for any place's Chinese name, alone or
// with its prefecture, or any part of a new division's label, nor for a code.
TEST(CountyLevelPlaces, DivisionsMadeSinceTheListTakeNoEarlierFirstAnswer) {
  const Directory& before = BeforeTheNewDivisions();
  ASSERT_EQ(before.Count() + std::size(kDivisionsSinceTheList), Shipped().Count());
  std::vector<std::string> keys;
  std::vector<std::string_view> typed;
  for (std::size_t i = 0; i < before.Count(); ++i) {
    const auto entry = ParseLine(before.Line(i));
    ASSERT_TRUE(entry.has_value());
    keys.emplace_back(entry->Name);
    keys.push_back(ShortName(entry->Name));
    const std::string_view label = EntryLabel(before.Line(i));
    typed.push_back(ChineseName(label));
    typed.push_back(label.substr(0, label.find(' ', label.find(' ') + 1)));
  }
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      keys.push_back({a, b});
      for (char c = 'a'; c <= 'z'; ++c) keys.push_back({a, b, c});
    }
  }
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
    const std::string_view line = Shipped().Line(i);
    const std::string_view label = EntryLabel(line);
    if (std::find(std::begin(kDivisionsSinceTheList), std::end(kDivisionsSinceTheList), label) ==
        std::end(kDivisionsSinceTheList))
      continue;
    const std::string_view name = ParseLine(line)->Name;
    for (std::size_t at = 0; at < name.size(); ++at) {
      for (std::size_t size = 1; at + size <= name.size(); ++size) {
        keys.emplace_back(name.substr(at, size));
      }
    }
    // Every run of whole characters (three bytes each) and spaces.
    for (std::size_t at = 0; at < label.size(); at += label[at] == ' ' ? 1 : 3) {
      for (std::size_t end = at; end < label.size();) {
        end += label[end] == ' ' ? 1 : 3;
        typed.push_back(label.substr(at, end - at));
      }
    }
  }
  std::size_t answered = 0;
  for (const std::string& key : keys) {
    const std::string_view earlier = FirstAnswer(before, key);
    if (earlier.empty()) continue;
    ++answered;
    EXPECT_EQ(FirstAnswer(Shipped(), key), earlier) << key;
  }
  EXPECT_GT(answered, before.Count());
  for (const std::string_view text : typed) {
    const std::string_view earlier = FirstLabelAnswer(before, text);
    if (!earlier.empty()) {
      EXPECT_EQ(FirstLabelAnswer(Shipped(), text), earlier) << text;
    }
  }
  for (std::size_t i = 0; i < before.Count(); ++i) {
    const std::string_view code = ParseLine(before.Line(i))->Code;
    EXPECT_EQ(LineOfOutcome(Shipped(), FindByAreaCode(Shipped(), code, SearchTheBytes{})),
              LineOfOutcome(before, FindByAreaCode(before, code, SearchTheBytes{})))
        << code;
  }
}

// Every code of one to three digits finds first in the shipped file the line
// it found in the cities' file alone, and a national number beginning with
// those digits the same first entry whose code begins it: codes and numbers
// answer as before, since every code of a county-level place is a city's.
TEST(CountyLevelPlaces, ChangeNoFirstAnswerOfTheCitiesToACodeOrANumber) {
  const AreaCodePrefixes cities(Cities()), shipped(Shipped());
  std::vector<LineEntry> before, after;
  std::size_t answered = 0;
  for (int length = 1; length <= 3; ++length) {
    for (int n = 0; n < (length == 1 ? 10 : length == 2 ? 100 : 1000); ++n) {
      std::string digits = std::to_string(n);
      digits.insert(0, static_cast<std::size_t>(length) - digits.size(), '0');
      const auto old_code = FindByAreaCode(Cities(), digits, SearchTheBytes{});
      if (old_code.kind == QueryOutcome::Found) {
        ++answered;
        const auto new_code = FindByAreaCode(Shipped(), digits, SearchTheBytes{});
        ASSERT_EQ(new_code.kind, QueryOutcome::Found) << digits;
        EXPECT_EQ(LineOfOutcome(Shipped(), new_code), LineOfOutcome(Cities(), old_code)) << digits;
      }
      const std::string national = digits + "87654321";
      cities.Find(national, false, before);
      shipped.Find(national, false, after);
      ASSERT_EQ(after.size(), before.size()) << national;
      if (!before.empty()) {
        EXPECT_EQ(after.front().line, before.front().line) << national;
      }
    }
  }
  EXPECT_GT(answered, CityLines() / 2);
}

// The kinds of place in the order of the file: county-level cities, then
// counties, banners and the special district, then districts.
int KindOrder(std::string_view place) {
  if (EndsWith(place, "市")) return 0;
  if (EndsWith(place, "区") && !EndsWith(place, "特区")) return 2;
  return 1;
}

TEST(CountyLevelPlaces, EachIsThePlaceOnItsPrefecturesLabelAndCode) {
  std::map<std::string_view, std::string_view> city_codes;
  std::set<std::string_view> codes;
  for (std::size_t i = 0; i < CityLines(); ++i) {
    const std::string_view line = Shipped().Line(i);
    city_codes.emplace(EntryLabel(line), ParseLine(line)->Code);
    codes.insert(ParseLine(line)->Code);
  }
  std::set<std::string_view> run_by_province;
  std::set<std::string_view> other_codes;
  int last_kind = 0;
  for (std::size_t i = CityLines(); i < Shipped().Count(); ++i) {
    const std::string_view line = Shipped().Line(i);
    SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << line);
    const auto entry = ParseLine(line);
    ASSERT_TRUE(entry.has_value());
    for (const char c : entry->Name) EXPECT_TRUE(c >= 'a' && c <= 'z');
    EXPECT_TRUE(codes.count(entry->Code)) << "a code that no city has";

    const std::string_view label = EntryLabel(line);
    const std::string_view place = ChineseName(label);
    ASSERT_LT(place.size(), label.size());
    const std::string_view parent = label.substr(place.size() + 1);
    EXPECT_TRUE(IsChineseCharacters(place));
    EXPECT_TRUE(EndsWith(place, "市") || EndsWith(place, "县") || EndsWith(place, "区") ||
                EndsWith(place, "旗"));
    const int kind = KindOrder(place);
    EXPECT_GE(kind, last_kind) << "out of the order of kinds";
    last_kind = kind;

    // The province the label ends in is the one its code belongs to.
    EXPECT_EQ(label.substr(label.rfind(' ') + 1), ProvinceOfCode(entry->Code));
    const auto city = city_codes.find(parent);
    if (city == city_codes.end()) {
      EXPECT_EQ(parent, ProvinceOfCode(entry->Code)) << "neither a city's label nor a province";
      run_by_province.insert(parent);
    } else if (entry->Code != city->second) {
      other_codes.insert(label);
    }
  }
  EXPECT_EQ(last_kind, 2);
  EXPECT_EQ(run_by_province, (std::set<std::string_view>{"海南省", "新疆维吾尔自治区"}));
  // Places of Tacheng and Karamay on their neighbours' codes.
  EXPECT_EQ(other_codes, (std::set<std::string_view>{
                             "乌苏市 塔城地区 新疆维吾尔自治区",
                             "沙湾市 塔城地区 新疆维吾尔自治区",
                             "独山子区 克拉玛依市 新疆维吾尔自治区",
                             "和布克赛尔蒙古自治县 塔城地区 新疆维吾尔自治区",
                         }));
}

// Typed in Chinese characters with its prefecture (in a municipality, or run by
// its province, with the municipality or the province), a place finds its own
// line first, whatever other places share its name; except two counties whose
// whole name ends a name before them in their prefecture (新绛县 holds 绛县,
// 正宁县 holds 宁县), which --all lists after it.
TEST(CountyLevelPlaces, EachIsFoundByItsChineseNameAndItsPrefecture) {
  std::set<std::string_view> found_inside_another;
  for (std::size_t i = CityLines(); i < Shipped().Count(); ++i) {
    const std::string_view line = Shipped().Line(i);
    const std::string_view label = EntryLabel(line);
    const auto second_space = label.find(' ', label.find(' ') + 1);
    const std::string_view typed = label.substr(0, second_space);
    const std::string_view found = FirstLabelAnswer(typed);
    if (found != line) {
      found_inside_another.insert(typed);
      EXPECT_TRUE(EndsWith(ChineseName(EntryLabel(found)), ChineseName(label))) << found;
    }
  }
  EXPECT_EQ(found_inside_another, (std::set<std::string_view>{"绛县 运城市", "宁县 庆阳市"}));
}

// Well-known places, the places of the generator's reviewed codes and readings,
// and places the cities' file already held: their pinyin and their Chinese
// name each find the line of the label given, with its code.
TEST(CountyLevelPlaces, WellKnownPlacesAnswerByPinyinAndByCharacters) {
  struct Case {
    std::string_view pinyin, characters, code, label;
  };
  constexpr Case kCases[] = {
      {"kunshan", "昆山", "512", "昆山市 苏州市 江苏省"},
      {"Yiwu", "义乌", "579", "义乌市 金华市 浙江省"},
      {"jinjiang", "晋江", "595", "晋江市 泉州市 福建省"},
      {"shunde", "顺德", "757", "顺德区 佛山市 广东省"},
      {"xiaoshan", "萧山区", "571", "萧山区 杭州市 浙江省"},
      {"changshu", "常熟", "512", "常熟市 苏州市 江苏省"},
      {"cixi", "慈溪", "574", "慈溪市 宁波市 浙江省"},
      {"qidong", "启东市", "513", "启东市 南通市 江苏省"},
      {"qianan", "迁安", "315", "迁安市 唐山市 河北省"},
      {"rongcheng", "荣成", "631", "荣成市 威海市 山东省"},
      {"haidian", "海淀", "10", "海淀区 北京市"},
      {"pudong", "浦东", "21", "浦东新区 上海市"},
      // Codes other than the prefecture's.
      {"wusu", "乌苏", "992", "乌苏市 塔城地区 新疆维吾尔自治区"},
      {"shawan", "沙湾", "993", "沙湾市 塔城地区 新疆维吾尔自治区"},
      {"dushanzi", "独山子", "992", "独山子区 克拉玛依市 新疆维吾尔自治区"},
      {"hebukesaier", "和布克赛尔", "990", "和布克赛尔蒙古自治县 塔城地区 新疆维吾尔自治区"},
      // Run by their province.
      {"qionghai", "琼海", "898", "琼海市 海南省"},
      {"wuzhishan", "五指山", "898", "五指山市 海南省"},
      {"lingshui", "陵水", "898", "陵水黎族自治县 海南省"},
      {"beitun", "北屯", "906", "北屯市 新疆维吾尔自治区"},
      {"tiemenguan", "铁门关", "996", "铁门关市 新疆维吾尔自治区"},
      {"shuanghe", "双河", "909", "双河市 新疆维吾尔自治区"},
      {"kekedala", "可克达拉", "999", "可克达拉市 新疆维吾尔自治区"},
      {"kunyu", "昆玉", "903", "昆玉市 新疆维吾尔自治区"},
      {"huyanghe", "胡杨河", "992", "胡杨河市 新疆维吾尔自治区"},
      {"xinxing", "新星", "902", "新星市 新疆维吾尔自治区"},
      {"baiyang", "白杨", "901", "白杨市 新疆维吾尔自治区"},
      // Held by the cities' file, which keeps their lines.
      {"jiyuan", "济源", "391", "济源市 河南省"},
      {"xiantao", "仙桃", "728", "仙桃市 湖北省"},
      {"shennongjia", "神农架", "719", "神农架林区 湖北省"},
      {"shihezi", "石河子", "993", "石河子市 新疆维吾尔自治区"},
      {"laiwu", "莱芜", "531", "莱芜区 山东省"},
      // Reviewed readings.
      {"laoting", "乐亭", "315", "乐亭县 唐山市 河北省"},
      {"yueqing", "乐清", "577", "乐清市 温州市 浙江省"},
      {"duan", "都安", "778", "都安瑶族自治县 河池市 广西壮族自治区"},
      {"shanxian", "单县", "530", "单县 菏泽市 山东省"},
      {"hunchun", "珲春", "433", "珲春市 延边朝鲜族自治州 吉林省"},
      {"minhang", "闵行", "21", "闵行区 上海市"},
      {"hongtong", "洪洞", "357", "洪洞县 临汾市 山西省"},
      {"shifang", "什邡", "838", "什邡市 德阳市 四川省"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pinyin);
    const auto outcome = FindCity(c.pinyin);
    ASSERT_EQ(outcome.kind, QueryOutcome::Found);
    EXPECT_EQ(outcome.entry.Code, c.code);
    EXPECT_EQ(EntryLabel(Shipped().Line(LineOf(outcome))), c.label);
    const std::string_view by_characters = FirstLabelAnswer(c.characters);
    EXPECT_EQ(EntryLabel(by_characters), c.label) << c.characters;
    EXPECT_EQ(ParseLine(by_characters).value_or(DirectoryEntry{}).Code, c.code) << c.characters;
  }
}

// County-level cities that many people know, each found first by its own
// pinyin: the county-level cities come before the counties and the districts,
// so "cixi" finds Cixi before Ci county (cixian).
TEST(CountyLevelPlaces, WellKnownCountyLevelCitiesComeFirstForTheirPinyin) {
  const std::map<std::string_view, std::string_view> cities{
      {"kunshan", "昆山市"},        {"jiangyin", "江阴市"},     {"zhangjiagang", "张家港市"},
      {"changshu", "常熟市"},       {"jinjiang", "晋江市"},     {"cixi", "慈溪市"},
      {"yixing", "宜兴市"},         {"yiwu", "义乌市"},         {"taicang", "太仓市"},
      {"yuyao", "余姚市"},          {"zhuji", "诸暨市"},        {"qidong", "启东市"},
      {"rugao", "如皋市"},          {"danyang", "丹阳市"},      {"jingjiang", "靖江市"},
      {"taixing", "泰兴市"},        {"wenling", "温岭市"},      {"yueqing", "乐清市"},
      {"ruian", "瑞安市"},          {"haining", "海宁市"},      {"tongxiang", "桐乡市"},
      {"dongyang", "东阳市"},       {"yongkang", "永康市"},     {"fuqing", "福清市"},
      {"nanan", "南安市"},          {"shishi", "石狮市"},       {"longkou", "龙口市"},
      {"rongcheng", "荣成市"},      {"shouguang", "寿光市"},    {"jiaozhou", "胶州市"},
      {"zoucheng", "邹城市"},       {"tengzhou", "滕州市"},     {"zhucheng", "诸城市"},
      {"qingzhou", "青州市"},       {"qianan", "迁安市"},       {"sanhe", "三河市"},
      {"renqiu", "任丘市"},         {"wuan", "武安市"},         {"shenmu", "神木市"},
      {"liuyang", "浏阳市"},        {"liling", "醴陵市"},       {"renhuai", "仁怀市"},
      {"daye", "大冶市"},           {"yidu", "宜都市"},         {"xinzheng", "新郑市"},
      {"gongyi", "巩义市"},         {"dujiangyan", "都江堰市"}, {"emeishan", "峨眉山市"},
      {"ruili", "瑞丽市"},          {"manzhouli", "满洲里市"},  {"suifenhe", "绥芬河市"},
      {"yanji", "延吉市"},          {"kuerle", "库尔勒市"},     {"jinghong", "景洪市"},
      {"jinggangshan", "井冈山市"}, {"qufu", "曲阜市"},         {"dunhuang", "敦煌市"},
  };
  for (const auto& [pinyin, place] : cities) {
    const std::string_view line = FirstAnswer(Shipped(), pinyin);
    EXPECT_EQ(ChineseName(EntryLabel(line)), place) << pinyin;
    EXPECT_EQ(ParseLine(line).value_or(DirectoryEntry{}).Name, pinyin);
  }
}

// Every home place of the shipped mobile table is the label of an entry of
// the shipped directory, so that each of its numbers finds an area code.
TEST(ShippedMobileTable, EveryPlaceIsTheLabelOfAnEntry) {
  const MobileTable table = MobileTable::Load(MobileTablePath());
  EXPECT_GT(table.places(), 300u);
  const LabelIndex labels(Shipped());
  for (std::size_t place = 0; place < table.places(); ++place) {
    const std::vector<LineEntry>& indexed = labels.Find(table.Place(place));
    EXPECT_FALSE(indexed.empty()) << table.Place(place);
    // A single number finds them by searching the text: the same lines.
    std::vector<const char*> searched;
    ForEachEntryLabelled(Shipped(), table.Place(place), [&searched](const LineEntry& found) {
      searched.push_back(found.line.data());
      return true;
    });
    std::vector<const char*> lines;
    for (const LineEntry& found : indexed) lines.push_back(found.line.data());
    EXPECT_EQ(searched, lines) << table.Place(place);
  }
}

}  // namespace
