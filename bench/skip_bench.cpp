// The skip that the byte search of ScanBytes runs first: over blocks of 64
// bytes in which one byte never stands (compared with bit 5 ignored, so a
// letter in either case), until a block holds it. Each way of doing it runs
// over text that does not hold the byte: 128 KiB of a directory, as one read
// of areacode-lookup gives it (and as the processor's cache holds it), and
// 40 MB, as the whole of a directory of 1,000,000 lines in memory. The label
// of each row names the way; bytes_per_second compares them.
//
// The ways: the block tests of byte_block.h (SSE2, and where the processor
// has them AVX2 and AVX-512), loops of the same that test two blocks a step,
// and glibc's memchr, which finds one byte value: twice for the two cases of
// a letter, and once, for what a byte that is not a letter would cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "bench/synthetic_directory.h"
#include "directory/byte_block.h"

namespace {

using Skip = std::size_t (*)(const char* bytes, std::size_t blocks, char c);

// Bytes up to the first place where memchr finds the byte, in whole blocks.
std::size_t WholeBlocksBefore(const char* bytes, std::size_t blocks, const void* found) {
  const std::size_t size =
      found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes) : 64 * blocks;
  return size / 64 * 64;
}

std::size_t MemchrBothCases(const char* bytes, std::size_t blocks, char c) {
  const std::size_t lower =
      WholeBlocksBefore(bytes, blocks, std::memchr(bytes, c | 0x20, 64 * blocks));
  const void* const upper = std::memchr(bytes, c & ~0x20, lower);
  return upper ? WholeBlocksBefore(bytes, blocks, upper) : lower;
}

std::size_t MemchrOneByte(const char* bytes, std::size_t blocks, char c) {
  return WholeBlocksBefore(bytes, blocks, std::memchr(bytes, c, 64 * blocks));
}

#if AREACODE_BYTE_BLOCK_WIDE
// Two blocks a step, and one test of the top bits for both.
AREACODE_AVX2 std::size_t Avx2TwoBlocks(const char* bytes, std::size_t blocks, char c) {
  const __m256i bit5 = _mm256_set1_epi8(0x20);
  const __m256i wanted = _mm256_set1_epi8(static_cast<char>(c | 0x20));
  std::size_t skipped = 0;
  for (; skipped + 2 <= blocks; skipped += 2) {
    const char* const at = bytes + 64 * skipped;
    __m256i any = _mm256_setzero_si256();
    for (int i = 0; i < 4; ++i) {
      const __m256i part = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * i));
      any = _mm256_or_si256(any, _mm256_cmpeq_epi8(_mm256_or_si256(part, bit5), wanted));
    }
    if (!_mm256_testz_si256(any, any)) break;
  }
  return 64 * skipped + Avx2ByteBlock::SkipBlocksWithout(bytes + 64 * skipped, blocks - skipped, c);
}

AREACODE_AVX512 std::size_t Avx512TwoBlocks(const char* bytes, std::size_t blocks, char c) {
  const __m512i bit5 = _mm512_set1_epi8(0x20);
  const __m512i wanted = _mm512_set1_epi8(static_cast<char>(c | 0x20));
  std::size_t skipped = 0;
  for (; skipped + 2 <= blocks; skipped += 2) {
    const char* const at = bytes + 64 * skipped;
    const __m512i first = _mm512_or_si512(_mm512_loadu_si512(at), bit5);
    const __m512i second = _mm512_or_si512(_mm512_loadu_si512(at + 64), bit5);
    if ((_mm512_cmpeq_epi8_mask(first, wanted) | _mm512_cmpeq_epi8_mask(second, wanted)) != 0)
      break;
  }
  return 64 * skipped +
         Avx512ByteBlock::SkipBlocksWithout(bytes + 64 * skipped, blocks - skipped, c);
}
#endif

struct Way {
  const char* name;
  Skip skip;
  bool (*available)();
};
bool Always() { return true; }
#if AREACODE_BYTE_BLOCK_WIDE
bool HasAvx2() { return CanRun(ByteBlocks::kAvx2); }
bool HasAvx512() { return CanRun(ByteBlocks::kAvx512); }
#endif
const Way kWays[] = {
    {"SSE2, a block a step", &Sse2ByteBlock::SkipBlocksWithout, &Always},
#if AREACODE_BYTE_BLOCK_WIDE
    {"AVX2, a block a step", &Avx2ByteBlock::SkipBlocksWithout, &HasAvx2},
    {"AVX2, two blocks a step", &Avx2TwoBlocks, &HasAvx2},
    {"AVX-512, a block a step", &Avx512ByteBlock::SkipBlocksWithout, &HasAvx512},
    {"AVX-512, two blocks a step", &Avx512TwoBlocks, &HasAvx512},
#endif
    {"memchr, both cases", &MemchrBothCases, &Always},
    {"memchr, one byte", &MemchrOneByte, &Always},
};

void BM_SkipBlocksWithout(benchmark::State& state) {
  const Way& way = kWays[state.range(0)];
  if (!way.available()) {
    state.SkipWithError("this processor lacks it");
    return;
  }
  // The synthetic names never hold 'w' but on the last line, which is cut.
  static const std::string directory = SyntheticDirectory(1'000'000);
  const std::size_t size =
      std::min(static_cast<std::size_t>(state.range(1)), directory.size() - 1000) / 64 * 64;
  const std::string text = directory.substr(0, size);
  for (auto _ : state) benchmark::DoNotOptimize(way.skip(text.data(), size / 64, 'w'));
  state.SetLabel(std::string(way.name) + (size < (1 << 20) ? ", 128 KiB" : ", 40 MB"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_SkipBlocksWithout)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kWays) - 1, 1),
                   {128 << 10, 40'000'000}});

}  // namespace

BENCHMARK_MAIN();
