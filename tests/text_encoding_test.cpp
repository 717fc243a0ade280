// Text arriving in other encodings made UTF-8: the UTF-8 check, UTF-16, and
// the choice for a text file.

#include "directory/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "directory/file_system.h"

namespace {

using namespace std::string_literals;

TEST(ValidUtf8Length, StopsAtTheFirstByteThatBeginsNoWellFormedCharacter) {
  const std::string ascii_block(64, 'a');
  const struct {
    const char* name;
    std::string text;
    std::size_t valid;
  } cases[] = {
      {"empty", "", 0},
      {"ASCII, NUL and DEL", "a\0\x7f"s, 3},
      {"two, three and four bytes", "\xC3\xA9\xE5\x8C\x97\xF0\x9F\x98\x80", 9},
      {"lowest and highest of each length",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", 18},
      {"overlong two bytes", "a\xC0\x80", 1},
      {"overlong three bytes", "a\xE0\x9F\xBF", 1},
      {"overlong four bytes", "a\xF0\x8F\xBF\xBF", 1},
      {"surrogate", "a\xED\xA0\x80", 1},
      {"above U+10FFFF", "a\xF4\x90\x80\x80", 1},
      {"F5 and above", "a\xF5\x80\x80\x80", 1},
      {"stray continuation byte", "ab\x80", 2},
      {"third byte no continuation", "a\xE5\x8C\x41", 1},
      {"cut off by the end", "a\xE5\x8C", 1},
      {"GBK", "\xB1\xB1\xBE\xA9", 0},
      {"after a block of ASCII", ascii_block + "\xFF", 64},
      {"character across a block's end", ascii_block.substr(1) + "\xE5\x8C\x97" + ascii_block, 130},
      {"blocks, then a fault in the middle of one", ascii_block + ascii_block + "ab\xC0", 130},
      // Chinese labels, whose characters of three bytes are checked at once,
      // and the lead bytes around them that are not.
      {"a label", "昆山市 苏州市 江苏省 -- 0512 --- kunshan\n" + ascii_block, 114},
      {"lowest and highest of the lead bytes checked at once",
       "\xE1\x80\x80\xEC\xBF\xBF\xEE\x80\x80\xEF\xBF\xBF", 12},
      {"ED before a surrogate's second byte", "\xED\x9F\xBF\xED\xA0\x80", 3},
      {"a second byte that is no continuation", "北\xE4\x41\x80", 3},
      {"a third byte that is no continuation", "北\xE4\xBA\xC0", 3},
      {"cut off after two bytes", "北\xE4\xBA", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValidUtf8Length(c.text), c.valid);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid == c.text.size());
  }
}

// Texts long enough for the check of 32 bytes at a time: well-formed text of
// every length of character, and each kind of fault planted at every place
// across several blocks, give what one character at a time gives.
TEST(ValidUtf8Length, LongTextsAsOneCharacterAtATime) {
  const auto one_at_a_time = [](std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t length = Utf8CharacterLength(text.substr(i));
      if (length == 0) break;
      i += length;
    }
    return i;
  };
  std::string text;
  while (text.size() < 300) text += "昆山市 a\xC3\xA9\xF0\x9F\x98\x80 -- 0512 --- kunshan\n";
  EXPECT_EQ(ValidUtf8Length(text), text.size());
  const std::string faults[] = {
      "\x80", "\xC0\x80", "\xE5\x41", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
      "\xF5", "\xFF",     "\xE5\x8C", "\xC3"};
  for (const std::string& fault : faults) {
    for (std::size_t at = 60; at < 200; ++at) {
      std::string broken = text;
      broken.replace(at, fault.size(), fault);
      SCOPED_TRACE(at);
      EXPECT_EQ(ValidUtf8Length(broken), one_at_a_time(broken));
    }
  }
  // Cut off inside a character at the very end.
  const std::string cut = text + "\xE5\x8C";
  EXPECT_EQ(ValidUtf8Length(cut), text.size());
}

