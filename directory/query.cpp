#include "directory/query.h"

#include <array>
#include <cstring>
#include <utility>

#include "directory/scan.h"

namespace {

// Other names for places, compared with the whole key; each value is the
// spelling the directory file uses (or a part of it: names match by
// containment). No value is also a key, so at most one rewrite applies.
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kAliases{{
    {"xian", "xi'an"},
    {"lhasa", "lasa"},
    {"shigatse", "rikazediqu"},
    {"nyingchi", "linzhidiqu"},
    {"qamdo", "angdudiqu"},
    {"nagqu", "naqudiqu"},
    {"ngari", "alidiqu"},
    {"haiyan", "haibei"},
    {"tongren", "huangnancangzuzizhizhou"},
    {"gonghe", "hainancangzuzizhizhou"},
    {"golog", "guoluocangzuzizhizhou"},
    {"delingha", "haiximengguzucangzuzizhizhou"},
    {"golmud", "geermu"},
    {"kumul", "hamidiqu"},
    {"khotan", "hetiandiqu"},
    {"altay", "aletaidiqu"},
    {"artux", "kezilesukeerke"},
    {"bole", "boertala"},
    {"karamay", "kelamayi"},
    {"urumqi", "wulumuqi"},
    {"turfan", "tulufandiqu"},
    {"korla", "bayinguoleng"},
    {"aksu", "akesudiqu"},
    {"kashgar", "kashidiqu"},
    {"yining", "yilihasakezizhizhou"},
    {"hulunbuir", "hulunbeier"},
    {"peking", "beijing"},
    {"changkai", "beijing"},
    {"hohhot", "huhehaote"},
    {"xilinhot", "xilinguolemeng"},
    {"ulanhot", "xinganmeng"},
    {"alxa", "alashanmeng"},
    {"qiqihar", "qiqihaer"},
    {"harbin", "haerbin"},
}};

// Urumqi typed with its accents, in UTF-8 as every edge of the program
// delivers typed text. Keeping letters only would leave "rmqi", so these are
// recognised before that happens.
constexpr std::string_view kUrumqiAccented[] = {"\xC3\x9Cr\xC3\xBCmqi", "\xC3\xBCr\xC3\xBCmqi"};

constexpr char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

std::string NormaliseCityName(std::string_view text) {
  const std::string_view typed = TrimSpaces(text);
  for (const auto accented : kUrumqiAccented) {
    if (typed == accented) return "urumqi";
  }
  std::string key;
  key.reserve(text.size());
  for (const char c : text) {
    const char folded = FoldCase(c);
    if (folded >= 'a' && folded <= 'z') key.push_back(folded);
  }
  return key;
}

std::string_view RewriteAlias(std::string_view key) {
  for (const auto& [alias, name] : kAliases) {
    if (key == alias) return name;
  }
  return key;
}

QueryOutcome FindByCityName(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines) {
  const std::string_view wanted = RewriteAlias(key);
  if (wanted.empty()) return QueryOutcome{QueryOutcome::NotFound, {}, {}};
  if (between_lines) return ScanLineByLine(directory, ScanField::kName, wanted, between_lines);
  return ScanForKey(directory, ScanField::kName, wanted);
}

std::string NormaliseAreaCode(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return {};
  }
  if (!text.empty() && text[0] == '0') text.remove_prefix(1);
  return std::string(text);
}

QueryOutcome FindByAreaCode(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines) {
  if (key.empty()) return QueryOutcome{QueryOutcome::NotFound, {}, {}};
  // Codes hold digits only in a well-formed file, but a hand-edited one may
  // hold letters; folding both sides keeps the comparison the same as names'.
  if (between_lines) return ScanLineByLine(directory, ScanField::kCode, key, between_lines);
  return ScanForKey(directory, ScanField::kCode, key);
}
