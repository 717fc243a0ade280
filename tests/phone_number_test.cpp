// Reading a whole telephone number as people paste it: the country code, the
// trunk 0 and the separators come off, and what remains must be a national
// number of an area code and a local number, or a mobile number.

#include "directory/phone_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct NumberCase {
  const char* name;
  std::string text;
  PhoneNumber::Kind kind;
  std::string national;  // for Mobile and National
};

void Check(const NumberCase& c) {
  SCOPED_TRACE(c.name);
  const PhoneNumber number = ParsePhoneNumber(c.text);
  EXPECT_EQ(number.kind, c.kind);
  EXPECT_EQ(number.national, c.national);
  EXPECT_EQ(number.problem, PhoneNumber::Problem::kNone);
}

TEST(ParsePhoneNumber, ReadsTheFormsPeoplePaste) {
  const NumberCase cases[] = {
      {"+86, spaces", "+86 10 6552 9988", PhoneNumber::National, "1065529988"},
      {"0086, dashes", "0086-755-8888 1234", PhoneNumber::National, "75588881234"},
      {"brackets round the code", "(0755) 8888-1234", PhoneNumber::National, "75588881234"},
      {"trunk 0 and a dash", "010-65529988", PhoneNumber::National, "1065529988"},
      {"86 without +", "86 20 12345678", PhoneNumber::National, "2012345678"},
      {"86 without + or separators", "862012345678", PhoneNumber::National, "2012345678"},
      {"dots", "0755.8888.1234", PhoneNumber::National, "75588881234"},
      {"a slash between code and number", "0571/8765 4321", PhoneNumber::National, "57187654321"},
      {"+86 then the trunk 0 in brackets", "+86 (0)755 8888 1234", PhoneNumber::National,
       "75588881234"},
      {"86 then the trunk 0", "86 0755 88881234", PhoneNumber::National, "75588881234"},
      {"0086 then the trunk 0", "0086 010 65529988", PhoneNumber::National, "1065529988"},
      {"0086, the trunk 0 and a three-digit code: sixteen digits", "0086 0755 8888 1234",
       PhoneNumber::National, "75588881234"},
      {"+ in brackets", "(+86) 10 6552 9988", PhoneNumber::National, "1065529988"},
      {"no trunk 0, no country code", "1065529988", PhoneNumber::National, "1065529988"},
      {"separators everywhere", " -(0)-1.0 6552-99 88. ", PhoneNumber::National, "1065529988"},
      {"three-digit code, seven-digit number", "0952-9412594", PhoneNumber::National, "9529412594"},
      {"shortest: nine digits", "010 1234567", PhoneNumber::National, "101234567"},
      {"longest: eleven digits", "0755 88881234", PhoneNumber::National, "75588881234"},
      {"eleven digits beginning 12 are no mobile", "12345678901", PhoneNumber::National,
       "12345678901"},
      {"eleven digits beginning 10 are Beijing", "10 123456789", PhoneNumber::National,
       "10123456789"},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ParsePhoneNumber, MobileNumbersAreElevenDigitsBeginning13To19) {
  const NumberCase cases[] = {
      {"13", "13812345678", PhoneNumber::Mobile, "13812345678"},
      {"19, grouped", "199 1234 5678", PhoneNumber::Mobile, "19912345678"},
      {"+86", "+86 138 1234 5678", PhoneNumber::Mobile, "13812345678"},
      {"86 without +", "8613812345678", PhoneNumber::Mobile, "13812345678"},
      {"0086", "0086-150-1234-5678", PhoneNumber::Mobile, "15012345678"},
      {"trunk 0 before a mobile", "013812345678", PhoneNumber::Mobile, "13812345678"},
      {"ten digits beginning 13 are no mobile", "1381234567", PhoneNumber::National, "1381234567"},
  };
  for (const auto& c : cases) Check(c);
}

// A bare 86 is the country code only when a whole national number (nine
// digits at least) follows it; otherwise it stays part of the number.
TEST(ParsePhoneNumber, ABare86IsTheCountryCodeOnlyBeforeAWholeNationalNumber) {
  const NumberCase cases[] = {
      {"86 and nine digits", "86 10 1234567", PhoneNumber::National, "101234567"},
      {"86 and eight digits stay whole", "86 12345678", PhoneNumber::National, "8612345678"},
      {"86 and seven digits stay whole", "86 1234567", PhoneNumber::National, "861234567"},
      {"86 and eleven digits", "86 755 88881234", PhoneNumber::National, "75588881234"},
      {"86 twice: only the first is the country code", "86 86 755 123456", PhoneNumber::National,
       "86755123456"},
  };
  for (const auto& c : cases) Check(c);
  // Twelve digits after the 86: too many for a national number, with or
  // without it.
  EXPECT_EQ(ParsePhoneNumber("86 755 888812345").kind, PhoneNumber::NotANumber);
}

TEST(ParsePhoneNumber, NothingButSeparatorsIsEmpty) {
  for (const std::string& text : {""s, " "s, "()"s, " - . "s, "+"s, "(+)"s}) {
    const PhoneNumber number = ParsePhoneNumber(text);
    EXPECT_EQ(number.kind, PhoneNumber::Empty) << text;
    EXPECT_EQ(number.national, "") << text;
  }
}

struct ProblemCase {
  const char* name;
  std::string text;
  PhoneNumber::Problem problem;
  char character = '\0';  // for kCharacter
};

TEST(ParsePhoneNumber, TextThatIsNoNumberSaysWhy) {
  using Problem = PhoneNumber::Problem;
  const ProblemCase cases[] = {
      {"a letter", "010-6552998x", Problem::kCharacter, 'x'},
      {"an extension", "010 65529988 ext 12", Problem::kCharacter, 'e'},
      {"a backslash", "010\\65529988", Problem::kCharacter, '\\'},
      {"a tab", "010\t65529988", Problem::kCharacter, '\t'},
      {"a NUL", "010\0"s + "65529988", Problem::kCharacter, '\0'},
      {"a byte above 127", "010\x80 65529988", Problem::kCharacter, '\x80'},
      {"a full-width digit",
       "010 \xef\xbc\x96"
       "5529988",
       Problem::kCharacter, '\xef'},
      {"+ after a digit", "0+86 10 65529988", Problem::kPlusNotFirst},
      {"+ twice", "++86 10 65529988", Problem::kPlusNotFirst},
      {"+ and another country", "+1 212 555 0100", Problem::kForeign},
      {"+ and 8 alone", "+8 10 65529988", Problem::kForeign},
      {"00 and another country", "0044 20 7946 0958", Problem::kForeign},
      {"00 and nothing more", "00", Problem::kForeign},
      {"+1 and sixteen zeros: too many digits first", "+1" + std::string(16, '0'),
       Problem::kTooManyDigits},
      {"a local number alone", "65529988", Problem::kTooFewDigits},
      {"an area code alone", "0755", Problem::kTooFewDigits},
      {"+86 alone", "+86", Problem::kTooFewDigits},
      {"0086 alone", "0086", Problem::kTooFewDigits},
      {"eight digits after the trunk 0", "0755 12345", Problem::kTooFewDigits},
      {"twelve digits", "0755 888812345", Problem::kTooManyDigits},
      {"an extension in digits", "010-65529988-123", Problem::kTooManyDigits},
      {"far too many digits", std::string(100, '1'), Problem::kTooManyDigits},
      {"0 after the trunk 0", "+86 00 755 88881234", Problem::kZeroAreaCode},
      {"0 after 86 and the trunk 0", "86 00755 88881234", Problem::kZeroAreaCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PhoneNumber number = ParsePhoneNumber(c.text);
    EXPECT_EQ(number.kind, PhoneNumber::NotANumber);
    EXPECT_EQ(number.problem, c.problem);
    EXPECT_EQ(number.character, c.character);
    EXPECT_EQ(number.national, "");
  }
}

}  // namespace
