// The two scans over directories of 1,000 and 1,000,000 lines, each query
// matching only the last line, so every line is parsed and compared.

#include <benchmark/benchmark.h>

#include "directory.h"
#include "query.h"
#include "synthetic_directory.h"

namespace {

const Directory& DirectoryOf(std::size_t lines) {
  static Directory small, large;
  Directory& directory = lines <= 1000 ? small : large;
  if (directory.Count() != lines) directory.Assign(SyntheticDirectory(lines));
  return directory;
}

void BM_FindByCityName(benchmark::State& state) {
  const Directory& directory = DirectoryOf(static_cast<std::size_t>(state.range(0)));
  const std::string key = NormaliseCityName(LastName());
  for (auto _ : state) benchmark::DoNotOptimize(FindByCityName(directory, key, {}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindByCityName)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_FindByAreaCode(benchmark::State& state) {
  const Directory& directory = DirectoryOf(static_cast<std::size_t>(state.range(0)));
  const std::string key = NormaliseAreaCode(LastCode());
  for (auto _ : state) benchmark::DoNotOptimize(FindByAreaCode(directory, key, {}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindByAreaCode)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// The hook's own cost: an empty function called after every line.
void BM_FindByCityNameWithHook(benchmark::State& state) {
  const Directory& directory = DirectoryOf(static_cast<std::size_t>(state.range(0)));
  const std::string key = NormaliseCityName(LastName());
  std::size_t calls = 0;
  const BetweenLines hook = [&calls] { ++calls; };
  for (auto _ : state) benchmark::DoNotOptimize(FindByCityName(directory, key, hook));
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindByCityNameWithHook)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_Assign(benchmark::State& state) {
  const std::string text = SyntheticDirectory(static_cast<std::size_t>(state.range(0)));
  Directory directory;
  for (auto _ : state) {
    directory.Assign(text);
    benchmark::DoNotOptimize(directory.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Assign)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
