#ifndef AREACODE_DIRECTORY_TEXT_ENCODING_H_
#define AREACODE_DIRECTORY_TEXT_ENCODING_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text is UTF-8 everywhere inside the program. Text that arrives in another
// encoding is made UTF-8 where it arrives, with these steps and the system's
// own converters (file_system.h): a file or a batch saved with a byte-order
// mark, in UTF-16 or in GB18030.

enum class ByteOrderMark { kNone, kUtf8, kUtf16LittleEndian, kUtf16BigEndian };

// The byte-order mark that text begins with, if any.
ByteOrderMark FindByteOrderMark(std::string_view text);

// Its length in bytes: 0, 3 (UTF-8) or 2 (UTF-16).
std::size_t ByteOrderMarkLength(ByteOrderMark mark);

// The length of the well-formed UTF-8 character that text (not empty) begins
// with: 1 to 4, or 0 when it begins none, as ValidUtf8Length defines them.
// part, when given, receives the length of the longest beginning of a
// well-formed character there, at least 1: what one U+FFFD stands for when
// ill-formed text is shown, as Unicode recommends.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t* part = nullptr);

// What Utf8CodePoint gives for text that begins no well-formed character.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The code point of the well-formed UTF-8 character that text (not empty)
// begins with, or kNotUtf8.
char32_t Utf8CodePoint(std::string_view text);

// How many bytes at the start of text are whole, well-formed UTF-8 characters:
// text.size() when all of it is. Stops at the first byte that begins no
// well-formed character (an overlong form, a surrogate, a value above
// U+10FFFF, a stray continuation byte) and before a character that the end of
// text cuts off. Runs of ASCII cost a comparison per 64 bytes.
std::size_t ValidUtf8Length(std::string_view text);

inline bool IsValidUtf8(std::string_view text) { return ValidUtf8Length(text) == text.size(); }

// How many bytes at the start of text are ASCII (below 128): text.size() when
// all of them are. Costs a comparison per 64 bytes.
std::size_t AsciiLength(std::string_view text);

// Whether every byte of text is below 128.
inline bool IsAscii(std::string_view text) { return AsciiLength(text) == text.size(); }

// U+FFFD, the replacement character, in UTF-8: what stands for bytes that are
// no character.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Appends the UTF-8 form of c, a Unicode scalar value, to out.
void AppendUtf8(char32_t c, std::string& out);

// Appends the UTF-16 code units in bytes (two bytes each, in the byte order
// given) to out as UTF-8, and gives how many bytes it used. An unpaired
// surrogate becomes U+FFFD. Unless at_end, a last odd byte, or a high
// surrogate that may be paired with what follows, is left unused for the next
// call; at the end each becomes U+FFFD.
std::size_t AppendUtf16AsUtf8(std::string_view bytes, bool big_endian, bool at_end,
                              std::string& out);

// What the input of a batch (areacode-lookup --batch) is read as. Its
// encoding is decided once, for the whole input, from its first block:
//  - a byte-order mark decides: UTF-8, or UTF-16 in either byte order;
//  - otherwise a block that is not well-formed UTF-8 is in the code page to
//    its end (kCodePage), where there is one (a character that the block's
//    end cuts off does not count);
//  - where the code page is Chinese (GBK or GB18030: code page 936), a
//    block of well-formed UTF-8 is in the code page too when its characters
//    above ASCII are all of two bytes and not all letters of pinyin
//    (IsMarkedPinyinLetter). Chinese characters take three bytes each in
//    UTF-8, and GBK's two-byte characters that pass for UTF-8 read as
//    two-byte letters ("üɽ" for 眉山's C3 BC C9 BD), while pinyin with tone
//    marks or ü ("Lǚliáng") stays UTF-8;
//  - otherwise it is UTF-8.
// A later line that is not valid in the encoding decided is read in the
// other one (the batch reader, cli/batch.h, does that).
enum class InputEncoding { kUtf8, kUtf16LittleEndian, kUtf16BigEndian, kCodePage };

// The code page that input which is not UTF-8 may be in: none (POSIX
// systems, where such bytes stand as they are), a Chinese one (GBK or
// GB18030), or another (Windows' other ANSI code pages).
enum class CodePage { kNone, kChinese, kOther };

// The encoding of an input whose first block is block (the first 64 KiB, or
// all of the input when whole), by the rules above. Costs a pass over block.
InputEncoding DecideInputEncoding(std::string_view block, bool whole, CodePage code_page);

// Whether well-formed UTF-8 text has characters above ASCII, all of two
// bytes, and not all of them letters of pinyin: the rule above that makes a
// block in a Chinese code page GBK.
bool LooksLikeGbkInUtf8(std::string_view text);

// How a text file's bytes are read as UTF-8:
//  - after a UTF-8 byte-order mark, as they stand (start skips the mark);
//  - UTF-16 with a byte-order mark is converted (converted holds the text);
//  - bytes that are not well-formed UTF-8 are converted from GB18030 when
//    they are valid GB18030 (Gb18030ToUtf8);
//  - otherwise they stand as they are, and so does every UTF-8 file.
// well_formed says whether ValidUtf8Length found all of bytes well-formed, for
// a reader that checked them as they arrived.
struct TextFileContent {
  std::size_t start = 0;
  std::optional<std::string> converted;
};
TextFileContent ReadTextFileContent(std::string_view bytes, bool well_formed);
inline TextFileContent ReadTextFileContent(std::string_view bytes) {
  return ReadTextFileContent(bytes, IsValidUtf8(bytes));
}

#endif  // AREACODE_DIRECTORY_TEXT_ENCODING_H_
