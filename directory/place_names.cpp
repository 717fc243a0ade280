#include "directory/place_names.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The generated tables as they are written, which only the compiler reads:
// the program keeps them packed (kPacked).
namespace written {
#include "directory/place_names_table.inc"
}  // namespace written
#include "directory/retired_codes_table.inc"

// The tables of names are kept as their words' bytes, one after another, and
// each row as where its words lie among them: no view, whose address the
// loader would write into the program at every start (thousands of them,
// which made a quarter of a one-shot lookup's page faults).
struct Word {
  std::uint32_t at;
  std::uint32_t size;
};

template <typename Row, std::size_t kFields>
using Fields = std::array<std::string_view Row::*, kFields>;
constexpr Fields<ShortName, 3> kShortNameFields = {&ShortName::full, &ShortName::chinese,
                                                   &ShortName::pinyin};
constexpr Fields<OldName, 4> kOldNameFields = {&OldName::full, &OldName::chinese, &OldName::pinyin,
                                               &OldName::today};

template <typename Row, std::size_t kRows, std::size_t kFields>
constexpr std::size_t BytesOf(const Row (&rows)[kRows], const Fields<Row, kFields>& fields) {
  std::size_t bytes = 0;
  for (const Row& row : rows) {
    for (const auto field : fields) bytes += (row.*field).size();
  }
  return bytes;
}

constexpr std::size_t kBytes =
    BytesOf(written::kShortNames, kShortNameFields) + BytesOf(written::kOldNames, kOldNameFields);
constexpr std::size_t kShortNameCount = std::size(written::kShortNames);
constexpr std::size_t kOldNameCount = std::size(written::kOldNames);

struct Packed {
  std::array<char, kBytes> bytes{};
  std::array<std::array<Word, 3>, kShortNameCount> short_names{};
  std::array<std::array<Word, 4>, kOldNameCount> old_names{};
};

// Appends the words of rows to packed.bytes from used on, and where they lie
// to their rows.
template <typename Row, std::size_t kRows, std::size_t kFields>
constexpr void Pack(const Row (&rows)[kRows], const Fields<Row, kFields>& fields, Packed& packed,
                    std::size_t& used, std::array<std::array<Word, kFields>, kRows>& packed_rows) {
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t field = 0; field < kFields; ++field) {
      const std::string_view word = rows[row].*fields[field];
      packed_rows[row][field] = {static_cast<std::uint32_t>(used),
                                 static_cast<std::uint32_t>(word.size())};
      for (const char c : word) packed.bytes[used++] = c;
    }
  }
}

constexpr Packed kPacked = [] {
  Packed packed;
  std::size_t used = 0;
  Pack(written::kShortNames, kShortNameFields, packed, used, packed.short_names);
  Pack(written::kOldNames, kOldNameFields, packed, used, packed.old_names);
  return packed;
}();

std::string_view Unpack(Word word) { return {kPacked.bytes.data() + word.at, word.size}; }

ShortName Unpack(const std::array<Word, 3>& row) {
  return {Unpack(row[0]), Unpack(row[1]), Unpack(row[2])};
}

// The suffixes that WithoutSuffix drops, one character each, three bytes in
// UTF-8, and the longer kinds that end in one of them but are dropped whole
// or not at all: 巢湖地区 is no 巢湖地, 浦东新区 no 浦东新.
constexpr std::string_view kSuffixes[] = {"市", "县", "区", "旗"};
constexpr std::string_view kLongerKinds[] = {"地区", "自治区", "新区",  "特区",
                                             "矿区", "自治县", "自治旗"};
constexpr std::size_t kCharacter = 3;

// The suffixes of words and how they are read, for a place typed in pinyin
// with its suffix ("suzhoushi", "jiangsusheng"); the longest first.
struct SuffixReading {
  std::string_view chinese;
  std::string_view pinyin;
};
constexpr SuffixReading kSuffixReadings[] = {
    {"自治区", "zizhiqu"}, {"自治州", "zizhizhou"}, {"自治县", "zizhixian"}, {"地区", "diqu"},
    {"市", "shi"},         {"省", "sheng"},         {"县", "xian"},          {"区", "qu"},
    {"旗", "qi"},          {"盟", "meng"},
};

}  // namespace

LabelWords SplitLabel(std::string_view label) {
  LabelWords words;
  std::size_t at = 0;
  bool first = true;
  while (at < label.size()) {
    const std::size_t start = label.find_first_not_of(' ', at);
    if (start == label.npos) break;
    std::size_t end = label.find(' ', start);
    if (end == label.npos) end = label.size();
    const std::string_view word = label.substr(start, end - start);
    if (first) {
      words.place = word;
      first = false;
    } else if (words.holder_count < LabelWords::kMostHolders) {
      words.holder_words[words.holder_count++] = word;
    }
    at = end;
  }
  return words;
}

std::optional<ShortName> FindShortName(std::string_view full) {
  const auto& rows = kPacked.short_names;
  const auto found = std::partition_point(
      rows.begin(), rows.end(),
      [full](const std::array<Word, 3>& row) { return Unpack(row[0]) < full; });
  if (found == rows.end() || Unpack((*found)[0]) != full) return std::nullopt;
  return Unpack(*found);
}

std::string_view WithoutSuffix(std::string_view name) {
  if (name.size() < 3 * kCharacter) return {};
  for (const std::string_view kind : kLongerKinds) {
    if (name.ends_with(kind)) return {};
  }
  for (const std::string_view suffix : kSuffixes) {
    if (name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
  }
  return {};
}

bool IsChineseNameOf(std::string_view word, std::string_view text) {
  if (text.empty()) return false;
  if (text == word || text == WithoutSuffix(word)) return true;
  const std::optional<ShortName> short_name = FindShortName(word);
  return short_name.has_value() && text == short_name->chinese;
}

std::string_view SuffixPinyin(std::string_view word) {
  for (const auto& [chinese, reading] : kSuffixReadings) {
    if (word.ends_with(chinese)) return reading;
  }
  return {};
}

bool IsPinyinNameOf(std::string_view word, std::string_view pinyin, std::string_view key) {
  if (pinyin.empty() || !key.starts_with(pinyin)) return false;
  const std::string_view rest = key.substr(pinyin.size());
  return rest.empty() || rest == SuffixPinyin(word);
}

bool MayNameAHolder(std::string_view key) {
  for (const std::array<Word, 3>& packed : kPacked.short_names) {
    const ShortName row = Unpack(packed);
    const std::string_view pinyin = row.pinyin, suffix = SuffixPinyin(row.full);
    if (pinyin.empty() || key.size() <= pinyin.size()) continue;
    if (key.starts_with(pinyin) || key.ends_with(pinyin)) return true;
    if (!suffix.empty() && key.size() > pinyin.size() + suffix.size() && key.ends_with(suffix) &&
        key.substr(0, key.size() - suffix.size()).ends_with(pinyin))
      return true;
  }
  return false;
}

std::size_t OldNameCount() { return kOldNameCount; }

OldName OldNameAt(std::size_t row) {
  const std::array<Word, 4>& packed = kPacked.old_names[row];
  return {Unpack(packed[0]), Unpack(packed[1]), Unpack(packed[2]), Unpack(packed[3])};
}

std::span<const RetiredCode> RetiredCodeRows(std::string_view code) {
  const auto [first, last] =
      std::equal_range(std::begin(kRetiredCodes), std::end(kRetiredCodes), RetiredCode{code, {}},
                       [](const RetiredCode& a, const RetiredCode& b) { return a.code < b.code; });
  return {first, last};
}
