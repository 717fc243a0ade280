#include "query.h"

#include <array>
#include <cstring>
#include <utility>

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

// Urumqi typed with its accents, as the system's 8-bit encodings deliver it:
// UTF-8 (Linux), Windows-1252 (Western Windows) and GB2312 (Chinese Windows,
// whose code page has no capital U with diaeresis). Keeping letters only would
// leave "rmqi", so these are recognised before that happens.
constexpr std::string_view kUrumqiAccented[] = {
    "\xC3\x9Cr\xC3\xBCmqi", "\xC3\xBCr\xC3\xBCmqi",  // UTF-8
    "\xDCr\xFCmqi", "\xFCr\xFCmqi",                  // Windows-1252
    "\xA8\xB9r\xA8\xB9mqi",                          // GB2312
};

constexpr char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Whether name, folded to lower case, contains key (which is already folded).
// Compares in place: no folded copy of the name is made.
bool ContainsFolded(std::string_view name, std::string_view key) {
  if (key.size() > name.size()) return false;
  const std::size_t last = name.size() - key.size();
  const char first = key[0];
  for (std::size_t i = 0; i <= last; ++i) {
    if (FoldCase(name[i]) != first) continue;
    std::size_t k = 1;
    while (k < key.size() && FoldCase(name[i + k]) == key[k]) ++k;
    if (k == key.size()) return true;
  }
  return false;
}

// The scan both queries share: the first entry for which matches() holds wins;
// between_lines runs after every other entry, never for a line without one.
template <typename Matches>
QueryOutcome Scan(const Directory& directory, const BetweenLines& between_lines, Matches matches) {
  for (const std::string_view line : directory.Lines()) {
    const auto entry = ParseLine(line);
    if (!entry) continue;
    if (matches(*entry)) return QueryOutcome{QueryOutcome::Found, *entry};
    if (between_lines) between_lines();
  }
  return QueryOutcome{QueryOutcome::NotFound, {}};
}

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
  if (wanted.empty()) return QueryOutcome{QueryOutcome::NotFound, {}};
  return Scan(directory, between_lines,
              [wanted](const DirectoryEntry& entry) { return ContainsFolded(entry.Name, wanted); });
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
  if (key.empty()) return QueryOutcome{QueryOutcome::NotFound, {}};
  // Codes hold digits only in a well-formed file, but a hand-edited one may
  // hold letters; folding both sides keeps the comparison the same as names'.
  return Scan(directory, between_lines,
              [key](const DirectoryEntry& entry) { return ContainsFolded(entry.Code, key); });
}
