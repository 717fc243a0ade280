// The skip that the byte search of ScanBytes runs first: over blocks of 64
// bytes in which one byte never stands (compared with bit 5 ignored, so a
// letter in either case), until a block holds it. Each way of doing it runs
// over text that does not hold the byte: 128 KiB of a directory, as one read
// of areacode-lookup gives it (and as the processor's cache holds it), and
// 40 MB, as the whole of a directory of 1,000,000 lines in memory. The label
// of each row names the way; bytes_per_second compares them.
//
// The ways: the block tests of byte_block.h (SSE2, and where the processor
// has them AVX2 and AVX-512), the same loops testing two blocks a step,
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
    {"SSE2, a block a step", &Sse2ByteBlock::SkipBlocksWithout<1>, &Always},
#if AREACODE_BYTE_BLOCK_WIDE
    {"AVX2, a block a step", &Avx2ByteBlock::SkipBlocksWithout<1>, &HasAvx2},
    {"AVX2, two blocks a step", &Avx2ByteBlock::SkipBlocksWithout<2>, &HasAvx2},
    {"AVX-512, a block a step", &Avx512ByteBlock::SkipBlocksWithout<1>, &HasAvx512},
    {"AVX-512, two blocks a step", &Avx512ByteBlock::SkipBlocksWithout<2>, &HasAvx512},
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
