/*
 * Turns the directory's lines and the table of old names into sorted tables of hashed keys, and
 * answers lookups by binary search in them. The constructor does all the filling: it parses the
 * lines into places_, makes the missing pinyin keys in names_, adds the keys and sorts last.
 * Values are indexes, into places_ or into the rows of OldNameAt. Keys are views, so the text they
 * point at must stay where it is.
 */
#include "directory/place_index.h"

#include <algorithm>
#include <functional>

#include "directory/entry.h"

namespace {

template <typename Value>
using Table = std::vector<PlaceIndex::Keyed<Value>>;

// FNV-1a, 64 bits.
std::uint64_t Hash(std::string_view key) {
  std::uint64_t hash = 0xCBF29CE484222325;
  // Without the cast, the bytes of Chinese characters could be negative where char is signed, and
  // would change the hash's upper bits too.
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  return hash;
}

// Callers pass names that may be absent as empty views; dropping them here means that an empty key
// finds nothing. The table is unsorted until Sort.
template <typename Value>
void Add(Table<Value>& table, std::string_view key, Value value) {
  if (!key.empty()) table.push_back({Hash(key), key, value});
}

// Leaves the value out, so that Find gets all the values of a key as one range. Comparing the keys
// on equal hashes keeps two colliding keys apart.
template <typename Value>
bool KeyBefore(const PlaceIndex::Keyed<Value>& a, const PlaceIndex::Keyed<Value>& b) {
  return a.hash < b.hash || (a.hash == b.hash && a.key < b.key);
}

// Sorts a table by key, and each key's values in their order (file order,
// or the table of old names'), and drops a value given twice for one key
// ("吴江" and "吴江").
template <typename Value>
void Sort(Table<Value>& table) {
  std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) {
    return KeyBefore(a, b) || (!KeyBefore(b, a) && std::less<Value>()(a.value, b.value));
  });
  // Sees only neighbours, which is enough once the sort has put equal pairs side by side.
  table.erase(std::unique(table.begin(), table.end(),
                          [](const auto& a, const auto& b) {
                            return a.key == b.key && a.value == b.value;
                          }),
              table.end());
}

// The probe's value is a filler that KeyBefore does not read. A key not in the table gives an
// empty span.
template <typename Value>
std::span<const PlaceIndex::Keyed<Value>> Find(const Table<Value>& table, std::string_view key) {
  const auto [first, last] = std::equal_range(
      table.begin(), table.end(), PlaceIndex::Keyed<Value>{Hash(key), key, {}}, KeyBefore<Value>);
  return {first, last};
}

std::vector<OldName> Rows(std::span<const PlaceIndex::Keyed<std::uint32_t>> found) {
  std::vector<OldName> rows;
  for (const auto& row : found) rows.push_back(OldNameAt(row.value));
  return rows;
}

}  // namespace

