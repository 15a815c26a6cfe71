// The look's per-frame work outside drawing: the ring guides of all five levels (one level's
// chain on, its next ring pulsing) in a frame of the runtime, explosions throwing their pieces
// with pickups bobbing and missile trails laying their smoke, and the view's shake worked out
// from a sky full of flashes; with heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "combat/ExplosionDebris.h"
#include "combat/PickupShow.h"
#include "mission/Cp.h"
#include "mission/NextRingGlow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/CameraShake.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Five chains of fifteen rings with their finish, each ring a hoop and a beacon; only the
// first level's chain is on.
void BuildGuides(Scene& s) {
  for (int level = 0; level < 5; ++level) {
    GameObject* group = s.CreateObject("Checkpoints" + std::to_string(level));
    std::vector<GameObject*> rings;
    for (int i = 0; i <= 15; ++i) {
      GameObject* ring = s.CreateObject(i < 15 ? "Ring" + std::to_string(i) : "Finish", group->transform());
      auto* hoop = s.CreateObject("Hoop", ring->transform())->AddComponent<MeshRenderer>();
      hoop->model.name = "ring";
      hoop->model.asset = Model::Find("ring");
      s.CreateObject("Beacon", ring->transform())->AddComponent<MeshRenderer>();
      if (i > 0) ring->SetActive(false);
      rings.push_back(ring);
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) rings[i]->AddComponent<Cp>()->Next_Cp = rings[i + 1];
    if (level > 0) group->SetActive(false);
    GameObject* guide = s.CreateObject("RingGuide" + std::to_string(level));
    auto* glow = guide->AddComponent<NextRingGlow>();
    glow->First = rings[0];
    glow->Burst = s.CreateObject("PassBurst", guide->transform())->AddComponent<ParticleSystem>();
  }
}

void BM_RingGuidesFrame(benchmark::State& state) {
  Runtime rt;
  rt.RegisterScene("guides", [](const std::string&, Scene& s) {
    BuildGuides(s);
    return true;
  });
  rt.LoadSceneNow("guides");
  rt.Frame(1.0 / 60.0);  // every Start
  const long long before = AllocationCount();
  for (auto _ : state) rt.Frame(1.0 / 60.0);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RingGuidesFrame);

// Eight explosions with their pieces in the air (the clock held, so they stay there), the
// eighteen pickups of the levels and four missiles' trails flying across.
void BM_ExplosionsPickupsTrailsFrame(benchmark::State& state) {
  Runtime rt;
  std::vector<Transform*> missiles;
  rt.RegisterScene("fx", [&](const std::string&, Scene& s) {
    for (int i = 0; i < 8; ++i) {
      GameObject* boom = s.CreateObject("Boom" + std::to_string(i));
      boom->transform()->SetPosition({10.0f * static_cast<float>(i), 0, 50});
      auto* debris = boom->AddComponent<ExplosionDebris>();
      debris->model.name = "rock";
      debris->model.asset = Model::Find("rock");
      debris->count = 12;
    }
    for (int i = 0; i < 18; ++i) {
      GameObject* pickup = s.CreateObject("Pickup" + std::to_string(i));
      pickup->transform()->SetPosition({10.0f * static_cast<float>(i), 20, 0});
      s.CreateObject("Crate", pickup->transform())->AddComponent<MeshRenderer>();
      s.CreateObject("Sign", pickup->transform())->AddComponent<SpriteRenderer>();
      pickup->AddComponent<PickupShow>();
    }
    for (int i = 0; i < 4; ++i) {
      GameObject* m = s.CreateObject("Missile" + std::to_string(i));
      auto* trail = m->AddComponent<ParticleSystem>();
      trail->loop = true, trail->worldSpace = true, trail->alongPath = true;
      trail->duration = 0.02f, trail->startLifetime = 1.2f, trail->burstCount = 6;
      missiles.push_back(m->transform());
    }
    return true;
  });
  rt.LoadSceneNow("fx");
  rt.Frame(1.0 / 60.0);  // every Start
  Time::SetTimeScale(0);
  float x = 0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    x += 1.5f;
    for (Transform* m : missiles) m->SetPosition({x, 30, 0});
    rt.Frame(1.0 / 60.0);
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
  Time::SetTimeScale(1);
}
BENCHMARK(BM_ExplosionsPickupsTrailsFrame);

void BM_ShakeFromFlashes(benchmark::State& state) {
  const int flashes = static_cast<int>(state.range(0));
  CameraShake shake;
  double t = 0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    shake.Clear();
    for (int i = 0; i < flashes; ++i) shake.Add(9, 10.0f + static_cast<float>(i), 0.01f * static_cast<float>(i % 10), 0.15f);
    benchmark::DoNotOptimize(shake.At(t, 1));
    t += 1.0 / 60.0;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShakeFromFlashes)->Arg(1)->Arg(32);
}  // namespace
