// A telephone number as anyone may paste it, alone or in text, and a directory
// as anyone may have edited it: the input's first line is the text, the rest
// the directory. The fold of pasted forms (full-width forms, dashes, spaces),
// the number's reading, the numbers found in the text (and what only looks
// like one), the
// search for an area code, the lookup of a fixed line's number and the scans
// that give every match are each checked against an independent computation
// here, written the long way on whole strings, and a broken property aborts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/number_lookup.h"
#include "directory/phone_number.h"
#include "directory/query.h"
#include "directory/scan.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"
#include "fuzz/strict_utf8.h"

namespace {

using Problem = PhoneNumber::Problem;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return std::string_view(" -./()").find(c) != std::string_view::npos; }
bool IsRunCharacter(char c) { return IsDigit(c) || IsSeparator(c) || c == '+'; }
bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}
bool IsShortKind(LineKind kind) {
  return kind == LineKind::kService || kind == LineKind::kEmergency;
}

// The documented reading of a number, the long way.
struct Model {
  PhoneNumber::Outcome outcome = PhoneNumber::kBlank;
  Problem problem = Problem::kNone;
  LineKind kind = LineKind::kFixed;
  std::string national, extension;
  std::size_t hyphen_tail = 0;
  bool good() const { return outcome == PhoneNumber::kNumber; }
};

Model Failed(Problem problem) {
  Model model;
  model.outcome = PhoneNumber::kNotANumber;
  model.problem = problem;
  return model;
}

// The kinds as the numbering plan names them: short numbers dialled alone,
// and national numbers by their first digits and length.
std::optional<LineKind> ShortKind(std::string_view digits) {
  if (digits == "110" || digits == "119" || digits == "120" || digits == "122")
    return LineKind::kEmergency;
  if (digits.size() == 5 && (StartsWith(digits, "100") || StartsWith(digits, "12")))
    return LineKind::kService;
  if (digits.size() >= 5 && digits.size() <= 8 &&
      (StartsWith(digits, "95") || StartsWith(digits, "96")))
    return LineKind::kService;
  return std::nullopt;
}
LineKind NationalKind(std::string_view national) {
  if (national.size() == 11 && national[0] == '1' && national[1] >= '3') return LineKind::kMobile;
  if (national.size() == 10 && (StartsWith(national, "400") || StartsWith(national, "800")))
    return LineKind::kNationwide;
  return LineKind::kFixed;
}

// The digits of a written number read as one: after a "+" (plus) or not,
// alone when they are one group and nothing else.
Model ReadDigits(std::string_view digits, bool plus, bool alone) {
  Model model;
  if (alone && !plus) {
    if (const auto kind = ShortKind(digits)) {
      model.outcome = PhoneNumber::kNumber;
      model.kind = *kind;
      model.national = std::string(digits);
      return model;
    }
  }
  std::string_view rest = digits;
  if (plus) {
    if (!StartsWith(rest, "86")) return Failed(Problem::kForeign);
    rest.remove_prefix(2);
  } else if (StartsWith(rest, "00")) {
    if (rest.substr(2, 2) != "86") return Failed(Problem::kForeign);
    rest.remove_prefix(4);
  } else if (StartsWith(rest, "86") && rest.size() >= 2 + kShortestNationalNumber) {
    rest.remove_prefix(2);
  }
  if (StartsWith(rest, "0")) rest.remove_prefix(1);
  if (StartsWith(rest, "0")) return Failed(Problem::kZeroAreaCode);
  if (rest.size() < kShortestNationalNumber) return Failed(Problem::kTooFewDigits);
  if (rest.size() > kLongestNationalNumber) return Failed(Problem::kTooManyDigits);
  model.outcome = PhoneNumber::kNumber;
  model.kind = NationalKind(rest);
  model.national = std::string(rest);
  return model;
}

// A written number split into its groups: each group's digits and the
// characters before it, and those after the last.
struct Written {
  std::vector<std::string> groups, before;
  std::string after;
};

