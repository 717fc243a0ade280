#include "directory/place_search.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "directory/line_blocks.h"
#include "directory/pinyin_spelling.h"
#include "directory/place_index.h"
#include "directory/place_names.h"
#include "directory/text_encoding.h"
#include "directory/typed_text.h"

namespace {

using Ids = std::vector<std::uint32_t>;

// English words that may follow a place's name as maps in English write it:
// "Gulou District, Fuzhou City". The key of the later rules drops them.
constexpr std::string_view kEnglishWords[] = {"district",   "county",   "city",
                                              "prefecture", "province", "banner"};

// Whether text[at, at + word.size()) is word, in any case, as a whole word:
// no letter touches it.
bool IsWordAt(std::string_view text, std::size_t at, std::string_view word) {
  const auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (FoldCase(text[at + i]) != word[i]) return false;
  }
  return (at == 0 || !is_letter(text[at - 1])) &&
         (at + word.size() == text.size() || !is_letter(text[at + word.size()]));
}

// The typed text without the English words that follow a name, or empty when
// it has none.
std::string WithoutEnglishWords(std::string_view text) {
  std::string kept;
  bool dropped = false;
  for (std::size_t i = 0; i < text.size();) {
    bool word = false;
    for (const std::string_view english : kEnglishWords) {
      if (IsWordAt(text, i, english)) {
        i += english.size();
        word = dropped = true;
        kept.push_back(' ');
        break;
      }
    }
    if (!word) kept.push_back(text[i++]);
  }
  return dropped ? kept : std::string();
}

// A search for a name or a code, the text folded already.
void SetNameOrCodeSearch(QueryKind kind, std::string_view folded, Asker asker, Search& search) {
  if (kind == QueryKind::kCode) {
    // The command line takes a code pasted with spaces around it ("0755 ").
    const std::string_view code = asker == Asker::kCommandLine ? TrimSpaces(folded) : folded;
    search.key = NormaliseAreaCode(code);
    if (!search.key.empty()) {
      search.how = Search::kCode;
    } else {
      search.how = Search::kNothing;
      const bool nothing_typed = code.empty() || code == "0";
      search.unusable =
          nothing_typed || asker == Asker::kWindow ? Search::kNoCode : Search::kNotACode;
    }
  } else if (const std::string_view chinese = ChineseNameKey(folded); !chinese.empty()) {
    search.how = Search::kCharacters;
    search.key = std::string(chinese);
  } else if (search.key = NormaliseCityName(folded); !search.key.empty()) {
    search.how = Search::kPinyin;
    const std::string plain = WithoutEnglishWords(folded);
    search.place_key = plain.empty() ? search.key : NormaliseCityName(plain);
  } else {
    search.how = Search::kNothing;
    search.unusable = Search::kNoName;
  }
}

// The text in characters without the spaces and commas that may part a place
// from its prefecture or province ("朝阳区 北京", "鼓楼，福州", "苏州、昆山").
std::string WithoutSeparators(std::string_view text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ' || text[i] == ',') {
      ++i;
    } else if (text.substr(i).starts_with("、")) {
      i += std::string_view("、").size();
    } else {
      kept.push_back(text[i++]);
    }
  }
  return kept;
}

// Where key may be parted: after any letter of pinyin, and between the
// characters of UTF-8 text.
bool IsBoundary(std::string_view key, std::size_t at) {
  return at > 0 && at < key.size() && (static_cast<unsigned char>(key[at]) & 0xC0) != 0x80;
}

// Whether text names the holders of a place, one of them, or two in either
// order.
bool NamesHolders(std::span<const std::string_view> holders, std::string_view text, bool pinyin) {
  for (const std::string_view holder : holders) {
    if (PlaceIndex::HolderNamed(holder, text, pinyin)) return true;
  }
  for (std::size_t at = 1; at < text.size(); ++at) {
    if (!IsBoundary(text, at)) continue;
    const std::string_view first = text.substr(0, at), second = text.substr(at);
    for (std::size_t a = 0; a < holders.size(); ++a) {
      if (!PlaceIndex::HolderNamed(holders[a], first, pinyin)) continue;
      for (std::size_t b = 0; b < holders.size(); ++b) {
        if (b != a && PlaceIndex::HolderNamed(holders[b], second, pinyin)) return true;
      }
    }
  }
  return false;
}