TEST(AppendUtf16AsUtf8, ConvertsEitherByteOrderAndHoldsBackWhatTheNextBytesComplete) {
  const struct {
    const char* name;
    std::string bytes;
    bool big_endian, at_end;
    std::string utf8;
    std::size_t used;
  } cases[] = {
      {"little-endian", "b\0\x17\x53\xac\x4e"s, false, true, "b北京", 6},
      {"big-endian", "\0b\x53\x17\x4e\xac"s, true, true, "b北京", 6},
      {"surrogate pair", "\x3d\xd8\x00\xde"s, false, true, "\xF0\x9F\x98\x80", 4},
      {"low surrogate alone",
       "\x00\xdc"
       "a\0"s,
       false, true,
       "\xEF\xBF\xBD"
       "a",
       4},
      {"high surrogate before no low one",
       "\x3d\xd8"
       "a\0"s,
       false, true,
       "\xEF\xBF\xBD"
       "a",
       4},
      {"high surrogate held back", "a\0\x3d\xd8"s, false, false, "a", 2},
      {"high surrogate at the end", "a\0\x3d\xd8"s, false, true, "a\xEF\xBF\xBD", 4},
      {"odd byte held back", "a\0b"s, false, false, "a", 2},
      {"odd byte at the end", "a\0b"s, false, true, "a\xEF\xBF\xBD", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = ">";
    EXPECT_EQ(AppendUtf16AsUtf8(c.bytes, c.big_endian, c.at_end, out), c.used);
    EXPECT_EQ(out, ">" + c.utf8);
  }
}

TEST(ReadTextFileContent, SkipsAUtf8MarkAndConvertsUtf16AndGb18030) {
  const std::string line = "北京市 -- 010 --- beijing\r\n";
  // Wine has GBK but not GB18030's four-byte forms (the file system's tests
  // pin which): without them such a file stands as it is.
  const bool four_byte_forms = Gb18030ToUtf8("\x81\x30\x89\x35").has_value();
  const std::optional<std::string> urumqi =
      four_byte_forms ? std::optional<std::string>("Ürümqi") : std::nullopt;
  const struct {
    const char* name;
    std::string bytes;
    std::size_t start;
    std::optional<std::string> converted;
  } cases[] = {
      {"UTF-8", line, 0, std::nullopt},
      {"ASCII", "a -- 010 --- b", 0, std::nullopt},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + line, 3, std::nullopt},
      {"UTF-16 little-endian", "\xFF\xFE\x17\x53\xac\x4e\x02\x5e \0-\0"s, 0, "北京市 -"},
      {"UTF-16 big-endian", "\xFE\xFF\x53\x17\x4e\xac\x5e\x02\0 \0-"s, 0, "北京市 -"},
      {"GB18030", "\xB1\xB1\xBE\xA9\xCA\xD0 -- 010 --- beijing\r\n", 0, line},
      {"GB18030's four-byte form", "\x81\x30\x89\x35r\xA8\xB9mqi", 0, urumqi},
      {"neither UTF-8 nor GB18030", "a\xFF\xFF", 0, std::nullopt},
      {"UTF-8 mark before bytes in no encoding", "\xEF\xBB\xBF\xB1\xB1", 3, std::nullopt},
      {"empty", "", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextFileContent content = ReadTextFileContent(c.bytes);
    EXPECT_EQ(content.start, c.start);
    EXPECT_EQ(content.converted, c.converted);
  }
}

// A batch's encoding from its first block. GBK's bytes of many Chinese
// place names are well-formed UTF-8 of two-byte letters: 眉山 is C3 BC C9
// BD, "üɽ"; 太原 is CC AB D4 AD, a combining mark and a Cyrillic letter.
TEST(DecideInputEncoding, AMarkOrTheFirstBlockDecides) {
  const std::string meishan = "\xC3\xBC\xC9\xBD", taiyuan = "\xCC\xAB\xD4\xAD";
  constexpr auto kUtf8 = InputEncoding::kUtf8, kCodePage = InputEncoding::kCodePage;
  const struct {
    const char* name;
    std::string block;
    bool whole;
    InputEncoding chinese, other, none;  // with each kind of code page
  } cases[] = {
      {"a UTF-8 mark", "\xEF\xBB\xBF" + meishan, true, kUtf8, kUtf8, kUtf8},
      {"a UTF-8 mark before bytes that are no UTF-8", "\xEF\xBB\xBF\xB1\xB1\n", true, kUtf8, kUtf8,
       kUtf8},
      {"a UTF-16 mark",
       "\xFF\xFE"
       "b\0"s,
       true, InputEncoding::kUtf16LittleEndian, InputEncoding::kUtf16LittleEndian,
       InputEncoding::kUtf16LittleEndian},
      {"a UTF-16 big-endian mark", "\xFE\xFF\0b"s, true, InputEncoding::kUtf16BigEndian,
       InputEncoding::kUtf16BigEndian, InputEncoding::kUtf16BigEndian},
      {"ASCII", "beijing\n010\n", true, kUtf8, kUtf8, kUtf8},
      {"nothing", "", true, kUtf8, kUtf8, kUtf8},
      {"Chinese in UTF-8", "北京\n眉山\n", true, kUtf8, kUtf8, kUtf8},
      {"GBK that is no UTF-8", "\xB1\xB1\xBE\xA9\n", true, kCodePage, kCodePage, kUtf8},
      {"GBK that passes for UTF-8", meishan + "\n", true, kCodePage, kUtf8, kUtf8},
      {"GBK that passes for UTF-8, with a combining mark", taiyuan + "\n", true, kCodePage, kUtf8,
       kUtf8},
      {"two such names and ASCII", "beijing\n" + meishan + "\n" + taiyuan + "\r\n", true, kCodePage,
       kUtf8, kUtf8},
      {"GBK that passes for UTF-8 beside GBK that does not", meishan + "\n\xB1\xB1\xBE\xA9\n", true,
       kCodePage, kCodePage, kUtf8},
      // Pinyin with tone marks and ü, precomposed or combining, stays UTF-8.
      {"pinyin with tone marks", "L\u01DAli\u00E1ng\nH\u0113ih\u00E9\n", true, kUtf8, kUtf8, kUtf8},
      {"pinyin with ü and ê", "\u00DCr\u00FCmqi\n\u00CAzhou\n", true, kUtf8, kUtf8, kUtf8},
      // A two-byte letter that pinyin lacks may be half of GBK's character.
      {"a letter that pinyin lacks", "\u00DCr\u00FCmqi\nR\u00F4ne\n", true, kCodePage, kUtf8,
       kUtf8},
      {"pinyin with combining marks", "Lu\u0308lia\u0301ng\n", true, kUtf8, kUtf8, kUtf8},
      // One character of three bytes makes it UTF-8.
      {"two-byte letters beside a Chinese character", meishan + "\n北京\n", true, kUtf8, kUtf8,
       kUtf8},
      // The end of a block that is not the whole input may cut a character.
      {"a character cut by the block's end", "北京\n\xE5\x8C", false, kUtf8, kUtf8, kUtf8},
      {"its first byte alone", "北京\n\xE5", false, kUtf8, kUtf8, kUtf8},
      {"the same at the end of the input", "北京\n\xE5\x8C", true, kCodePage, kCodePage, kUtf8},
      {"a byte that begins no character at the block's end", "北京\n\xFF", false, kCodePage,
       kCodePage, kUtf8},
      {"a cut character that could not go on", "北京\n\xE5\x41", false, kCodePage, kCodePage,
       kUtf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecideInputEncoding(c.block, c.whole, CodePage::kChinese), c.chinese);
    EXPECT_EQ(DecideInputEncoding(c.block, c.whole, CodePage::kOther), c.other);
    EXPECT_EQ(DecideInputEncoding(c.block, c.whole, CodePage::kNone), c.none);
  }
}

}  // namespace