// The whole text as one written number, by the documented rules; where
// the first character that is no digit, separator or "+" stands, for one.
Model ModelParse(std::string_view text, std::size_t* other = nullptr) {
  Written written;
  std::string between;
  bool in_group = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      if (!in_group) {
        written.groups.emplace_back();
        written.before.push_back(between);
        between.clear();
      }
      written.groups.back().push_back(c);
      in_group = true;
    } else if (IsRunCharacter(c)) {
      between.push_back(c);
      in_group = false;
    } else {
      if (other != nullptr) *other = i;
      return Failed(Problem::kCharacter);
    }
  }
  if (written.groups.empty()) return Model{};
  written.after = between;
  std::size_t pluses = 0;
  for (const char c : written.before[0]) pluses += c == '+';
  bool plus_later = written.after.find('+') != std::string::npos;
  for (std::size_t g = 1; g < written.groups.size(); ++g)
    plus_later = plus_later || written.before[g].find('+') != std::string::npos;
  if (pluses > 1 || plus_later) return Failed(Problem::kPlusNotFirst);
  std::string digits;
  for (const std::string& group : written.groups) digits += group;
  // No reading keeps more digits than the longest national number, "0086",
  // a trunk 0 and the longest extension.
  if (digits.size() > kLongestNationalNumber + 5 + kLongestExtension)
    return Failed(Problem::kTooManyDigits);
  const bool plus = pluses == 1;
  const std::size_t count = written.groups.size();
  Model whole = ReadDigits(digits, plus, count == 1);
  const std::string& last = written.groups.back();
  if (count > 1 && written.before.back() == "-" && last.size() <= kLongestExtension &&
      (!whole.good() || whole.kind == LineKind::kFixed)) {
    Model before = ReadDigits(digits.substr(0, digits.size() - last.size()), plus, count == 2);
    if (before.good() && !whole.good()) {
      before.extension = last;
      return before;
    }
    if (before.good() && !IsShortKind(before.kind) &&
        before.national.size() + last.size() == whole.national.size())
      whole.hyphen_tail = last.size();
  }
  return whole;
}

// The first character of text at i as a Unicode scalar value, or nothing
// when no well-formed UTF-8 character begins there.
std::optional<char32_t> Decode(std::string_view text, std::size_t i) {
  std::uint32_t value = 0;
  if (Utf8Character(text, i, value) == 0) return std::nullopt;
  return value;
}

// A number found in text, and where it stands with its extension; or a
// stretch that looks like a number and is none (model.outcome kNotANumber).
struct Found {
  Model model;
  std::size_t begin, end;
};

// The ASCII character that a form pasted or typed in text stands for, or 0:
// the full-width forms, the ideographic space, and the dashes and spaces of
// web pages and word processors that typed_text.h lists.
char AsciiOf(std::uint32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char>('!' + (c - 0xFF01));
  for (const std::uint32_t dash : {0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2212, 0xFE63}) {
    if (c == dash) return '-';
  }
  for (const std::uint32_t space : {0x3000, 0x00A0, 0x2007, 0x202F, 0x2009, 0x200A}) {
    if (c == space) return ' ';
  }
  return 0;
}

