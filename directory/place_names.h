#ifndef AREACODE_DIRECTORY_PLACE_NAMES_H_
#define AREACODE_DIRECTORY_PLACE_NAMES_H_

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// The names people call places by, besides the names of the directory's lines:
// the words of a label, their short forms, and the names and codes places had
// before, from tables that tools/make-areacode-table.mjs and
// tools/make-retired-codes.py write (place_names_table.inc,
// retired_codes_table.inc). Nothing here reads a directory; a table's row names
// its place by a label, which the directory may or may not hold.

// A label's words: the place first, then the places that hold it, its
// prefecture and its province, as the shipped labels write them ("昆山市 苏州市
// 江苏省", "朝阳区 北京市", "琼海市 海南省"). Words are parted by spaces; a
// label holds at most kMostHolders words after its place that count.
struct LabelWords {
  static constexpr std::size_t kMostHolders = 3;
  std::string_view place;
  std::array<std::string_view, kMostHolders> holder_words{};
  std::size_t holder_count = 0;

  std::span<const std::string_view> holders() const { return {holder_words.data(), holder_count}; }
};
LabelWords SplitLabel(std::string_view label);

// A word of a label and what people call it for short, from the generated
// table: "阿克苏地区" -> "阿克苏", akesu; "江苏省" -> "江苏", jiangsu;
// "长阳土家族自治县" -> "长阳", changyang.
struct ShortName {
  std::string_view full;
  std::string_view chinese;
  std::string_view pinyin;
};

// The row of the table for the word full, or none. A binary search.
std::optional<ShortName> FindShortName(std::string_view full);

// The name without a final 市, 县, 区 or 旗 when two characters or more are
// left ("吴江市" -> "吴江", but "唐县" stays), otherwise empty: the short
// form that needs no table. A longer kind that ends in one of them (地区,
// 自治区, 新区, 特区, 矿区, 自治县, 自治旗) is the table's to shorten.
std::string_view WithoutSuffix(std::string_view name);

// Whether text is a name of the word (a place, a prefecture, a province) in
// Chinese characters: the word itself, WithoutSuffix's form, or the table's
// short form.
bool IsChineseNameOf(std::string_view word, std::string_view text);

// How the suffix of word is read in pinyin ("shi" for 苏州市, "sheng" for
// 江苏省, "zizhizhou" for 巴音郭楞蒙古自治州), or empty for a word without one.
std::string_view SuffixPinyin(std::string_view word);

// Whether key (pinyin, letters a-z) is the table's short pinyin of word, or
// that followed by the pinyin of the word's suffix: "jiangsu", "jiangsusheng"
// for 江苏省; "suzhoushi" for 苏州市.
bool IsPinyinNameOf(std::string_view word, std::string_view pinyin, std::string_view key);

// Whether key, a name in pinyin, begins or ends with a word's short pinyin
// in the table (with or without the pinyin of its suffix) and has letters
// besides: how a place named with its prefecture or province looks
// ("chaoyangbeijing", "jiangsukunshan"). Costs a look at every row.
bool MayNameAHolder(std::string_view key);

// A name that a division had, and the label of the line of the place that has
// it today. A name borne by several divisions, or by one that was split, has a
// row for each place of today.
struct OldName {
  std::string_view full;     // "襄樊市"
  std::string_view chinese;  // "襄樊"
  std::string_view pinyin;   // "xiangfan"
  std::string_view today;    // "襄阳市 湖北省"
};

// Every row of the old names' table, sorted by full name, then in the order of
// today's lines: OldNameCount rows, each OldNameAt its place.
std::size_t OldNameCount();
OldName OldNameAt(std::size_t row);
class OldNameRows {
 public:
  class Iterator {
   public:
    explicit Iterator(std::size_t row) : row_(row) {}
    OldName operator*() const { return OldNameAt(row_); }
    Iterator& operator++() {
      ++row_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    std::size_t row_;
  };
  Iterator begin() const { return Iterator(0); }
  Iterator end() const { return Iterator(OldNameCount()); }
  bool empty() const { return OldNameCount() == 0; }
};
inline OldNameRows OldNames() { return {}; }

// An area code no longer used (without its trunk 0), and the label of the
// line of the place that has it.
struct RetiredCode {
  std::string_view code;   // "410"
  std::string_view today;  // "铁岭市 辽宁省"
};

// The rows for code, in the order of today's lines; none when code was never
// retired. A binary search.
std::span<const RetiredCode> RetiredCodeRows(std::string_view code);

#endif  // AREACODE_DIRECTORY_PLACE_NAMES_H_
