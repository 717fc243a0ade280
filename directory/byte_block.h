#ifndef AREACODE_DIRECTORY_BYTE_BLOCK_H_
#define AREACODE_DIRECTORY_BYTE_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define AREACODE_BYTE_BLOCK_SSE2 1
#endif

// 64 bytes of text loaded once and compared with one byte value at a time;
// each comparison gives a mask whose bit i stands for byte i. The 64 bytes
// must all be readable; they need no alignment.
//
// ByteBlock is the program's only processor-specific code, used by the scans
// and the UTF-8 check: SSE2 on x86-64, which every such processor has, and
// PortableByteBlock's plain loops elsewhere.
// PortableByteBlock is also the reference that tests hold ByteBlock to.
class PortableByteBlock {
 public:
  explicit PortableByteBlock(const char* bytes) { std::memcpy(bytes_, bytes, sizeof bytes_); }

  // The bytes equal to c.
  std::uint64_t Equal(char c) const {
    return Mask([c](char b) { return b == c; });
  }

  // The bytes equal to c or to d.
  std::uint64_t EqualEither(char c, char d) const {
    return Mask([c, d](char b) { return b == c || b == d; });
  }

  // The bytes equal to c when bit 5 (0x20) is set on both sides.
  std::uint64_t EqualIgnoringBit5(char c) const {
    return Mask([c](char b) { return (b | 0x20) == (c | 0x20); });
  }

  // The bytes above 127: those that are not ASCII.
  std::uint64_t Above127() const {
    return Mask([](char b) { return static_cast<unsigned char>(b) > 127; });
  }

  // Bit i: byte i of first is c and byte i of second is d, each compared with
  // bit 5 (0x20) set on both sides. For a letter that is either case; in
  // general it takes in every byte that folds (A-Z to a-z) to the byte wanted,
  // and some more.
  static std::uint64_t PairIgnoringBit5(const PortableByteBlock& first, char c,
                                        const PortableByteBlock& second, char d) {
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) {
      const bool both =
          (first.bytes_[i] | 0x20) == (c | 0x20) && (second.bytes_[i] | 0x20) == (d | 0x20);
      mask |= std::uint64_t{both} << i;
    }
    return mask;
  }

  // How many whole blocks of 64 bytes from bytes on, of at most blocks, hold
  // no byte equal to c with bit 5 set on both sides: the number of bytes to
  // skip, 64 times that.
  static std::size_t SkipBlocksWithout(const char* bytes, std::size_t blocks, char c) {
    std::size_t skipped = 0;
    while (skipped < blocks && PortableByteBlock(bytes + 64 * skipped).EqualIgnoringBit5(c) == 0)
      ++skipped;
    return 64 * skipped;
  }

 private:
  template <typename Test>
  std::uint64_t Mask(Test test) const {
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= std::uint64_t{test(bytes_[i])} << i;
    return mask;
  }

  char bytes_[64];
};

#if AREACODE_BYTE_BLOCK_SSE2

// The same as PortableByteBlock, 16 bytes to an instruction.
class Sse2ByteBlock {
 public:
  explicit Sse2ByteBlock(const char* bytes) {
    for (int i = 0; i < 4; ++i)
      parts_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
  }

  std::uint64_t Equal(char c) const {
    const __m128i wanted = _mm_set1_epi8(c);
    return Mask([&](__m128i part) { return _mm_cmpeq_epi8(part, wanted); });
  }

  std::uint64_t EqualEither(char c, char d) const {
    const __m128i wanted_c = _mm_set1_epi8(c);
    const __m128i wanted_d = _mm_set1_epi8(d);
    return Mask([&](__m128i part) {
      return _mm_or_si128(_mm_cmpeq_epi8(part, wanted_c), _mm_cmpeq_epi8(part, wanted_d));
    });
  }

  std::uint64_t EqualIgnoringBit5(char c) const {
    const __m128i bit5 = _mm_set1_epi8(0x20);
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(c | 0x20));
    return Mask([&](__m128i part) { return _mm_cmpeq_epi8(_mm_or_si128(part, bit5), wanted); });
  }

  std::uint64_t Above127() const {
    return Mask([](__m128i part) { return part; });
  }

  static std::uint64_t PairIgnoringBit5(const Sse2ByteBlock& first, char c,
                                        const Sse2ByteBlock& second, char d) {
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
  }

  // The same as PortableByteBlock's, with one test of the top bits for all
  // 64 bytes of a block: the loop that skips the blocks where a rare byte of
  // the key never stands.
  static std::size_t SkipBlocksWithout(const char* bytes, std::size_t blocks, char c) {
    const __m128i bit5 = _mm_set1_epi8(0x20);
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(c | 0x20));
    const auto equal = [&](const char* at) {
      return _mm_cmpeq_epi8(
          _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), bit5), wanted);
    };
    std::size_t skipped = 0;
    for (; skipped < blocks; ++skipped) {
      const char* const at = bytes + 64 * skipped;
      const __m128i any = _mm_or_si128(_mm_or_si128(equal(at), equal(at + 16)),
                                       _mm_or_si128(equal(at + 32), equal(at + 48)));
      if (_mm_movemask_epi8(any) != 0) break;
    }
    return 64 * skipped;
  }

 private:
  // Gathers the top bit of every byte of test(part) for the four parts.
  template <typename Test>
  std::uint64_t Mask(Test test) const {
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
      const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(test(parts_[i])));
      mask |= std::uint64_t{bits} << (16 * i);
    }
    return mask;
  }

  __m128i parts_[4];
};

using ByteBlock = Sse2ByteBlock;

#else

using ByteBlock = PortableByteBlock;

#endif

#endif  // AREACODE_DIRECTORY_BYTE_BLOCK_H_