// Text with those forms in ASCII, a character at a time.
std::string ModelFold(std::string_view text) {
  std::string folded;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t value = 0;
    const std::size_t length = Utf8Character(text, i, value);
    if (length > 1 && AsciiOf(value) != 0) {
      folded.push_back(AsciiOf(value));
      i += length;
    } else {
      folded.push_back(text[i++]);
    }
  }
  return folded;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool IsIdeograph(std::uint32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Whether a short number whose digits are text[begin, end) is the number it
// names, by the words around it (phone_number.h).
bool ShortNumberNamed(std::string_view text, std::size_t begin, std::size_t end) {
  std::string_view prior = text.substr(0, begin);
  while (EndsWith(prior, " ")) prior.remove_suffix(1);
  if (EndsWith(prior, ":")) prior.remove_suffix(1);
  while (EndsWith(prior, " ")) prior.remove_suffix(1);
  if (EndsWith(prior, "第")) return false;
  if (end == text.size()) return true;
  const char c = text[end];
  const auto next = Decode(text, end);
  const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    (next && IsIdeograph(*next) && *next != U'转' && *next != U'分');
  if (!word) return true;
  for (const std::string_view calling :
       {"拨打", "拨", "打", "致电", "呼叫", "电话", "热线", "报警", "火警", "匪警", "急救", "求助",
        "求救", "客服", "服务", "投诉", "举报", "咨询"}) {
    if (EndsWith(prior, calling)) return true;
  }
  for (const std::string_view call : {"报警", "求助", "求救", "急救", "救援", "热线", "电话",
                                      "服务", "咨询", "投诉", "举报", "查询"}) {
    if (StartsWith(text.substr(end), call)) return true;
  }
  return false;
}

// A group of a run: where the characters before it begin, and its digits.
struct Group {
  std::size_t lead, begin, end;
};

// The numbers of text by the documented rules, the long way: every run, and
// in it every stretch of groups tried from the longest.
std::vector<Found> ModelFind(std::string_view text) {
  std::vector<Found> found;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsRunCharacter(text[at])) {
      ++at;
      continue;
    }
    std::vector<Group> groups;
    std::size_t lead = at;
    while (at < text.size() && IsRunCharacter(text[at])) {
      if (IsDigit(text[at])) {
        Group group{lead, at, at};
        while (at < text.size() && IsDigit(text[at])) ++at;
        group.end = at;
        groups.push_back(group);
        lead = at;
      } else {
        ++at;
      }
    }
    const auto before = [&](std::size_t g) {
      return text.substr(groups[g].lead, groups[g].begin - groups[g].lead);
    };
    const auto stretch = [&](std::size_t first, std::size_t last) {
      return ModelParse(text.substr(groups[first].lead, groups[last].end - groups[first].lead));
    };
    // The groups that numbers take, and where a foreign number begins.
    std::vector<bool> taken(groups.size(), false);
    std::size_t foreign = groups.size();
    std::vector<Found> in_run;
    for (std::size_t first = 0; first < groups.size();) {
      // A foreign number ends the run.
      std::size_t pluses = 0;
      for (const char c : before(first)) pluses += c == '+';
      std::string digits;
      for (std::size_t g = first; g < groups.size(); ++g) {
        if (g > first && before(g).find('+') != std::string_view::npos) break;
        digits += text.substr(groups[g].begin, groups[g].end - groups[g].begin);
      }
      digits = digits.substr(0, 4);
      if ((pluses == 1 && !StartsWith(digits, "86")) ||
          (pluses == 0 && StartsWith(digits, "00") && digits.substr(2, 2) != "86")) {
        foreign = first;
        break;
      }
      std::optional<Found> number;
      std::size_t last = groups.size();
      while (last-- > first) {
        Model model = stretch(first, last);
        if (!model.good()) continue;
        // A final "-" group is no extension when a number begins with it.
        if (!model.extension.empty()) {
          bool begins = false;
          for (std::size_t k = last; k < groups.size() && !begins; ++k) {
            const Model next = stretch(last, k);
            begins = next.good() && !IsShortKind(next.kind);
          }
          if (begins) continue;
        }
        // A short number must stand apart from decimal points, and be named
        // by the words around it.
        if (IsShortKind(model.kind)) {
          if (first > 0 && before(first) == ".") continue;
          if (first + 1 < groups.size() && before(first + 1) == ".") continue;
          if (!ShortNumberNamed(text, groups[first].begin, groups[first].end)) continue;
        }
        std::size_t begin = groups[first].begin;
        const std::string_view lead_text = before(first);
        const std::size_t sign = lead_text.find_first_of("+(");
        if (sign != std::string_view::npos) begin = groups[first].lead + sign;
        number = Found{model, begin, groups[last].end};
        break;
      }
      if (!number) {
        ++first;
        continue;
      }
      for (std::size_t g = first; g <= last; ++g) taken[g] = true;
      first = last + 1;
      // After the run's last group, an extension after a marker.
      if (first == groups.size() && number->model.extension.empty()) {
        std::size_t i = number->end;
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t marker = 0;
        const std::string_view rest = text.substr(i);
        const auto lower = [&rest](std::size_t k) {
          return k < rest.size() && rest[k] >= 'A' && rest[k] <= 'Z' ? rest[k] + 32
                 : k < rest.size()                                   ? rest[k]
                                                                     : 0;
        };
        if (StartsWith(rest, "转") || StartsWith(rest, "#")) {
          marker = StartsWith(rest, "#") ? 1 : 3;
        } else if (StartsWith(rest, "分机")) {
          marker = 6;
        } else if (lower(0) == 'e' && lower(1) == 'x' && lower(2) == 't') {
          marker = lower(3) == '.' ? 4 : 3;
        } else if (lower(0) == 'x') {
          marker = 1;
        }
        if (marker > 0) {
          i += marker;
          while (i < text.size() && text[i] == ' ') ++i;
          if (i < text.size() && text[i] == ':') {
            ++i;
            while (i < text.size() && text[i] == ' ') ++i;
          }
          std::size_t end = i;
          while (end < text.size() && IsDigit(text[end])) ++end;
          if (end > i && end - i <= kLongestExtension) {
            number->model.extension = std::string(text.substr(i, end - i));
            number->model.hyphen_tail = 0;
            number->end = end;
            at = end;
          }
        }
      }
      in_run.push_back(*number);
    }
    // Each stretch of groups that no number took (a foreign number's from
    // its first group to the run's end), given when it looks like a number:
    // seven digits or more, and no date.
    const auto add_stretch = [&](std::size_t a, std::size_t b) {
      std::size_t digits = 0;
      for (std::size_t g = a; g < b; ++g) digits += groups[g].end - groups[g].begin;
      if (digits < kShortestLocalNumber) return;
      const std::string_view separator = before(a + 1 < b ? a + 1 : a);
      if (b - a == 3 && groups[a].end - groups[a].begin == 4 &&
          groups[a + 1].end - groups[a + 1].begin <= 2 &&
          groups[a + 2].end - groups[a + 2].begin <= 2 && separator.size() == 1 &&
          (separator == "-" || separator == "." || separator == "/") && before(a + 2) == separator)
        return;
      std::size_t begin = groups[a].begin;
      const std::size_t sign = before(a).find_first_of("+(");
      if (sign != std::string_view::npos) begin = groups[a].lead + sign;
      Model model = ModelParse(text.substr(begin, groups[b - 1].end - begin));
      if (model.outcome != PhoneNumber::kNotANumber) model = Failed(Problem::kTooFewDigits);
      in_run.push_back(Found{model, begin, groups[b - 1].end});
    };
    for (std::size_t g = 0; g < foreign;) {
      if (taken[g]) {
        ++g;
        continue;
      }
      std::size_t end = g;
      while (end < foreign && !taken[end]) ++end;
      add_stretch(g, end);
      g = end;
    }
    if (foreign < groups.size()) add_stretch(foreign, groups.size());
    std::sort(in_run.begin(), in_run.end(),
              [](const Found& a, const Found& b) { return a.begin < b.begin; });
    found.insert(found.end(), in_run.begin(), in_run.end());
  }
  return found;
}

