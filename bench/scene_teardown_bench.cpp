// Ending a scene of many objects with one tag (bullets, tiles, enemies): the time should grow
// linearly with the number of objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
void Fill(Scene& scene, int n) {
  for (int i = 0; i < n; ++i) scene.CreateObject("Bullet")->SetTag("Enemy");
}

void BM_EndSceneOfSameTaggedObjects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>("teardown");
    Fill(*scene, n);
    scene->Activate();
    state.ResumeTiming();
    scene.reset();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EndSceneOfSameTaggedObjects)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace

