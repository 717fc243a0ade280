// The one search (Searcher) against a slow model of all its rules, on any
// directory and any typed text: the same answers, in the same order, with the
// same reasons, for every answer and for the first alone, with the window's
// hook and without.
//
// The model tries every entry against every way of parting the key, where the
// search looks names up in an index: rule 1 by containment (in characters,
// the exact names first, then rule 2's places), rule 2 by every place piece at
// the front or the back and the holders' names in the rest, rule 3 by the
// tables of old names and codes, each rule only where the ones before found
// nothing.
//
// Input: one byte n, then a typed text of n % 32 bytes, then the directory.
// Typed texts are also made from the directory's first entries: a place with
// its prefecture, in characters and in pinyin, in both orders.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/place_names.h"
#include "directory/place_search.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"

namespace {

struct Modelled {
  std::string_view line;
  Match match;
};

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

bool Contains(std::string_view text, std::string_view key) {
  return !key.empty() && Folded(text).find(key) != std::string::npos;
}

bool IsBoundary(std::string_view key, std::size_t at) {
  return (static_cast<unsigned char>(key[at]) & 0xC0) != 0x80;
}

// Whether piece names the place of an entry: in characters, as its label's
// first word is called; in pinyin, its name or its short pinyin, with or
// without its suffix's pinyin.
bool NamesPlace(const LabelWords& words, const DirectoryEntry& entry, std::string_view piece,
                bool pinyin) {
  if (!pinyin) return IsChineseNameOf(words.place, piece);
  const std::string name = Folded(entry.Name);
  if (IsPinyinNameOf(words.place, name, piece)) return true;
  const std::optional<ShortName> short_name = FindShortName(words.place);
  return short_name.has_value() && IsPinyinNameOf(words.place, short_name->pinyin, piece);
}

bool NamesHolder(std::string_view holder, std::string_view piece, bool pinyin) {
  if (!pinyin) return IsChineseNameOf(holder, piece);
  const std::optional<ShortName> short_name = FindShortName(holder);
  return short_name.has_value() && IsPinyinNameOf(holder, short_name->pinyin, piece);
}

// Whether rest names one holder, or two different ones in either order.
bool NamesHolders(const LabelWords& words, std::string_view rest, bool pinyin) {
  const auto holders = words.holders();
  for (std::size_t a = 0; a < holders.size(); ++a) {
    if (NamesHolder(holders[a], rest, pinyin)) return true;
    for (std::size_t b = 0; b < holders.size(); ++b) {
      if (a == b) continue;
      for (std::size_t at = 1; at < rest.size(); ++at) {
        if (IsBoundary(rest, at) && NamesHolder(holders[a], rest.substr(0, at), pinyin) &&
            NamesHolder(holders[b], rest.substr(at), pinyin))
          return true;
      }
    }
  }
  return false;
}

bool IsQualified(const LabelWords& words, const DirectoryEntry& entry, std::string_view key,
                 bool pinyin) {
  for (std::size_t at = 1; at < key.size(); ++at) {
    if (!IsBoundary(key, at)) continue;
    const std::string_view front = key.substr(0, at), back = key.substr(at);
    if ((NamesPlace(words, entry, front, pinyin) && NamesHolders(words, back, pinyin)) ||
        (NamesPlace(words, entry, back, pinyin) && NamesHolders(words, front, pinyin)))
      return true;
  }
  return false;
}

std::string WithoutSeparators(std::string_view typed) {
  std::string text(typed);
  for (std::size_t at = 0; (at = text.find("、", at)) != std::string::npos;) text.erase(at, 3);
  std::erase_if(text, [](char c) { return c == ' ' || c == ','; });
  return text;
}

// Every answer the rules give, in order.
std::vector<Modelled> Model(const Directory& directory, const Search& search) {
  struct Line {
    std::string_view line;
    DirectoryEntry entry;
    LabelWords words;
  };
  std::vector<Line> lines;
  for (const std::string_view line : directory.Lines()) {
    if (const auto entry = ParseLine(line))
      lines.push_back(Line{line, *entry, SplitLabel(EntryLabel(line))});
  }
  std::vector<Modelled> found;
  const bool pinyin = search.how == Search::kPinyin;
  const auto listed = [&found](std::string_view line) {
    return std::any_of(found.begin(), found.end(),
                       [line](const Modelled& m) { return m.line.data() == line.data(); });
  };
  // Rule 1: in characters, the exact names, then rule 2's places, then the
  // labels that contain the text.
  if (search.how == Search::kCharacters) {
    const std::string key = WithoutSeparators(search.key);
    for (const Line& l : lines) {
      if (EntryLabel(l.line).find(search.key) != std::string_view::npos &&
          IsChineseNameOf(l.words.place, search.key))
        found.push_back({l.line, Match::kExactName});
    }
    for (const Line& l : lines) {
      if (!listed(l.line) && IsQualified(l.words, l.entry, key, false))
        found.push_back({l.line, Match::kQualified});
    }
    for (const Line& l : lines) {
      if (!listed(l.line) && EntryLabel(l.line).find(search.key) != std::string_view::npos)
        found.push_back({l.line, Match::kContains});
    }
  } else {
    const std::string key(pinyin ? RewriteAlias(search.key) : search.key);
    for (const Line& l : lines) {
      const std::string_view field = pinyin ? l.entry.Name : l.entry.Code;
      if (Contains(field, key))
        found.push_back({l.line, Folded(field) == key ? Match::kExactName : Match::kContains});
    }
  }
  if (!found.empty()) return found;
  // Rule 2, for pinyin.
  if (pinyin) {
    for (const Line& l : lines) {
      if (IsQualified(l.words, l.entry, search.place_key, true))
        found.push_back({l.line, Match::kQualified});
    }
    if (!found.empty()) return found;
  }
  // Rule 3.
  for (const Line& l : lines) {
    bool old = false;
    if (search.how == Search::kCode) {
      for (const RetiredCode& row : RetiredCodeRows(search.key))
        old = old || row.today == EntryLabel(l.line);
    } else {
      for (const OldName& row : OldNames()) {
        const bool named = pinyin ? row.pinyin == search.place_key
                                  : row.full == search.key || row.chinese == search.key;
        old = old || (named && row.today == EntryLabel(l.line));
      }
    }
    if (old)
      found.push_back({l.line, search.how == Search::kCode ? Match::kOldCode : Match::kOldName});
  }
  return found;
}

void Compare(const Directory& directory, Searcher& searcher, QueryKind kind,
             std::string_view typed) {
  const Search search = PrepareSearch(kind, typed);
  if (search.how == Search::kNothing) return;
  const std::vector<Modelled> model = Model(directory, search);
  std::vector<Answer> answers;
  Check(searcher.Run(search, true, false, answers) == !model.empty(), "found as the model finds");
  Check(answers.size() == model.size(), "as many answers as the model");
  for (std::size_t i = 0; i < answers.size(); ++i) {
    Check(answers[i].line.data() == model[i].line.data(), "the model's answers in its order");
    Check(answers[i].match == model[i].match, "the model's reason");
  }
  for (const bool hook : {false, true}) {
    int calls = 0;
    Check(
        searcher.Run(search, false, false, answers,
                     hook ? BetweenLines([&calls] { ++calls; }) : BetweenLines()) == !model.empty(),
        "the first answer is found as every answer is");
    Check(answers.size() == (model.empty() ? 0u : 1u), "one answer");
    if (!model.empty())
      Check(answers[0].line.data() == model[0].line.data(),
            "the first answer is the model's first");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t typed_size = std::min<std::size_t>(data[0] % 32, size - 1);
  const std::string_view typed(reinterpret_cast<const char*>(data) + 1, typed_size);
  Directory directory;
  directory.Assign(std::string_view(reinterpret_cast<const char*>(data) + 1 + typed_size,
                                    size - 1 - typed_size));
  Searcher searcher(directory);
  Compare(directory, searcher, QueryKind::kCity, typed);
  Compare(directory, searcher, QueryKind::kCode, typed);

  // Texts made from the first entries.
  int picked = 0;
  for (const std::string_view line : directory.Lines()) {
    if (picked == 3) break;
    const auto entry = ParseLine(line);
    if (!entry) continue;
    ++picked;
    const LabelWords words = SplitLabel(EntryLabel(line));
    Compare(directory, searcher, QueryKind::kCity, words.place);
    for (const std::string_view holder : words.holders()) {
      const std::string place(words.place);
      Compare(directory, searcher, QueryKind::kCity, std::string(holder) + place);
      Compare(directory, searcher, QueryKind::kCity, place + " " + std::string(holder));
      if (const std::optional<ShortName> short_name = FindShortName(holder)) {
        const std::string pinyin(short_name->pinyin);
        Compare(directory, searcher, QueryKind::kCity, std::string(entry->Name) + " " + pinyin);
        Compare(directory, searcher, QueryKind::kCity, pinyin + std::string(entry->Name));
      }
    }
  }
  return 0;
}
