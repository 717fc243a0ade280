#ifndef AREACODE_DIRECTORY_BYTE_BLOCK_H_
#define AREACODE_DIRECTORY_BYTE_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define AREACODE_BYTE_BLOCK_SSE2 1
#else
#define AREACODE_BYTE_BLOCK_SSE2 0
#endif
// AVX2 and AVX-512 are chosen while the program runs, by asking the
// processor (processor_features.h), so their code is compiled for them
// function by function. Not on Windows: there GCC cannot align the stack for
// the 32- and 64-byte values that such a function keeps on it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#include <immintrin.h>

#include "directory/processor_features.h"
#define AREACODE_BYTE_BLOCK_WIDE 1
#define AREACODE_AVX2 __attribute__((target("avx2")))
#define AREACODE_AVX512 __attribute__((target("avx512f,avx512bw")))
#else
#define AREACODE_BYTE_BLOCK_WIDE 0
#endif

// 64 bytes of text loaded once and compared with one byte value at a time;
// each comparison gives a mask whose bit i stands for byte i. The 64 bytes
// must all be readable; they need no alignment.
//
// The byte blocks are the program's only processor-specific code, used by
// the scans and the UTF-8 check. ByteBlock is SSE2 on x86-64, which every
// such processor has, and PortableByteBlock's plain loops elsewhere. The
// scans over the bytes also have AVX2 and AVX-512 on x86-64 Linux, and take
// the widest the processor has (WidestByteBlocks).
// PortableByteBlock is also the reference that tests hold the others to.

// The kinds of byte block, narrowest first.
enum class ByteBlocks { kPortable, kSse2, kAvx2, kAvx512 };

// Whether this build has blocks and this processor can run them.
inline bool CanRun(ByteBlocks blocks) {
  switch (blocks) {
    case ByteBlocks::kPortable:
      return true;
    case ByteBlocks::kSse2:
      return AREACODE_BYTE_BLOCK_SSE2 == 1;
#if AREACODE_BYTE_BLOCK_WIDE
    case ByteBlocks::kAvx2:
      return ProcessorHasAvx2();
    case ByteBlocks::kAvx512:
      return ProcessorHasAvx512Bw();
#endif
    default:
      return false;
  }
}

// The widest blocks this processor can run.
inline ByteBlocks WidestByteBlocks() {
  for (const ByteBlocks blocks : {ByteBlocks::kAvx512, ByteBlocks::kAvx2, ByteBlocks::kSse2}) {
    if (CanRun(blocks)) return blocks;
  }
  return ByteBlocks::kPortable;
}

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

#if AREACODE_BYTE_BLOCK_WIDE

// The same 32 bytes to an instruction, for processors with AVX2: only code
// that has asked (CanRun) may call it.
class Avx2ByteBlock {
 public:
  AREACODE_AVX2 explicit Avx2ByteBlock(const char* bytes)
      : low_(Load(bytes)), high_(Load(bytes + 32)) {}

  AREACODE_AVX2 std::uint64_t Equal(char c) const {
    const __m256i wanted = _mm256_set1_epi8(c);
    return Join(_mm256_cmpeq_epi8(low_, wanted), _mm256_cmpeq_epi8(high_, wanted));
  }

  AREACODE_AVX2 std::uint64_t EqualEither(char c, char d) const {
    const __m256i wanted_c = _mm256_set1_epi8(c);
    const __m256i wanted_d = _mm256_set1_epi8(d);
    return Join(
        _mm256_or_si256(_mm256_cmpeq_epi8(low_, wanted_c), _mm256_cmpeq_epi8(low_, wanted_d)),
        _mm256_or_si256(_mm256_cmpeq_epi8(high_, wanted_c), _mm256_cmpeq_epi8(high_, wanted_d)));
  }

