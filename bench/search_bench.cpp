// The one search on the shipped directory, as its callers run it: the first
// answer for a name of each kind (Searcher::Run, as a batch asks it, the
// places' index built once), the index itself, and the list that the window
// offers at each keystroke (Searcher::Suggest), which must follow typing
// without a visible lag. The label of each row is the text typed.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "directory/directory.h"
#include "directory/place_index.h"
#include "directory/place_search.h"

namespace {

const Directory& Shipped() {
  static const Directory* const directory = [] {
    auto* loaded = new Directory;
    loaded->LoadDirectory(DirectoryPath());
    return loaded;
  }();
  return *directory;
}

struct Typed {
  QueryKind kind;
  const char* text;
};
const Typed kTyped[] = {
    {QueryKind::kCity, "kunshan"},  {QueryKind::kCity, "hulin"},
    {QueryKind::kCity, "昆山"},     {QueryKind::kCity, "唐县"},
    {QueryKind::kCity, "北京朝阳"}, {QueryKind::kCity, "chaoyang beijing"},
    {QueryKind::kCity, "襄樊"},     {QueryKind::kCity, "kunshang"},
    {QueryKind::kCity, "ks"},       {QueryKind::kCode, "0512"},
    {QueryKind::kCode, "0410"},
};

void BM_FirstAnswer(benchmark::State& state) {
  const Typed& typed = kTyped[state.range(0)];
  state.SetLabel(typed.text);
  Searcher searcher(Shipped());
  const Search search = PrepareSearch(typed.kind, typed.text);
  std::vector<Answer> answers;
  for (auto _ : state) benchmark::DoNotOptimize(searcher.Run(search, false, false, answers));
}
BENCHMARK(BM_FirstAnswer)->DenseRange(0, std::size(kTyped) - 1);

void BM_Suggest(benchmark::State& state) {
  const Typed& typed = kTyped[state.range(0)];
  state.SetLabel(typed.text);
  Searcher searcher(Shipped());
  for (auto _ : state) benchmark::DoNotOptimize(searcher.Suggest(typed.kind, typed.text, 8));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Suggest)->DenseRange(0, std::size(kTyped) - 1)->Unit(benchmark::kMicrosecond);

// What the later rules and the lists pay once, on their first search.
void BM_BuildPlaceIndex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlaceIndex(Shipped()));
}
BENCHMARK(BM_BuildPlaceIndex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
