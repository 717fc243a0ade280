#ifndef AREACODE_DIRECTORY_PLACE_INDEX_H_
#define AREACODE_DIRECTORY_PLACE_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "directory/directory.h"
#include "directory/place_names.h"
#include "directory/scan.h"

// The entries of a Directory by the names people call their places: a
// place's name in characters (whole, or short: 昆山 for 昆山市 苏州市 江苏省),
// its name in pinyin, its label, and the old names of the table that lead to
// it. What the search's later rules (place_search.h) look things up in. Built
// in one pass over the Directory, which it views, into sorted tables: it
// lives no longer than the Directory is left unchanged.
class PlaceIndex {
 public:
  // An entry with the words of its label.
  struct Place {
    LineEntry found;
    LabelWords words;
  };
  // A key of a table, and the place or the row of the old names it leads to.
  // The tables are sorted by the key's hash, then the key, then the value:
  // comparing hashes costs a fraction of comparing the keys' bytes.
  template <typename Value>
  struct Keyed {
    std::uint64_t hash;
    std::string_view key;
    Value value;
  };
  // The places a key leads to, in file order: indexes into places().
  class Ids {
   public:
    class iterator {
     public:
      explicit iterator(const Keyed<std::uint32_t>* at) : at_(at) {}
      std::uint32_t operator*() const { return at_->value; }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      bool operator==(const iterator&) const = default;

     private:
      const Keyed<std::uint32_t>* at_;
    };
    Ids() = default;
    explicit Ids(std::span<const Keyed<std::uint32_t>> rows) : rows_(rows) {}
    iterator begin() const { return iterator(rows_.data()); }
    iterator end() const { return iterator(rows_.data() + rows_.size()); }
    bool empty() const { return rows_.empty(); }

   private:
    std::span<const Keyed<std::uint32_t>> rows_;
  };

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
  // characters, or whose pinyin is key, in the table's order.
  std::vector<OldName> OldNamedInCharacters(std::string_view text) const;
  std::vector<OldName> OldNamedInPinyin(std::string_view key) const;

 private:
  std::vector<Place> places_;
  std::string names_;  // the keys made for the index: names folded, with suffixes
  std::vector<Keyed<std::uint32_t>> by_characters_, by_pinyin_, by_label_;
  std::vector<Keyed<std::uint32_t>> old_by_characters_, old_by_pinyin_;  // rows of OldNameAt
};

#endif  // AREACODE_DIRECTORY_PLACE_INDEX_H_