void CheckSame(const PhoneNumber& number, const Model& model, const char* what) {
  Check(number.outcome == model.outcome, what);
  if (number.outcome == PhoneNumber::kNotANumber) {
    Check(number.problem == model.problem, "a text that is no number has the documented problem");
    return;
  }
  if (number.outcome != PhoneNumber::kNumber) return;
  Check(number.kind == model.kind, "the number's kind is the documented one");
  Check(number.national == model.national, "the national number is the digits the rules leave");
  Check(number.extension == model.extension, "the extension is the documented one");
  Check(number.hyphen_tail == model.hyphen_tail, "a final hyphen group is read as documented");
}

void CheckNumber(std::string_view text) {
  const PhoneNumber number = ParsePhoneNumber(text);
  std::size_t other = 0;
  const Model model = ModelParse(text, &other);
  CheckSame(number, model, "the number is read by the documented rules");
  Check((number.problem == Problem::kNone) == (number.outcome != PhoneNumber::kNotANumber),
        "exactly a text that is no number has a problem");
  if (number.problem == Problem::kCharacter) {
    const auto c = Decode(text, other);
    Check(c ? number.character == *c : number.character == PhoneNumber::kNotUtf8,
          "the character named is the text's first that is no digit, separator or +");
  }
  if (number.outcome != PhoneNumber::kNumber || IsShortKind(number.kind)) return;
  // The national number written in the other ways reads the same; alone, only
  // when it does not itself begin with 86 (which is then the country code).
  const std::string national(number.national);
  for (const std::string& again :
       {national, "0" + national, "+86 " + national, "0086-(0)" + national, "86" + national}) {
    if (again == national && StartsWith(national, "86")) continue;
    const PhoneNumber reread = ParsePhoneNumber(again);
    Check(reread.outcome == number.outcome && reread.national == national &&
              reread.kind == number.kind,
          "the national number reads the same with a country code and a trunk 0");
  }
}

