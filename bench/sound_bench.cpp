// Start-up cost of the sounds: the whole catalogue (several threads), the opening clips, and the
// longest single clip, which bounds how fast the catalogue can ever be.
#include <benchmark/benchmark.h>

#include "art/sound_catalogue.h"
#include "art/sound_songs.h"

static void BM_BuildClipCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::buildClipCatalogue());
}
BENCHMARK(BM_BuildClipCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a first launch waits for before its intro plays: the intro and the menu's song.
static void BM_BuildOpeningClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::buildOpeningClips());
}
BENCHMARK(BM_BuildOpeningClips)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RenderLongestBonusLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::sound::frogCarnivalLoop());
}
BENCHMARK(BM_RenderLongestBonusLoop)->Unit(benchmark::kMillisecond);
