#include "directory/place_index.h"

#include <algorithm>

#include "directory/entry.h"

namespace {

bool HasCapital(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

PlaceIndex::PlaceIndex(const Directory& directory) {
  for (const std::string_view line : directory.Lines()) {
    if (const auto entry = ParseLine(line)) {
      places_.push_back(Place{LineEntry{line, *entry}, SplitLabel(EntryLabel(line))});
    }
  }
  const auto own = [this](std::string text) -> std::string_view {
    return owned_.emplace_back(std::move(text));
  };
  for (std::uint32_t id = 0; id < places_.size(); ++id) {
    const Place& place = places_[id];
    const std::string_view word = place.words.place;
    const std::string_view label = EntryLabel(place.found.line);
    Add(by_label_, label, id);

    Add(by_characters_, word, id);
    Add(by_characters_, WithoutSuffix(word), id);
    const ShortName* const short_name = FindShortName(word);
    if (short_name != nullptr) Add(by_characters_, short_name->chinese, id);

    std::string_view name = place.found.entry.Name;
    if (HasCapital(name)) {
      std::string folded(name);
      for (char& c : folded) c = FoldCase(c);
      name = own(std::move(folded));
    }
    const std::string_view suffix = SuffixPinyin(word);
    for (const std::string_view pinyin :
         {name, short_name != nullptr ? short_name->pinyin : std::string_view()}) {
      if (pinyin.empty()) continue;
      Add(by_pinyin_, pinyin, id);
      if (!suffix.empty()) Add(by_pinyin_, own(std::string(pinyin).append(suffix)), id);
    }
  }
  for (const OldName& row : OldNames()) {
    for (const std::string_view name : {row.full, row.chinese}) {
      auto& rows = old_by_characters_[name];
      if (rows.empty() || rows.back() != &row) rows.push_back(&row);
    }
    old_by_pinyin_[row.pinyin].push_back(&row);
  }
}

void PlaceIndex::Add(std::unordered_map<std::string_view, std::vector<std::uint32_t>>& map,
                     std::string_view key, std::uint32_t id) {
  if (key.empty()) return;
  std::vector<std::uint32_t>& ids = map[key];
  // Ids come in file order; a place may give one key twice ("吴江" and "吴江").
  if (ids.empty() || ids.back() != id) ids.push_back(id);
}

PlaceIndex::Ids PlaceIndex::Find(
    const std::unordered_map<std::string_view, std::vector<std::uint32_t>>& map,
    std::string_view key) {
  const auto found = map.find(key);
  return found == map.end() ? Ids() : Ids(found->second);
}

PlaceIndex::Ids PlaceIndex::NamedInCharacters(std::string_view text) const {
  return Find(by_characters_, text);
}

PlaceIndex::Ids PlaceIndex::NamedInPinyin(std::string_view key) const {
  return Find(by_pinyin_, key);
}

PlaceIndex::Ids PlaceIndex::Labelled(std::string_view label) const {
  return Find(by_label_, label);
}

bool PlaceIndex::HolderNamed(std::string_view holder, std::string_view text, bool pinyin) {
  if (!pinyin) return IsChineseNameOf(holder, text);
  const ShortName* const short_name = FindShortName(holder);
  return short_name != nullptr && IsPinyinNameOf(holder, short_name->pinyin, text);
}

std::span<const OldName* const> PlaceIndex::OldNamedInCharacters(std::string_view text) const {
  const auto found = old_by_characters_.find(text);
  if (found == old_by_characters_.end()) return {};
  return found->second;
}

std::span<const OldName* const> PlaceIndex::OldNamedInPinyin(std::string_view key) const {
  const auto found = old_by_pinyin_.find(key);
  if (found == old_by_pinyin_.end()) return {};
  return found->second;
}
