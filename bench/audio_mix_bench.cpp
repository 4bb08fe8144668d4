// The audio thread's work: one device buffer (1024 frames, 23 ms of sound) of
// the final mix with N sounds playing, limiter included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio_mixer.h"

static void BM_MixOneDeviceBuffer(benchmark::State& state) {
  auto clip = std::make_shared<platform::AudioClip>();
  for (int i = 0; i < 2 * 44100; ++i) clip->samples.push_back(static_cast<std::int16_t>(3000 * std::sin(0.01 * i)));
  platform::AudioMixer mixer;
  for (int i = 0; i < state.range(0); ++i) {
    mixer.beginFrame();  // each its own start, so none stack
    mixer.play(static_cast<platform::ChannelId>(i + 1), clip, true, 0.5f);
  }
  std::vector<std::int16_t> buffer(2 * 1024);
  for (auto _ : state) {
    mixer.render(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixOneDeviceBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
