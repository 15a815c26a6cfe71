// Frame loop cost per behaviour, and heap allocations per steady frame.
// Counting allocations replaces the global operator new/delete pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {
std::atomic<long long> g_allocs{0};
}

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
class Spinner : public Behaviour {
  COMPONENT(Spinner)
 public:
  float angle = 0, speed = 1;
  void Update() override { angle += speed; }
  void FixedUpdate() override { speed = speed * 0.999f + 0.001f; }
};
}  // namespace
REFLECT(Spinner, Behaviour) { c.Field("speed", &Spinner::speed); }

namespace {
void BM_FrameLoop(benchmark::State& state) {
  Runtime rt;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<Spinner>();
  for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60.0);  // past Start: steady state
  long long before = g_allocs.load();
  long long frames = 0;
  for (auto _ : state) {
    rt.Frame(1.0 / 60.0);
    ++frames;
  }
  long long allocs = g_allocs.load() - before;
  state.counters["ns_per_behaviour_frame"] = benchmark::Counter(
      static_cast<double>(n) * static_cast<double>(frames),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000);
}  // namespace

BENCHMARK_MAIN();
