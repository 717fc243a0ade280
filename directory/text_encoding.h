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

// Whether every byte of text is below 128.
bool IsAscii(std::string_view text);

// Appends the UTF-8 form of c, a Unicode scalar value, to out.
void AppendUtf8(char32_t c, std::string& out);

// Appends the UTF-16 code units in bytes (two bytes each, in the byte order
// given) to out as UTF-8, and gives how many bytes it used. An unpaired
// surrogate becomes U+FFFD. Unless at_end, a last odd byte, or a high
// surrogate that may be paired with what follows, is left unused for the next
// call; at the end each becomes U+FFFD.
std::size_t AppendUtf16AsUtf8(std::string_view bytes, bool big_endian, bool at_end,
                              std::string& out);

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
