#include "directory/place_names.h"

#include <algorithm>

namespace {

#include "directory/place_names_table.inc"
#include "directory/retired_codes_table.inc"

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

const ShortName* FindShortName(std::string_view full) {
  const auto found = std::lower_bound(
      std::begin(kShortNames), std::end(kShortNames), full,
      [](const ShortName& row, std::string_view wanted) { return row.full < wanted; });
  return found != std::end(kShortNames) && found->full == full ? &*found : nullptr;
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
  const ShortName* const short_name = FindShortName(word);
  return short_name != nullptr && text == short_name->chinese;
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
  for (const ShortName& row : kShortNames) {
    const std::string_view pinyin = row.pinyin, suffix = SuffixPinyin(row.full);
    if (pinyin.empty() || key.size() <= pinyin.size()) continue;
    if (key.starts_with(pinyin) || key.ends_with(pinyin)) return true;
    if (!suffix.empty() && key.size() > pinyin.size() + suffix.size() && key.ends_with(suffix) &&
        key.substr(0, key.size() - suffix.size()).ends_with(pinyin))
      return true;
  }
  return false;
}

std::span<const OldName> OldNames() { return kOldNames; }

std::span<const RetiredCode> RetiredCodeRows(std::string_view code) {
  const auto [first, last] =
      std::equal_range(std::begin(kRetiredCodes), std::end(kRetiredCodes), RetiredCode{code, {}},
                       [](const RetiredCode& a, const RetiredCode& b) { return a.code < b.code; });
  return {first, last};
}
