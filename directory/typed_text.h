#ifndef AREACODE_DIRECTORY_TYPED_TEXT_H_
#define AREACODE_DIRECTORY_TYPED_TEXT_H_

#include <string>
#include <string_view>

// Typed text to the keys that the scans look for: a city's name in pinyin, an
// area code, or Chinese characters of a label. Each step takes the text as it
// was typed, in UTF-8, and gives a new one; an empty key stands for no usable
// input, which the caller answers without scanning.

// Folds A-Z to a-z and keeps only the bytes a-z: " Xi An " -> "xian". An empty
// result means NoInput. "Ürümqi" and "ürümqi" typed alone give "urumqi",
// which the alias table then turns into "wulumuqi", whether each ü is one
// character or u and a combining diaeresis (U+0308); other pinyin written with
// tone marks or ü loses its marks first (FoldPinyinMarks), so "Hēihé" gives
// "heihe" and "Lüliang" gives "lvliang".
std::string NormaliseCityName(std::string_view text);

// Pinyin as maps, signs, dictionaries and web pages print it, written with
// the letters the directory uses: the vowels with the four tone marks (ā á ǎ
// à, and so on for e, i, o, u) become their bare letters, ü and its toned
// forms (ǖ ǘ ǚ ǜ) become v, as the input methods type it, and ê becomes e;
// capitals stay capitals. The same letters written as a base letter and
// combining marks (U+0300, U+0301, U+0302, U+0304, U+030C, U+0308) fold the
// same way: "u" with U+0308 is v. Every other byte stays as it is. Gives text
// itself when it holds none of them, and otherwise the changed text, which it
// keeps in buffer.
std::string_view FoldPinyinMarks(std::string_view text, std::string& buffer);

// Whether c is one of the letters that FoldPinyinMarks folds (a vowel with a
// tone mark, ü in any of its forms, ê, in either case) or one of the
// combining marks it folds.
bool IsMarkedPinyinLetter(char32_t c);

// The name the directory file uses for a place known by another: the alias
// table's value when key is one of its keys ("harbin" -> "haerbin", "xian" ->
// "xi'an"), otherwise key itself. No value is also a key, so rewriting twice
// gives what rewriting once does.
std::string_view RewriteAlias(std::string_view key);

// The typed text with one leading "0" dropped, or "" (NoInput) when the text is
// empty, is "0", or holds any byte that is not 0-9. Nothing is trimmed: " 10"
// gives "".
std::string NormaliseAreaCode(std::string_view text);

// The key for a search of the labels: the typed text with spaces trimmed from
// both ends, when it holds a byte above 127 and no letter A-Z or a-z, plain or
// with the marks that FoldPinyinMarks folds (so text in Chinese characters,
// which NormaliseCityName would reduce to nothing); otherwise empty, and the
// typed text is a name in pinyin. UTF-8 text matches
// the directory's labels, which are UTF-8 whatever the file was saved in.
std::string_view ChineseNameKey(std::string_view typed);

// Typed or pasted text with the forms that stand for ASCII characters written
// as ASCII: the full-width forms that Chinese input methods type, U+FF01 to
// U+FF5E (letters, digits and signs such as "（", "－" and "："), as their
// ASCII twins; the dashes and hyphens that web pages and word processors
// write, U+2010 to U+2014, U+2212, U+FE63, as "-"; and the spaces, the
// ideographic space U+3000, the no-break spaces U+00A0, U+2007 and U+202F
// and the thin spaces U+2009 and U+200A, as a space. Every other byte stays
// as it is. Gives text itself when it holds none of them, and otherwise the
// changed text, which it keeps in buffer.
std::string_view FoldFullWidth(std::string_view text, std::string& buffer);

#endif  // AREACODE_DIRECTORY_TYPED_TEXT_H_
