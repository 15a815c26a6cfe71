// The gun's targeting step with 200 enemies (goal: under 20 us per frame) and the radar's turn
// and draw with 300 registered objects (goal: under 30 us per physics step).
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/GunController.h"
#include "combat/RadarSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Enemies on a grid in front of the helicopter and the camera behind it; some off screen,
// some behind, as in a level.
void Enemies(int n) {
  // Twenty columns 15 apart, rows 40 apart. Enemy 45 is in column 5 of row 2, at x = -75, z = 20.
  // With 200 enemies, z runs from -60 to 300, so the first row lies behind the camera at z = -30.
  for (int i = 0; i < n; ++i) {
    GameObject* e = GameObject::Create("Enemy");
    e->SetTag("Enemy");
    e->transform()->SetPosition({static_cast<float>((i % 20) * 15 - 150), 0, static_cast<float>((i / 20) * 40 - 60)});
  }
}

void BM_Targeting200Enemies(benchmark::State& state) {
  Runtime rt;
  GameObject* cam = GameObject::Create("MainCamera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 10, -30});
  cam->AddComponent<Camera>();
  GameObject* heli = GameObject::Create("Helicopter");
  heli->transform()->SetPosition({0, 20, 0});
  auto* gun = heli->AddComponent<GunController>();
  gun->forwardAngle = 90;
  Enemies(200);
  // One whole frame runs before the timing starts, so first-frame work stays out of the result.
  rt.Frame(0.02);
  for (auto _ : state) {
    // Called directly, so only the gun's own step is timed and not the rest of the frame.
    gun->Update();
    // Keeps the compiler from dropping the work because its result is unused.
    benchmark::DoNotOptimize(gun->nearestTarget.Get());
  }
}
BENCHMARK(BM_Targeting200Enemies);

void BM_RadarDraw300Objects(benchmark::State& state) {
  Runtime rt;
  GameObject* heli = GameObject::Create("Helicopter");
  heli->transform()->SetPosition({0, 40, 0});
  GameObject* group = GameObject::Create("RadarGroup");
  GameObject* o = GameObject::Create("RadarCamera", group->transform());
  // Stays inactive while its fields are filled in, and is switched on only after the last of them
  // is set.
  o->SetActive(false);
  o->AddComponent<Camera>();
  auto* radar = o->AddComponent<RadarSystem>();
  radar->RadarDistance = 300;
  radar->PlayerTarget = heli->transform();
  GameObject* back = GameObject::Create("Background", group->transform());
  back->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
  radar->Background = back->AddComponent<Image>();
  radar->PlayerView = GameObject::Create("View", group->transform())->transform();
  radar->PlayerCamera = heli->transform();
  radar->Root = GameObject::Create("Icons", group->transform())->transform();
  auto icon = std::make_shared<Template>("Icon");
  GameObject* root = icon->CreateObject("Icon");
  root->AddComponent<RectTransform>();
  root->AddComponent<Image>();
  radar->RadarPoint = {"Icon", icon};
  // One entry for each type from 0 to 4. The targets below use i % 5, so each type used has its
  // entry and gets 60 of the 300 objects.
  radar->RadarTypeInfo.resize(5);
  for (int i = 0; i < 5; ++i) radar->RadarTypeInfo[static_cast<size_t>(i)].Type = static_cast<RadarTargetType>(i);
  o->SetActive(true);
  for (int i = 0; i < 300; ++i) {
    GameObject* t = GameObject::Create("Tracked");
    // x runs from -200 to 180, y from 0 to 30 and z from -150 to 130. The farthest object is about
    // 253 units from the helicopter at (0, 40, 0), so all 300 lie within the RadarDistance of 300.
    t->transform()->SetPosition({static_cast<float>((i % 20) * 20 - 200), static_cast<float>(i % 7) * 5,
                                 static_cast<float>((i / 20) * 20 - 150)});
    radar->AddTarget(t, static_cast<RadarTargetType>(i % 5));
  }
  rt.Frame(0.02);
  // Each iteration is one physics step of the radar alone, with the objects and the helicopter
  // standing still.
  for (auto _ : state) radar->FixedUpdate();
  benchmark::DoNotOptimize(radar->transform()->position());
}
BENCHMARK(BM_RadarDraw300Objects);
}  // namespace

