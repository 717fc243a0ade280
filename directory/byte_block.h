#ifndef AREACODE_DIRECTORY_BYTE_BLOCK_H_
#define AREACODE_DIRECTORY_BYTE_BLOCK_H_

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define AREACODE_BYTE_BLOCK_SSE2 1
#endif

// 64 bytes of text loaded once and compared with one byte value at a time;
// each comparison gives a mask whose bit i stands for byte i. This is the
// scan's only processor-specific code: SSE2 on x86-64 (every such processor has
// it), a plain loop elsewhere. The 64 bytes must all be readable; they need no
// alignment.
class ByteBlock {
 public:
  explicit ByteBlock(const char* bytes) {
#if AREACODE_BYTE_BLOCK_SSE2
    for (int i = 0; i < 4; ++i)
      parts_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
#else
    std::memcpy(bytes_, bytes, sizeof bytes_);
#endif
  }

  // The bytes equal to c.
  std::uint64_t Equal(char c) const {
#if AREACODE_BYTE_BLOCK_SSE2
    const __m128i wanted = _mm_set1_epi8(c);
    return Mask([&](__m128i part) { return _mm_cmpeq_epi8(part, wanted); });
#else
    return Mask([&](char b) { return b == c; });
#endif
  }

  // The bytes equal to c or to d.
  std::uint64_t EqualEither(char c, char d) const {
#if AREACODE_BYTE_BLOCK_SSE2
    const __m128i wanted_c = _mm_set1_epi8(c);
    const __m128i wanted_d = _mm_set1_epi8(d);
    return Mask([&](__m128i part) {
      return _mm_or_si128(_mm_cmpeq_epi8(part, wanted_c), _mm_cmpeq_epi8(part, wanted_d));
    });
#else
    return Mask([&](char b) { return b == c || b == d; });
#endif
  }

  // Bit i: byte i of first is c and byte i of second is d, each compared with
  // bit 5 (0x20) ignored on both sides. For a letter that is either case; in
  // general it takes in every byte that folds (A-Z to a-z) to the byte wanted,
  // and some more.
  static std::uint64_t PairIgnoringBit5(const ByteBlock& first, char c, const ByteBlock& second,
                                        char d) {
#if AREACODE_BYTE_BLOCK_SSE2
    const __m128i bit5 = _mm_set1_epi8(0x20);
    const __m128i wanted_c = _mm_set1_epi8(static_cast<char>(c | 0x20));
    const __m128i wanted_d = _mm_set1_epi8(static_cast<char>(d | 0x20));
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
      const __m128i both =
          _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(first.parts_[i], bit5), wanted_c),
                        _mm_cmpeq_epi8(_mm_or_si128(second.parts_[i], bit5), wanted_d));
      mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(both))} << (16 * i);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) {
      const bool both =
          ((first.bytes_[i] | 0x20) == (c | 0x20)) && ((second.bytes_[i] | 0x20) == (d | 0x20));
      mask |= std::uint64_t{both} << i;
    }
    return mask;
#endif
  }

 private:
  // The mask of a byte test: bit i set where the test holds for byte i.
  template <typename Test>
  std::uint64_t Mask(Test test) const {
    std::uint64_t mask = 0;
#if AREACODE_BYTE_BLOCK_SSE2
    for (int i = 0; i < 4; ++i)
      mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(test(parts_[i])))}
              << (16 * i);
#else
    for (int i = 0; i < 64; ++i) mask |= std::uint64_t{test(bytes_[i])} << i;
#endif
    return mask;
  }

#if AREACODE_BYTE_BLOCK_SSE2
  __m128i parts_[4];
#else
  char bytes_[64];
#endif
};

#endif  // AREACODE_DIRECTORY_BYTE_BLOCK_H_