  AREACODE_AVX2 std::uint64_t EqualIgnoringBit5(char c) const {
    const __m256i bit5 = _mm256_set1_epi8(0x20);
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(c | 0x20));
    return Join(_mm256_cmpeq_epi8(_mm256_or_si256(low_, bit5), wanted),
                _mm256_cmpeq_epi8(_mm256_or_si256(high_, bit5), wanted));
  }

  AREACODE_AVX2 std::uint64_t Above127() const { return Join(low_, high_); }

  AREACODE_AVX2 static std::uint64_t PairIgnoringBit5(const Avx2ByteBlock& first, char c,
                                                      const Avx2ByteBlock& second, char d) {
    const __m256i bit5 = _mm256_set1_epi8(0x20);
    const __m256i wanted_c = _mm256_set1_epi8(static_cast<char>(c | 0x20));
    const __m256i wanted_d = _mm256_set1_epi8(static_cast<char>(d | 0x20));
    return Join(_mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(first.low_, bit5), wanted_c),
                                 _mm256_cmpeq_epi8(_mm256_or_si256(second.low_, bit5), wanted_d)),
                _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(first.high_, bit5), wanted_c),
                                 _mm256_cmpeq_epi8(_mm256_or_si256(second.high_, bit5), wanted_d)));
  }

  AREACODE_AVX2 static std::size_t SkipBlocksWithout(const char* bytes, std::size_t blocks,
                                                     char c) {
    const __m256i bit5 = _mm256_set1_epi8(0x20);
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(c | 0x20));
    std::size_t skipped = 0;
    for (; skipped < blocks; ++skipped) {
      const char* const at = bytes + 64 * skipped;
      const __m256i any =
          _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(Load(at), bit5), wanted),
                          _mm256_cmpeq_epi8(_mm256_or_si256(Load(at + 32), bit5), wanted));
      if (!_mm256_testz_si256(any, any)) break;
    }
    return 64 * skipped;
  }

 private:
  AREACODE_AVX2 static __m256i Load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
  // The top bit of every byte of both halves.
  AREACODE_AVX2 static std::uint64_t Join(__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
  }

  __m256i low_, high_;
};

// The same 64 bytes to an instruction, for processors with AVX-512BW: only
// code that has asked (CanRun) may call it.
class Avx512ByteBlock {
 public:
  AREACODE_AVX512 explicit Avx512ByteBlock(const char* bytes) : bytes_(_mm512_loadu_si512(bytes)) {}

  AREACODE_AVX512 std::uint64_t Equal(char c) const {
    return _mm512_cmpeq_epi8_mask(bytes_, _mm512_set1_epi8(c));
  }
  AREACODE_AVX512 std::uint64_t EqualEither(char c, char d) const {
    return _mm512_cmpeq_epi8_mask(bytes_, _mm512_set1_epi8(c)) |
           _mm512_cmpeq_epi8_mask(bytes_, _mm512_set1_epi8(d));
  }
  AREACODE_AVX512 std::uint64_t EqualIgnoringBit5(char c) const {
    return _mm512_cmpeq_epi8_mask(_mm512_or_si512(bytes_, _mm512_set1_epi8(0x20)),
                                  _mm512_set1_epi8(static_cast<char>(c | 0x20)));
  }
  AREACODE_AVX512 std::uint64_t Above127() const { return _mm512_movepi8_mask(bytes_); }
  AREACODE_AVX512 static std::uint64_t PairIgnoringBit5(const Avx512ByteBlock& first, char c,
                                                        const Avx512ByteBlock& second, char d) {
    return first.EqualIgnoringBit5(c) & second.EqualIgnoringBit5(d);
  }
  AREACODE_AVX512 static std::size_t SkipBlocksWithout(const char* bytes, std::size_t blocks,
                                                       char c) {
    const __m512i bit5 = _mm512_set1_epi8(0x20);
    const __m512i wanted = _mm512_set1_epi8(static_cast<char>(c | 0x20));
    std::size_t skipped = 0;
    for (; skipped < blocks; ++skipped) {
      if (_mm512_cmpeq_epi8_mask(_mm512_or_si512(_mm512_loadu_si512(bytes + 64 * skipped), bit5),
                                 wanted) != 0)
        break;
    }
    return 64 * skipped;
  }

 private:
  __m512i bytes_;
};

#endif  // AREACODE_BYTE_BLOCK_WIDE

using ByteBlock = Sse2ByteBlock;

#else

using ByteBlock = PortableByteBlock;

#endif

#endif  // AREACODE_DIRECTORY_BYTE_BLOCK_H_
