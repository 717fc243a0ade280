#include "directory/text_encoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "directory/byte_block.h"
#include "directory/file_system.h"
#include "directory/typed_text.h"

namespace {

unsigned char Byte(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

}  // namespace

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t Utf8CodePoint(std::string_view text) {
  const std::size_t length = Utf8CharacterLength(text);
  if (length == 0) return kNotUtf8;
  if (length == 1) return Byte(text, 0);
  char32_t value = Byte(text, 0) & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) value = value << 6 | (Byte(text, i) & 0x3Fu);
  return value;
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t* part) {
  const unsigned char lead = Byte(text, 0);
  if (part != nullptr) *part = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= text.size()) return 0;
    const unsigned char next = Byte(text, k);
    if (k == 1 ? (next < low || next > high) : (next & 0xC0) != 0x80) return 0;
    if (part != nullptr) *part = k + 1;
  }
  return length;
}

ByteOrderMark FindByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return ByteOrderMark::kUtf8;
  if (text.substr(0, 2) == "\xFF\xFE") return ByteOrderMark::kUtf16LittleEndian;
  if (text.substr(0, 2) == "\xFE\xFF") return ByteOrderMark::kUtf16BigEndian;
  return ByteOrderMark::kNone;
}

std::size_t ByteOrderMarkLength(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::kNone:
      return 0;
    case ByteOrderMark::kUtf8:
      return 3;
    case ByteOrderMark::kUtf16LittleEndian:
    case ByteOrderMark::kUtf16BigEndian:
      return 2;
  }
  return 0;
}

#if AREACODE_BYTE_BLOCK_WIDE
namespace {

// UTF-8 checked 32 bytes at a time with AVX2, by Keiser and Lemire's lookup
// algorithm ("Validating UTF-8 in less than one instruction per byte",
// 2021): the high and low nibbles of each byte and of the byte before it
// index three tables whose entries are the errors that pair of bytes may
// begin; what all three allow is well-formed, but for the third and fourth
// bytes of a character, which the bytes two and three before tell.
//
// The error bits of the tables, one for each way a pair goes wrong.
constexpr std::uint8_t kTooShort = 1 << 0;   // a lead byte, then no continuation byte
constexpr std::uint8_t kTooLong = 1 << 1;    // ASCII, then a continuation byte
constexpr std::uint8_t kOverlong3 = 1 << 2;  // E0 followed by 80-9F
constexpr std::uint8_t kTooLarge = 1 << 3;   // above U+10FFFF
constexpr std::uint8_t kSurrogate = 1 << 4;  // ED followed by A0-BF
constexpr std::uint8_t kOverlong2 = 1 << 5;  // C0 or C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6;  // F0 followed by 80-8F
constexpr std::uint8_t kTwoConts = 1 << 7;   // two continuation bytes, unless a third or fourth
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

AREACODE_AVX2 __m256i Table(std::initializer_list<std::uint8_t> entries) {
  alignas(16) std::uint8_t table[16];
  std::copy(entries.begin(), entries.end(), table);
  const __m128i half = _mm_load_si128(reinterpret_cast<const __m128i*>(table));
  return _mm256_broadcastsi128_si256(half);
}

// The bytes of input shifted by n, the last n of before coming first.
template <int n>
AREACODE_AVX2 __m256i Before(__m256i input, __m256i before) {
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(before, input, 0x21), 16 - n);
}

