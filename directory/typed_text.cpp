#include "directory/typed_text.h"

#include <array>
#include <utility>

#include "directory/entry.h"
#include "directory/text_encoding.h"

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

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

unsigned char Byte(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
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

std::string NormaliseAreaCode(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return {};
  }
  if (!text.empty() && text[0] == '0') text.remove_prefix(1);
  return std::string(text);
}

std::string_view ChineseNameKey(std::string_view typed) {
  bool above_127 = false;
  for (const char c : typed) {
    if (IsLetter(c)) return {};
    above_127 = above_127 || static_cast<unsigned char>(c) > 127;
  }
  return above_127 ? TrimSpaces(typed) : std::string_view();
}

std::string_view FoldFullWidth(std::string_view text, std::string& buffer) {
  if (IsAscii(text)) return text;
  // U+FF01 to U+FF5E are EF BC 81 to EF BC BF and EF BD 80 to EF BD 9E; U+3000
  // is E3 80 80. ASCII text, the common case, holds neither lead byte.
  const auto is_full_width = [&](std::size_t i) {
    if (text.size() - i < 3) return false;
    const unsigned char lead = Byte(text, i), second = Byte(text, i + 1), third = Byte(text, i + 2);
    if (lead == 0xE3) return second == 0x80 && third == 0x80;
    return lead == 0xEF && ((second == 0xBC && third >= 0x81 && third <= 0xBF) ||
                            (second == 0xBD && third >= 0x80 && third <= 0x9E));
  };
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const unsigned char lead = Byte(text, i);
    if ((lead == 0xE3 || lead == 0xEF) && is_full_width(i)) break;
  }
  if (i == text.size()) return text;

  buffer.assign(text.substr(0, i));
  while (i < text.size()) {
    if (!is_full_width(i)) {
      buffer.push_back(text[i++]);
      continue;
    }
    if (Byte(text, i) == 0xE3) {
      buffer.push_back(' ');
    } else {
      // U+FF01 is "!" (0x21): the forms keep ASCII's order.
      const unsigned offset = (Byte(text, i + 1) == 0xBC ? 0 : 0x40) + Byte(text, i + 2) - 0x80;
      buffer.push_back(static_cast<char>(0x20 + offset));
    }
    i += 3;
  }
  return buffer;
}
