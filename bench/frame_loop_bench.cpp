// Frame loop cost per behaviour, and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "TestTypes.h"


namespace {
// Times whole Runtime frames over a chosen number of objects whose only component does one small
// sum per callback, so the loop's own cost dominates. Ten frames run first, and allocations are
// counted only after them.
class Spinner : public Behaviour {
  COMPONENT(Spinner)
 public:
  float angle = 0, speed = 1;
  void Update() override { angle += speed; }
  // Starting at 1, speed stays at about 1, since 0.999 + 0.001 = 1.
  void FixedUpdate() override { speed = speed * 0.999f + 0.001f; }
};
}  // namespace
REFLECT(Spinner, Behaviour) { c.Field("speed", &Spinner::speed); }
TEST_TYPE(Spinner);

namespace {
void BM_FrameLoop(benchmark::State& state) {
  Runtime rt;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<Spinner>();
  for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60.0);  // past Start: steady state
  long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    rt.Frame(1.0 / 60.0);
    ++frames;
  }
  long long allocs = AllocationCount() - before;
  // An inverted rate gives time per unit: 1000 behaviours over 500 frames in 0.01 s is 0.01 /
  // 500000, or 20 ns.
  state.counters["ns_per_behaviour_frame"] = benchmark::Counter(
      static_cast<double>(n) * static_cast<double>(frames),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000);
}  // namespace

