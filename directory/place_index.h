#ifndef AREACODE_DIRECTORY_PLACE_INDEX_H_
#define AREACODE_DIRECTORY_PLACE_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "directory/directory.h"
#include "directory/place_names.h"
#include "directory/scan.h"

// The entries of a Directory by the names people call their places: a
// place's name in characters (whole, or short: 昆山 for 昆山市 苏州市 江苏省),
// its name in pinyin, its label, and the old names of the table that lead to
// it. What the search's later rules (place_search.h) look things up in. Built
// in one pass over the Directory, which it views: it lives no longer than the
// Directory is left unchanged.
class PlaceIndex {
 public:
  // An entry with the words of its label.
  struct Place {
    LineEntry found;
    LabelWords words;
  };
  using Ids = std::span<const std::uint32_t>;  // indexes into places(), in file order

  explicit PlaceIndex(const Directory& directory);

  // Every entry, in file order.
  const std::vector<Place>& places() const { return places_; }

  // The entries whose place is named text in Chinese characters
  // (IsChineseNameOf).
  Ids NamedInCharacters(std::string_view text) const;
  // The entries whose name, folded to lower case, is key, or whose place's
  // short pinyin in the table is key, or either followed by the pinyin of the
  // place's suffix ("chaoyangqu").
  Ids NamedInPinyin(std::string_view key) const;
  // The entries whose label is label.
  Ids Labelled(std::string_view label) const;

  // Whether holder, a word of a label after its place, is called text:
  // in characters (IsChineseNameOf), or in pinyin by its short pinyin in the
  // table (IsPinyinNameOf).
  static bool HolderNamed(std::string_view holder, std::string_view text, bool pinyin);

  // The rows of the old names' table whose name, whole or short, is text in
  // characters, or whose pinyin is key.
  std::span<const OldName* const> OldNamedInCharacters(std::string_view text) const;
  std::span<const OldName* const> OldNamedInPinyin(std::string_view key) const;

 private:
  void Add(std::unordered_map<std::string_view, std::vector<std::uint32_t>>& map,
           std::string_view key, std::uint32_t id);
  static Ids Find(const std::unordered_map<std::string_view, std::vector<std::uint32_t>>& map,
                  std::string_view key);

  std::vector<Place> places_;
  std::deque<std::string> owned_;  // keys made for the index: names folded, with suffixes
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> by_characters_;
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> by_pinyin_;
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> by_label_;
  std::unordered_map<std::string_view, std::vector<const OldName*>> old_by_characters_;
  std::unordered_map<std::string_view, std::vector<const OldName*>> old_by_pinyin_;
};

#endif  // AREACODE_DIRECTORY_PLACE_INDEX_H_
