#include "cli/complaints.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "cli/kind_words.h"
#include "cli/output.h"
#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/place_names.h"
#include "directory/text_encoding.h"

namespace {

// Characters that show nothing but change how a terminal shows the text
// around them: format characters (among them the marks and overrides of the
// writing direction), the line and paragraph separators, and the tags.
bool IsInvisible(char32_t c) {
  return c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

// A character of the text, quoted when it shows as itself and otherwise
// described, so that a message never sends a terminal or a log line anything
// but printable text.
std::string CharacterName(char32_t c) {
  if (c == PhoneNumber::kNotUtf8) return "a byte that is not UTF-8";
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return "a control character";
  if (IsInvisible(c)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return std::string("the invisible character ") + code;
  }
  std::string quoted(1, '"');
  AppendUtf8(c, quoted);
  quoted.push_back('"');
  return quoted;
}

// Why text is no telephone number, as a sentence part without a capital or
// full stop that never quotes more than one printable character of it.
std::string NumberProblem(const PhoneNumber& number) {
  switch (number.problem) {
    case PhoneNumber::Problem::kCharacter:
      return CharacterName(number.character) +
             " is not a digit or a separator (space, \"-\", \".\", \"/\", \"(\", \")\")";
    case PhoneNumber::Problem::kPlusNotFirst:
      return "\"+\" may only come once, before the first digit";
    case PhoneNumber::Problem::kForeign:
      return "its country code is not 86";
    case PhoneNumber::Problem::kZeroAreaCode:
      return "no area code begins with 0";
    case PhoneNumber::Problem::kTooFewDigits:
      return "it has too few digits for an area code and a local number";
    case PhoneNumber::Problem::kTooManyDigits:
      return "it has too many digits for an area code and a local number";
    case PhoneNumber::Problem::kNone:
      break;
  }
  return {};
}

// A code as people write it, with its trunk 0.
std::string WithTrunkZero(std::string_view code) { return std::string("0").append(code); }

// The answer's place: the first word of its label.
std::string_view PlaceOf(const Answer& answer) { return SplitLabel(answer.label).place; }

}  // namespace

std::string UnusableComplaint(const Search& search, std::string_view typed) {
  switch (search.unusable) {
    case Search::kNoName:
      return "Please enter the city name!";
    case Search::kNoCode:
      return "Please enter an area code!";
    case Search::kNotACode:
      return std::string("'")
          .append(Printable(TrimSpaces(typed)))
          .append("' is not an area code: an area code is digits, such as 0512");
    case Search::kNoNumber:
      return "Please enter a telephone number!";
    case Search::kNotANumber:
      break;
  }
  return "not a Chinese telephone number: " + NumberProblem(search.number);
}

int ExitStatus(const Unanswered& why) {
  switch (why.number.reason) {
    case NumberUnanswered::kLocalNumber:
      return kExitNoInput;
    case NumberUnanswered::kNoMobileTable:
      return kExitNoDirectory;
    case NumberUnanswered::kNone:
    case NumberUnanswered::kNoCode:
    case NumberUnanswered::kNoAreaCode:
    case NumberUnanswered::kUnknownPrefix:
    case NumberUnanswered::kNoPlaceEntry:
      break;
  }
  return kExitNotFound;
}

std::string Complaint(const Unanswered& why, const Search& search) {
  const NumberUnanswered& number = why.number;
  switch (number.reason) {
    case NumberUnanswered::kNoCode:
      return "No city's area code begins \"" + std::string(search.number.national) + "\".";
    case NumberUnanswered::kLocalNumber:
      return "not a Chinese telephone number: its local number after the area code " + number.what +
             " has " + std::to_string(number.digits) + " digits, not " +
             std::to_string(kShortestLocalNumber) + " or " + std::to_string(kLongestLocalNumber);
    case NumberUnanswered::kNoAreaCode:
      return Printable(why.written) + " is " + std::string(WordsOf(why.kind).phrase) +
             ": it has no area code";
    case NumberUnanswered::kUnknownPrefix: {
      std::string complaint = "no home city is known for mobile prefix " + number.what;
      if (const MobileCarrier* carrier = MobileCarrierOf(number.what))
        complaint.append(" (").append(carrier->english).append(")");
      return complaint;
    }
    case NumberUnanswered::kNoPlaceEntry:
      return "No city's label in the directory is \"" + number.what +
             "\", the home of this mobile number.";
    case NumberUnanswered::kNoMobileTable:
      return WithFullStop(number.what);
    case NumberUnanswered::kNone:
      break;
  }
  switch (search.how) {
    case Search::kPinyin:
    case Search::kCharacters:
      // The key, not the typed text, is quoted: a pinyin key holds only
      // letters, and a key in characters has its control bytes shown as "?".
      return "No city matches \"" + Printable(search.key) + "\".";
    case Search::kCode:
      return "No city has an area code containing \"" + search.key + "\".";
    case Search::kNumber:
    case Search::kMobile:
    case Search::kNothing:
      break;
  }
  return {};
}

std::string ComplaintWithHints(const Search& search, std::span<const Answer> near) {
  std::string complaint = "No city matches \"" + Printable(search.key) + "\"";
  if (near.empty()) return complaint + ".";
  complaint.append("; did you mean ");
  for (std::size_t i = 0; i < near.size(); ++i) {
    if (i > 0) complaint.append(i + 1 == near.size() ? " or " : ", ");
    complaint.append(near[i].entry.Name).append(" (").append(near[i].label).append(")");
  }
  return complaint + "?";
}

std::string FormerNote(const Answer& answer, std::string_view typed) {
  const std::string shown = Printable(TrimSpaces(typed));
  switch (answer.match) {
    case Match::kOldName:
      // A name typed in pinyin is shown with the name it stands for.
      return (IsAscii(shown) ? shown + " (" + std::string(answer.former) + ")" : shown) +
             " is now " + std::string(PlaceOf(answer));
    case Match::kOldCode:
      return WithTrunkZero(answer.former) + " was an area code of " + std::string(PlaceOf(answer)) +
             "; it is " + WithTrunkZero(answer.entry.Code) + " now";
    case Match::kContains:
    case Match::kExactName:
    case Match::kQualified:
    case Match::kNumber:
    case Match::kNear:
      break;
  }
  return {};
}

std::string OthersNote(std::span<const Answer> all, std::string_view typed) {
  if (all.size() < 2) return {};
  const std::string_view code = all.front().entry.Code;
  if (std::all_of(all.begin(), all.end(),
                  [code](const Answer& answer) { return answer.entry.Code == code; }))
    return {};
  constexpr std::size_t kNamedAtMost = 3;
  std::vector<std::string> named;
  std::size_t exact = 0;
  for (const Answer& answer : all.subspan(1)) {
    if (answer.match != Match::kExactName) continue;
    if (++exact <= kNamedAtMost)
      named.push_back(std::string(answer.label) + " (" + std::string(answer.entry.Code) + ")");
  }
  const std::string more = std::to_string(all.size() - 1) + " more";
  const std::string shown = Printable(TrimSpaces(typed));
  if (named.empty())
    return "--all lists " + more + (all.size() == 2 ? " place" : " places") + " matching " + shown;
  std::string note;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) note.append(i + 1 == named.size() && exact == named.size() ? " and " : ", ");
    note.append(named[i]);
  }
  if (exact > named.size()) {
    const std::size_t others = exact - named.size();
    note.append(" and " + std::to_string(others) + (others == 1 ? " other" : " others"));
  }
  note.append(exact == 1 ? " is" : " are").append(" named ").append(shown).append(" too");
  return note + "; --all lists " + more;
}