AREACODE_AVX2 __m256i HighNibbles(__m256i bytes) {
  return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

// How many bytes at the start of text are well-formed UTF-8 as far as whole
// blocks of 32 tell: a character boundary before which all is well-formed,
// at most the last block and a character from the first error or from the
// end. ValidUtf8Length checks on from there.
AREACODE_AVX2 std::size_t ValidUtf8Blocks(std::string_view text) {
  const __m256i byte_1_high = Table(
      {kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts,
       kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
       kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4});
  constexpr std::uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
  const __m256i byte_1_low =
      Table({kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
             kCarry | kTooLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge,
             kLarge | kSurrogate, kLarge, kLarge});
  constexpr std::uint8_t kAfterLead = kTooLong | kOverlong2 | kTwoConts;
  const __m256i byte_2_high =
      Table({kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
             kAfterLead | kOverlong3 | kTooLarge1000 | kOverlong4,
             kAfterLead | kOverlong3 | kTooLarge, kAfterLead | kSurrogate | kTooLarge,
             kAfterLead | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort, kTooShort});
  const __m256i low_nibble = _mm256_set1_epi8(0x0F);

  constexpr std::size_t kBlock = 32;
  const std::size_t blocks = text.size() / kBlock;
  __m256i before = _mm256_setzero_si256();
  std::size_t block = 0;
  for (; block < blocks; ++block) {
    const __m256i input =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + block * kBlock));
    if (_mm256_movemask_epi8(input) == 0 && _mm256_movemask_epi8(before) == 0) {
      before = input;
      continue;
    }
    const __m256i before_1 = Before<1>(input, before);
    const __m256i special = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(byte_1_high, HighNibbles(before_1)),
                         _mm256_shuffle_epi8(byte_1_low, _mm256_and_si256(before_1, low_nibble))),
        _mm256_shuffle_epi8(byte_2_high, HighNibbles(input)));
    // Third and fourth bytes of a character: continuation bytes that the
    // lead byte two or three before calls for, which kTwoConts allows.
    const __m256i third = _mm256_subs_epu8(Before<2>(input, before), _mm256_set1_epi8(0x60));
    const __m256i fourth = _mm256_subs_epu8(Before<3>(input, before), _mm256_set1_epi8(0x70));
    const __m256i must = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(-128));
    if (!_mm256_testz_si256(_mm256_xor_si256(must, special), _mm256_xor_si256(must, special)))
      break;
    before = input;
  }
  // Back to the block before, whose characters all began well; on from its
  // start past the continuation bytes of a character begun before it.
  if (block == 0) return 0;
  std::size_t boundary = (block - 1) * kBlock;
  for (int i = 0; i < 3 && boundary < text.size() && (Byte(text, boundary) & 0xC0) == 0x80; ++i)
    ++boundary;
  return boundary;
}

}  // namespace
#endif

std::size_t ValidUtf8Length(std::string_view text) {
  std::size_t i = 0;
#if AREACODE_BYTE_BLOCK_WIDE
  static const bool avx2 = CanRun(ByteBlocks::kAvx2);
  if (avx2 && text.size() >= 128) i = ValidUtf8Blocks(text);
#endif
  while (i < text.size()) {
    const unsigned char lead = Byte(text, i);
    if (lead < 0x80) {
      // Straight to the next byte above 127: most text is mostly ASCII. (One
      // byte between characters above 127, a space between Chinese words,
      // is passed at once.)
      i += i + 1 < text.size() && Byte(text, i + 1) < 0x80 ? AsciiLength(text.substr(i)) : 1;
      continue;
    }
    // The characters of three bytes whose lead byte allows any continuation
    // bytes, U+1000 to U+CFFF and U+E000 to U+FFFF, Chinese characters among
    // them, tested at once: a directory's labels are mostly these.
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && text.size() - i >= 3 &&
        (Byte(text, i + 1) & 0xC0) == 0x80 && (Byte(text, i + 2) & 0xC0) == 0x80) {
      i += 3;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(text.substr(i));
    if (length == 0) return i;
    i += length;
  }
  return text.size();
}

std::size_t AsciiLength(std::string_view text) {
  std::size_t i = 0;
  for (; text.size() - i >= 64; i += 64) {
    const std::uint64_t above_127 = ByteBlock(text.data() + i).Above127();
    if (above_127 != 0) return i + static_cast<std::size_t>(std::countr_zero(above_127));
  }
  // Eight bytes at a time, then one: a line of a batch costs a few
  // instructions.
  for (; text.size() - i >= 8; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + i, 8);
    if ((eight & 0x8080808080808080) != 0) break;
  }
  while (i < text.size() && Byte(text, i) < 0x80) ++i;
  return i;
}

