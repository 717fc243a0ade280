// A telephone number as anyone may paste it, and a directory as anyone may
// have edited it: the input's first line is the number, the rest the
// directory. The number's reading, the search for its area code and the scans
// that give every match are each checked against an independent computation
// here, and a broken property aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/phone_number.h"
#include "directory/query.h"
#include "directory/scan.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The documented reading, written out the long way on whole strings.
PhoneNumber::Kind ExpectedKind(std::string_view text, std::string& national) {
  std::string digits;
  bool plus = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digits.push_back(c);
    } else if (c == '+') {
      if (plus || !digits.empty()) return PhoneNumber::NotANumber;
      plus = true;
    } else if (std::string_view(" -./()").find(c) == std::string_view::npos) {
      return PhoneNumber::NotANumber;
    }
  }
  if (digits.empty()) return PhoneNumber::Empty;
  std::string_view rest = digits;
  if (plus) {
    if (!StartsWith(rest, "86")) return PhoneNumber::NotANumber;
    rest.remove_prefix(2);
  } else if (StartsWith(rest, "00")) {
    if (!StartsWith(rest, "0086")) return PhoneNumber::NotANumber;
    rest.remove_prefix(4);
  } else if (StartsWith(rest, "86") && rest.size() >= 2 + kShortestNationalNumber) {
    rest.remove_prefix(2);
  }
  if (StartsWith(rest, "0")) rest.remove_prefix(1);
  if (StartsWith(rest, "0") || rest.size() < kShortestNationalNumber ||
      rest.size() > kLongestNationalNumber)
    return PhoneNumber::NotANumber;
  national = std::string(rest);
  const bool mobile = rest.size() == 11 && rest[0] == '1' && rest[1] >= '3';
  return mobile ? PhoneNumber::Mobile : PhoneNumber::National;
}

void CheckNumber(std::string_view text) {
  const PhoneNumber number = ParsePhoneNumber(text);
  std::string national;
  Check(number.kind == ExpectedKind(text, national), "the number is read by the documented rule");
  Check(number.national == national, "the national number is the digits the rule leaves");
  Check((number.problem == PhoneNumber::Problem::kNone) == (number.kind != PhoneNumber::NotANumber),
        "exactly a text that is no number has a problem");
  if (number.problem == PhoneNumber::Problem::kCharacter) {
    const char c = number.character;
    Check(text.find(c) != std::string_view::npos && !IsDigit(c) && c != '+' &&
              std::string_view(" -./()").find(c) == std::string_view::npos,
          "the character named is one of the text's, and no digit, + or separator");
  }
  if (number.kind != PhoneNumber::Mobile && number.kind != PhoneNumber::National) return;
  // The national number written in the other ways reads the same; alone, only
  // when it does not itself begin with 86 (which is then the country code).
  for (const std::string& again :
       {national, "0" + national, "+86 " + national, "0086-(0)" + national, "86" + national}) {
    if (again == national && StartsWith(national, "86")) continue;
    const PhoneNumber reread = ParsePhoneNumber(again);
    Check(reread.kind == number.kind && reread.national == national,
          "the national number reads the same with a country code and a trunk 0");
  }
}

struct Parsed {
  std::string_view line;
  DirectoryEntry entry;
};

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return folded;
}

