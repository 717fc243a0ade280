// Telephone numbers as people write them: a whole number read by its rules
// (the country code, the trunk 0 and the separators come off; what remains is
// a national number of some kind, or a short number), its extension, and
// the numbers that stand in a text among the words around them.

#include "directory/phone_number.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "directory/typed_text.h"

namespace {

using namespace std::string_literals;
using Problem = PhoneNumber::Problem;

// The parts one after another. (Joined with "+", some of these rows set off
// a false warning of g++ 12 about overlapping copies.)
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

struct NumberCase {
  const char* name;
  std::string text;
  LineKind kind;
  std::string national;
  std::string extension = "";
  std::size_t hyphen_tail = 0;
};

void ExpectNumber(const PhoneNumber& number, const NumberCase& c) {
  EXPECT_EQ(number.outcome, PhoneNumber::kNumber);
  EXPECT_EQ(number.kind, c.kind);
  EXPECT_EQ(number.national.view(), c.national);
  EXPECT_EQ(number.extension.view(), c.extension);
  EXPECT_EQ(number.hyphen_tail, c.hyphen_tail);
  EXPECT_EQ(number.problem, Problem::kNone);
}

void CheckParse(const NumberCase& c) {
  SCOPED_TRACE(c.name);
  ExpectNumber(ParsePhoneNumber(c.text), c);
}

TEST(ParsePhoneNumber, ReadsTheFormsPeoplePaste) {
  const NumberCase cases[] = {
      {"+86, spaces", "+86 10 6552 9988", LineKind::kFixed, "1065529988"},
      {"0086, dashes", "0086-755-8888 1234", LineKind::kFixed, "75588881234"},
      {"brackets round the code", "(0755) 8888-1234", LineKind::kFixed, "75588881234"},
      {"trunk 0 and a dash", "010-65529988", LineKind::kFixed, "1065529988"},
      {"86 without +", "86 20 12345678", LineKind::kFixed, "2012345678"},
      {"86 without + or separators", "862012345678", LineKind::kFixed, "2012345678"},
      {"dots", "0755.8888.1234", LineKind::kFixed, "75588881234"},
      {"a slash between code and number", "0571/8765 4321", LineKind::kFixed, "57187654321"},
      {"+86 then the trunk 0 in brackets", "+86 (0)755 8888 1234", LineKind::kFixed, "75588881234"},
      {"86 then the trunk 0", "86 0755 88881234", LineKind::kFixed, "75588881234"},
      {"0086 then the trunk 0", "0086 010 65529988", LineKind::kFixed, "1065529988"},
      {"0086, the trunk 0 and a three-digit code: sixteen digits", "0086 0755 8888 1234",
       LineKind::kFixed, "75588881234"},
      {"+ in brackets", "(+86) 10 6552 9988", LineKind::kFixed, "1065529988"},
      {"no trunk 0, no country code", "1065529988", LineKind::kFixed, "1065529988"},
      {"separators everywhere", " -(0)-1.0 6552-99 88. ", LineKind::kFixed, "1065529988"},
      {"three-digit code, seven-digit number", "0952-9412594", LineKind::kFixed, "9529412594"},
      {"shortest: nine digits", "010 1234567", LineKind::kFixed, "101234567"},
      {"longest: eleven digits", "0755 88881234", LineKind::kFixed, "75588881234"},
      {"eleven digits beginning 12 are no mobile", "12345678901", LineKind::kFixed, "12345678901"},
      {"eleven digits beginning 10 are Beijing", "10 123456789", LineKind::kFixed, "10123456789"},
  };
  for (const auto& c : cases) CheckParse(c);
}

TEST(ParsePhoneNumber, MobileNumbersAreElevenDigitsBeginning13To19) {
  const NumberCase cases[] = {
      {"13", "13812345678", LineKind::kMobile, "13812345678"},
      {"19, grouped", "199 1234 5678", LineKind::kMobile, "19912345678"},
      {"14", "14712345678", LineKind::kMobile, "14712345678"},
      {"15", "15012345678", LineKind::kMobile, "15012345678"},
      {"16", "16612345678", LineKind::kMobile, "16612345678"},
      {"17", "17712345678", LineKind::kMobile, "17712345678"},
      {"18", "18612345678", LineKind::kMobile, "18612345678"},
      {"+86", "+86 138 1234 5678", LineKind::kMobile, "13812345678"},
      {"86 without +", "8613812345678", LineKind::kMobile, "13812345678"},
      {"0086", "0086-150-1234-5678", LineKind::kMobile, "15012345678"},
      {"trunk 0 before a mobile", "013812345678", LineKind::kMobile, "13812345678"},
      {"ten digits beginning 13 are no mobile", "1381234567", LineKind::kFixed, "1381234567"},
  };
  for (const auto& c : cases) CheckParse(c);
}

// A bare 86 is the country code only when a whole national number (nine
// digits at least) follows it; otherwise it stays part of the number.
TEST(ParsePhoneNumber, ABare86IsTheCountryCodeOnlyBeforeAWholeNationalNumber) {
  const NumberCase cases[] = {
      {"86 and nine digits", "86 10 1234567", LineKind::kFixed, "101234567"},
      {"86 and eight digits stay whole", "86 12345678", LineKind::kFixed, "8612345678"},
      {"86 and seven digits stay whole", "86 1234567", LineKind::kFixed, "861234567"},
      {"86 and eleven digits", "86 755 88881234", LineKind::kFixed, "75588881234"},
      {"86 twice: only the first is the country code", "86 86 755 123456", LineKind::kFixed,
       "86755123456"},
  };
  for (const auto& c : cases) CheckParse(c);
  // Twelve digits after the 86: too many for a national number, with or
  // without it.
  EXPECT_EQ(ParsePhoneNumber("86 755 888812345").outcome, PhoneNumber::kNotANumber);
}

// Numbers without an area code, by the kinds table: nationwide ones as
// national numbers, service and emergency numbers only as they are dialled.
TEST(ParsePhoneNumber, KindsOfNumberWithoutAnAreaCode) {
  const NumberCase cases[] = {
      {"400", "400-810-8888", LineKind::kNationwide, "4008108888"},
      {"800", "800 810 8888", LineKind::kNationwide, "8008108888"},
      {"400 after +86", "+86 400 810 8888", LineKind::kNationwide, "4008108888"},
      {"400 after a trunk 0", "0400 810 8888", LineKind::kNationwide, "4008108888"},
      {"400 of eleven digits is a fixed line's", "400 810 88881", LineKind::kFixed, "40081088881"},
      {"a bank's service number", "95588", LineKind::kService, "95588"},
      {"95 of eight digits", "95105555", LineKind::kService, "95105555"},
      {"a local service number", "96123", LineKind::kService, "96123"},
      {"an operator's service", "10086", LineKind::kService, "10086"},
      {"a public hotline", "12345", LineKind::kService, "12345"},
      {"police", "110", LineKind::kEmergency, "110"},
      {"fire", "119", LineKind::kEmergency, "119"},
      {"ambulance", "120", LineKind::kEmergency, "120"},
      {"road accidents", "122", LineKind::kEmergency, "122"},
      {"in brackets", "(110)", LineKind::kEmergency, "110"},
      {"95 of nine digits is a fixed line's", "955881234", LineKind::kFixed, "955881234"},
  };
  for (const auto& c : cases) CheckParse(c);

  // Short numbers are one group of digits and nothing else.
  for (const std::string text :
       {"955 88", "+86 95588", "8695588", "0110", "11 0", "1234", "100861", "9558", "121"}) {
    SCOPED_TRACE(text);
    const PhoneNumber number = ParsePhoneNumber(text);
    EXPECT_EQ(number.outcome, PhoneNumber::kNotANumber);
    EXPECT_EQ(number.problem, Problem::kTooFewDigits);
  }
}

// A last group after a lone "-" is an extension when the digits before it
// are a number and all of them are none; when both are numbers, the number
// is the whole one, and the directory decides (hyphen_tail).
TEST(ParsePhoneNumber, AFinalHyphenGroupMayBeAnExtension) {
  const NumberCase cases[] = {
      {"after eight local digits", "0755-88881234-801", LineKind::kFixed, "75588881234", "801"},
      {"after seven", "0991-1234567-12", LineKind::kFixed, "9911234567", "12"},
      {"six digits at most", "0755-88881234-123456", LineKind::kFixed, "75588881234", "123456"},
      {"after a mobile number", "13812345678-1", LineKind::kMobile, "13812345678", "1"},
      {"after a nationwide number: both readings", "400-810-8888-2", LineKind::kFixed,
       "40081088882", "", 1},
      {"both readings are numbers", "010-6552-9988-1", LineKind::kFixed, "10655299881", "", 1},
      {"both, with a three-digit code", "021-12345678-9", LineKind::kFixed,
       "2112345678"
       "9",
       "", 1},
      {"a group that completes the number is no extension", "0755-8888-1234", LineKind::kFixed,
       "75588881234"},
      {"nor one after too short a number", "010-6552-9988", LineKind::kFixed, "1065529988"},
  };
  for (const auto& c : cases) CheckParse(c);

  // Only a lone "-" sets an extension apart: not two, nor one after a space.
  for (const std::string text :
       {"0755-88881234-1234567", "0755-88881234 - 801", "0755-88881234/801", "0755-88881234 801",
        "010-65529988--801", "0755-88881234 -801"}) {
    SCOPED_TRACE(text);
    const PhoneNumber number = ParsePhoneNumber(text);
    EXPECT_EQ(number.outcome, PhoneNumber::kNotANumber);
    EXPECT_EQ(number.problem, Problem::kTooManyDigits);
  }
}

TEST(ParsePhoneNumber, NothingButSeparatorsIsEmpty) {
  for (const std::string& text : {""s, " "s, "()"s, " - . "s, "+"s, "(+)"s}) {
    const PhoneNumber number = ParsePhoneNumber(text);
    EXPECT_EQ(number.outcome, PhoneNumber::kBlank) << text;
    EXPECT_EQ(number.national.view(), "") << text;
  }
}

struct ProblemCase {
  const char* name;
  std::string text;
  Problem problem;
  char32_t character = 0;  // for kCharacter
};

void CheckProblem(const PhoneNumber& number, const ProblemCase& c) {
  EXPECT_EQ(number.outcome, PhoneNumber::kNotANumber);
  EXPECT_EQ(number.problem, c.problem);
  EXPECT_EQ(number.character, c.character);
  EXPECT_EQ(number.national.view(), "");
}

TEST(ParsePhoneNumber, TextThatIsNoNumberSaysWhy) {
  const ProblemCase cases[] = {
      {"a letter", "010-6552998x", Problem::kCharacter, U'x'},
      {"a marked extension is text", "010 65529988 ext 12", Problem::kCharacter, U'e'},
      {"a backslash", "010\\65529988", Problem::kCharacter, U'\\'},
      {"a tab", "010\t65529988", Problem::kCharacter, U'\t'},
      {"a NUL", "010\0"s + "65529988", Problem::kCharacter, U'\0'},
      {"a byte that is no UTF-8", "010\x80 65529988", Problem::kCharacter, PhoneNumber::kNotUtf8},
      {"a character cut short", "010 \xe7\x94", Problem::kCharacter, PhoneNumber::kNotUtf8},
      {"a full-width digit, not folded",
       "010 \xef\xbc\x96"
       "5529988",
       Problem::kCharacter, U'\uFF16'},
      {"a Chinese label", "电话0755", Problem::kCharacter, U'电'},
      {"+ after a digit", "0+86 10 65529988", Problem::kPlusNotFirst},
      {"+ twice", "++86 10 65529988", Problem::kPlusNotFirst},
      {"+ at the end", "010 65529988+", Problem::kPlusNotFirst},
      {"+ and another country", "+1 212 555 0100", Problem::kForeign},
      // A short number is dialled as it stands: after a "+" it is a country
      // code and what follows, 1 and then 10.
      {"+ before an emergency number", "+110", Problem::kForeign},
      {"+ before a service number", "+95588", Problem::kForeign},
      {"+ and 8 alone", "+8 10 65529988", Problem::kForeign},
      {"00 and another country", "0044 20 7946 0958", Problem::kForeign},
      {"00 and nothing more", "00", Problem::kForeign},
      {"+1 and twenty-two zeros: too many digits first", "+1" + std::string(22, '0'),
       Problem::kTooManyDigits},
      {"a local number alone", "65529988", Problem::kTooFewDigits},
      {"an area code alone", "0755", Problem::kTooFewDigits},
      {"+86 alone", "+86", Problem::kTooFewDigits},
      {"0086 alone", "0086", Problem::kTooFewDigits},
      {"eight digits after the trunk 0", "0755 12345", Problem::kTooFewDigits},
      {"twelve digits", "0755 888812345", Problem::kTooManyDigits},
      {"far too many digits", std::string(100, '1'), Problem::kTooManyDigits},
      {"thirty groups of one digit", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
       Problem::kTooManyDigits},
      {"0 after the trunk 0", "+86 00 755 88881234", Problem::kZeroAreaCode},
      {"0 after 86 and the trunk 0", "86 00755 88881234", Problem::kZeroAreaCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CheckProblem(ParsePhoneNumber(c.text), c);
  }
}

// Where a number stands in its text: from a "+" or "(" before its first digit
// to its last, and up to the end of its extension.
TEST(ParsePhoneNumber, KnowsWhereTheNumberStands) {
  const struct {
    const char* name;
    std::string text, number, with_extension;
  } cases[] = {
      {"separators around", "  (0755) 8888-1234 . ", "(0755) 8888-1234", "(0755) 8888-1234"},
      {"a plus", " +86 10 6552 9988", "+86 10 6552 9988", "+86 10 6552 9988"},
      {"an extension after a hyphen", "0755-88881234-801 ", "0755-88881234", "0755-88881234-801"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PhoneNumber number = ParsePhoneNumber(c.text);
    EXPECT_EQ(number.text, c.number);
    EXPECT_EQ(number.text_with_extension, c.with_extension);
  }
}

// FindPhoneNumber on text as a user types it: full-width forms folded first.
PhoneNumber FindInTyped(const std::string& typed) {
  std::string folded;
  static std::string kept;  // the text the number views, for the checks
  kept = std::string(FoldFullWidth(typed, folded));
  return FindPhoneNumber(kept);
}

struct TextCase {
  const char* name;
  std::string text;
  std::string written;  // the number as it stands in the text, extension included
  LineKind kind;
  std::string national;
  std::string extension = "";
};

TEST(FindPhoneNumber, TakesTheNumberFromTheWordsAroundIt) {
  const TextCase cases[] = {
      {"a Chinese label, full-width colon and brackets", "电话：0755-8888 1234（总机）",
       "0755-8888 1234", LineKind::kFixed, "75588881234"},
      {"an English label", "Tel: 010-6552 9988", "010-6552 9988", LineKind::kFixed, "1065529988"},
      {"a label glued to the digits", "手机13812345678", "13812345678", LineKind::kMobile,
       "13812345678"},
      {"fax, with +86", "传真:+86 10 6552 9988", "+86 10 6552 9988", LineKind::kFixed,
       "1065529988"},
      {"Mobile and brackets", "Mobile (138) 1234 5678", "(138) 1234 5678", LineKind::kMobile,
       "13812345678"},
      {"a label after the number", "0755-88881234 (office)", "0755-88881234", LineKind::kFixed,
       "75588881234"},
      {"hours after it, in brackets", "0755-8888 1234 (8:30-17:30)", "0755-8888 1234",
       LineKind::kFixed, "75588881234"},
      {"a date before it", "2023-05-01 13812345678", "13812345678", LineKind::kMobile,
       "13812345678"},
      {"a house number before it does not stand", "科技园路120号 电话：0755-88881234",
       "0755-88881234", LineKind::kFixed, "75588881234"},
      {"a nationwide number", "客服：400-810-8888（免费）", "400-810-8888", LineKind::kNationwide,
       "4008108888"},
      {"a service number after its label", "客服95588", "95588", LineKind::kService, "95588"},
      {"a service number and hours", "热线95588(24小时)", "95588", LineKind::kService, "95588"},
      {"an emergency number at the end", "Call 110.", "110", LineKind::kEmergency, "110"},
      {"a foreign number in another run", "+44 20 7946 0958、13812345678", "13812345678",
       LineKind::kMobile, "13812345678"},
      {"0086 after a label", "电话 0086 10 6552 9988", "0086 10 6552 9988", LineKind::kFixed,
       "1065529988"},
      {"+86 after a label", "Tel +86 755 8888 1234", "+86 755 8888 1234", LineKind::kFixed,
       "75588881234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PhoneNumber number = FindInTyped(c.text);
    ExpectNumber(number, NumberCase{c.name, c.text, c.kind, c.national, c.extension});
    EXPECT_EQ(number.text_with_extension, c.written);
  }
}

TEST(FindPhoneNumber, KeepsTheExtensionApartInEveryWrittenForm) {
  const TextCase cases[] = {
      {"转", "(0755)8888-1234转801", "(0755)8888-1234转801", LineKind::kFixed, "75588881234",
       "801"},
      {"转 between spaces", "0755-88881234 转 801", "0755-88881234 转 801", LineKind::kFixed,
       "75588881234", "801"},
      {"分机", "010-65529988分机2345", "010-65529988分机2345", LineKind::kFixed, "1065529988",
       "2345"},
      {"分机 and a full-width space", "010-65529988　分机 2345", "010-65529988 分机 2345",
       LineKind::kFixed, "1065529988", "2345"},
      {"ext.", "0755 8888 1234 ext. 801", "0755 8888 1234 ext. 801", LineKind::kFixed,
       "75588881234", "801"},
      {"ext", "0755 8888 1234 ext 801", "0755 8888 1234 ext 801", LineKind::kFixed, "75588881234",
       "801"},
      {"Ext. in capitals", "Tel 0755 8888 1234 EXT.801", "0755 8888 1234 EXT.801", LineKind::kFixed,
       "75588881234", "801"},
      {"x", "0755-88881234 x801", "0755-88881234 x801", LineKind::kFixed, "75588881234", "801"},
      {"X glued", "0755-88881234X801", "0755-88881234X801", LineKind::kFixed, "75588881234", "801"},
      {"#", "0755-88881234#801", "0755-88881234#801", LineKind::kFixed, "75588881234", "801"},
      {"a final hyphen", "电话 0755-88881234-801", "0755-88881234-801", LineKind::kFixed,
       "75588881234", "801"},
      {"after a mobile number", "13812345678 转 6", "13812345678 转 6", LineKind::kMobile,
       "13812345678", "6"},
      {"after a nationwide number", "400-810-8888转2", "400-810-8888转2", LineKind::kNationwide,
       "4008108888", "2"},
      // What follows a marker is no extension unless it is 1 to 6 digits.
      {"seven digits after the marker", "0755-88881234 转 1234567", "0755-88881234",
       LineKind::kFixed, "75588881234"},
      {"no digits after the marker", "0755-88881234 ext", "0755-88881234", LineKind::kFixed,
       "75588881234"},
      {"x as part of a word", "0755-88881234 xyz 1", "0755-88881234", LineKind::kFixed,
       "75588881234"},
      // A hyphen with spaces around it is no final "-": what follows is
      // passed over; so are two hyphens, and one after a space.
      {"a spaced hyphen", "0755-88881234 - 801", "0755-88881234", LineKind::kFixed, "75588881234"},
      {"two hyphens", "010-65529988--801", "010-65529988", LineKind::kFixed, "1065529988"},
      {"a space before the hyphen", "0755-88881234 -801", "0755-88881234", LineKind::kFixed,
       "75588881234"},
      // A colon after the marker, full-width as Chinese text writes it.
      {"分机 and a full-width colon", "0512-57881234 分机：801", "0512-57881234 分机:801",
       LineKind::kFixed, "51257881234", "801"},
      {"转 and a full-width colon", "0512-57881234转：801", "0512-57881234转:801", LineKind::kFixed,
       "51257881234", "801"},
      {"ext and a colon with spaces", "0512-57881234 ext : 801", "0512-57881234 ext : 801",
       LineKind::kFixed, "51257881234", "801"},
      {"Ext. and a full-width colon", "0512-57881234 Ext.：801", "0512-57881234 Ext.:801",
       LineKind::kFixed, "51257881234", "801"},
      {"two colons are too many", "0512-57881234 分机::801", "0512-57881234", LineKind::kFixed,
       "51257881234"},
      // After a service number too.
      {"转 after a service number", "95588转1", "95588转1", LineKind::kService, "95588", "1"},
      {"分机 after a service number", "95588分机1", "95588分机1", LineKind::kService, "95588", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PhoneNumber number = FindInTyped(c.text);
    ExpectNumber(number, NumberCase{c.name, c.text, c.kind, c.national, c.extension});
    EXPECT_EQ(number.text_with_extension, c.written);
  }
}

// Dashes, hyphens and spaces as web pages, word processors and Chinese input
// methods write them are the separators they stand for, once folded as the
// program folds every text it reads.
TEST(FindPhoneNumber, PastedDashesAndSpacesAreSeparators) {
  const struct {
    const char* name;
    const char* character;
  } dashes[] = {
      {"hyphen U+2010", "\u2010"},
      {"non-breaking hyphen U+2011", "\u2011"},
      {"figure dash U+2012", "\u2012"},
      {"en dash U+2013", "\u2013"},
      {"em dash U+2014", "\u2014"},
      {"minus sign U+2212", "\u2212"},
      {"small hyphen-minus U+FE63", "\uFE63"},
      {"full-width hyphen-minus U+FF0D", "\uFF0D"},
  };
  for (const auto& dash : dashes) {
    SCOPED_TRACE(dash.name);
    const std::string_view d = dash.character;
    const PhoneNumber number = FindInTyped(Joined({"电话：0755", d, "8888 1234"}));
    ExpectNumber(number, NumberCase{dash.name, "", LineKind::kFixed, "75588881234"});
    EXPECT_EQ(number.text, "0755-8888 1234");
    // As a lone hyphen, it sets an extension apart.
    ExpectNumber(FindInTyped(Joined({"0755-88881234", d, "801"})),
                 NumberCase{dash.name, "", LineKind::kFixed, "75588881234", "801"});
  }
  const struct {
    const char* name;
    const char* character;
  } spaces[] = {
      {"no-break space U+00A0", "\u00A0"},
      {"figure space U+2007", "\u2007"},
      {"narrow no-break space U+202F", "\u202F"},
      {"ideographic space U+3000", "\u3000"},
      {"thin space U+2009", "\u2009"},
      {"hair space U+200A", "\u200A"},
  };
  for (const auto& space : spaces) {
    SCOPED_TRACE(space.name);
    const std::string_view s = space.character;
    const PhoneNumber number = FindInTyped(Joined({"0755", s, "8888", s, "1234"}));
    ExpectNumber(number, NumberCase{space.name, "", LineKind::kFixed, "75588881234"});
    EXPECT_EQ(number.text, "0755 8888 1234");
    ExpectNumber(FindInTyped(Joined({"+86", s, "138", s, "1234", s, "5678"})),
                 NumberCase{space.name, "", LineKind::kMobile, "13812345678"});
    ExpectNumber(FindInTyped(Joined({"010-65529988", s, "转", s, "801"})),
                 NumberCase{space.name, "", LineKind::kFixed, "1065529988", "801"});
  }
  // Unfolded, they are words, as every character that is no separator.
  EXPECT_EQ(FindPhoneNumber("0755\u20138888 1234").outcome, PhoneNumber::kNotANumber);
}

// Service and emergency numbers inside Chinese text: the number named where
// the words around it name a call, a quantity where they count something.
TEST(FindPhoneNumber, ShortNumbersInChineseTextAreNumbersOrQuantities) {
  const TextCase numbers[] = {
      {"a word of what the call is for after it", "拨打110报警", "110", LineKind::kEmergency,
       "110"},
      {"a word before it, nothing after", "火警119", "119", LineKind::kEmergency, "119"},
      {"电话 before it", "急救电话120", "120", LineKind::kEmergency, "120"},
      {"电话 and a full-width colon before it", "急救电话：120", "120", LineKind::kEmergency,
       "120"},
      {"热线 after a hotline", "请拨打12345热线", "12345", LineKind::kService, "12345"},
      {"a word of calling before a word", "拨打120等救护车", "120", LineKind::kEmergency, "120"},
      {"a word of calling, a space", "请拨打 95588 咨询", "95588", LineKind::kService, "95588"},
      {"a word of calling, a colon", "报警电话：110，火警：119。", "110", LineKind::kEmergency,
       "110"},
      {"a word after, a service number", "10086查询话费", "10086", LineKind::kService, "10086"},
      {"Chinese punctuation after it", "请拨打110。", "110", LineKind::kEmergency, "110"},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.name);
    const PhoneNumber number = FindInTyped(c.text);
    ExpectNumber(number, NumberCase{c.name, c.text, c.kind, c.national, c.extension});
    EXPECT_EQ(number.text_with_extension, c.written);
  }
  const ProblemCase quantities[] = {
      {"a house number", "120号", Problem::kTooFewDigits},
      {"a price", "110元", Problem::kTooFewDigits},
      {"an issue", "第110期", Problem::kTooFewDigits},
      {"an amount", "12000元", Problem::kTooFewDigits},
      {"an ordinal at the end", "第119", Problem::kTooFewDigits},
      {"an ordinal with spaces", "第 120 号", Problem::kTooFewDigits},
      {"an ordinal before a word of what a call is for", "第12345热线", Problem::kTooFewDigits},
      {"a unit in letters", "110kV", Problem::kTooFewDigits},
      {"a word of calling after the quantity does not count", "120号电话", Problem::kTooFewDigits},
  };
  for (const auto& c : quantities) {
    SCOPED_TRACE(c.name);
    std::string folded;
    CheckProblem(FindPhoneNumber(FoldFullWidth(c.text, folded)), c);
  }
  // The same in a line of text: every number found, none of the quantities.
  std::vector<PhoneNumber> found;
  FindPhoneNumbers("地址：科技园路120号，第110期。拨打110报警，或拨打12345热线", found);
  std::vector<std::string> written;
  for (const PhoneNumber& number : found) written.emplace_back(number.text);
  EXPECT_EQ(written, (std::vector<std::string>{"110", "12345"}));
}

// With no number in it, the text's complaint names what was found: the
// problem of the run with the most digits, or the first character when no
// run has a digit.
TEST(FindPhoneNumber, TextWithoutANumberSaysWhatWasFound) {
  const ProblemCase cases[] = {
      {"letters among the digits", "010-CALL-NOW", Problem::kTooFewDigits},
      {"a label alone", "电话：", Problem::kCharacter, U'电'},
      {"a letter alone", "x", Problem::kCharacter, U'x'},
      {"an invisible character", "\u202e", Problem::kCharacter, U'\u202e'},
      {"bytes that are no UTF-8", "\xff\xfe", Problem::kCharacter, PhoneNumber::kNotUtf8},
      {"a control character", "\x01", Problem::kCharacter, U'\x01'},
      {"a foreign number", "+1 212 555 0100", Problem::kForeign},
      {"the run with the most digits", "Room 1203, Tel +1 212 555 0100", Problem::kForeign},
      {"too many digits in one group", "Tel 12345678901234567", Problem::kTooManyDigits},
      {"a local number alone", "电话：6552 9988", Problem::kTooFewDigits},
      {"a house number", "120号", Problem::kTooFewDigits},
      {"an amount", "12000元", Problem::kTooFewDigits},
      {"a decimal", "120.5", Problem::kTooFewDigits},
      {"a decimal before", "0.120", Problem::kTooFewDigits},
      {"a tab between code and number", "010\t65529988", Problem::kTooFewDigits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CheckProblem(FindPhoneNumber(c.text), c);
  }
  for (const std::string& text : {""s, "  "s, "()"s, "+"s}) {
    EXPECT_EQ(FindPhoneNumber(text).outcome, PhoneNumber::kBlank) << text;
  }
}

TEST(FindPhoneNumbers, FindsEveryNumberOfALine) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> written;
  } cases[] = {
      {"、", "13812345678、13912345678", {"13812345678", "13912345678"}},
      {"/ with spaces", "0755-88881234 / 0755-88885678", {"0755-88881234", "0755-88885678"}},
      {"/ alone", "13812345678/13912345678", {"13812345678", "13912345678"}},
      {";", "010-65529988;021-12345678", {"010-65529988", "021-12345678"}},
      {",", "010-65529988, 13812345678", {"010-65529988", "13812345678"}},
      {"或", "010-65529988或13812345678", {"010-65529988", "13812345678"}},
      {"a space", "13812345678 13912345678", {"13812345678", "13912345678"}},
      {"labels and extensions",
       "电话 0755-88881234 转 801，传真 0755-88885678",
       {"0755-88881234 转 801", "0755-88885678"}},
      {"a final hyphen group that begins a number",
       "010-65529988-010-65529999",
       {"010-65529988", "010-65529999"}},
      {"a service number and a mobile one", "客服95588 或 13812345678", {"95588", "13812345678"}},
      {"a bare number", "+86 10 6552 9988", {"+86 10 6552 9988"}},
      {"none", "no numbers here", {}},
      {"an empty line", "", {}},
      {"pasted dashes and spaces, folded",
       "0755\u20138888\u00A01234、010\u2014 6552\u202F9988",
       {"0755-8888 1234", "010- 6552 9988"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PhoneNumber> found;
    std::string folded;
    FindPhoneNumbers(FoldFullWidth(c.text, folded), found);
    std::vector<std::string> written;
    for (const PhoneNumber& number : found) {
      EXPECT_EQ(number.outcome, PhoneNumber::kNumber);
      written.emplace_back(number.text_with_extension);
    }
    EXPECT_EQ(written, c.written);
  }
}

// What looks like a number and is none is given too, in its place among the
// numbers, with its problem: a batch of text drops nothing silently. Short
// runs of digits, dates and quantities are words.
TEST(FindPhoneNumbers, GivesEveryStretchThatLooksLikeANumberAndIsNone) {
  const struct {
    const char* name;
    std::string text;
    // Each number found as it stands, and each stretch that is none after
    // "?" with its problem.
    std::vector<std::pair<std::string, Problem>> found;
  } cases[] = {
      {"a foreign number", "+1 212 555 0100", {{"?+1 212 555 0100", Problem::kForeign}}},
      {"a foreign number after a Chinese one",
       "13812345678 +1 212 555 0100",
       {{"13812345678", Problem::kNone}, {"?+1 212 555 0100", Problem::kForeign}}},
      {"a foreign number with 00, after words",
       "Room 1203, Tel 0044 20 7946 0958",
       {{"?0044 20 7946 0958", Problem::kForeign}}},
      {"a local number without its code",
       "电话：8888 1234",
       {{"?8888 1234", Problem::kTooFewDigits}}},
      {"a number cut short after another",
       "0755-88881234/0755-8888",
       {{"0755-88881234", Problem::kNone}, {"?0755-8888", Problem::kTooFewDigits}}},
      {"between two numbers",
       "13812345678 1234 5678 13912345678",
       {{"13812345678", Problem::kNone},
        {"?1234 5678", Problem::kTooFewDigits},
        {"13912345678", Problem::kNone}}},
      {"too many digits",
       "身份证 110101199003071234",
       {{"?110101199003071234", Problem::kTooManyDigits}}},
      {"a short number of eight digits that does not stand",
       "95105555元",
       {{"?95105555", Problem::kTooFewDigits}}},
      {"in brackets", "(0755) 8888", {{"?(0755) 8888", Problem::kTooFewDigits}}},
      // Words, not numbers.
      {"six digits", "邮编 518000", {}},
      {"a quantity", "12000元", {}},
      {"a date with hyphens", "2023-05-01", {}},
      {"a date with dots", "2023.5.1", {}},
      {"a date with slashes", "2023/05/01", {}},
      {"a date before a number", "2023-05-01 13812345678", {{"13812345678", Problem::kNone}}},
      {"hours", "8:30-17:30", {}},
      // A date needs the same separator twice and a year of four digits.
      {"no date: mixed separators", "2023-05.01", {{"?2023-05.01", Problem::kTooFewDigits}}},
      {"no date: a year of five digits", "20231-5-1", {{"?20231-5-1", Problem::kTooFewDigits}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PhoneNumber> found;
    FindPhoneNumbers(c.text, found);
    std::vector<std::pair<std::string, Problem>> seen;
    for (const PhoneNumber& number : found) {
      const bool none = number.outcome == PhoneNumber::kNotANumber;
      EXPECT_NE(number.outcome, PhoneNumber::kBlank);
      EXPECT_EQ(number.text, number.text_with_extension);
      seen.emplace_back(Joined({none ? "?" : "", number.text_with_extension}), number.problem);
    }
    EXPECT_EQ(seen, c.found);
  }
}

}  // namespace
