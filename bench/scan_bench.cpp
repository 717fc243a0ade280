// Both scans in one run: line by line (ScanLineByLine, what the queries run
// with a hook, as the window does) and searching the bytes for the key
// (ScanBytes, what they run without one, as areacode-lookup does). Each runs
// over 1,000,000 lines in every shape of bench/synthetic_directory.h (LF or
// CR LF, short or long names) with every key it describes, each of which makes
// a scan read every line. The label of each row names the shape and the key.
// The search over the bytes also runs with each kind of byte block. Last, the
// shipped directory read as the window reads it at start.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/synthetic_directory.h"
#include "directory/byte_block.h"
#include "directory/directory.h"
#include "directory/query.h"
#include "directory/scan.h"
#include "directory/typed_text.h"

namespace {

constexpr std::size_t kLines = 1'000'000;

struct Shape {
  const char* name;
  DirectoryShape shape;
};
const Shape kShapes[] = {{"LF short", {false, false}},
                         {"CRLF short", {true, false}},
                         {"LF long", {false, true}},
                         {"CRLF long", {true, true}}};

struct Key {
  ScanField field;
  std::string key;
};
const Key kKeys[] = {{ScanField::kName, LastName()},        {ScanField::kName, LabelKeyFound()},
                     {ScanField::kName, LabelKeyNowhere()}, {ScanField::kName, NearMissName()},
                     {ScanField::kCode, LastCode()},        {ScanField::kCode, NowhereCode()},
                     {ScanField::kName, RareKeyFound()},    {ScanField::kName, RareKeyNowhere()}};

// The directory of each shape, made on first use and kept for the run.
const Directory& DirectoryOf(std::size_t shape) {
  static std::array<Directory, std::size(kShapes)> directories;
  Directory& directory = directories[shape];
  if (directory.Text().empty()) {
    directory.Assign(SyntheticDirectory(kLines, kShapes[shape].shape));
  }
  return directory;
}

// Runs scan over the row's shape and key; the label names both.
template <typename Scan>
void RunScan(benchmark::State& state, Scan scan) {
  const auto shape = static_cast<std::size_t>(state.range(0));
  const Key& key = kKeys[state.range(1)];
  const Directory& directory = DirectoryOf(shape);
  for (auto _ : state) benchmark::DoNotOptimize(scan(directory, key.field, key.key));
  state.SetLabel(std::string(kShapes[shape].name) +
                 (key.field == ScanField::kName ? ", --city " : ", --code ") + key.key);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(directory.Text().size()));
}

void BM_ScanLineByLine(benchmark::State& state) {
  RunScan(state, [](const Directory& directory, ScanField field, const std::string& key) {
    return ScanLineByLine(directory, field, key, {});
  });
}

void BM_ScanBytes(benchmark::State& state) {
  RunScan(state, [](const Directory& directory, ScanField field, const std::string& key) {
    return ScanBytes(directory, field, key);
  });
}

#define AREACODE_EVERY_ROW \
  ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6, 7}})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ScanLineByLine) AREACODE_EVERY_ROW;
BENCHMARK(BM_ScanBytes) AREACODE_EVERY_ROW;
#undef AREACODE_EVERY_ROW

// The search over the bytes with each kind of byte block this processor runs,
// on the LF short shape, as areacode-lookup runs it: 128 KiB of whole lines
// at a time, copied into one buffer as a read would, so that the blocks come
// from the processor's cache, not from memory.
void BM_ScanBytesWith(benchmark::State& state) {
  const struct {
    const char* name;
    ByteBlocks blocks;
  } kBlocks[] = {{"portable", ByteBlocks::kPortable},
                 {"SSE2", ByteBlocks::kSse2},
                 {"AVX2", ByteBlocks::kAvx2},
                 {"AVX-512", ByteBlocks::kAvx512}};
  const auto& blocks = kBlocks[state.range(0)];
  if (!CanRun(blocks.blocks)) {
    state.SkipWithError("this processor cannot run these blocks");
    return;
  }
  const Key& key = kKeys[state.range(1)];
  const std::string_view text = DirectoryOf(0).Text();
  std::string buffer(128 << 10, '\0');
  for (auto _ : state) {
    for (std::string_view rest = text; !rest.empty();) {
      // Whole lines, up to the last break within a buffer's size.
      const std::size_t size = rest.size() <= buffer.size()
                                   ? rest.size()
                                   : rest.substr(0, buffer.size()).find_last_of('\n') + 1;
      rest.copy(buffer.data(), size);
      benchmark::DoNotOptimize(
          ScanBytes(std::string_view(buffer.data(), size), key.field, key.key, blocks.blocks));
      rest.remove_prefix(size);
    }
  }
  state.SetLabel(std::string(blocks.name) +
                 (key.field == ScanField::kName ? ", --city " : ", --code ") + key.key);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanBytesWith)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6, 7}})
    ->Unit(benchmark::kMillisecond);

// The hook's own cost: an empty function called after every line.
void BM_FindByCityNameWithHook(benchmark::State& state) {
  const Directory& directory = DirectoryOf(0);
  const std::string key = NormaliseCityName(LastName());
  std::size_t calls = 0;
  const BetweenLines hook = [&calls] { ++calls; };
  for (auto _ : state) benchmark::DoNotOptimize(FindByCityName(directory, key, hook));
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLines));
}
BENCHMARK(BM_FindByCityNameWithHook)->Unit(benchmark::kMillisecond);

void BM_Assign(benchmark::State& state) {
  const std::string text = SyntheticDirectory(kLines);
  Directory directory;
  for (auto _ : state) {
    directory.Assign(text);
    benchmark::DoNotOptimize(directory.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Assign)->Unit(benchmark::kMillisecond);

// What the window does with the directory as it starts: the shipped
// areacode.txt beside the program read and checked for UTF-8, most of whose
// labels are Chinese characters.
void BM_LoadShippedDirectory(benchmark::State& state) {
  const std::string path = DirectoryPath();
  Directory directory;
  for (auto _ : state) {
    directory.LoadDirectory(path);
    benchmark::DoNotOptimize(directory.Text().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(directory.Text().size()));
}
BENCHMARK(BM_LoadShippedDirectory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
