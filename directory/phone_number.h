#ifndef AREACODE_DIRECTORY_PHONE_NUMBER_H_
#define AREACODE_DIRECTORY_PHONE_NUMBER_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "directory/number_kinds.h"
#include "directory/text_encoding.h"

// Telephone numbers as people write them: alone ("+86 10 6552 9988",
// "0086-755-8888 1234", "(0755) 8888-1234", "400-810-8888", "95588"), or in
// text ("电话:0755-8888 1234(总机)", "Tel: 010-6552 9988 ext. 801",
// "手机13812345678、13912345678"). Full-width forms must have been folded
// first (FoldFullWidth): "（０７５５）" is read as "(0755)".
//
// A written number (ParsePhoneNumber) holds digits, the separators space,
// "-", ".", "/", "(" and ")" anywhere and in any number, and one "+" before
// its first digit. The separators part the digits into groups: "0755-8888
// 1234" has three. Of the digits are removed, in this order:
//   1. the country code: "+86", "0086", or a bare "86" followed by at least
//      kShortestNationalNumber more digits. No Chinese area code begins with
//      86, so such a number cannot be a national number that begins with the
//      area code 86; a shorter one is left whole (and is then too short, or
//      its first digits are no area code). "+" or "00" followed by any other
//      country code is a foreign number;
//   2. one trunk digit "0" ("010", "+86 (0)10").
// What remains is the national number. It must not begin with 0 and must hold
// kShortestNationalNumber to kLongestNationalNumber digits; its kind
// (number_kinds.h) is mobile or nationwide when its first digits and length
// say so, and otherwise a fixed line's: an area code of two or three digits
// and a local number of seven or eight, which only the directory tells apart.
// Service and emergency numbers are dialled as they stand: one group of
// digits and nothing else ("95588", "110", but not "955 88" or "+86 110").
//
// Extensions. A last group of 1 to kLongestExtension digits after a lone "-"
// may be an extension: "0755-88881234-801". When the digits before that "-"
// are a whole number and all the digits are none, the group is its
// extension. When both readings are numbers ("021-12345678-9": 21 and nine
// digits, or 21 and eight), the number is the whole one, with hyphen_tail
// set: the directory decides (number_lookup.h). In
// text, an extension also follows a whole number after one of the markers
// "转", "分机", "ext", "ext.", "x" or "#" (letters in either case, spaces
// around the marker allowed): "0755 8888 1234 ext. 801", "(0755)8888-1234转801".
//
// Numbers in text (FindPhoneNumber, FindPhoneNumbers). A run is a stretch of
// digits, separators and "+"; anything else ends it: letters, Chinese
// characters, ":", ",", ";", "、", "或", a tab. So labels such as 电话, 手机,
// 传真, Tel, Fax or Mobile, with their colons, and remarks in brackets such as
// "(总机)", are words around the numbers, and "、", ",", ";" and "或" part two
// numbers. Within a run:
//   - a run that is a number (ParsePhoneNumber) is that number;
//   - otherwise its numbers are taken from the left, each the longest stretch
//     of whole groups, from the first group not yet used, that is a number:
//     "13812345678 13912345678" and "0755-88881234/0755-88885678" are two,
//     "2023-05-01 13812345678" is the mobile number. A group that begins no
//     number is passed over. A final "-" group is an extension only when no
//     number begins with it ("010-65529988-010-65529999" is two numbers);
//   - a foreign number ("+1 212 555 0100", "0044 20 7946 0958") ends the run:
//     none of its groups is read as a Chinese number;
//   - a service or emergency number counts only when no letter, Chinese
//     character (but "转" or "分机") or decimal point touches its digits
//     after them, and no decimal point before them: "120号", "12000元",
//     "120.5" are quantities, not numbers to dial. Labels before it are words
//     as usual: "客服95588" is a service number.
// A bare number, the text of a clean batch, is read in one pass, as
// ParsePhoneNumber reads it; only other text is split into runs.
// The digits of a number or of its extension, kept in the PhoneNumber itself:
// a number has few, and a batch reads a million of them. Reads as a
// std::string_view.
class NumberDigits {
 public:
  static constexpr std::size_t kCapacity = 11;