PlaceIndex::PlaceIndex(const Directory& directory) {
  for (const std::string_view line : directory.Lines()) {
    // A line that does not parse gets no place, so an id counts the parsed lines and is not a line
    // number.
    if (const auto entry = ParseLine(line))
      places_.push_back(Place{LineEntry{line, *entry}, SplitLabel(EntryLabel(line))});
  }
  // The pinyin keys that are no view of a line: names with capitals folded,
  // and names with their suffix's pinyin. Made first, into one buffer that
  // is then left as it is, so that the keys can view it.
  struct Made {
    // Offsets and not views, because names_ may move its bytes while it grows.
    std::size_t at, size;
    std::uint32_t id;
  };
  std::vector<Made> made;
  std::vector<std::string_view> pinyin_names(places_.size());
  for (std::uint32_t id = 0; id < places_.size(); ++id) {
    const Place& place = places_[id];
    const std::string_view name = place.found.entry.Name;
    const std::string_view suffix = SuffixPinyin(place.words.place);
    const std::optional<ShortName> short_name = FindShortName(place.words.place);
    const bool capitals =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    for (const std::string_view pinyin :
         {name, short_name.has_value() ? short_name->pinyin : std::string_view()}) {
      if (pinyin.empty()) continue;
      // Tells the entry's own name from the table's pinyin by its address; only the former can
      // need a folded key without suffix.
      const bool folded = capitals && pinyin.data() == name.data();
      for (const bool with_suffix : {false, true}) {
        if (with_suffix && suffix.empty()) continue;
        // This spelling exists already as a view and is added further down. With the suffix "qu",
        // "Chaoyang" makes "chaoyang" and "chaoyangqu" here, "chaoyang" only the latter.
        if (!folded && !with_suffix) continue;
        const std::size_t at = names_.size();
        for (const char c : pinyin) names_.push_back(FoldCase(c));
        if (with_suffix) names_.append(suffix);
        made.push_back({at, names_.size() - at, id});
      }
    }
  }
  // names_ has its final size now; an append after this could leave the keys dangling.
  for (const auto& [at, size, id] : made)
    Add(by_pinyin_, std::string_view(names_.data() + at, size), id);

  for (std::uint32_t id = 0; id < places_.size(); ++id) {
    const Place& place = places_[id];
    const std::string_view word = place.words.place;
    Add(by_label_, EntryLabel(place.found.line), id);
    const std::optional<ShortName> short_name = FindShortName(word);
    // The same three names that IsChineseNameOf accepts: 昆山市 is found whole and as 昆山. Where the
    // short name equals the word without its suffix, Sort drops the second.
    for (const std::string_view name :
         {word, WithoutSuffix(word), short_name ? short_name->chinese : std::string_view()}) {
      Add(by_characters_, name, id);
    }
    const std::string_view name = place.found.entry.Name;
    // A name with capitals is already in, folded, from names_.
    if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
      Add(by_pinyin_, name, id);
    if (short_name.has_value()) Add(by_pinyin_, short_name->pinyin, id);
  }
  // The row is a local copy, but its views point into the packed table, which lasts as long as the
  // program.
  for (std::uint32_t at = 0; at < OldNameCount(); ++at) {
    const OldName row = OldNameAt(at);
    Add(old_by_characters_, row.full, at);
    Add(old_by_characters_, row.chinese, at);
    Add(old_by_pinyin_, row.pinyin, at);
  }
  // After the last Add, since Find's binary search needs the tables in order.
  for (Table<std::uint32_t>* table : {&by_characters_, &by_pinyin_, &by_label_}) Sort(*table);
  Sort(old_by_characters_);
  Sort(old_by_pinyin_);
}

PlaceIndex::Ids PlaceIndex::NamedInCharacters(std::string_view text) const {
  return Ids(Find(by_characters_, text));
}

// The key is compared as it comes and must be in lower case already, like the keys in the table.
PlaceIndex::Ids PlaceIndex::NamedInPinyin(std::string_view key) const {
  return Ids(Find(by_pinyin_, key));
}

PlaceIndex::Ids PlaceIndex::Labelled(std::string_view label) const {
  return Ids(Find(by_label_, label));
}

// Asks the name tables directly and uses no index. In pinyin, a holder without a row among the
// short names is not recognised; with a row reading "suzhou", 苏州市 answers to "suzhou" and
// "suzhoushi".
bool PlaceIndex::HolderNamed(std::string_view holder, std::string_view text, bool pinyin) {
  if (!pinyin) return IsChineseNameOf(holder, text);
  const std::optional<ShortName> short_name = FindShortName(holder);
  return short_name.has_value() && IsPinyinNameOf(holder, short_name->pinyin, text);
}

// A row whose whole and short names are both text comes once, as Sort dropped the double.
std::vector<OldName> PlaceIndex::OldNamedInCharacters(std::string_view text) const {
  return Rows(Find(old_by_characters_, text));
}

std::vector<OldName> PlaceIndex::OldNamedInPinyin(std::string_view key) const {
  return Rows(Find(old_by_pinyin_, key));
}
