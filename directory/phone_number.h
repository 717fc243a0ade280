#ifndef AREACODE_DIRECTORY_PHONE_NUMBER_H_
#define AREACODE_DIRECTORY_PHONE_NUMBER_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "directory/number_digits.h"
#include "directory/number_kinds.h"
#include "directory/text_encoding.h"

// Telephone numbers as people write them: alone ("+86 10 6552 9988",
// "0086-755-8888 1234", "(0755) 8888-1234", "400-810-8888", "95588"), or in
// text ("电话:0755-8888 1234(总机)", "Tel: 010-6552 9988 ext. 801",
// "手机13812345678、13912345678"). Full-width forms, and the dashes and
// spaces that web pages and word processors write, must have been folded
// first (FoldFullWidth): "（０７５５）" is read as "(0755)", "0755–8888 1234"
// with an en dash and no-break spaces as "0755-8888 1234", "分机：801" as
// "分机:801".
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
// around the marker and one colon after it allowed): "0755 8888 1234 ext.
// 801", "(0755)8888-1234转801", "0512-57881234 分机:801".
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
//   - a service or emergency number (110, 12345, 95588) may be a quantity
//     instead: a house number, a price, an issue. It is a quantity when
//       - a decimal point touches it on either side ("120.5", "0.120"), or
//       - "第" stands right before it, an ordinal ("第110期", "第 120 号");
//     and otherwise it is the number it names when
//       - no letter and no Chinese character touches its digits after them,
//         but "转" or "分" of "分机" (its extension): "火警119", "急救电话120",
//         "急救电话:120", "Call 110.", "热线95588(24小时)"; or
//       - a word of calling stands right before it (spaces and a colon
//         between allowed): 拨打, 拨, 打, 致电, 呼叫, 电话, 热线, 报警, 火警,
//         匪警, 急救, 求助, 求救, 客服, 服务, 投诉, 举报 or 咨询 ("拨打120等
//         救护车"); or
//       - a word of what the call is for follows it at once: 报警, 求助, 求救,
//         急救, 救援, 热线, 电话, 服务, 咨询, 投诉, 举报 or 查询 ("拨打110报警",
//         "请拨打12345热线").
//     Any other word right after it makes it a quantity: "120号", "110元",
//     "12000元", "第110期", "110kV". Labels before a number are words as
//     usual: "客服95588" is a service number.
//   - a stretch of groups that no number takes is given too, when it looks
//     like a number, so that a batch of text drops none silently
//     (FindPhoneNumbers): it holds at least kShortestLocalNumber digits
//     ("8888 1234", "0755-8888", "+1 212 555 0100", an identity card's
//     eighteen digits) and is not a date of a year and a month and a day
//     parted by one "-", "." or "/" each ("2023-05-01", "2023.5.1").
// A bare number, the text of a clean batch, is read in one pass, as
// ParsePhoneNumber reads it; only other text is split into runs.

struct PhoneNumber {
  // What the text was found to be.
  enum Outcome {
    kBlank,       // no digit at all, and nothing but separators
    kNotANumber,  // problem says why
    kNumber,      // kind says which kind of number
  };
  // Why a text is kNotANumber; the program that talks to the user words it.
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

  Outcome outcome = kBlank;
  LineKind kind = LineKind::kFixed;  // for kNumber
  // For kNumber: the national number, or a short number as dialled; and the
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
  // For kNumber, and for a stretch that looks like a number and that
  // FindPhoneNumbers gives as kNotANumber: where it stands in the text it was
  // read from, from its first digit (or the "+" or "(" before it) to its
  // last, and the same up to the end of its extension. Both view that text.
  std::string_view text;
  std::string_view text_with_extension;
};

inline constexpr std::size_t kShortestNationalNumber = 9;
inline constexpr std::size_t kLongestNationalNumber = 11;
inline constexpr std::size_t kShortestLocalNumber = 7;
inline constexpr std::size_t kLongestLocalNumber = 8;
inline constexpr std::size_t kLongestExtension = 6;

// The whole text as one written number, by the rules above; a character that
// is no digit, separator or "+" makes it kNotANumber (kCharacter). Never fails
// otherwise and costs one pass over text; allocates nothing.
PhoneNumber ParsePhoneNumber(std::string_view text);

// The first number that stands in text. When there is none, a kBlank number
// for text of separators only, and otherwise kNotANumber with what was found:
// the problem of the run with the most digits (the first of them), or, when
// no run has a digit, the text's first character that is no separator.
// A text that ParsePhoneNumber reads as a number costs only that.
PhoneNumber FindPhoneNumber(std::string_view text);
// The same, written into number, which a batch keeps in place.
void FindPhoneNumber(std::string_view text, PhoneNumber& number);

// Every number that stands in text, in order, appended to found; and, in its
// place among them, each stretch that no number takes and that looks like a
// number, as kNotANumber with its problem (ParsePhoneNumber's, or
// kTooFewDigits for a short number that does not stand) and where it
// stands. Nothing for text without either. Costs about a pass over the text
// for each group of digits in a number.
void FindPhoneNumbers(std::string_view text, std::vector<PhoneNumber>& found);

#endif  // AREACODE_DIRECTORY_PHONE_NUMBER_H_
