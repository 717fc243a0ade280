// Typed text to keys: a name in pinyin, an area code, the aliases, Chinese
// characters for the labels, and the full-width forms of input methods.

#include "directory/typed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct KeyCase {
  std::string typed, key;
};

TEST(NormaliseCityName, FoldsCaseAndKeepsOnlyLetters) {
  const KeyCase cases[] = {
      {" Xi An ", "xian"},
      {"Lu'an", "luan"},
      {"Yan'an", "yanan"},
      {"URUMQI", "urumqi"},
      {"Hai-Kou 0898", "haikou"},
      {"", ""},
      {"   ", ""},
      {"0755 +-'.!", ""},
      {"\xe5\x8c\x97\xe4\xba\xac", ""},  // Beijing in Chinese characters
      {"\xb1\x61", "a"},                 // a byte of a double-byte character that equals 'a'
      {"a\0b"s, "ab"},
      {"[`{@", ""},  // the neighbours of A-Z and a-z
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseCityName(c.typed), c.key) << c.typed;
}

TEST(NormaliseCityName, AccentedUrumqiTypedAloneBecomesUrumqi) {
  const KeyCase cases[] = {
      {"\xc3\x9cr\xc3\xbcmqi", "urumqi"},
      {"\xc3\xbcr\xc3\xbcmqi", "urumqi"},
      {"  \xc3\xbcr\xc3\xbcmqi ", "urumqi"},
      {"\xdcr\xfcmqi", "rmqi"},          // text inside the program is UTF-8, never Windows-1252
      {"\xa8\xb9r\xa8\xb9mqi", "rmqi"},  // nor GB2312
      {"\xc3\x9cR\xc3\x9cMQI", "rmqi"},  // only the two spellings are known
      {"\xc3\xbcr\xc3\xbcmqi city", "rmqicity"},  // and only on their own
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseCityName(c.typed), c.key) << c.typed;
}

// Every byte value 1-255, alone and in the middle of a good name or code:
// letters fold and count, every other byte is dropped from a city name and
// rejects an area code.
TEST(Normalise, EveryByteValueInBothFields) {
  for (int value = 1; value <= 255; ++value) {
    const char byte = static_cast<char>(value);
    SCOPED_TRACE("byte " + std::to_string(value));
    const bool upper = byte >= 'A' && byte <= 'Z';
    const bool lower = byte >= 'a' && byte <= 'z';
    const bool digit = byte >= '0' && byte <= '9';
    const std::string letter =
        upper ? std::string(1, static_cast<char>(byte + 32)) : (lower ? std::string(1, byte) : "");
    EXPECT_EQ(NormaliseCityName(std::string(1, byte)), letter);
    EXPECT_EQ(NormaliseCityName("bei"s + byte + "jing"), "bei" + letter + "jing");
    EXPECT_EQ(NormaliseAreaCode(std::string(1, byte)),
              digit && byte != '0' ? std::string(1, byte) : "");
    EXPECT_EQ(NormaliseAreaCode("01"s + byte + "0"), digit ? "1"s + byte + "0" : "");
  }
}

TEST(NormaliseAreaCode, DropsOneTrunkDigitAndRejectsAnyNonDigit) {
  const KeyCase cases[] = {
      {"010", "10"}, {"10", "10"},   {"0755", "755"}, {"00755", "0755"}, {"00", "0"},
      {"0", ""},     {"", ""},       {" ", ""},       {" 10", ""},       {"10 ", ""},
      {"10-", ""},   {"+86 10", ""}, {"+86", ""},     {"1a", ""},        {"\xef\xbc\x91", ""},
      {"0\0"s, ""},  {"/", ""},      {":", ""},       {"9", "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseAreaCode(c.typed), c.key) << c.typed;
}

TEST(RewriteAlias, RewritesWholeKeysOnly) {
  const KeyCase cases[] = {
      {"xian", "xi'an"},        {"harbin", "haerbin"},  {"peking", "beijing"},
      {"changkai", "beijing"},  {"urumqi", "wulumuqi"}, {"qamdo", "angdudiqu"},
      {"xianyang", "xianyang"}, {"harbi", "harbi"},     {"beijing", "beijing"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewriteAlias(c.typed), c.key);
}

TEST(ChineseNameKey, TakesTextWithBytesAbove127AndNoLetters) {
  const struct {
    const char* name;
    std::string typed, key;
  } cases[] = {
      {"UTF-8", "北京", "北京"},
      {"trimmed of spaces", "  北京 ", "北京"},
      {"with digits and punctuation", "0755 深圳!", "0755 深圳!"},
      {"GBK bytes", "\xb1\xb1\xbe\xa9", "\xb1\xb1\xbe\xa9"},
      {"a lone byte above 127", "\xff", "\xff"},
      {"NUL and tab stay", "北\0京\t"s, "北\0京\t"s},
      {"a lower-case letter makes it pinyin", "北京a", ""},
      {"an upper-case letter makes it pinyin", "B北京", ""},
      {"accented pinyin holds letters", "\xc3\x9cr\xc3\xbcmqi", ""},
      {"a GBK trail byte equal to a letter", "\xb1\x61", ""},
      {"ASCII alone", "0755 !", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ChineseNameKey(c.typed), c.key) << c.name;
}

TEST(FoldFullWidth, WritesFullWidthFormsAndTheIdeographicSpaceInAscii) {
  const struct {
    const char* name;
    std::string typed, folded;
  } cases[] = {
      {"letters", "ＢＥＩＪＩＮＧ", "BEIJING"},
      {"digits", "０１０", "010"},
      {"a number with signs", "（0755）8888－1234", "(0755)8888-1234"},
      {"first and last forms", "！～", "!~"},
      {"the last of the first row and the first of the second", "＿｀", "_`"},
      {"ideographic space", "广州　", "广州 "},
      {"ideographic comma and neighbours stay", "、\xEF\xBC\x80\xEF\xBD\x9F",
       "、\xEF\xBC\x80\xEF\xBD\x9F"},
      {"a form cut off", "a\xEF\xBC", "a\xEF\xBC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer;
    EXPECT_EQ(FoldFullWidth(c.typed, buffer), c.folded);
  }
  std::string buffer;
  const std::string plain = "beijing";
  EXPECT_EQ(FoldFullWidth(plain, buffer).data(), plain.data())
      << "text without forms is not copied";
}

}  // namespace
