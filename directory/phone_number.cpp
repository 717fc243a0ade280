#include "directory/phone_number.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "directory/text_encoding.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kCountryCode = "86";
constexpr std::string_view kInternationalPrefix = "00";
// Every digit that can belong to a number: the longest national number behind
// the longest prefix, "0086" and a trunk 0, and an extension after a final
// "-". More digits are only counted.
constexpr std::size_t kKept = kLongestNationalNumber + 5 + kLongestExtension;

// What each byte is to a written number, found with one look.
enum class Class : unsigned char { kOther, kDigit, kSeparator, kPlus };
constexpr auto kClasses = [] {
  std::array<Class, 256> classes{};
  for (std::size_t c = 0; c < classes.size(); ++c) {
    if (IsAsciiDigit(static_cast<char>(c))) classes[c] = Class::kDigit;
  }
  for (const char c : std::string_view(" -./()"))
    classes[static_cast<unsigned char>(c)] = Class::kSeparator;
  classes['+'] = Class::kPlus;
  return classes;
}();
Class ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

bool IsRunCharacter(char c) { return ClassOf(c) != Class::kOther; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsIdeograph(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// One group of digits of a run, and what stands between it and the group
// before it (or the start of its run). Left uninitialised until a run is
// read into it.
struct Group {
  std::size_t lead;        // where the characters before it begin
  std::size_t begin, end;  // its digits
  int pluses;              // "+" among the characters before it
  bool after_lone_hyphen;  // they are "-" alone, after a group
  bool after_lone_dot;     // they are "." alone, after a group
  std::size_t size() const { return end - begin; }
};

// Where a run ends, and whether a "+" stands after its last group.
struct RunEnd {
  std::size_t end;
  bool plus_after;
};

// Reads the run that begins at text[at], giving each of its digits to
// sink.AddDigit as it is read and then its group to sink.AddGroup: the one reader
// of digits and separators, for a whole number (ParsePhoneNumber) as for the
// runs of a text.
template <typename Sink>
RunEnd ReadRun(std::string_view text, std::size_t at, Sink& sink) {
  Group group{};
  group.lead = at;
  const std::size_t size = text.size();
  std::size_t i = at;
  while (i < size) {
    const char c = text[i];
    const Class kind = ClassOf(c);
    if (kind == Class::kDigit) {
      group.begin = i;
      // Each digit loaded once.
      for (char digit = c;;) {
        sink.AddDigit(digit);
        if (++i == size) break;
        digit = text[i];
        if (!IsAsciiDigit(digit)) break;
      }
      group.end = i;
      // One character between it and the group before it.
      const bool lone = group.lead != at && group.begin == group.lead + 1;
      group.after_lone_hyphen = lone && text[group.lead] == '-';
      group.after_lone_dot = lone && text[group.lead] == '.';
      sink.AddGroup(group);
      group.lead = i;
      group.pluses = 0;
    } else if (kind != Class::kOther) {
      group.pluses += kind == Class::kPlus;
      ++i;
    } else {
      break;
    }
  }
  return RunEnd{i, group.pluses > 0};
}

// Where a number that begins with group stands: at a "+" or "(" before its
// digits, or at its first digit.
std::size_t NumberBegin(std::string_view text, const Group& group) {
  for (std::size_t i = group.lead; i < group.begin; ++i) {
    if (text[i] == '+' || text[i] == '(') return i;
  }
  return group.begin;
}

// A string of digits read as a number: its national number and kind, or the
// problem. Views the digits.
struct NationalNumber {
  PhoneNumber::Problem problem = PhoneNumber::Problem::kNone;
  LineKind kind = LineKind::kFixed;
  std::string_view national;
  bool good() const { return problem == PhoneNumber::Problem::kNone; }
};

NationalNumber Failed(PhoneNumber::Problem problem) {
  return NationalNumber{problem, LineKind::kFixed, {}};
}

// digits after a "+" (plus) or not; alone when they are one group and
// nothing else, which a short number must be.
inline NationalNumber ReadNational(std::string_view digits, bool plus, bool alone) {
  using Problem = PhoneNumber::Problem;
  if (alone && !plus) {
    if (const auto kind = KindOfShortNumber(digits))
      return NationalNumber{Problem::kNone, *kind, digits};
  }
  std::string_view number = digits;
  // Compared a byte at a time, as every number of a batch is.
  const auto at = [&number](std::size_t i, std::string_view two) {
    return number.size() >= i + 2 && number[i] == two[0] && number[i + 1] == two[1];
  };
  if (plus) {
    if (!at(0, kCountryCode)) return Failed(Problem::kForeign);
    number.remove_prefix(2);
  } else if (at(0, kInternationalPrefix)) {
    if (!at(2, kCountryCode)) return Failed(Problem::kForeign);
    number.remove_prefix(4);
  } else if (at(0, kCountryCode) && number.size() - 2 >= kShortestNationalNumber) {
    number.remove_prefix(2);
  }
  if (!number.empty() && number[0] == '0') number.remove_prefix(1);
  if (!number.empty() && number[0] == '0') return Failed(Problem::kZeroAreaCode);
  if (number.size() < kShortestNationalNumber) return Failed(Problem::kTooFewDigits);
  if (number.size() > kLongestNationalNumber) return Failed(Problem::kTooManyDigits);
  return NationalNumber{Problem::kNone, KindOfNationalNumber(number), number};
}

// What reading a written number needs of it, gathered from its digits and
// groups (Gathering).
// Room for the digits kept, and more: a digit past it is stored at its
// place modulo the room, where it does no harm, since a number with that
// many digits is none; every digit of a batch is stored without a test.
constexpr std::size_t kKeptRoom = 32;
static_assert(kKeptRoom > kKept && (kKeptRoom & (kKeptRoom - 1)) == 0);

struct Written {
  PhoneNumber::Problem problem;  // a "+" out of place
  char kept[kKeptRoom];          // its first kKept digits, and more
  std::size_t digits;            // how many digits it has
  std::size_t groups;            // how many groups
  bool plus;                     // one "+" before the first digit
  std::size_t tail;              // digits of a last group after a lone "-", or 0
  std::size_t begin;             // its first digit, or a "+" or "(" before it
  std::size_t end;               // after its last digit
  std::size_t end_before_tail;   // after the last digit of the group before the last
};

// Gathers a Written of text from the digits and the groups of a run as they
// are read, by the rules of ParsePhoneNumber: the sink of ReadRun, or given
// the groups of a run again. Its counts stay apart from the digits kept, so
// that a batch keeps them in registers.
class Gathering {
 public:
  Gathering(std::string_view text, Written& written) : text_(text), written_(written) {}

  // The next digit of a group, then the group.
  void AddDigit(char c) { written_.kept[digits_++ & (kKeptRoom - 1)] = c; }
  void AddGroup(const Group& group) {
    if (groups_ == 0) {
      plus_ = group.pluses == 1;
      problem_ = group.pluses > 1;
      begin_ = NumberBegin(text_, group);
    } else {
      problem_ = problem_ || group.pluses > 0;
    }
    tail_ = groups_ > 0 && group.after_lone_hyphen ? group.size() : 0;
    end_before_tail_ = end_;
    end_ = group.end;
    ++groups_;
  }
  // Fills written; plus_after: a "+" follows the last group.
  void Finish(bool plus_after) {
    written_.problem =
        problem_ || plus_after ? PhoneNumber::Problem::kPlusNotFirst : PhoneNumber::Problem::kNone;
    written_.digits = digits_;
    written_.groups = groups_;
    written_.plus = plus_;
    written_.tail = tail_;
    written_.begin = begin_;
    written_.end = end_;
    written_.end_before_tail = end_before_tail_;
  }

 private:
  std::string_view text_;
  Written& written_;
  std::size_t digits_ = 0, groups_ = 0, tail_ = 0, begin_ = 0, end_ = 0, end_before_tail_ = 0;
  bool plus_ = false;
  bool problem_ = false;  // a "+" out of place
};

void SetProblem(PhoneNumber& number, PhoneNumber::Problem problem, char32_t character = 0) {
  number.outcome = PhoneNumber::kNotANumber;
  number.problem = problem;
  number.character = character;
}

// Reads written, a number of text, into number (which is kBlank), by the
// rules of ParsePhoneNumber.
inline void Decide(std::string_view text, const Written& written, PhoneNumber& number) {
  using Problem = PhoneNumber::Problem;
  if (written.groups == 0) return;
  if (written.problem != Problem::kNone) return SetProblem(number, written.problem);
  if (written.digits > kKept) return SetProblem(number, Problem::kTooManyDigits);
  const std::size_t digits = written.digits;
  const std::string_view all(written.kept, digits);
  const NationalNumber whole = ReadNational(all, written.plus, written.groups == 1);
  const NationalNumber* chosen = &whole;
  bool extension = false;
  // A last group after a lone "-", which may be an extension.
  const std::size_t tail = written.tail;
  NationalNumber before;
  if (tail > 0 && tail <= kLongestExtension && (!whole.good() || whole.kind == LineKind::kFixed)) {
    before = ReadNational(all.substr(0, digits - tail), written.plus, written.groups == 2);
    if (before.good() && !whole.good()) {
      chosen = &before;
      extension = true;
    } else if (before.good() && before.kind != LineKind::kService &&
               before.kind != LineKind::kEmergency &&
               before.national.size() + tail == whole.national.size()) {
      // Both readings are numbers: the directory decides.
      number.hyphen_tail = tail;
    }
  }
  if (!chosen->good()) return SetProblem(number, chosen->problem);
  number.outcome = PhoneNumber::kNumber;
  number.kind = chosen->kind;
  number.national.Assign(chosen->national);
  const std::size_t end = extension ? written.end_before_tail : written.end;
  if (extension) number.extension.Assign(all.substr(digits - tail));
  number.text = std::string_view(text.data() + written.begin, end - written.begin);
  number.text_with_extension =
      std::string_view(text.data() + written.begin, written.end - written.begin);
}

// groups[0] to groups[count - 1] of text as one written number, by
// ParsePhoneNumber's rules, into number (which is kBlank); plus_after: a "+"
// follows the last of them.
void ReadGroups(std::string_view text, const Group* groups, std::size_t count, bool plus_after,
                PhoneNumber& number) {
  Written written;
  Gathering gathering(text, written);
  for (std::size_t g = 0; g < count; ++g) {
    for (std::size_t i = groups[g].begin; i < groups[g].end; ++i) gathering.AddDigit(text[i]);
    gathering.AddGroup(groups[g]);
  }
  gathering.Finish(plus_after);
  Decide(text, written, number);
}

// Whether the groups from first on begin a foreign number: "+" or "00" and
// then another country code.
bool StartsForeign(std::string_view text, const std::vector<Group>& groups, std::size_t first) {
  if (groups[first].pluses > 1) return false;
  std::string digits;
  for (std::size_t g = first; g < groups.size() && digits.size() < 4; ++g) {
    if (g > first && groups[g].pluses > 0) break;
    digits.append(text.substr(groups[g].begin, std::min(groups[g].size(), 4 - digits.size())));
  }
  if (groups[first].pluses == 1) return digits.substr(0, 2) != kCountryCode;
  return digits.substr(0, 2) == kInternationalPrefix && digits.substr(2, 2) != kCountryCode;
}

bool IsShort(const PhoneNumber& number) {
  return number.kind == LineKind::kService || number.kind == LineKind::kEmergency;
}

// Whether a number that is no service or emergency number begins with
// groups[first].
bool LongNumberBeginsAt(std::string_view text, const std::vector<Group>& groups,
                        std::size_t first) {
  std::size_t digits = 0;
  for (std::size_t last = first; last < groups.size(); ++last) {
    digits += groups[last].size();
    if (digits > kKept) break;
    PhoneNumber number;
    ReadGroups(text, &groups[first], last - first + 1, false, number);
    if (number.outcome == PhoneNumber::kNumber && !IsShort(number)) return true;
  }
  return false;
}

// Words of calling, which may stand right before a service or emergency
// number that a word follows at once, and words of what a call is for, which
// may follow it (phone_number.h).
constexpr std::string_view kCallingWords[] = {
    "拨打", "拨",   "打",   "致电", "呼叫", "电话", "热线", "报警", "火警",
    "匪警", "急救", "求助", "求救", "客服", "服务", "投诉", "举报", "咨询",
};
constexpr std::string_view kCallWords[] = {
    "报警", "求助", "求救", "急救", "救援", "热线", "电话", "服务", "咨询", "投诉", "举报", "查询",
};

// Whether a service or emergency number, groups[at] alone, is the number it
// names and not a quantity, by the words and decimal points around it.
bool ShortNumberStands(std::string_view text, const std::vector<Group>& groups, std::size_t at) {
  if (groups[at].after_lone_dot) return false;
  if (at + 1 < groups.size() && groups[at + 1].after_lone_dot) return false;
  // The text before its digits, without the spaces and a colon between.
  std::string_view before = text.substr(0, groups[at].begin);
  while (before.ends_with(' ')) before.remove_suffix(1);
  if (before.ends_with(':')) before.remove_suffix(1);
  while (before.ends_with(' ')) before.remove_suffix(1);
  if (before.ends_with("第")) return false;
  const std::size_t after = groups[at].end;
  if (after == text.size()) return true;
  const std::string_view rest = text.substr(after);
  if (!IsAsciiLetter(rest[0])) {
    const char32_t c = Utf8CodePoint(rest);
    if (!IsIdeograph(c) || c == U'转' || c == U'分') return true;
  }
  // A word touches it: a quantity, unless the words name a call.
  const auto any = [](const auto& words, auto matches) {
    return std::any_of(std::begin(words), std::end(words), matches);
  };
  return any(kCallingWords, [before](std::string_view word) { return before.ends_with(word); }) ||
         any(kCallWords, [rest](std::string_view word) { return rest.starts_with(word); });
}

// The longest stretch of whole groups from groups[first] that is a number
// standing in the text; gives it and its last group, or false.
bool LongestNumberAt(std::string_view text, const std::vector<Group>& groups, std::size_t first,
                     PhoneNumber& number, std::size_t& last) {
  std::size_t longest = first;
  std::size_t digits = groups[first].size();
  while (longest + 1 < groups.size() && digits + groups[longest + 1].size() <= kKept)
    digits += groups[++longest].size();
  for (std::size_t end = longest + 1; end > first; --end) {
    PhoneNumber candidate;
    ReadGroups(text, &groups[first], end - first, false, candidate);
    if (candidate.outcome != PhoneNumber::kNumber) continue;
    // A final "-" group that begins a number of its own is no extension.
    if (!candidate.extension.empty() && LongNumberBeginsAt(text, groups, end - 1)) continue;
    if (IsShort(candidate) && !ShortNumberStands(text, groups, first)) continue;
    number = std::move(candidate);
    last = end - 1;
    return true;
  }
  return false;
}

// The extension after a marker at text[at] and spaces, or none; gives where
// it ends (0 for none).
std::size_t ReadMarkedExtension(std::string_view text, std::size_t at, PhoneNumber& number) {
  const auto skip_spaces = [&text](std::size_t i) {
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
  };
  const auto marker_at = [&text](std::size_t i) -> std::size_t {
    const std::string_view rest = text.substr(i);
    for (const std::string_view marker : {"转", "分机", "#"}) {
      if (rest.starts_with(marker)) return marker.size();
    }
    const auto lower = [&rest](std::size_t k) {
      return k < rest.size() ? static_cast<char>(rest[k] | 0x20) : '\0';
    };
    if (lower(0) == 'e' && lower(1) == 'x' && lower(2) == 't')
      return rest.substr(3, 1) == "." ? 4 : 3;
    if (lower(0) == 'x') return 1;
    return 0;
  };
  std::size_t i = skip_spaces(at);
  const std::size_t marker = marker_at(i);
  if (marker == 0) return 0;
  i = skip_spaces(i + marker);
  if (i < text.size() && text[i] == ':') i = skip_spaces(i + 1);
  std::size_t end = i;
  while (end < text.size() && IsAsciiDigit(text[end])) ++end;
  if (end == i || end - i > kLongestExtension) return 0;
  number.extension.Assign(text.substr(i, end - i));
  number.hyphen_tail = 0;
  const std::size_t begin = static_cast<std::size_t>(number.text.data() - text.data());
  number.text_with_extension = text.substr(begin, end - begin);
  return end;
}

// Whether groups[first] to groups[last - 1] are a date: a year, a month and a
// day, each part after one "-", "." or "/", the same twice ("2023-05-01").
bool IsDate(std::string_view text, const std::vector<Group>& groups, std::size_t first,
            std::size_t last) {
  if (last - first != 3 || groups[first].size() != 4) return false;
  const auto between = [&](std::size_t g) {
    return text.substr(groups[g].lead, groups[g].begin - groups[g].lead);
  };
  const std::string_view separator = between(first + 1);
  return separator.size() == 1 && std::string_view("-./").find(separator[0]) != npos &&
         between(first + 2) == separator && groups[first + 1].size() <= 2 &&
         groups[first + 2].size() <= 2;
}

// groups[first] to groups[last - 1], which no number takes, as kNotANumber
// with where it stands, when it looks like a number (phone_number.h); kBlank
// otherwise.
PhoneNumber UnreadStretch(std::string_view text, const std::vector<Group>& groups,
                          std::size_t first, std::size_t last) {
  std::size_t digits = 0;
  for (std::size_t g = first; g < last; ++g) digits += groups[g].size();
  if (digits < kShortestLocalNumber || IsDate(text, groups, first, last)) return PhoneNumber{};
  const std::size_t begin = NumberBegin(text, groups[first]);
  const std::string_view written = text.substr(begin, groups[last - 1].end - begin);
  PhoneNumber stretch = ParsePhoneNumber(written);
  // Read alone, it may be a short number that did not stand where it is.
  const PhoneNumber::Problem problem = stretch.outcome == PhoneNumber::kNotANumber
                                           ? stretch.problem
                                           : PhoneNumber::Problem::kTooFewDigits;
  stretch = PhoneNumber{};
  SetProblem(stretch, problem);
  stretch.text = stretch.text_with_extension = written;
  return stretch;
}

// The groups of a run, for the search of numbers in text: ReadRun's sink.
struct GroupList {
  std::vector<Group> groups;
  void AddDigit(char) {}
  void AddGroup(const Group& group) { groups.push_back(group); }
};

// Gives each number of text to found, in order, until found returns false,
// and each stretch that no number takes and that looks like a number to
// unread, in its place among them; then gives the complaint for text
// without a number (kBlank or kNotANumber), as FindPhoneNumber describes it.
template <typename Found, typename Unread>
PhoneNumber ScanText(std::string_view text, Found found, Unread unread) {
  GroupList run;
  std::vector<Group>& groups = run.groups;
  bool any = false;
  std::size_t most_digits = 0, most_begin = 0, most_end = 0;  // the run with the most digits
  std::size_t first_word = std::string_view::npos;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsRunCharacter(text[at])) {
      if (first_word == std::string_view::npos) first_word = at;
      ++at;
      continue;
    }
    groups.clear();
    const std::size_t run_begin = at;
    at = ReadRun(text, at, run).end;
    std::size_t digits = 0;
    for (const Group& group : groups) digits += group.size();
    if (digits > most_digits) {
      most_digits = digits;
      most_begin = run_begin;
      most_end = at;
    }
    // Groups from unread_from on, up to the one looked at, are taken by no
    // number.
    std::size_t unread_from = 0;
    const auto give_unread = [&](std::size_t end) {
      if (unread_from == end) return;
      PhoneNumber stretch = UnreadStretch(text, groups, unread_from, end);
      if (stretch.outcome == PhoneNumber::kNotANumber) unread(std::move(stretch));
    };
    std::size_t first = 0;
    while (first < groups.size()) {
      if (StartsForeign(text, groups, first)) {
        // The foreign number is a stretch of its own, to the end of the run.
        give_unread(first);
        unread_from = first;
        first = groups.size();
        break;
      }
      PhoneNumber number;
      std::size_t last = 0;
      if (!LongestNumberAt(text, groups, first, number, last)) {
        ++first;
        continue;
      }
      give_unread(first);
      unread_from = last + 1;
      first = last + 1;
      if (first == groups.size() && number.extension.empty()) {
        if (const std::size_t end = ReadMarkedExtension(text, groups[last].end, number)) at = end;
      }
      any = true;
      if (!found(std::move(number))) return PhoneNumber{};
    }
    give_unread(first);
  }
  if (any) return PhoneNumber{};
  PhoneNumber why;
  if (most_digits == 0) {
    if (first_word != std::string_view::npos)
      SetProblem(why, PhoneNumber::Problem::kCharacter, Utf8CodePoint(text.substr(first_word)));
    return why;
  }
  why = ParsePhoneNumber(text.substr(most_begin, most_end - most_begin));
  // A run that reads as a number and does not stand is a service or
  // emergency number glued to a word: too short for any other.
  if (why.outcome == PhoneNumber::kNumber) {
    why = PhoneNumber{};
    SetProblem(why, PhoneNumber::Problem::kTooFewDigits);
  }
  return why;
}

