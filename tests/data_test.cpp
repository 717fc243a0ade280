// The shipped directory, data/areacode.txt, as the build places it beside the
// programs. The scans return the first line that matches by containment, so the
// order of the lines is part of the data: these tests hold every city findable by
// its name and its short name, every code by its main city, and every alias by
// the place it means.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/label_index.h"
#include "directory/mobile_table.h"
#include "directory/query.h"
#include "directory/scan.h"
#include "directory/typed_text.h"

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
  for (const std::string_view gone : {"xiangfan", "simao"}) {
    EXPECT_EQ(FindCity(gone).kind, QueryOutcome::NotFound) << gone;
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
  for (std::size_t i = 0; i < Shipped().Count(); ++i) {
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
  EXPECT_EQ(labels.size(), Shipped().Count());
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
  const auto& entries = Entries();
  std::set<std::string_view> finds_another_city;
  for (std::size_t i = 0; i < entries.size(); ++i) {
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

// The cities that share a spelling in pinyin are told apart by their labels.
TEST(ShippedLabels, SharedSpellingsHaveTheirOwnChineseNames) {
  const std::map<std::string_view, std::vector<std::string_view>> cases{
      {"suzhou", {"苏州市 江苏省", "宿州市 安徽省"}},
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

// Every home place of the shipped mobile table is the label of an entry of
// the shipped directory, so that each of its numbers finds an area code.
TEST(ShippedMobileTable, EveryPlaceIsTheLabelOfAnEntry) {
  const MobileTable table = MobileTable::Load(MobileTablePath());
  EXPECT_GT(table.places(), 300u);
  const LabelIndex labels(Shipped());
  for (std::size_t place = 0; place < table.places(); ++place)
    EXPECT_FALSE(labels.Find(table.Place(place)).empty()) << table.Place(place);
}

}  // namespace
