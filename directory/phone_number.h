#ifndef AREACODE_DIRECTORY_PHONE_NUMBER_H_
#define AREACODE_DIRECTORY_PHONE_NUMBER_H_

#include <string>
#include <string_view>

// A whole telephone number as people paste it: "+86 10 6552 9988",
// "0086-755-8888 1234", "(0755) 8888-1234", "010-65529988", "86 20 12345678".
//
// The text may hold digits, the separators space, "-", ".", "/" and the
// brackets "(" and ")", anywhere and in any number, and one "+" before the
// first digit.
// Of its digits, ParsePhoneNumber removes, in this order:
//   1. the country code: "+86", "0086", or a bare "86" followed by at least
//      kShortestNationalNumber more digits. No Chinese area code begins with
//      86, so such a number cannot be a national number that begins with the
//      area code 86; a shorter one is left whole (and is then too short, or
//      its first digits are no area code). "+" or "00" followed by any other
//      country code is a foreign number;
//   2. one trunk digit "0" ("010", "+86 (0)10").
// What remains is the national number: the area code without its 0, then the
// local number. It must not begin with 0 and must hold kShortestNationalNumber
// to kLongestNationalNumber digits: an area code of two or three digits and a
// local number of seven or eight. Which digits are the area code only the
// directory knows; the local number after them must then hold
// kShortestLocalNumber to kLongestLocalNumber digits. Eleven digits beginning
// 13 to 19 are a mobile number, which has no area code.
struct PhoneNumber {
  enum Kind {
    Empty,       // no digit at all: nothing typed, or only separators
    NotANumber,  // problem says why
    Mobile,      // national holds the mobile number
    National,    // national holds the area code and the local number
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
  Kind kind = Empty;
  std::string national;  // digits only; empty unless Mobile or National
  Problem problem = Problem::kNone;
  char character = '\0';  // for kCharacter: the byte, as it stands in the text
};

inline constexpr std::size_t kShortestNationalNumber = 9;
inline constexpr std::size_t kLongestNationalNumber = 11;
inline constexpr std::size_t kShortestLocalNumber = 7;
inline constexpr std::size_t kLongestLocalNumber = 8;

// Never fails otherwise and costs one pass over text; allocates only for the
// national number.
PhoneNumber ParsePhoneNumber(std::string_view text);

#endif  // AREACODE_DIRECTORY_PHONE_NUMBER_H_