// ParsePhoneNumber into number, which is kBlank: the whole text read as one
// run, each group gathered as it is read, which is all that a bare number of
// a batch costs.
void ParseInto(std::string_view text, PhoneNumber& number) {
  Written written;
  Gathering gathering(text, written);
  const RunEnd run = ReadRun(text, 0, gathering);
  if (run.end < text.size()) {
    return SetProblem(number, PhoneNumber::Problem::kCharacter,
                      Utf8CodePoint(text.substr(run.end)));
  }
  gathering.Finish(run.plus_after);
  Decide(text, written, number);
}

}  // namespace

PhoneNumber ParsePhoneNumber(std::string_view text) {
  PhoneNumber number;
  ParseInto(text, number);
  return number;
}

PhoneNumber FindPhoneNumber(std::string_view text) {
  PhoneNumber number;
  FindPhoneNumber(text, number);
  return number;
}

void FindPhoneNumber(std::string_view text, PhoneNumber& number) {
  number = PhoneNumber{};
  ParseInto(text, number);
  if (number.outcome != PhoneNumber::kNotANumber) return;
  PhoneNumber why = ScanText(
      text,
      [&number](PhoneNumber&& found) {
        number = std::move(found);
        return false;
      },
      [](PhoneNumber&&) {});
  if (number.outcome != PhoneNumber::kNumber) number = std::move(why);
}

void FindPhoneNumbers(std::string_view text, std::vector<PhoneNumber>& found) {
  PhoneNumber whole = ParsePhoneNumber(text);
  if (whole.outcome == PhoneNumber::kNumber) {
    found.push_back(std::move(whole));
    return;
  }
  ScanText(
      text,
      [&found](PhoneNumber&& number) {
        found.push_back(std::move(number));
        return true;
      },
      [&found](PhoneNumber&& stretch) { found.push_back(std::move(stretch)); });
}
