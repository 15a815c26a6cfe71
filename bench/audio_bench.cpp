// Per-frame cost of the simulated sound service with its voices busy, and heap allocations
// per steady frame (none expected). Also the tween service with running pops.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/kits/TweenSystem.h"


namespace {
// One sound-service frame (catch-up at the frame start plus the end-of-frame sync) with
// `voices` looping sources; the rest of the frame loop is measured by frame_loop_bench.
void BM_SimulatedAudioFrame(benchmark::State& state) {
  Runtime rt;
  AudioSystem audio(false);
  const int voices = static_cast<int>(state.range(0));
  auto clip = AudioClip::Find("engine");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < voices; ++i) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip.asset = clip;
    s->loop = true;
    s->Play();
    sources.push_back(s);
  }
  rt.Frame(1.0 / 60.0);
  long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    sources[frames % voices]->pitch = 1.0f + 0.001f * static_cast<float>(frames % 100);
    audio.Run(FramePhase::Clock);
    audio.Run(FramePhase::Sync);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  state.counters["voices"] = audio.voicesInUse();
}
BENCHMARK(BM_SimulatedAudioFrame)->Arg(8)->Arg(AudioSystem::kVoices);

void BM_TweenFrame(benchmark::State& state) {
  Runtime rt;
  TweenSystem tweens;
  const int n = static_cast<int>(state.range(0));
  std::vector<Transform*> buttons;
  for (int i = 0; i < n; ++i) buttons.push_back(GameObject::Create("button")->transform());
  rt.Frame(1.0 / 60.0);  // sets the frame time the tweens advance by
  long long frames = 0, allocs = 0;
  for (auto _ : state) {
    // Long tweens (3600 frames each), restarted when done: starting one allocates, once per
    // click, and is left out of the per-frame count.
    if (tweens.running() == 0)
      for (Transform* t : buttons)
        TweenSystem::Sequence(t).AppendScale({1.2f, 1.2f, 1}, 30).AppendScale(Vector3::One(), 30);
    const long long before = AllocationCount();
    tweens.Run(FramePhase::Clock);
    allocs += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100);
}  // namespace