// The numbers of text found by the program and by the model, alike; and the
// first of them, or the complaint, by FindPhoneNumber.
void CheckText(std::string_view text) {
  std::vector<PhoneNumber> numbers;
  FindPhoneNumbers(text, numbers);
  const std::vector<Found> expected = ModelFind(text);
  Check(numbers.size() == expected.size(), "every number of the text is found, and only those");
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    CheckSame(numbers[i], expected[i].model, "each number found is read as the model reads it");
    Check(numbers[i].text_with_extension.data() == text.data() + expected[i].begin &&
              numbers[i].text_with_extension.size() == expected[i].end - expected[i].begin,
          "each number stands where the model finds it");
    Check(numbers[i].text.data() == numbers[i].text_with_extension.data() &&
              numbers[i].text.size() <= numbers[i].text_with_extension.size(),
          "a number's text begins its text with the extension");
  }
  const PhoneNumber first = FindPhoneNumber(text);
  for (const Found& number : expected) {
    if (number.model.outcome != PhoneNumber::kNumber) continue;
    CheckSame(first, number.model, "FindPhoneNumber gives the first number");
    Check(first.text_with_extension.data() == text.data() + number.begin,
          "FindPhoneNumber's number stands where the first number does");
    return;
  }
  // No number: the problem of the run with the most digits, or the first
  // character that is no separator.
  std::size_t most = 0, best_begin = 0, best_end = 0, other = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsRunCharacter(text[i])) {
      if (other == std::string_view::npos) other = i;
      ++i;
      continue;
    }
    const std::size_t begin = i;
    std::size_t digits = 0;
    for (; i < text.size() && IsRunCharacter(text[i]); ++i) digits += IsDigit(text[i]);
    if (digits > most) {
      most = digits;
      best_begin = begin;
      best_end = i;
    }
  }
  Model why;
  if (most > 0) {
    why = ModelParse(text.substr(best_begin, best_end - best_begin));
    if (why.good()) why = Failed(Problem::kTooFewDigits);
  } else if (other != std::string_view::npos) {
    why = Failed(Problem::kCharacter);
  }
  CheckSame(first, why, "a text without a number says what was found");
}

struct Parsed {
  std::string_view line;
  DirectoryEntry entry;
};

// The entries of a fixed line's number, the long way: every entry whose code
// of one to three digits begins it and leaves seven or eight digits, in file
// order; else the first code that began it, or none.
void CheckLookup(const Directory& directory, const std::vector<Parsed>& parsed,
                 const PhoneNumber& number) {
  if (number.outcome != PhoneNumber::kNumber || number.kind != LineKind::kFixed ||
      number.hyphen_tail != 0)
    return;
  const std::string national(number.national);
  std::vector<std::string_view> expected;
  std::string first_wrong;
  bool wrong = false;
  for (const Parsed& line : parsed) {
    const std::string_view code = line.entry.Code;
    bool digits_only = !code.empty() && code.size() <= 3;
    for (const char c : code) digits_only = digits_only && IsDigit(c);
    if (!digits_only || !StartsWith(national, code)) continue;
    const std::size_t local = national.size() - code.size();
    if (local >= kShortestLocalNumber && local <= kLongestLocalNumber) {
      expected.push_back(line.line);
    } else if (!wrong) {
      wrong = true;
      first_wrong = std::string(code);
    }
  }
  NumberLookup lookup(directory);
  NumberResult result;
  for (const bool all : {true, false}) {
    const bool found = lookup.Find(number, all, result);
    Check(found == !expected.empty(), "a number has an answer exactly when a code fits");
    const std::size_t count = all ? expected.size() : std::min<std::size_t>(expected.size(), 1);
    Check(result.entries.size() == count, "every fitting code is found, or the first");
    for (std::size_t i = 0; i < result.entries.size(); ++i) {
      Check(result.entries[i].line.data() == expected[i].data(), "the codes are found in order");
      Check(result.SubscriberOf(result.entries[i].entry) ==
                std::string_view(national).substr(result.entries[i].entry.Code.size()),
            "the subscriber is the local number after the code");
    }
    if (found) continue;
    Check(result.why.reason == (wrong ? NumberUnanswered::kLocalNumber : NumberUnanswered::kNoCode),
          "no answer: a code of the wrong length, or none");
    if (wrong) Check(result.why.what == first_wrong, "the complaint names the first wrong code");
  }
}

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
  CheckText(typed);
  // The same with its full-width forms, pasted dashes and spaces folded, as
  // the program reads it.
  std::string buffer;
  const std::string_view folded = FoldFullWidth(typed, buffer);
  Check(folded == ModelFold(typed), "full-width forms, dashes and spaces fold to ASCII");
  CheckText(folded);

  Directory directory;
  directory.Assign(text);
  std::vector<Parsed> parsed;
  for (const std::string_view line : directory.Lines()) {
    if (const auto entry = ParseLine(line)) parsed.push_back(Parsed{line, *entry});
  }
  std::vector<PhoneNumber> numbers;
  FindPhoneNumbers(folded, numbers);
  for (const PhoneNumber& number : numbers) CheckLookup(directory, parsed, number);

  // The area code at the start of the national number, or of the typed digits.
  const PhoneNumber number = ParsePhoneNumber(typed);
  std::string digits;
  for (const char c : typed) {
    if (IsDigit(c)) digits.push_back(c);
  }
  const AreaCodePrefixes prefixes(directory);
  std::vector<LineEntry> found;
  for (const std::string& national : {std::string(number.national), digits}) {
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