// The lines that ForEachMatch visits in field, against those that match by
// brute force; the first of them must also be the one the window's query
// found, when there is such a query.
template <typename Matches>
void CheckMatches(const Directory& directory, const std::vector<Parsed>& parsed,
                  std::string_view key, ScanField field, Matches matches,
                  const QueryOutcome* first) {
  std::vector<std::string_view> visited;
  ForEachMatch(directory, field, key, [&visited](const LineEntry& found) {
    visited.push_back(found.line);
    return true;
  });
  std::vector<std::string_view> expected;
  for (const Parsed& line : parsed) {
    if (!key.empty() && matches(line)) expected.push_back(line.line);
  }
  Check(visited.size() == expected.size(), "every matching line is visited once");
  for (std::size_t i = 0; i < visited.size(); ++i) {
    Check(visited[i].data() == expected[i].data(), "the matching lines are visited in file order");
  }
  if (first == nullptr) return;
  Check((first->kind == QueryOutcome::Found) == !visited.empty(),
        "the window's query finds something exactly when a match is visited");
  if (visited.empty()) return;
  const DirectoryEntry entry = *ParseLine(visited[0]);
  Check(first->entry.Name.data() == entry.Name.data() &&
            first->entry.Code.data() == entry.Code.data(),
        "the first match is the entry the window's query finds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lf = input.find('\n');
  const std::string_view typed = input.substr(0, lf);
  const std::string_view text = lf == std::string_view::npos ? "" : input.substr(lf + 1);
  CheckNumber(typed);

  Directory directory;
  directory.Assign(text);
  std::vector<Parsed> parsed;
  for (const std::string_view line : directory.Lines()) {
    if (const auto entry = ParseLine(line)) parsed.push_back(Parsed{line, *entry});
  }

  // The area code at the start of the national number, or of the typed digits.
  const PhoneNumber number = ParsePhoneNumber(typed);
  std::string digits;
  for (const char c : typed) {
    if (IsDigit(c)) digits.push_back(c);
  }
  const AreaCodePrefixes prefixes(directory);
  std::vector<LineEntry> found;
  for (const std::string& national : {number.national, digits}) {
    std::vector<const char*> expected;
    for (const Parsed& line : parsed) {
      const std::string_view code = line.entry.Code;
      bool digits_only = !code.empty();
      for (const char c : code) digits_only = digits_only && IsDigit(c);
      if (digits_only && StartsWith(national, code)) expected.push_back(line.line.data());
    }
    prefixes.Find(national, true, found);
    Check(found.size() == expected.size(), "every code at the start of the number is found");
    for (std::size_t i = 0; i < found.size(); ++i) {
      Check(found[i].line.data() == expected[i], "the codes are found in file order");
      Check(found[i].entry.Code == ParseLine(found[i].line)->Code, "an entry views its own line");
    }
    prefixes.Find(national, false, found);
    Check(found.size() == (expected.empty() ? 0 : 1), "without all, only the first is found");
    if (!found.empty()) Check(found[0].line.data() == expected[0], "the first is the first");
  }

  // Every match of the typed line as a name, a code and Chinese characters.
  const std::string city_key = NormaliseCityName(typed);
  const std::string wanted(RewriteAlias(city_key));
  const QueryOutcome by_city =
      city_key.empty() ? QueryOutcome{} : FindByCityName(directory, city_key, SearchTheBytes{});
  CheckMatches(
      directory, parsed, wanted, ScanField::kName,
      [&wanted](const Parsed& line) {
        return Folded(line.entry.Name).find(wanted) != std::string::npos;
      },
      city_key.empty() ? nullptr : &by_city);
  const std::string code_key = NormaliseAreaCode(typed);
  const QueryOutcome by_code =
      code_key.empty() ? QueryOutcome{} : FindByAreaCode(directory, code_key, SearchTheBytes{});
  CheckMatches(
      directory, parsed, code_key, ScanField::kCode,
      [&code_key](const Parsed& line) {
        return Folded(line.entry.Code).find(code_key) != std::string::npos;
      },
      code_key.empty() ? nullptr : &by_code);
  const std::string_view label_key = ChineseNameKey(typed);
  Check(label_key.empty() || city_key.empty(), "text is Chinese characters or pinyin, not both");
  CheckMatches(
      directory, parsed, label_key, ScanField::kLabel,
      [label_key](const Parsed& line) {
        return line.line.substr(0, line.line.find(" -- ")).find(label_key) !=
               std::string_view::npos;
      },
      nullptr);
  return 0;
}