  NumberDigits() = default;
  // The first kCapacity digits of digits.
  explicit NumberDigits(std::string_view digits) { Assign(digits); }
  // Replaces the digits with the first kCapacity of digits, in place.
  void Assign(std::string_view digits) {
    size_ = static_cast<unsigned char>(std::min(digits.size(), kCapacity));
    std::memcpy(digits_, digits.data(), size_);
  }

  std::string_view view() const { return std::string_view(digits_, size_); }
  operator std::string_view() const { return view(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const NumberDigits& digits, std::string_view other) {
    return digits.view() == other;
  }

 private:
  char digits_[kCapacity] = {};
  unsigned char size_ = 0;
};

struct PhoneNumber {
  enum Kind {
    Empty,       // no digit at all, and nothing but separators
    NotANumber,  // problem says why
    Number,      // line says which kind
  };
  // Why a text is NotANumber; the program that talks to the user words it.
  enum class Problem {
    kNone,
    kCharacter,      // character is no digit, separator or leading "+"
    kPlusNotFirst,   // a "+" after a digit or after another "+"
    kForeign,        // "+" or "00" before a country code other than 86
    kZeroAreaCode,   // a second 0 after the trunk 0: no area code begins with 0
    kTooFewDigits,   // fewer than kShortestNationalNumber digits are left
    kTooManyDigits,  // more than kLongestNationalNumber digits are left
  };
  // The value of character for bytes that are no well-formed UTF-8.
  static constexpr char32_t kNotUtf8 = ::kNotUtf8;

  Kind kind = Empty;
  LineKind line = LineKind::kFixed;  // for Number
  // For Number: the national number, or a short number as dialled; and the
  // extension, if any.
  NumberDigits national;
  NumberDigits extension;
  // For a fixed line's number: how many of national's last digits a final
  // "-" set apart, which are its extension if the number as a whole has no
  // answer; the rest is then a national number of its own. 0 for none.
  std::size_t hyphen_tail = 0;
  Problem problem = Problem::kNone;
  // For kCharacter: the first character of the text that is no digit,
  // separator or "+" (a Unicode scalar value), or kNotUtf8.
  char32_t character = 0;
  // For Number: where it stands in the text it was read from, from its first
  // digit (or the "+" or "(" before it) to its last, and the same up to the
  // end of its extension. Both view that text.
  std::string_view text;
  std::string_view text_with_extension;
};

inline constexpr std::size_t kShortestNationalNumber = 9;
inline constexpr std::size_t kLongestNationalNumber = 11;
inline constexpr std::size_t kShortestLocalNumber = 7;
inline constexpr std::size_t kLongestLocalNumber = 8;
inline constexpr std::size_t kLongestExtension = 6;

// The whole text as one written number, by the rules above; a character that
// is no digit, separator or "+" makes it NotANumber (kCharacter). Never fails
// otherwise and costs one pass over text; allocates nothing.
PhoneNumber ParsePhoneNumber(std::string_view text);

// The first number that stands in text. When there is none, an Empty number
// for text of separators only, and otherwise NotANumber with what was found:
// the problem of the run with the most digits (the first of them), or, when
// no run has a digit, the text's first character that is no separator.
// A text that ParsePhoneNumber reads as a number costs only that.
PhoneNumber FindPhoneNumber(std::string_view text);
// The same, written into number, which a batch keeps in place.
void FindPhoneNumber(std::string_view text, PhoneNumber& number);

// Every number that stands in text, in order, appended to found; none for
// text without numbers. Costs about a pass over the text for each group of
// digits in a number.
void FindPhoneNumbers(std::string_view text, std::vector<PhoneNumber>& found);

#endif  // AREACODE_DIRECTORY_PHONE_NUMBER_H_
