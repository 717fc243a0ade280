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
// function by function: a function with AREACODE_AVX2 or AREACODE_AVX512, or
// every function defined between AREACODE_COMPILE_FOR(features) and
// AREACODE_COMPILE_FOR_END, templates too, whose instances cannot each be
// given their own. Not on Windows: there GCC cannot align the stack for the
// 32- and 64-byte values that such a function keeps on it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#include <immintrin.h>

#include "directory/processor_features.h"
#define AREACODE_BYTE_BLOCK_WIDE 1
#define AREACODE_AVX2_FEATURES "avx2"
#define AREACODE_AVX512_FEATURES "avx512f,avx512bw"
#define AREACODE_AVX2 __attribute__((target(AREACODE_AVX2_FEATURES)))
#define AREACODE_AVX512 __attribute__((target(AREACODE_AVX512_FEATURES)))
#define AREACODE_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define AREACODE_COMPILE_FOR(features) \
  AREACODE_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define AREACODE_COMPILE_FOR_END AREACODE_PRAGMA(clang attribute pop)
#else
#define AREACODE_COMPILE_FOR(features) \
  AREACODE_PRAGMA(GCC push_options) AREACODE_PRAGMA(GCC target(features))
#define AREACODE_COMPILE_FOR_END AREACODE_PRAGMA(GCC pop_options)
#endif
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
// PortableByteBlock is also the reference that tests hold the others to. The
// others are one template, SimdByteBlock (simd_byte_block.h), over the
// registers and instructions of each set, its Lanes.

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

// SSE2, which every x86-64 processor has: registers of 16 bytes. A comparison
// gives a register whose bytes are 0xFF where it holds and 0 where not; the
// top bits of its bytes are its mask.
struct Sse2Lanes {
  using Part = __m128i;
  using Hits = __m128i;
  static constexpr int kWidth = 16;
  static Part Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const Part*>(at)); }
  static Part Fill(char c) { return _mm_set1_epi8(c); }
  static Part Or(Part a, Part b) { return _mm_or_si128(a, b); }
  static Hits Equal(Part a, Part b) { return _mm_cmpeq_epi8(a, b); }
  static Hits Above127(Part a) { return a; }
  static std::uint64_t Mask(Hits hits) {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(hits));
  }
};
namespace sse2_blocks {
#include "directory/simd_byte_block.h"
}  // namespace sse2_blocks
using Sse2ByteBlock = sse2_blocks::SimdByteBlock<Sse2Lanes>;

#if AREACODE_BYTE_BLOCK_WIDE

// AVX2: registers of 32 bytes, compared as SSE2's are. Only code that has
// asked (CanRun) may use them.
AREACODE_COMPILE_FOR(AREACODE_AVX2_FEATURES)
struct Avx2Lanes {
  using Part = __m256i;
  using Hits = __m256i;
  static constexpr int kWidth = 32;
  static Part Load(const char* at) { return _mm256_loadu_si256(reinterpret_cast<const Part*>(at)); }
  static Part Fill(char c) { return _mm256_set1_epi8(c); }
  static Part Or(Part a, Part b) { return _mm256_or_si256(a, b); }
  static Hits Equal(Part a, Part b) { return _mm256_cmpeq_epi8(a, b); }
  static Hits Above127(Part a) { return a; }
  static std::uint64_t Mask(Hits hits) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
  }
};
namespace avx2_blocks {
#include "directory/simd_byte_block.h"
}  // namespace avx2_blocks
AREACODE_COMPILE_FOR_END
using Avx2ByteBlock = avx2_blocks::SimdByteBlock<Avx2Lanes>;

// AVX-512 (F and BW): one register of 64 bytes, whose comparisons give masks
// at once. Only code that has asked (CanRun) may use them.
AREACODE_COMPILE_FOR(AREACODE_AVX512_FEATURES)
struct Avx512Lanes {
  using Part = __m512i;
  using Hits = __mmask64;
  static constexpr int kWidth = 64;
  static Part Load(const char* at) { return _mm512_loadu_si512(at); }
  static Part Fill(char c) { return _mm512_set1_epi8(c); }
  static Part Or(Part a, Part b) { return _mm512_or_si512(a, b); }
  static Hits Equal(Part a, Part b) { return _mm512_cmpeq_epi8_mask(a, b); }
  static Hits Above127(Part a) { return _mm512_movepi8_mask(a); }
  static std::uint64_t Mask(Hits hits) { return hits; }
};
namespace avx512_blocks {
#include "directory/simd_byte_block.h"
}  // namespace avx512_blocks
AREACODE_COMPILE_FOR_END
using Avx512ByteBlock = avx512_blocks::SimdByteBlock<Avx512Lanes>;

#endif  // AREACODE_BYTE_BLOCK_WIDE

using ByteBlock = Sse2ByteBlock;

#else

using ByteBlock = PortableByteBlock;

#endif

#endif  // AREACODE_DIRECTORY_BYTE_BLOCK_H_
