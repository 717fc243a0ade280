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
// delivers typed text. Folding pinyin's marks would leave "vrvmqi", so these
// are recognised before that happens, their umlauts precomposed
// (ComposeUmlauts).
constexpr std::string_view kUrumqiAccented[] = {"\xC3\x9Cr\xC3\xBCmqi", "\xC3\xBCr\xC3\xBCmqi"};

// The combining diaeresis, U+0308.
constexpr std::string_view kCombiningDiaeresis = "\xCC\x88";

// text with each u or U followed by a combining diaeresis written as the one
// character ü or Ü, as Unicode composes them: text pasted from a Mac or a
// web page may hold either form. Every other byte stays as it is.
std::string ComposeUmlauts(std::string_view text) {
  std::string composed;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] == 'u' || text[i] == 'U') && text.substr(i + 1, 2) == kCombiningDiaeresis) {
      composed.append(text[i] == 'u' ? "\xC3\xBC" : "\xC3\x9C");
      i += 2;
    } else {
      composed.push_back(text[i]);
    }
  }
  return composed;
}

// The letters of pinyin written with marks, each two bytes in UTF-8, and the
// bare letter it is folded to: the vowels with the four tone marks (macron,
// acute, caron, grave), ü in all its forms as v, and ê.
struct MarkedLetter {
  std::string_view utf8;
  char letter;
};
constexpr MarkedLetter kMarkedLetters[] = {
    {"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"Ā", 'A'}, {"Á", 'A'}, {"Ǎ", 'A'}, {"À", 'A'},
    {"ē", 'e'}, {"é", 'e'}, {"ě", 'e'}, {"è", 'e'}, {"Ē", 'E'}, {"É", 'E'}, {"Ě", 'E'}, {"È", 'E'},
    {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'}, {"Ī", 'I'}, {"Í", 'I'}, {"Ǐ", 'I'}, {"Ì", 'I'},
    {"ō", 'o'}, {"ó", 'o'}, {"ǒ", 'o'}, {"ò", 'o'}, {"Ō", 'O'}, {"Ó", 'O'}, {"Ǒ", 'O'}, {"Ò", 'O'},
    {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'}, {"Ū", 'U'}, {"Ú", 'U'}, {"Ǔ", 'U'}, {"Ù", 'U'},
    {"ü", 'v'}, {"ǖ", 'v'}, {"ǘ", 'v'}, {"ǚ", 'v'}, {"ǜ", 'v'}, {"Ü", 'V'}, {"Ǖ", 'V'}, {"Ǘ", 'V'},
    {"Ǚ", 'V'}, {"Ǜ", 'V'}, {"ê", 'e'}, {"Ê", 'E'},
};

// The combining marks that write the same letters in decomposed form: grave,
// acute, circumflex, macron, caron and diaeresis (U+0300, U+0301, U+0302,
// U+0304, U+030C, U+0308), each CC and one byte in UTF-8.
constexpr std::string_view kCombiningMarks = "\x80\x81\x82\x84\x8C\x88";
constexpr char kDiaeresis = '\x88';

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The bare letter of the marked letter that stands at text[i], or 0.
char MarkedLetterAt(std::string_view text, std::size_t i) {
  if (text.size() - i < 2 || static_cast<unsigned char>(text[i]) < 0xC3) return 0;
  for (const auto& [utf8, letter] : kMarkedLetters) {
    if (text.substr(i, 2) == utf8) return letter;
  }
  return 0;
}

// The combining mark that stands at text[i] (its second byte), or 0.
char CombiningMarkAt(std::string_view text, std::size_t i) {
  if (text.size() - i < 2 || text[i] != '\xCC' || kCombiningMarks.find(text[i + 1]) == text.npos)
    return 0;
  return text[i + 1];
}

bool IsVowel(char c) { return std::string_view("aeiouvAEIOUV").find(c) != std::string_view::npos; }

unsigned char Byte(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

}  // namespace

std::string NormaliseCityName(std::string_view text) {
  const std::string_view typed = TrimSpaces(text);
  const std::string composed = typed.find(kCombiningDiaeresis) == std::string_view::npos
                                   ? std::string()
                                   : ComposeUmlauts(typed);
  for (const auto accented : kUrumqiAccented) {
    if (typed == accented || composed == accented) return "urumqi";
  }
  std::string unmarked;
  text = FoldPinyinMarks(text, unmarked);
  std::string key;
  key.reserve(text.size());
  for (const char c : text) {
    const char folded = FoldCase(c);
    if (folded >= 'a' && folded <= 'z') key.push_back(folded);
  }
  return key;
}

bool IsMarkedPinyinLetter(char32_t c) {
  if (c >= 0x300 && c <= 0x30C)
    return kCombiningMarks.find(static_cast<char>(0x80 + (c - 0x300))) != std::string_view::npos;
  if (c < 0x80 || c >= 0x800) return false;
  std::string utf8;
  AppendUtf8(c, utf8);
  return MarkedLetterAt(utf8, 0) != 0;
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
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (IsLetter(typed[i])) return {};
    if (static_cast<unsigned char>(typed[i]) > 127) {
      if (MarkedLetterAt(typed, i) != 0) return {};
      above_127 = true;
    }
  }
  return above_127 ? TrimSpaces(typed) : std::string_view();
}

std::string_view FoldFullWidth(std::string_view text, std::string& buffer) {
  if (IsAscii(text)) return text;
  // The ASCII character that the form at text[i] stands for, and its length
  // in bytes; 0 for none. U+FF01 to U+FF5E are EF BC 81 to EF BC BF and EF
  // BD 80 to EF BD 9E, in ASCII's order from "!"; U+3000 is E3 80 80; the
  // dashes U+2010 to U+2014 are E2 80 90 to E2 80 94, U+2212 is E2 88 92 and
  // U+FE63 is EF B9 A3; the spaces U+2007, U+2009, U+200A and U+202F are E2
  // 80 87, 89, 8A and AF, U+00A0 is C2 A0. ASCII text, the common case,
  // holds none of their lead bytes.
  const auto form_at = [&](std::size_t i) -> std::pair<char, std::size_t> {
    const unsigned char lead = Byte(text, i);
    if (lead == 0xC2) {
      if (text.size() - i >= 2 && Byte(text, i + 1) == 0xA0) return {' ', 2};
      return {0, 0};
    }
    if (text.size() - i < 3) return {0, 0};
    const unsigned char second = Byte(text, i + 1), third = Byte(text, i + 2);
    switch (lead) {
      case 0xE2:
        if (second == 0x80 && third >= 0x90 && third <= 0x94) return {'-', 3};
        if (second == 0x80 && (third == 0x87 || third == 0x89 || third == 0x8A || third == 0xAF))
          return {' ', 3};
        if (second == 0x88 && third == 0x92) return {'-', 3};
        return {0, 0};
      case 0xE3:
        if (second == 0x80 && third == 0x80) return {' ', 3};
        return {0, 0};
      case 0xEF:
        if (second == 0xBC && third >= 0x81 && third <= 0xBF)
          return {static_cast<char>(0x21 + third - 0x81), 3};
        if (second == 0xBD && third >= 0x80 && third <= 0x9E)
          return {static_cast<char>(0x60 + third - 0x80), 3};
        if (second == 0xB9 && third == 0xA3) return {'-', 3};
        return {0, 0};
      default:
        return {0, 0};
    }
  };
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const unsigned char lead = Byte(text, i);
    if ((lead == 0xC2 || lead == 0xE2 || lead == 0xE3 || lead == 0xEF) && form_at(i).second != 0)
      break;
  }
  if (i == text.size()) return text;

  buffer.assign(text.substr(0, i));
  while (i < text.size()) {
    const auto [ascii, length] = form_at(i);
    if (length == 0) {
      buffer.push_back(text[i++]);
      continue;
    }
    buffer.push_back(ascii);
    i += length;
  }
  return buffer;
}

std::string_view FoldPinyinMarks(std::string_view text, std::string& buffer) {
  if (IsAscii(text)) return text;
  buffer.clear();
  bool changed = false;
  for (std::size_t i = 0; i < text.size();) {
    if (const char letter = MarkedLetterAt(text, i)) {
      buffer.push_back(letter);
      changed = true;
      i += 2;
    } else if (const char mark = CombiningMarkAt(text, i);
               mark != 0 && !buffer.empty() && IsVowel(buffer.back())) {
      // A mark on a vowel is dropped; a diaeresis makes u the v it stands for.
      if (mark == kDiaeresis && (buffer.back() == 'u' || buffer.back() == 'U'))
        buffer.back() = buffer.back() == 'u' ? 'v' : 'V';
      changed = true;
      i += 2;
    } else {
      buffer.push_back(text[i++]);
    }
  }
  return changed ? std::string_view(buffer) : text;
}
