// Typed text to keys: a name in pinyin, an area code, the aliases, Chinese
// characters for the labels, and the full-width forms of input methods.

#include "directory/typed_text.h"

#include <gtest/gtest.h>

#include <string>

#include "directory/text_encoding.h"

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
      // The same with each umlaut decomposed: u or U and a combining
      // diaeresis (U+0308), alone or beside a precomposed one.
      {"U\u0308ru\u0308mqi", "urumqi"},
      {"u\u0308ru\u0308mqi", "urumqi"},
      {" \xc3\x9cru\u0308mqi ", "urumqi"},
      {"U\u0308r\xc3\xbcmqi", "urumqi"},
      {"\xdcr\xfcmqi", "rmqi"},          // text inside the program is UTF-8, never Windows-1252
      {"\xa8\xb9r\xa8\xb9mqi", "rmqi"},  // nor GB2312
      // Only the two spellings are known, and only on their own; other text
      // has its umlauts folded to v, as any pinyin.
      {"\xc3\x9cR\xc3\x9cMQI", "vrvmqi"},
      {"\xc3\xbcr\xc3\xbcmqi city", "vrvmqicity"},
      {"U\u0308R\u0308U\u0308MQI", "vrvmqi"},  // the diaeresis on R is no umlaut
      {"U\u0308ru\u0308mqi city", "vrvmqicity"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseCityName(c.typed), c.key) << c.typed;
}

// Every byte value 1-255, alone and in the middle of a good name or code:
// letters fold and count, every other byte is dropped from a city name and
// rejects an area code.
// Pinyin as maps and web pages print it. Before the fold its marked letters
// were dropped, and what was left could name another city: "Hēihé" became
// "hih", which Panzhihua holds.
TEST(NormaliseCityName, FoldsToneMarksAndUmlautsToTheDirectorysLetters) {
  const KeyCase cases[] = {
      {"Hēihé", "heihe"},
      {"Èzhōu", "ezhou"},
      {"Lóudǐ", "loudi"},
      {"Běijīng", "beijing"},
      {"Xī'ān", "xian"},
      {"Guǎngzhōu", "guangzhou"},
      {"Lüliang", "lvliang"},
      {"LÜLIÁNG", "lvliang"},
      {"Nǚ lǘ lǜ lǖ", "nvlvlvlv"},
      {"Ēé Ěè Īí Ǐì Ōó Ǒò Ūú Ǔù Āá Ǎà", "eeeeiiiioooouuuuaaaa"},
      {"Ê ê", "ee"},
      // The same letters decomposed: a base letter and combining marks.
      {"He\u0304ihe\u0301", "heihe"},
      {"Lu\u0308liang", "lvliang"},
      {"LU\u0308\u0301", "lv"},
      {"nu\u0308\u030C", "nv"},
      {"Xi\u0304'a\u0304n", "xian"},
      {"Ge\u0302", "ge"},
      // Urumqi typed alone with its umlauts keeps its own rewrite.
      {"Ürümqi", "urumqi"},
      {" ürümqi ", "urumqi"},
      {"Ürümqi Shì", "vrvmqishi"},
      // Other accented letters are no pinyin and are dropped as before.
      {"Çñß", ""},
      {"n\u0301", "n"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseCityName(c.typed), c.key) << c.typed;
}

// The letters that FoldPinyinMarks folds, and their neighbours, which it
// does not.
TEST(IsMarkedPinyinLetter, NamesTheLettersThatFoldPinyinMarksFolds) {
  for (const char32_t c :
       {U'ā', U'Ǎ', U'é', U'ě', U'Ì', U'ǒ', U'ù', U'ü', U'Ü', U'ǖ', U'Ǜ', U'ê', U'Ê', U'\u0300',
        U'\u0301', U'\u0302', U'\u0304', U'\u030C', U'\u0308'}) {
    std::string typed;
    AppendUtf8(c, typed);
    EXPECT_TRUE(IsMarkedPinyinLetter(c)) << typed;
    std::string buffer;
    EXPECT_NE(FoldPinyinMarks("a" + typed, buffer), "a" + typed) << typed << " is folded";
  }
  for (const char32_t c : {U'a', U'ô', U'ñ', U'ç', U'ɽ', U'\u0303', U'\u0307', U'\u030B', U'\u032B',
                           U'北', char32_t{0x1F4DE}}) {
    EXPECT_FALSE(IsMarkedPinyinLetter(c)) << static_cast<unsigned>(c);
  }
}

TEST(FoldPinyinMarks, KeepsCapitalsAndEveryOtherByte) {
  const struct {
    const char* name;
    std::string typed, folded;
  } cases[] = {
      {"tone marks", "Hēihé Shì", "Heihe Shi"},
      {"umlauts", "Lǚ Ü", "Lv V"},
      {"decomposed", "Hu\u0308 E\u0300", "Hv E"},
      {"Chinese characters stay", "黑河 Hēihé", "黑河 Heihe"},
      {"a combining mark on no vowel stays", "n\u0301 \u0301", "n\u0301 \u0301"},
      {"a marked letter cut off stays", "a\xC4", "a\xC4"},
      {"GBK bytes stay", "\xba\xda\xba\xd3", "\xba\xda\xba\xd3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer;
    EXPECT_EQ(FoldPinyinMarks(c.typed, buffer), c.folded);
  }
  std::string buffer;
  for (const std::string plain : {"Heihe", "黑河"}) {
    EXPECT_EQ(FoldPinyinMarks(plain, buffer).data(), plain.data())
        << "text without marks is not copied";
  }
}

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
      {"marked letters alone are pinyin too", "Éē", ""},
      {"Chinese with a combining mark", "黑\u0301", "黑\u0301"},
      {"a GBK trail byte equal to a letter", "\xb1\x61", ""},
      {"ASCII alone", "0755 !", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ChineseNameKey(c.typed), c.key) << c.name;
}

TEST(FoldFullWidth, WritesFullWidthFormsPastedDashesAndSpacesInAscii) {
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
      // The dashes and spaces that web pages and word processors write.
      {"hyphen, non-breaking hyphen, figure dash", "1\u20102\u20113\u20124", "1-2-3-4"},
      {"en dash, em dash, minus sign", "1\u20132\u20143\u22124", "1-2-3-4"},
      {"small and full-width hyphen-minus", "1\uFE632\uFF0D3", "1-2-3"},
      {"no-break spaces", "1\u00A02\u20073\u202F4", "1 2 3 4"},
      {"thin and hair spaces", "1\u20092\u200A3", "1 2 3"},
      {"the full-width colon", "分机：801", "分机:801"},
      // Their neighbours stay: the horizontal bar U+2015, the zero-width space,
      // the punctuation space U+2008, the inverted exclamation mark U+00A1.
      {"neighbours stay", "\u2015\u200B\u200F\u2008\u00A1\u2211\uFE64",
       "\u2015\u200B\u200F\u2008\u00A1\u2211\uFE64"},
      {"a dash cut off", "1\xE2\x80", "1\xE2\x80"},
      {"a no-break space cut off", "1\xC2", "1\xC2"},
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
