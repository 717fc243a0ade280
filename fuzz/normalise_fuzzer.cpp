// Whatever the user types into either field, arbitrary bytes included: both
// normalisations and the text steps around them keep their documented
// properties, checked here against independent computations; a broken one
// aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "directory/entry.h"
#include "directory/query.h"
#include "directory/text_encoding.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bare letter of a code point of pinyin with marks, or 0: the vowels with
// the four tone marks, ü in every form as v, and ê, listed by code point.
char PinyinLetter(unsigned code_point) {
  static const std::map<unsigned, char> letters = [] {
    const std::pair<char, std::vector<unsigned>> forms[] = {
        {'a', {0x101, 0xE1, 0x1CE, 0xE0}},         {'A', {0x100, 0xC1, 0x1CD, 0xC0}},
        {'e', {0x113, 0xE9, 0x11B, 0xE8, 0xEA}},   {'E', {0x112, 0xC9, 0x11A, 0xC8, 0xCA}},
        {'i', {0x12B, 0xED, 0x1D0, 0xEC}},         {'I', {0x12A, 0xCD, 0x1CF, 0xCC}},
        {'o', {0x14D, 0xF3, 0x1D2, 0xF2}},         {'O', {0x14C, 0xD3, 0x1D1, 0xD2}},
        {'u', {0x16B, 0xFA, 0x1D4, 0xF9}},         {'U', {0x16A, 0xDA, 0x1D3, 0xD9}},
        {'v', {0xFC, 0x1D6, 0x1D8, 0x1DA, 0x1DC}}, {'V', {0xDC, 0x1D5, 0x1D7, 0x1D9, 0x1DB}},
    };
    std::map<unsigned, char> table;
    for (const auto& [letter, code_points] : forms) {
      for (const unsigned code_point : code_points) table[code_point] = letter;
    }
    return table;
  }();
  const auto found = letters.find(code_point);
  return found == letters.end() ? 0 : found->second;
}

// The typed text with pinyin's marks folded, the long way: at each byte, two
// bytes that decode as a character of two bytes are looked up as a code point;
// a combining mark (grave, acute, circumflex, macron, caron, diaeresis) after a
// vowel is dropped, and a diaeresis turns u into v.
std::string Unmarked(std::string_view typed) {
  std::string text;
  for (std::size_t i = 0; i < typed.size();) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    const auto next = i + 1 < typed.size() ? static_cast<unsigned char>(typed[i + 1]) : 0u;
    const unsigned code_point = (lead & 0x1Fu) << 6 | (next & 0x3Fu);
    const bool two_bytes = (lead & 0xE0) == 0xC0 && (next & 0xC0) == 0x80;
    const bool vowel_before = !text.empty() && std::string_view("aeiouvAEIOUV").find(text.back()) !=
                                                   std::string_view::npos;
    if (two_bytes && PinyinLetter(code_point) != 0) {
      text.push_back(PinyinLetter(code_point));
    } else if (two_bytes && vowel_before &&
               (code_point == 0x300 || code_point == 0x301 || code_point == 0x302 ||
                code_point == 0x304 || code_point == 0x30C || code_point == 0x308)) {
      if (code_point == 0x308 && text.back() == 'u') text.back() = 'v';
      if (code_point == 0x308 && text.back() == 'U') text.back() = 'V';
    } else {
      text.push_back(typed[i++]);
      continue;
    }
    i += 2;
  }
  return text;
}

void CheckCityName(std::string_view typed) {
  const std::string key = NormaliseCityName(typed);
  for (const char c : key) Check(c >= 'a' && c <= 'z', "the city key holds only a-z");

  // Fold pinyin's marks, fold A-Z, keep a-z, in order; the one exception is
  // Urumqi typed alone with its accents (in UTF-8), which gives "urumqi".
  std::string letters;
  for (const char c : Unmarked(typed)) {
    if (c >= 'a' && c <= 'z') letters.push_back(c);
    if (c >= 'A' && c <= 'Z') letters.push_back(static_cast<char>(c + ('a' - 'A')));
  }
  // Each umlaut either precomposed or as u and a combining diaeresis.
  std::string trimmed(TrimSpaces(typed));
  for (const auto& [decomposed, precomposed] :
       {std::pair<std::string_view, std::string_view>{"u\xCC\x88", "\xC3\xBC"},
        {"U\xCC\x88", "\xC3\x9C"}}) {
    for (std::size_t at; (at = trimmed.find(decomposed)) != std::string::npos;)
      trimmed.replace(at, decomposed.size(), precomposed);
  }
  const bool accented_urumqi =
      trimmed == "\xC3\x9Cr\xC3\xBCmqi" || trimmed == "\xC3\xBCr\xC3\xBCmqi";
  Check(key == (accented_urumqi ? std::string("urumqi") : letters),
        "the city key is the typed letters, folded, in order");
  Check(NormaliseCityName(key) == key, "a city key normalises to itself");
  std::string buffer;
  Check(FoldPinyinMarks(typed, buffer) == Unmarked(typed), "pinyin's marks fold as listed");
  Check(!ChineseNameKey(typed).empty() == (letters.empty() && !IsAscii(typed)),
        "text is Chinese characters exactly when it has bytes above 127 and no pinyin letter");

  // The alias rewrite gives the key or a table value, never empty, and no value
  // is rewritten again.
  const std::string_view wanted = RewriteAlias(key);
  Check(key.empty() == wanted.empty(), "the rewrite keeps a key non-empty");
  Check(RewriteAlias(wanted) == wanted, "no rewritten key is rewritten again");
  if (wanted != key) {
    for (const char c : wanted) Check((c >= 'a' && c <= 'z') || c == '\'', "a value is a name");
  }
}

void CheckAreaCode(std::string_view typed) {
  const std::string key = NormaliseAreaCode(typed);
  for (const char c : key) Check(IsDigit(c), "the code key holds only digits");

  // Rejected (empty) exactly when the text is empty, is "0" alone, or holds any
  // byte that is not a digit; otherwise the text less one leading "0".
  bool all_digits = true;
  for (const char c : typed) all_digits = all_digits && IsDigit(c);
  if (!all_digits || typed.empty() || typed == "0") {
    Check(key.empty(), "text that is empty, 0, or not all digits gives no key");
  } else {
    const std::string_view expected = typed[0] == '0' ? typed.substr(1) : typed;
    Check(key == expected, "the code key is the text less one leading 0");
    Check(NormaliseAreaCode("0" + key) == key, "the key typed with its trunk digit is itself");
  }
}

void CheckTextSteps(std::string_view typed) {
  const std::string_view trimmed = TrimSpaces(typed);
  Check(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '),
        "a trimmed text has no space at either end");
  const std::size_t lead = typed.find_first_not_of(' ');
  if (lead == std::string_view::npos) {
    Check(trimmed.empty(), "only spaces trim to nothing");
  } else {
    const std::size_t tail = typed.size() - typed.find_last_not_of(' ') - 1;
    Check(trimmed == typed.substr(lead, typed.size() - lead - tail),
          "trimming removes only the spaces at both ends");
  }

  const std::string shown = DisplayName(typed);
  Check(shown.size() == typed.size(), "the display name keeps the length");
  if (!typed.empty()) {
    const char first = typed[0];
    const char expected = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 32) : first;
    Check(shown[0] == expected, "only a lower-case first letter is capitalised");
    Check(shown.substr(1) == typed.substr(1), "the display name keeps every later byte");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  CheckCityName(typed);
  CheckAreaCode(typed);
  CheckTextSteps(typed);
  return 0;
}
