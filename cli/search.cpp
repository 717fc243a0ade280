#include "cli/search.h"

#include <cstdio>
#include <utility>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/line_blocks.h"
#include "directory/query.h"
#include "directory/text_encoding.h"
#include "directory/typed_text.h"

namespace {

void SetNothing(Search& search, int status, std::string message) {
  search.how = Search::kNothing;
  search.status = status;
  search.message = std::move(message);
}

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

// A kind of number without an area code, as a complaint names it.
std::string_view KindPhrase(LineKind line) {
  switch (line) {
    case LineKind::kNationwide:
      return "a nationwide number";
    case LineKind::kService:
      return "a service number";
    case LineKind::kEmergency:
      return "an emergency number";
    case LineKind::kFixed:
    case LineKind::kMobile:
      break;
  }
  return "a number";
}

// What an answer shows of a number; its operator only when asked for
// (carrier): JSON shows it, TSV does not.
NumberFacts FactsOf(const NumberResult& result, std::string_view subscriber, bool carrier) {
  return NumberFacts{result.line, subscriber, result.extension,
                     carrier ? result.Carrier() : nullptr};
}

Answer AnswerFor(const LineEntry& found, bool labels) {
  return Answer(found.entry, labels ? EntryLabel(found.line) : std::string_view(), found.line);
}

// Adds the answer to a number that found is; with labels (JSON), with its
// operator too. Made in place, field by field: a batch makes one for each of
// its lines, and an answer made whole and then copied costs it more.
void AddNumberAnswer(const LineEntry& found, bool labels, const NumberResult& result,
                     std::vector<Answer>& answers) {
  Answer& answer = answers.emplace_back();
  answer.entry = found.entry;
  if (labels) answer.label = EntryLabel(found.line);
  answer.line = found.line;
  NumberFacts& facts = answer.number.emplace();
  facts.line = result.line;
  facts.subscriber = result.SubscriberOf(found.entry);
  facts.extension = result.extension;
  if (labels) facts.carrier = result.Carrier();
}

// Sets why to why a number has no answer, with the facts that JSON shows of
// it when facts is asked for (TSV shows none).
void SetUnanswered(const NumberResult& result, bool facts, Unanswered& why) {
  why.number = result.why;
  why.facts.reset();
  const NumberUnanswered::Reason reason = result.why.reason;
  if (reason == NumberUnanswered::kNoAreaCode) {
    why.written = result.text;
    why.line = result.line;
  }
  if (facts &&
      (reason == NumberUnanswered::kNoAreaCode ||
       ((reason == NumberUnanswered::kUnknownPrefix || reason == NumberUnanswered::kNoPlaceEntry) &&
        result.Carrier() != nullptr)))
    why.facts = FactsOf(result, result.national, true);
}

// What a search looks for, and in which field: a city's name after the alias
// rewrite, a code, or a label.
ScanField FieldOf(const Search& search) {
  switch (search.how) {
    case Search::kPinyin:
      return ScanField::kName;
    case Search::kLabel:
      return ScanField::kLabel;
    case Search::kCode:
    case Search::kNumber:
    case Search::kMobile:
    case Search::kNothing:
      break;
  }
  return ScanField::kCode;
}
std::string_view KeyOf(const Search& search) {
  if (search.how == Search::kPinyin) return RewriteAlias(search.key);
  return search.key;
}

// Makes search the search for a city's name or an area code, folded.
void SetNameOrCodeSearch(QueryKind kind, std::string_view folded, Search& search) {
  if (kind == QueryKind::kCode) {
    // A code pasted with spaces around it ("0755 ") is still a code.
    search.key = NormaliseAreaCode(TrimSpaces(folded));
    if (search.key.empty()) {
      SetNothing(search, kExitNoInput, "Please enter an area code!");
    } else {
      search.how = Search::kCode;
    }
  } else if (const std::string_view chinese = ChineseNameKey(folded); !chinese.empty()) {
    search.how = Search::kLabel;
    search.key = std::string(chinese);
  } else if (search.key = NormaliseCityName(folded); !search.key.empty()) {
    search.how = Search::kPinyin;
  } else {
    SetNothing(search, kExitNoInput, "Please enter the city name!");
  }
}

}  // namespace