std::size_t AppendUtf16AsUtf8(std::string_view bytes, bool big_endian, bool at_end,
                              std::string& out) {
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    const std::uint32_t first = Byte(bytes, i), second = Byte(bytes, i + 1);
    return big_endian ? first << 8 | second : second << 8 | first;
  };
  std::size_t i = 0;
  while (bytes.size() - i >= 2) {
    const std::uint32_t c = unit(i);
    if (c < 0xD800 || c > 0xDFFF) {
      AppendUtf8(c, out);
      i += 2;
    } else if (c <= 0xDBFF && bytes.size() - i >= 4 && unit(i + 2) >= 0xDC00 &&
               unit(i + 2) <= 0xDFFF) {
      AppendUtf8(0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00), out);
      i += 4;
    } else if (c <= 0xDBFF && bytes.size() - i < 4 && !at_end) {
      return i;  // its low surrogate may come with the next bytes
    } else {
      out.append(kReplacementCharacter);
      i += 2;
    }
  }
  if (i < bytes.size() && at_end) {
    out.append(kReplacementCharacter);
    ++i;
  }
  return i;
}

TextFileContent ReadTextFileContent(std::string_view bytes, bool well_formed) {
  const ByteOrderMark mark = FindByteOrderMark(bytes);
  const std::size_t start = ByteOrderMarkLength(mark);
  switch (mark) {
    case ByteOrderMark::kUtf8:
      return TextFileContent{start, std::nullopt};
    case ByteOrderMark::kUtf16LittleEndian:
    case ByteOrderMark::kUtf16BigEndian: {
      std::string text;
      text.reserve(bytes.size());
      AppendUtf16AsUtf8(bytes.substr(start), mark == ByteOrderMark::kUtf16BigEndian, true, text);
      return TextFileContent{0, std::move(text)};
    }
    case ByteOrderMark::kNone:
      break;
  }
  if (well_formed) return TextFileContent{};
  return TextFileContent{0, Gb18030ToUtf8(bytes)};
}

bool LooksLikeGbkInUtf8(std::string_view text) {
  bool two_bytes = false, other_than_pinyin = false;
  for (std::size_t i = 0; i < text.size();) {
    if (Byte(text, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(text.substr(i));
    if (length != 2) return false;
    two_bytes = true;
    other_than_pinyin = other_than_pinyin || !IsMarkedPinyinLetter(Utf8CodePoint(text.substr(i)));
    i += 2;
  }
  return two_bytes && other_than_pinyin;
}

InputEncoding DecideInputEncoding(std::string_view block, bool whole, CodePage code_page) {
  switch (FindByteOrderMark(block)) {
    case ByteOrderMark::kUtf8:
      return InputEncoding::kUtf8;
    case ByteOrderMark::kUtf16LittleEndian:
      return InputEncoding::kUtf16LittleEndian;
    case ByteOrderMark::kUtf16BigEndian:
      return InputEncoding::kUtf16BigEndian;
    case ByteOrderMark::kNone:
      break;
  }
  if (code_page == CodePage::kNone) return InputEncoding::kUtf8;
  std::size_t valid = ValidUtf8Length(block);
  if (valid < block.size() && !whole) {
    // A character that the block's end cuts off: its lead byte and as many
    // of its continuation bytes as there are.
    std::size_t part = 0;
    const std::string_view rest = block.substr(valid);
    const unsigned char lead = Byte(rest, 0);
    if (lead >= 0xC2 && lead <= 0xF4 && Utf8CharacterLength(rest, &part) == 0 &&
        part == rest.size())
      valid = block.size();
  }
  if (valid < block.size()) return InputEncoding::kCodePage;
  if (code_page == CodePage::kChinese && LooksLikeGbkInUtf8(block)) return InputEncoding::kCodePage;
  return InputEncoding::kUtf8;
}
