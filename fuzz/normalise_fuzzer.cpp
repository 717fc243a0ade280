// Whatever the user types into either field, arbitrary bytes included: both
// normalisations and the text steps around them keep their documented
// properties, checked here against independent computations; a broken one
// aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "directory/entry.h"
#include "directory/query.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CheckCityName(std::string_view typed) {
  const std::string key = NormaliseCityName(typed);
  for (const char c : key) Check(c >= 'a' && c <= 'z', "the city key holds only a-z");

  // Fold A-Z, keep a-z, in order; the one exception is Urumqi typed alone with
  // its accents (in UTF-8), which gives "urumqi".
  std::string letters;
  for (const char c : typed) {
    if (c >= 'a' && c <= 'z') letters.push_back(c);
    if (c >= 'A' && c <= 'Z') letters.push_back(static_cast<char>(c + ('a' - 'A')));
  }
  const std::string_view trimmed = TrimSpaces(typed);
  const bool accented_urumqi =
      trimmed == "\xC3\x9Cr\xC3\xBCmqi" || trimmed == "\xC3\xBCr\xC3\xBCmqi";
  Check(key == (accented_urumqi ? std::string("urumqi") : letters),
        "the city key is the typed letters, folded, in order");
  Check(NormaliseCityName(key) == key, "a city key normalises to itself");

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
