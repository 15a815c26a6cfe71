// A headless frame of an on-foot fight: the player walking a circle in a walled yard, twenty
// enemies around it that see it, turn, aim and shoot, their markers drawn on the overlay and
// every character animated. Nothing is drawn; the frame is everything else (behaviours,
// capsule sweeps and rays, navigation, the physics step). Also heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kits/CharacterAnimator.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/CharacterMotor.h"
#include "platform/kits/EnemyCharacterAI.h"
#include "platform/kits/HudMarker.h"
#include "platform/kits/HudMarkerDisplay.h"
#include "platform/kits/NavMeshAgent.h"
#include "platform/kits/PlayerCharacterControl.h"
#include "platform/kits/Rifle.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
// Builds a yard with a player and a ring of enemies, runs the fight for three seconds, then times
// further frames. The scene is loaded empty and filled by hand; references such as the camera's
// target and the enemies' rifles are set before the first frame. One lambda drives both the
// warm-up and the timed loop, moving the player and then running the Runtime frame. At the end the
// enemies still attacking are counted, which shows whether the timed frames really were a fight.
GameObject* Box(const std::string& name, Vector3 centre, Vector3 size) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(centre);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// A character of rigid parts, as the scene's templates make them.
GameObject* Character(const std::string& name, Vector3 feet) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(feet);
  o->layer = 9;
  auto* c = o->AddComponent<CapsuleCollider>();
  c->SetRadius(0.4f);
  c->SetHeight(1.8f);
  // Half of the 1.8 height, so the capsule's lower end is at the object's origin and the position
  // passed in is where the feet stand.
  c->SetCenter({0, 0.9f, 0});
  GameObject* model = GameObject::Create("Model", o->transform());
  for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"}) GameObject::Create(limb, model->transform());
  // The arm is found by name, so the limbs have to be created first and "ArmR" has to stay in the
  // list above.
  GameObject* rifle = GameObject::Create("Rifle", model->transform()->Find("ArmR"));
  rifle->AddComponent<Rifle>();
  GameObject* tracer = GameObject::Create("Tracer", o->transform());
  rifle->GetComponent<Rifle>()->tracer = tracer;
  return o;
}

void BM_OnFootFrame(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rotorhawk_onfoot_bench";
  // Clears data left by an earlier run, so that saved state cannot change what is measured.
  std::filesystem::remove_all(dir);
  Log::SetEcho(false);
  PlatformConfig config;
  config.dataDir = dir.string();
  Platform platform(config);
  Runtime& rt = platform.runtime();
  rt.RegisterScene("yard", [](const std::string&, Scene&) { return true; });
  // Loaded before anything is created, so that the objects below go into this scene and are not
  // replaced by the load.
  rt.LoadSceneNow("yard");

  Box("Ground", {0, -0.5f, 0}, {80, 1, 80});
  for (int i = 0; i < 8; ++i) {
    // Steps of 45 degrees on a circle of radius 24: wall 2 is at (0, 1.25, 24). A height of 2.5
    // centred at 1.25 stands on y = 0. The walls are not turned, so their long side always lies
    // along x.
    const float a = static_cast<float>(i) * Mathf::PI / 4;
    Box("Wall" + std::to_string(i), {std::cos(a) * 24, 1.25f, std::sin(a) * 24}, {4, 2.5f, 0.6f});
  }
  GameObject* player = Character("Player", {0, 0, 0});
  player->AddComponent<CharacterHealth>()->maxHealth = 1e9f;
  auto* motor = player->AddComponent<CharacterMotor>();
  auto* control = player->AddComponent<PlayerCharacterControl>();
  player->AddComponent<CharacterAnimator>();
  GameObject* eye = GameObject::Create("Eye");
  auto* camera = eye->AddComponent<Camera>();
  auto* view = eye->AddComponent<ThirdPersonCamera>();
  view->target = player->transform();
  control->view = view;

  const int enemies = static_cast<int>(state.range(0));
  for (int i = 0; i < enemies; ++i) {
    // Evenly spaced on a circle of radius 16, inside the walls. With 20 enemies, number 5 is at a
    // quarter turn, (0, 0, 16), and the rotation below faces it along (0, 0, -1), towards the
    // player's starting point.
    const float a = static_cast<float>(i) * 2 * Mathf::PI / static_cast<float>(enemies);
    GameObject* e = Character("Enemy" + std::to_string(i), {std::cos(a) * 16, 0, std::sin(a) * 16});
    e->SetTag("Enemy");
    e->transform()->SetRotation(Quaternion::LookRotation({-std::cos(a), 0, -std::sin(a)}));
    e->AddComponent<CharacterHealth>();
    e->AddComponent<NavMeshAgent>();
    auto* ai = e->AddComponent<EnemyCharacterAI>();
    ai->rifle = e->GetComponentInChildren<Rifle>();
    ai->rifle->damage = 0;  // the player lives for ever
    // Well beyond the starting distance of 16, so range alone does not keep an enemy from
    // attacking.
    ai->attackRange = 30;
    e->AddComponent<CharacterAnimator>();
    e->AddComponent<HudMarker>();
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* hud = GameObject::Create("Hud", canvas->transform());
  hud->AddComponent<RectTransform>();
  hud->AddComponent<HudMarkerDisplay>()->camera = camera;

  const double dt = 1.0 / 60.0;
  double t = 0;
  // Keeps t across the warm-up and the timed frames, so the player's path has no jump where timing
  // begins.
  auto frame = [&] {
    t += dt;
    // The direction turns one radian a second, so a full circle takes about 377 frames. It is
    // given before the frame runs, so that this frame can act on it.
    motor->Move({std::cos(static_cast<float>(t)), 0, std::sin(static_cast<float>(t))}, false);
    rt.Frame(dt);
  };
  // Into the fight: every enemy has seen the player and is shooting.
  for (int i = 0; i < 60 * 3; ++i) frame();
  const long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  // Counted after the timed loop, so walking all objects costs the result nothing. A value well
  // below the enemy count means the frames measured were not the full fight.
  int attacking = 0;
  for (GameObject* o : rt.scene().AllObjects())
    if (auto* ai = o->GetComponent<EnemyCharacterAI>(); ai && ai->state() == EnemyState::Attack) ++attacking;
  state.counters["attacking"] = attacking;
  Log::SetEcho(true);
}
// A fixed 1200 iterations is 20 seconds of game time, about three circles, so runs cover the same
// stretch of the fight.
BENCHMARK(BM_OnFootFrame)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(1200);
}  // namespace