Search PrepareSearch(QueryKind kind, std::string_view typed) {
  // One search, made in place and given back whole: a batch makes one for
  // each of its lines.
  Search search;
  std::string buffer;
  const std::string_view folded = FoldFullWidth(typed, buffer);
  switch (kind) {
    case QueryKind::kCity:
    case QueryKind::kCode:
      SetNameOrCodeSearch(kind, folded, search);
      return search;
    case QueryKind::kNumber:
    case QueryKind::kText:
      break;
  }
  // The number views what it is read from: the typed text, or the folded
  // text, kept with the search.
  std::string_view text = typed;
  if (folded.data() != typed.data()) {
    search.folded = std::make_shared<const std::string>(std::move(buffer));
    text = *search.folded;
  }
  FindPhoneNumber(text, search.number);
  switch (search.number.kind) {
    case PhoneNumber::Empty:
      SetNothing(search, kExitNoInput, "Please enter a telephone number!");
      break;
    case PhoneNumber::NotANumber:
      SetNothing(search, kExitNoInput,
                 "not a Chinese telephone number: " + NumberProblem(search.number));
      break;
    case PhoneNumber::Number:
      search.how = search.number.line == LineKind::kMobile ? Search::kMobile : Search::kNumber;
      break;
  }
  return search;
}

Search NumberSearch(const PhoneNumber& number) {
  if (number.kind != PhoneNumber::Number) {
    Search search;
    SetNothing(search, kExitNoInput, "not a Chinese telephone number: " + NumberProblem(number));
    return search;
  }
  return Search{
      number.line == LineKind::kMobile ? Search::kMobile : Search::kNumber, {}, number, {}, 0, {}};
}

bool Searcher::Run(const Search& search, bool all, bool labels, std::vector<Answer>& answers) {
  answers.clear();
  // why_ is set only for a search that finds nothing.
  if (search.how == Search::kNumber || search.how == Search::kMobile) {
    if (!numbers_.Find(search.number, all, result_)) {
      SetUnanswered(result_, labels, why_);
      return false;
    }
    for (const LineEntry& found : result_.entries) AddNumberAnswer(found, labels, result_, answers);
    return true;
  }

  // One answer without its label is what the window's own query gives, found
  // by searching the bytes.
  if (!all && !labels && (search.how == Search::kPinyin || search.how == Search::kCode)) {
    const QueryOutcome outcome = search.how == Search::kPinyin
                                     ? FindByCityName(directory_, search.key, SearchTheBytes{})
                                     : FindByAreaCode(directory_, search.key, SearchTheBytes{});
    if (outcome.kind == QueryOutcome::Found) answers.emplace_back(outcome.entry, "", outcome.line);
  } else {
    ForEachMatch(directory_, FieldOf(search), KeyOf(search), [&](const LineEntry& found) {
      answers.push_back(AnswerFor(found, labels));
      return all;
    });
  }
  if (answers.empty()) why_ = Unanswered();
  return !answers.empty();
}

bool SearchFile(const std::string& path, const Search& search, bool all, bool labels,
                const AnswerVisitor& visit, Unanswered& why) {
  why = Unanswered();
  if (search.how == Search::kNumber) {
    NumberResult result;
    std::vector<Answer> answers;
    const bool found = FindNumberInFile(
        path, search.number, all,
        [&](const LineEntry& match, const NumberResult& reading) {
          answers.clear();
          AddNumberAnswer(match, labels, reading, answers);
          return visit(answers.front());
        },
        result);
    if (!found) SetUnanswered(result, labels, why);
    return found;
  }
  LineBlocks file(path);
  bool found = false;
  ForEachMatchInFile(file, FieldOf(search), KeyOf(search), [&](const LineEntry& match) {
    found = true;
    return visit(AnswerFor(match, labels)) && all;
  });
  return found;
}

int Unanswered::Status() const {
  switch (number.reason) {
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

std::string Unanswered::Complaint(const Search& search) const {
  switch (number.reason) {
    case NumberUnanswered::kNoCode:
      return "No city's area code begins \"" + std::string(search.number.national) + "\".";
    case NumberUnanswered::kLocalNumber:
      return "not a Chinese telephone number: its local number after the area code " + number.what +
             " has " + std::to_string(number.digits) + " digits, not " +
             std::to_string(kShortestLocalNumber) + " or " + std::to_string(kLongestLocalNumber);
    case NumberUnanswered::kNoAreaCode:
      return Printable(written) + " is " + std::string(KindPhrase(line)) + ": it has no area code";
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
    case Search::kLabel:
      // The key, not the typed text, is quoted: a pinyin key holds only
      // letters, and a label key has its control bytes shown as "?".
      return "No city matches \"" + Printable(search.key) + "\".";
    case Search::kCode:
      return "No city has an area code containing \"" + search.key + "\".";
    case Search::kNumber:
    case Search::kMobile:
    case Search::kNothing:
      break;
  }
  return search.message;
}