// Rule 2: the places that key names with their prefecture or province, the
// place first or last, in file order.
Ids Qualified(const PlaceIndex& places, std::string_view key, bool pinyin) {
  Ids found;
  for (std::size_t at = 1; at < key.size(); ++at) {
    if (!IsBoundary(key, at)) continue;
    const std::string_view front = key.substr(0, at), back = key.substr(at);
    for (const auto& [place, holders] : {std::pair(front, back), std::pair(back, front)}) {
      const PlaceIndex::Ids named =
          pinyin ? places.NamedInPinyin(place) : places.NamedInCharacters(place);
      for (const std::uint32_t id : named) {
        if (NamesHolders(places.places()[id].words.holders(), holders, pinyin)) found.push_back(id);
      }
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

Answer AnswerFor(const LineEntry& found, Match match, std::string_view former = {}) {
  Answer answer(found.entry, EntryLabel(found.line), found.line);
  answer.match = match;
  answer.former = former;
  return answer;
}

// Adds the answer to a number that found is; with details (JSON), with its
// operator too. Made in place, field by field: a batch makes one for each of
// its lines, and an answer made whole and then copied costs it more.
void AddNumberAnswer(const LineEntry& found, bool details, const NumberResult& result,
                     std::vector<Answer>& answers) {
  Answer& answer = answers.emplace_back();
  answer.entry = found.entry;
  answer.label = EntryLabel(found.line);
  answer.line = found.line;
  answer.match = result.retired_code.empty() ? Match::kNumber : Match::kOldCode;
  answer.former = result.retired_code;
  NumberFacts& facts = answer.number.emplace();
  facts.kind = result.kind;
  facts.subscriber = result.retired_code.empty()
                         ? result.SubscriberOf(found.entry)
                         : result.national.substr(result.retired_code.size());
  facts.extension = result.extension;
  facts.carrier = details ? result.Carrier() : nullptr;
}

// Sets why to why a number has no answer, with the facts that JSON shows of
// it when facts is asked for (TSV shows none).
void SetUnanswered(const NumberResult& result, bool facts, Unanswered& why) {
  why.number = result.why;
  why.facts.reset();
  const NumberUnanswered::Reason reason = result.why.reason;
  if (reason == NumberUnanswered::kNoAreaCode) {
    why.written = result.text;
    why.kind = result.kind;
  }
  if (facts &&
      (reason == NumberUnanswered::kNoAreaCode ||
       ((reason == NumberUnanswered::kUnknownPrefix || reason == NumberUnanswered::kNoPlaceEntry) &&
        result.Carrier() != nullptr)))
    why.facts = NumberFacts{result.kind, result.national, result.extension, result.Carrier()};
}

// What rule 1 looks for, and in which field: a city's name after the alias
// rewrite, or a code.
ScanField FieldOf(const Search& search) {
  return search.how == Search::kPinyin ? ScanField::kName : ScanField::kCode;
}
std::string_view KeyOf(const Search& search) {
  return search.how == Search::kPinyin ? RewriteAlias(search.key) : std::string_view(search.key);
}

// Whether rule 1's match is named exactly as key: its whole name or code.
Match MatchOf(const Search& search, const DirectoryEntry& entry) {
  const std::string_view field = search.how == Search::kPinyin ? entry.Name : entry.Code;
  const std::string_view key = KeyOf(search);
  const bool exact =
      field.size() == key.size() && std::equal(field.begin(), field.end(), key.begin(),
                                               [](char a, char b) { return FoldCase(a) == b; });
  return exact ? Match::kExactName : Match::kContains;
}

}  // namespace

Search PrepareSearch(QueryKind kind, std::string_view typed, Asker asker) {
  // One search, made in place and given back whole: a batch makes one for
  // each of its lines.
  Search search;
  std::string buffer;
  const std::string_view folded = FoldFullWidth(typed, buffer);
  switch (kind) {
    case QueryKind::kCity:
    case QueryKind::kCode:
      SetNameOrCodeSearch(kind, folded, asker, search);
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
  switch (search.number.outcome) {
    case PhoneNumber::kBlank:
      search.unusable = Search::kNoNumber;
      break;
    case PhoneNumber::kNotANumber:
      search.unusable = Search::kNotANumber;
      break;
    case PhoneNumber::kNumber:
      search.how = search.number.kind == LineKind::kMobile ? Search::kMobile : Search::kNumber;
      break;
  }
  return search;
}

Search NumberSearch(const PhoneNumber& number) {
  Search search;
  search.number = number;
  if (number.outcome != PhoneNumber::kNumber) {
    search.unusable = Search::kNotANumber;
    return search;
  }
  search.how = number.kind == LineKind::kMobile ? Search::kMobile : Search::kNumber;
  return search;
}

Searcher::Searcher(const Directory& directory, std::optional<std::string> mobile_table,
                   MobileTableUse use)
    : directory_(directory),
      numbers_(directory, std::move(mobile_table), use),
      many_(use == MobileTableUse::kManyNumbers) {}

Searcher::~Searcher() = default;

const PlaceIndex& Searcher::Places() {
  if (!places_) places_ = std::make_unique<PlaceIndex>(directory_);
  return *places_;
}

bool Searcher::RunNumber(const Search& search, bool all, bool details,
                         std::vector<Answer>& answers) {
  if (!numbers_.Find(search.number, all, result_)) {
    SetUnanswered(result_, details, why_);
    return false;
  }
  for (const LineEntry& found : result_.entries) AddNumberAnswer(found, details, result_, answers);
  return true;
}

bool Searcher::Run(const Search& search, bool all, bool details, std::vector<Answer>& answers,
                   const BetweenLines& between_lines) {
  answers.clear();
  // why_ is set only for a search that finds nothing.
  switch (search.how) {
    case Search::kNumber:
    case Search::kMobile:
      return RunNumber(search, all, details, answers);
    case Search::kCharacters:
      FindCharacters(search.key, all, answers, between_lines);
      break;
    case Search::kPinyin:
    case Search::kCode:
      if (between_lines) {
        const QueryOutcome first =
            ScanLineByLine(directory_, FieldOf(search), KeyOf(search), between_lines);
        if (first.kind == QueryOutcome::Found)
          answers.push_back(AnswerFor(LineEntry{first.line, first.entry}, Match::kContains));
        if (!all || answers.empty()) break;
        answers.clear();
      }
      ForEachMatchInBytes(directory_.Text(), FieldOf(search), KeyOf(search),
                          [&](const LineEntry& found) {
                            answers.push_back(AnswerFor(found, Match::kContains));
                            return all;
                          });
      break;
    case Search::kNothing:
      break;
  }
  if (search.how == Search::kPinyin || search.how == Search::kCode) {
    for (Answer& answer : answers) answer.match = MatchOf(search, answer.entry);
  }
  if (answers.empty()) FindLater(search, all, answers);
  if (answers.empty()) why_ = Unanswered();
  return !answers.empty();
}

void Searcher::FindCharacters(std::string_view text, bool all, std::vector<Answer>& answers,
                              const BetweenLines& between_lines) {
  const auto listed = [&answers](const Answer& answer) {
    return std::any_of(answers.begin(), answers.end(), [&](const Answer& other) {
      return other.line.data() == answer.line.data();
    });
  };
  // Exact names, then the places named with their prefecture or province,
  // then the other labels that contain the text.
  std::vector<Answer> containing;
  if (!all && !between_lines && many_) {
    // The first answer of many searches: the exact names from the index.
    for (const std::uint32_t id : Places().NamedInCharacters(text)) {
      const LineEntry& found = Places().places()[id].found;
      if (EntryLabel(found.line).find(text) != std::string_view::npos) {
        answers.push_back(AnswerFor(found, Match::kExactName));
        return;
      }
    }
  } else {
    // For the first answer alone, the search ends at the first exact name.
    const auto take = [&](const LineEntry& found) {
      if (IsChineseNameOf(SplitLabel(EntryLabel(found.line)).place, text)) {
        answers.push_back(AnswerFor(found, Match::kExactName));
        return all;
      }
      if (all || containing.empty()) containing.push_back(AnswerFor(found, Match::kContains));
      return true;
    };
    if (between_lines) {
      for (const std::string_view line : directory_.Lines()) {
        const auto entry = ParseLine(line);
        if (!entry) continue;
        if (EntryLabel(line).find(text) != std::string_view::npos) {
          if (!take(LineEntry{line, *entry})) break;
        } else {
          between_lines();
        }
      }
    } else {
      ForEachMatchInBytes(directory_.Text(), ScanField::kLabel, text, take);
    }
    if (!all && !answers.empty()) return;
  }
  std::vector<Answer> qualified;
  FindQualified(WithoutSeparators(text), false, all, qualified);
  for (const Answer& answer : qualified) {
    if (!listed(answer)) answers.push_back(answer);
  }
  if (!all && !answers.empty()) return;
  if (!all && !between_lines && many_) {
    const QueryOutcome first = ScanBytes(directory_, ScanField::kLabel, text);
    if (first.kind == QueryOutcome::Found)
      answers.push_back(AnswerFor(LineEntry{first.line, first.entry}, Match::kContains));
    return;
  }
  for (const Answer& answer : containing) {
    if (!listed(answer)) answers.push_back(answer);
    if (!all) return;
  }
}

void Searcher::AddPlaces(std::span<const std::uint32_t> ids, Match match, std::string_view former,
                         bool all, std::vector<Answer>& answers) {
  for (const std::uint32_t id : ids) {
    if (!all && !answers.empty()) return;
    answers.push_back(AnswerFor(Places().places()[id].found, match, former));
  }
}

void Searcher::FindQualified(std::string_view key, bool pinyin, bool all,
                             std::vector<Answer>& answers) {
  AddPlaces(Qualified(Places(), key, pinyin), Match::kQualified, {}, all, answers);
}

void Searcher::FindOld(const Search& search, bool all, std::vector<Answer>& answers) {
  // The lines of the places that old names or codes lead to today, each once,
  // in file order, with the name or code that led there first.
  std::vector<std::pair<std::uint32_t, std::string_view>> found;
  const auto lead_to = [&](std::string_view today, std::string_view former) {
    for (const std::uint32_t id : Places().Labelled(today)) found.emplace_back(id, former);
  };
  Match match = Match::kOldName;
  if (search.how == Search::kCode) {
    match = Match::kOldCode;
    for (const RetiredCode& row : RetiredCodeRows(search.key)) lead_to(row.today, row.code);
  } else {
    const auto rows = search.how == Search::kPinyin ? Places().OldNamedInPinyin(search.place_key)
                                                    : Places().OldNamedInCharacters(search.key);
    for (const OldName& row : rows) lead_to(row.today, row.full);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              found.end());
  for (const auto& [id, former] : found) AddPlaces({&id, 1}, match, former, all, answers);
}

void Searcher::FindLater(const Search& search, bool all, std::vector<Answer>& answers) {
  // Text in characters has been looked up with its prefecture or province
  // already, before the labels that merely contain it.
  if (search.how == Search::kPinyin) FindQualified(search.place_key, true, all, answers);
  if (answers.empty()) FindOld(search, all, answers);
}

Searcher::Suggestions Searcher::Suggest(QueryKind kind, std::string_view typed, std::size_t limit) {
  Suggestions suggestions;
  const Search search = PrepareSearch(kind, typed, Asker::kWindow);
  std::vector<Answer>& places = suggestions.places;
  if (search.how == Search::kCode) {
    std::vector<Answer> all;
    Run(search, true, false, all);
    if (all.size() > limit) suggestions.more = all.size() - limit;
    places.assign(all.begin(),
                  all.begin() + static_cast<std::ptrdiff_t>(all.size() - suggestions.more));
    return suggestions;
  }
  // Enough typed to choose from: a Chinese character, or two letters.
  if (search.how == Search::kPinyin ? search.key.size() < 2 : search.how != Search::kCharacters)
    return suggestions;
  const bool pinyin = search.how == Search::kPinyin;
  const auto add = [&](const Answer& answer) {
    if (places.size() >= limit) return false;
    const bool listed = std::any_of(places.begin(), places.end(), [&](const Answer& place) {
      return place.line.data() == answer.line.data();
    });
    if (!listed) places.push_back(answer);
    return places.size() < limit;
  };
  // Exact names, with their prefecture or province, old names, then what
  // else rule 1 finds, then near names; every rule, though an earlier one
  // found places.
  std::vector<Answer> found;
  if (pinyin) {
    for (const std::uint32_t id : Places().NamedInPinyin(RewriteAlias(search.key)))
      add(AnswerFor(Places().places()[id].found, Match::kExactName));
  } else {
    FindCharacters(search.key, true, found, {});
    for (const Answer& answer : found) {
      if (answer.match == Match::kExactName) add(answer);
    }
  }
  std::vector<Answer> later;
  FindQualified(pinyin ? std::string_view(search.place_key) : WithoutSeparators(search.key), pinyin,
                true, later);
  FindOld(search, true, later);
  for (const Answer& answer : later) add(answer);
  if (pinyin) {
    ForEachMatchInBytes(
        directory_.Text(), ScanField::kName, RewriteAlias(search.key),
        [&](const LineEntry& match) { return add(AnswerFor(match, Match::kContains)); });
    for (const Answer& answer : NearNames(search.key, limit)) add(answer);
  } else {
    for (const Answer& answer : found) add(answer);
  }
  return suggestions;
}

std::vector<Answer> Searcher::NearNames(std::string_view key, std::size_t limit) {
  const std::vector<PlaceIndex::Place>& places = Places().places();
  // Each name's spellings, worked out on the first call: the window asks at
  // every keystroke.
  if (spellings_.empty()) {
    spellings_.reserve(places.size());
    for (const PlaceIndex::Place& place : places) {
      std::string name(place.found.entry.Name);
      for (char& c : name) c = FoldCase(c);
      std::string plain = PlainSpelling(name), initials = SyllableInitials(name);
      spellings_.push_back({std::move(name), std::move(plain), std::move(initials)});
    }
  }
  const std::string plain = PlainSpelling(key);
  std::vector<Answer> near, initials;
  for (std::size_t i = 0; i < places.size() && near.size() < limit; ++i) {
    const Spellings& spelt = spellings_[i];
    if (IsNearSpelling(key, plain, spelt.name, spelt.plain)) {
      near.push_back(AnswerFor(places[i].found, Match::kNear));
    } else if (initials.size() < limit && key.size() >= 2 && spelt.initials == key) {
      initials.push_back(AnswerFor(places[i].found, Match::kNear));
    }
  }
  near.insert(near.end(), initials.begin(), initials.end());
  if (near.size() > limit) near.resize(limit);
  return near;
}

bool LaterRulesMayAnswer(const Search& search) {
  switch (search.how) {
    case Search::kPinyin: {
      const std::string_view key = search.place_key;
      for (const OldName& row : OldNames()) {
        if (row.pinyin == key) return true;
      }
      // A prefecture's or province's name in pinyin, with what names the
      // place before or after it.
      return MayNameAHolder(key);
    }
    case Search::kCode:
      return !RetiredCodeRows(search.key).empty();
    case Search::kNumber: {
      const std::string_view national = search.number.national;
      for (std::size_t length = 2; length <= 3 && length < national.size(); ++length) {
        if (!RetiredCodeRows(national.substr(0, length)).empty()) return true;
      }
      return false;
    }
    case Search::kCharacters:
    case Search::kMobile:
    case Search::kNothing:
      break;
  }
  return true;
}

bool SearchFile(const std::string& path, const Search& search, bool all, const AnswerVisitor& visit,
                Unanswered& why) {
  why = Unanswered();
  if (search.how == Search::kNumber) {
    NumberResult result;
    std::vector<Answer> answers;
    const bool found = FindNumberInFile(
        path, search.number, all,
        [&](const LineEntry& match, const NumberResult& reading) {
          answers.clear();
          AddNumberAnswer(match, false, reading, answers);
          return visit(answers.front());
        },
        result);
    if (!found) SetUnanswered(result, false, why);
    return found;
  }
  LineBlocks file(path);
  bool found = false;
  ForEachMatchInFile(file, FieldOf(search), KeyOf(search), [&](const LineEntry& match) {
    found = true;
    Answer answer = AnswerFor(match, Match::kContains);
    answer.match = MatchOf(search, answer.entry);
    return visit(answer) && all;
  });
  return found;
}
