// One helicopter's physics-step work without the physics engine: the flight model's five steps
// and the tank's indicators, called on a body in a world that is never stepped (the ground
// probe's ray query is included). Also counts heap allocations per step.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "flight/GameCanvas.h"
#include "flight/Gasoline.h"
#include "flight/HeliRotorController.h"
#include "flight/HelicopterController.h"
#include "flight/HelicopterSystemManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Counts heap use and times one helicopter's fixed step by calling the controller and the tank
// directly. BuildScene is handed to the Runtime as the scene's loader; one frame then lets the
// components start, after which the benchmark sets the propeller slider and the fuel. That order
// matters, because the static Instance pointers and the wired references must be in place before
// the timed loop. The replaced operator new feeds one program-wide counter, so the benchmark uses
// the difference between two readings.
std::atomic<long long> g_allocs{0};
}

// malloc may return null for a size of zero, which would look like a failed allocation here, so
// zero asks for one byte. Relaxed order is enough because the counter guards no other data.
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both forms, plain and sized, must go to free, since the memory comes from malloc in the operator
// new above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
// The flight set-up of a level, reduced to what the physics step touches.
void BuildScene(Scene& s, HelicopterGameType type) {
  GameObject* ground = s.CreateObject("Ground");
  ground->SetTag("Ground");
  // A box 1 high centred at -0.5 has its top at y = 0.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});

  GameObject* ui = s.CreateObject("Canvas");
  auto* canvas = ui->AddComponent<GameCanvas>();
  auto* propeller = s.CreateObject("Propeller", ui->transform())->AddComponent<Slider>();
  propeller->SetMaxValue(200);
  // The handler is bound by its name as text, so the string must follow a rename of the method;
  // the compiler will not notice a mismatch.
  propeller->onValueChanged.Add(ui, TypeOf<GameCanvas>(), "Propeller_Height_Update");
  canvas->slider_Propeller = propeller;
  auto* gauge = s.CreateObject("Gauge", ui->transform())->AddComponent<Slider>();
  gauge->SetMaxValue(100);
  canvas->Slider_CurrentFuel = gauge;
  canvas->Text_CurrentFuel = s.CreateObject("FuelText", ui->transform())->AddComponent<Text>();

  auto* settings = s.CreateObject("Settings")->AddComponent<HelicopterSystemManager>();
  settings->gameType = type;

  GameObject* heli = s.CreateObject("Helicopter");
  heli->layer = 8;
  heli->transform()->SetPosition({0, 50, 0});
  auto* body = heli->AddComponent<Rigidbody>();
  body->SetMass(2);
  heli->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
  auto* motor = heli->AddComponent<AudioSource>();
  motor->playOnAwake = false;
  auto* c = heli->AddComponent<HelicopterController>();
  c->HelicopterModel = body;
  c->audioSource = motor;
  s.CreateObject("MainRotor", heli->transform())->AddComponent<HeliRotorController>();
  c->SubRotorController = s.CreateObject("TailRotor", heli->transform())->AddComponent<HeliRotorController>();
  c->Particle_Motor_Left = s.CreateObject("ExhaustLeft", heli->transform())->AddComponent<ParticleSystem>();
  c->Particle_Motor_Right = s.CreateObject("ExhaustRight", heli->transform())->AddComponent<ParticleSystem>();
  s.CreateObject("Tank", heli->transform())->AddComponent<Gasoline>()->FuelCapacity = 1e9f;
}

// With `assisted` (argument 1) hover hold and auto-level are on: what the assists cost a step.
template <HelicopterGameType Type>
void BM_HelicopterStep(benchmark::State& state) {
  Log::SetEcho(false);
  SettingsValues options;
  options.assists.hoverHold = options.assists.autoLevel = state.range(0) != 0;
  // Set before the scene loads, so that components starting up already find these options.
  PlayerSettings::Set(options);
  Runtime rt;
  PhysicsSystem physics{rt};
  rt.RegisterScene("flight", [](const std::string&, Scene& s) {
    BuildScene(s, Type);
    return true;
  });
  rt.LoadSceneNow("flight");
  rt.Frame(0.02);  // every Start
  GameCanvas::Instance->slider_Propeller->SetValue(120);  // force 30, ceiling 120: lift above 2
  Gasoline::Instance->CurrentFuel = 1e9f;  // burns for the whole run
  // Looked up once, outside the loop, so that the timing holds the two calls and not the static
  // lookups.
  HelicopterController& heli = *HelicopterController::Instance;
  Gasoline& tank = *Gasoline::Instance;

  // Read after set-up, so building the scene is not charged to the steps: 500 allocations over
  // 1000 iterations give 0.5.
  const long long allocsBefore = g_allocs.load();
  for (auto _ : state) {
    heli.FixedUpdate();
    tank.FixedUpdate();
  }
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(g_allocs.load() - allocsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK_TEMPLATE(BM_HelicopterStep, HelicopterGameType::Arcade)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_HelicopterStep, HelicopterGameType::Simulator)->Arg(0)->Arg(1);
}  // namespace

