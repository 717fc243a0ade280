#include "cli/search.h"

#include <utility>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/phone_number.h"
#include "directory/query.h"
#include "directory/typed_text.h"

namespace {

Search Nothing(int status, std::string message) {
  return Search{Search::kNothing, {}, status, std::move(message)};
}

// Why text is no telephone number, as a sentence part without a capital or
// full stop that never quotes more than one printable ASCII character of it.
std::string NumberProblem(const PhoneNumber& number) {
  switch (number.problem) {
    case PhoneNumber::Problem::kCharacter: {
      // Named without echoing anything that could upset a terminal or a log
      // line.
      const auto byte = static_cast<unsigned char>(number.character);
      std::string what;
      if (byte >= 0x80) {
        what = "a character outside ASCII";
      } else if (byte < 0x20 || byte == 0x7f) {
        what = "a control character";
      } else {
        what.append(1, '"').append(1, number.character).append(1, '"');
      }
      return what.append(
          " is not a digit or a separator (space, \"-\", \".\", \"/\", \"(\", \")\")");
    }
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

}  // namespace

Search PrepareSearch(QueryKind kind, std::string_view typed) {
  std::string folded;
  typed = FoldFullWidth(typed, folded);
  switch (kind) {
    case QueryKind::kCity: {
      const std::string_view chinese = ChineseNameKey(typed);
      if (!chinese.empty()) return Search{Search::kLabel, std::string(chinese), 0, {}};
      std::string key = NormaliseCityName(typed);
      if (key.empty()) return Nothing(kExitNoInput, "Please enter the city name!");
      return Search{Search::kPinyin, std::move(key), 0, {}};
    }
    case QueryKind::kCode: {
      // A code pasted with spaces around it ("0755 ") is still a code.
      std::string key = NormaliseAreaCode(TrimSpaces(typed));
      if (key.empty()) return Nothing(kExitNoInput, "Please enter an area code!");
      return Search{Search::kCode, std::move(key), 0, {}};
    }
    case QueryKind::kNumber:
      break;
  }
  PhoneNumber number = ParsePhoneNumber(typed);
  switch (number.kind) {
    case PhoneNumber::Empty:
      return Nothing(kExitNoInput, "Please enter a telephone number!");
    case PhoneNumber::NotANumber:
      return Nothing(kExitNoInput, "not a Chinese telephone number: " + NumberProblem(number));
    case PhoneNumber::Mobile:
      return Search{Search::kMobile, std::move(number.national), 0, {}};
    case PhoneNumber::National:
      break;
  }
  return Search{Search::kNumber, std::move(number.national), 0, {}};
}

namespace {

// The answer for an entry found, with its label when asked for; for a fixed
// line's number the local number after the entry's code, and for a mobile
// number the whole number.
Answer AnswerFor(const Search& search, const LineEntry& found, bool labels) {
  Answer answer{found.entry, labels ? EntryLabel(found.line) : std::string_view(), {}, found.line};
  if (search.how == Search::kNumber)
    answer.subscriber = std::string_view(search.key).substr(found.entry.Code.size());
  if (search.how == Search::kMobile) {
    answer.subscriber = search.key;
    answer.mobile = true;
  }
  return answer;
}

// Whether code, which begins the national number, leaves a local number of
// seven or eight digits; the first that does not is noted in why. A code that
// leaves more or fewer is not this number's.
bool LeavesALocalNumber(std::string_view national, std::string_view code, Unanswered& why) {
  const std::size_t local = national.size() - code.size();
  if (local >= kShortestLocalNumber && local <= kLongestLocalNumber) return true;
  if (why.reason == Unanswered::kNoMatch)
    why = Unanswered{Unanswered::kLocalNumber, std::string(code), local};
  return false;
}

// Whether code is one of one to three digits that begins national.
bool BeginsTheNumber(std::string_view code, std::string_view national) {
  if (code.empty() || code.size() > 3 || !national.starts_with(code)) return false;
  for (const char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// What a search looks for, and in which field: a city's name after the alias
// rewrite, a code, a label, or (for a number) every code that holds its
// first digit, among which those that begin it are the answers.
ScanField FieldOf(const Search& search) {
  switch (search.how) {
    case Search::kPinyin:
      return ScanField::kName;
    case Search::kLabel:
    case Search::kMobile:
      return ScanField::kLabel;
    case Search::kCode:
    case Search::kNumber:
    case Search::kNothing:
      break;
  }
  return ScanField::kCode;
}
std::string_view KeyOf(const Search& search) {
  if (search.how == Search::kPinyin) return RewriteAlias(search.key);
  if (search.how == Search::kNumber) return std::string_view(search.key).substr(0, 1);
  return search.key;
}

}  // namespace

bool Searcher::Run(const Search& search, bool all, bool labels, std::vector<Answer>& answers) {
  answers.clear();
  why_ = Unanswered();
  const auto add = [&](const LineEntry& found) {
    answers.push_back(AnswerFor(search, found, labels));
    return all;
  };

  // One answer without its label is what the window's own query gives, found
  // by searching the bytes.
  if (!all && !labels && (search.how == Search::kPinyin || search.how == Search::kCode)) {
    const QueryOutcome outcome = search.how == Search::kPinyin
                                     ? FindByCityName(directory_, search.key, SearchTheBytes{})
                                     : FindByAreaCode(directory_, search.key, SearchTheBytes{});
    if (outcome.kind == QueryOutcome::Found)
      answers.push_back(Answer{outcome.entry, {}, {}, outcome.line});
    return !answers.empty();
  }
  if (search.how == Search::kMobile) return RunMobile(search, all, labels, answers);
  if (search.how != Search::kNumber) {
    ForEachMatch(directory_, FieldOf(search), KeyOf(search), add);
    return !answers.empty();
  }
  // A number, through the index of every code that batches of numbers share.
  if (!prefixes_) prefixes_.emplace(directory_);
  prefixes_->Find(search.key, all, found_);
  // Only the first was asked for, and its code is not this number's: the next
  // that is.
  if (!all && !found_.empty() && !LeavesALocalNumber(search.key, found_[0].entry.Code, why_))
    prefixes_->Find(search.key, true, found_);
  for (const LineEntry& found : found_) {
    if (LeavesALocalNumber(search.key, found.entry.Code, why_) && !add(found)) break;
  }
  return !answers.empty();
}

const LabelIndex& Searcher::Labels() {
  if (!labels_) labels_.emplace(directory_);
  return *labels_;
}

bool Searcher::RunMobile(const Search& search, bool all, bool labels,
                         std::vector<Answer>& answers) {
  if (!mobile_table_path_) mobile_table_path_ = MobileTablePath();
  std::string looked_up;  // the place of one number, read from the file
  std::string_view place;
  const std::vector<LineEntry>* entries = nullptr;
  try {
    if (use_ == MobileTableUse::kOneNumber) {
      looked_up = MobileTable::LookUp(*mobile_table_path_, search.key);
      place = looked_up;
      if (!place.empty()) entries = &Labels().Find(place);
    } else {
      if (!mobile_table_ && mobile_table_error_.empty()) {
        mobile_table_ = MobileTable::Load(*mobile_table_path_);
        for (std::size_t number = 0; number < mobile_table_->places(); ++number)
          place_entries_.push_back(&Labels().Find(mobile_table_->Place(number)));
      }
      const std::size_t number =
          mobile_table_ ? mobile_table_->PlaceNumberOf(search.key) : MobileTable::kUnknown;
      if (number != MobileTable::kUnknown) {
        place = mobile_table_->Place(number);
        entries = place_entries_[number];
      }
    }
  } catch (const FileError& error) {
    mobile_table_error_ = error.what();
  }
  if (!mobile_table_error_.empty()) {
    why_ = Unanswered{Unanswered::kNoMobileTable, mobile_table_error_, 0};
    return false;
  }
  if (entries == nullptr) {
    why_ = Unanswered{Unanswered::kUnknownPrefix, search.key.substr(0, 7), 0};
    return false;
  }
  for (const LineEntry& found : *entries) {
    answers.push_back(AnswerFor(search, found, labels));
    if (!all) break;
  }
  if (answers.empty()) why_ = Unanswered{Unanswered::kNoPlaceEntry, std::string(place), 0};
  return !answers.empty();
}

bool SearchFile(LineBlocks& file, const Search& search, bool all, bool labels,
                const AnswerVisitor& visit, Unanswered& why) {
  why = Unanswered();
  bool found = false;
  ForEachMatchInFile(file, FieldOf(search), KeyOf(search), [&](const LineEntry& match) {
    if (search.how == Search::kNumber && (!BeginsTheNumber(match.entry.Code, search.key) ||
                                          !LeavesALocalNumber(search.key, match.entry.Code, why)))
      return true;
    found = true;
    return visit(AnswerFor(search, match, labels)) && all;
  });
  return found;
}

int Unanswered::Status() const {
  switch (reason) {
    case kLocalNumber:
      return kExitNoInput;
    case kNoMobileTable:
      return kExitNoDirectory;
    case kNoMatch:
    case kUnknownPrefix:
    case kNoPlaceEntry:
      break;
  }
  return kExitNotFound;
}

std::string Unanswered::Complaint(const Search& search) const {
  switch (reason) {
    case kLocalNumber:
      return "not a Chinese telephone number: its local number after the area code " + what +
             " has " + std::to_string(digits) + " digits, not " +
             std::to_string(kShortestLocalNumber) + " or " + std::to_string(kLongestLocalNumber);
    case kUnknownPrefix:
      return "no home city is known for mobile prefix " + what;
    case kNoPlaceEntry:
      return "No city's label in the directory is \"" + what +
             "\", the home of this mobile number.";
    case kNoMobileTable:
      return WithFullStop(what);
    case kNoMatch:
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
      return "No city's area code begins \"" + search.key + "\".";
    case Search::kMobile:
    case Search::kNothing:
      break;
  }
  return search.message;
}
