// What a scene load pays for the built-in sounds it names (all ten of them), and what the
// first play of each pays to have its samples.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ProceduralSounds.h"

namespace {
void BM_BuiltInSoundsNamed(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : BuiltInSoundNames()) {
      std::shared_ptr<AudioClip> clip = GenerateSound(name);
      benchmark::DoNotOptimize(clip->length());
    }
}
BENCHMARK(BM_BuiltInSoundsNamed)->Unit(benchmark::kMicrosecond);

void BM_BuiltInSoundsSynthesised(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : BuiltInSoundNames()) {
      std::shared_ptr<AudioClip> clip = GenerateSound(name);
      benchmark::DoNotOptimize(clip->samples().data());
    }
}
BENCHMARK(BM_BuiltInSoundsSynthesised)->Unit(benchmark::kMillisecond);
}  // namespace

