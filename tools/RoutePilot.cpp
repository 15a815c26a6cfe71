// route_pilot: flies one level of "Gameplay" headless through its ring chain and writes what
// it did as a route script (slider and axis steps only), so a changed route gets a new script
// without hand-tuning. The script replays the same flight: the run is deterministic.
//
//   route_pilot LEVEL OUT.json [--seconds S] [--helicopter I]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Modules.h"
#include "autopilot/Steering.h"
#include "combat/CollactableScript.h"
#include "combat/EnemyAI.h"
#include "flight/GameCanvas.h"
#include "flight/Gasoline.h"
#include "flight/HelicopterController.h"
#include "platform/Platform.h"
#include "platform/input/InputSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Random.h"
#include "platform/core/ScriptActions.h"
#include "platform/core/Time.h"

namespace {
constexpr const char* kSlider = "/Hele/Hele_ui/slider_Propeller";
using Steering::Bearing;
using Steering::WrapDegrees;


// Decides at the start of each frame, ahead of every other input, as a script's steps are
// applied: the script it writes then replays the same flight.
class Pilot final : public InputSource {
 public:
  Pilot(Runtime& rt, int level, int heli) : rt_(rt), level_(level), heli_(heli) {}

  void Poll(InputFrame&) override {
    Scene& scene = rt_.scene();
    GameObject* hele = scene.FindByPath("/Hele");
    GameObject* heli = scene.FindByPath("/Helicopters/Helicopter" + std::to_string(heli_));
    if (started_ && !finished_ && !heli) std::printf("  %7.2f s  the helicopter is gone\n", Time::time());
    if (!hele || !hele->activeInHierarchy() || !heli || !heli->activeInHierarchy()) {
      if (started_ && !finished_) Finish();
      return;
    }
    GameObject* ring = ActiveTarget(scene);
    if (!ring) {
      // The landing step has switched the finish off.
      if (started_ && !finished_) Finish();
      return;
    }
    started_ = true;
    ++frame_;
    if (ring != lastRing_) {
      lastRing_ = ring;
      const Vector3 at = heli->transform()->position();
      const Gasoline* tank = Gasoline::Instance.Get();
      std::printf("  %7.2f s  to %-8s from (%.0f %.0f %.0f) fuel %.1f\n", Time::time(), ring->name.c_str(), at.x, at.y,
                  at.z, tank ? tank->CurrentFuel : -1.0f);
    }
    const Vector3 p = heli->transform()->position();
    const Vector3 t = Aim(scene, p, ring->transform()->position());
    const float yaw = heli->transform()->eulerAngles().y;
    const float yawRate = frame_ > 1 ? WrapDegrees(yaw - lastYaw_) * 60 : 0;
    lastYaw_ = yaw;
    minHeight_ = std::min(minHeight_, p.y);

    // A decision four times a second is enough for the helicopter and keeps the script short.
    if (frame_ % 15 != 1) return;
    const float want = Bearing(p, t);
    const float err = WrapDegrees(want - yaw);
    const Steering::Stick stick = Steering::Toward(err, yawRate, std::hypot(t.x - p.x, t.z - p.z), p.y);
    const float turn = stick.turn, forward = stick.forward;
    // Height: the lift settles at 3/7 of the slider value; lead the error so climbs are brisk.
    const float lead = std::clamp(t.y + 1.2f * (t.y - p.y), 0.0f, 85.0f);
    const float slider = std::round(std::clamp(lead * 7.0f / 3.0f, 0.0f, 200.0f));
    if (std::getenv("PILOT_TRACE"))
      std::printf("    t %.2f pos (%.0f %.0f %.0f) yaw %.0f want %.0f err %.0f rate %.0f turn %.2f fwd %.1f\n", Time::time(), p.x,
                  p.y, p.z, yaw, want, err, yawRate, turn, forward);
    SetFiring(EnemyAhead(scene, p, yaw));
    Set("axis", "Horizontal", std::round(turn * 10) / 10, axisH_);
    Set("axis", "Vertical", forward, axisV_);
    Set("slider", kSlider, slider, slider_);
  }

  nlohmann::json steps = nlohmann::json::array();
  double endTime = 0;
  float minHeight_ = 1e9f;
  bool finished_ = false;

 private:
  // Holds the missile button while a living unit is in reach ahead; the launcher aims itself.
  bool EnemyAhead(Scene& scene, Vector3 from, float yaw) {
    GameObject* combat = scene.FindByPath("/Hele/Combat/Level" + std::to_string(level_ + 1));
    if (!combat) return false;
    for (Transform* c : combat->transform()->children()) {
      const EnemyAI* e = c->gameObject()->GetComponent<EnemyAI>();
      if (!e || e->isExploded || e->Health <= 0) continue;
      const Vector3 to = c->position() - from;
      if (to.Magnitude() > 110) continue;
      if (std::fabs(WrapDegrees(Bearing(from, c->position()) - yaw)) < 25) return true;
    }
    return false;
  }

  void SetFiring(bool on) {
    if (on == firing_) return;
    firing_ = on;
    const char* handler = on ? "Click_Button_Missle_Down" : "Click_Button_Guns_Up";
    GameObject* flight = rt_.scene().FindByPath("/Flight");
    GameCanvas* canvas = flight ? flight->GetComponent<GameCanvas>() : nullptr;
    if (!canvas) return;
    if (on)
      canvas->Click_Button_Missle_Down();
    else
      canvas->Click_Button_Guns_Up();
    steps.push_back({{"at", std::floor(Time::time() * 1000) / 1000}, {"call", std::string("GameCanvas.") + handler}});
  }

  // A pickup on the way to the ring is worth the small detour, as for any player.
  Vector3 Aim(Scene& scene, Vector3 from, Vector3 ring) {
    GameObject* combat = scene.FindByPath("/Hele/Combat/Level" + std::to_string(level_ + 1));
    if (!combat) return ring;
    const Vector3 toRing = ring - from;
    Vector3 best = ring;
    float bestDistance = toRing.Magnitude();
    for (Transform* c : combat->transform()->children()) {
      GameObject* o = c->gameObject();
      // Pickups on the legs only; the caches behind crates are a detour to shoot open.
      if (!o->IsAlive() || !o->GetComponent<CollactableScript>() || o->name.find("Pickup") == std::string::npos)
        continue;
      const Vector3 to = o->transform()->position() - from;
      const float d = to.Magnitude();
      if (d >= bestDistance || d < 1e-3f) continue;
      const float cosine = Vector3::Dot(to, toRing) / (d * toRing.Magnitude());
      if (cosine > 0.82f) best = o->transform()->position(), bestDistance = d;
    }
    return best;
  }

  GameObject* ActiveTarget(Scene& scene) {
    GameObject* chain = scene.FindByPath("/Levels/Level" + std::to_string(level_ + 1) + "/Checkpoints");
    if (!chain) return nullptr;
    for (Transform* c : chain->transform()->children())
      if (c->gameObject()->activeSelf()) return c->gameObject();
    return nullptr;
  }

  void Set(const char* kind, const std::string& target, double value, double& last) {
    if (value == last) return;
    last = value;
    ScriptStep s;
    s.kind = kind;
    s.target = target;
    s.value = value;
    if (const ScriptActions::Action* a = ScriptActions::Find(kind)) (*a)(s);
    const double at = std::floor(Time::time() * 1000) / 1000;
    nlohmann::json j = {{"at", at}};
    j[kind] = target;
    j["value"] = value;
    steps.push_back(j);
  }

  void Finish() {
    finished_ = true;
    endTime = Time::time();
    // Hands off the controls, as a player would once the helicopter is down.
    for (const char* axis : {"Horizontal", "Vertical"}) {
      nlohmann::json j = {{"at", std::floor(Time::time() * 1000) / 1000}, {"axis", axis}, {"value", 0}};
      steps.push_back(j);
    }
  }

  Runtime& rt_;
  int level_, heli_;
  long frame_ = 0;
  bool started_ = false;
  float lastYaw_ = 0;
  GameObject* lastRing_ = nullptr;
  bool firing_ = false;
  double axisH_ = 1e9, axisV_ = 1e9, slider_ = 1e9;
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: route_pilot LEVEL OUT.json [--seconds S] [--helicopter I]\n");
    return 2;
  }
  const int level = std::atoi(argv[1]);
  const std::string out = argv[2];
  double seconds = 400;
  int heli = level % 2;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds") seconds = std::atof(argv[i + 1]);
    if (a == "--helicopter") heli = std::atoi(argv[i + 1]);
  }
  World::SetStartUp(RegisterModules);
  Log::SetEcho(false);
  PlatformConfig config;
  config.dataDir = "/tmp/route_pilot_data";
  Platform platform(config);
  ProcessValues::Set("LevelSelection.LevelNo", std::to_string(level));
  ProcessValues::Set("VehicleSelection._index", std::to_string(heli));
  Random::Seed(1);
  Runtime& rt = platform.runtime();
  if (!rt.LoadSceneNow("Gameplay")) return 3;
  Pilot pilot(rt, level, heli);
  platform.input().AddScript(&pilot);
  const double dt = 1.0 / 60;
  long long frames = 0;
  float fuelLow = 1e9f, health = 0, burned = 0, lastFuel = -1;
  while (frames * dt < seconds && !(pilot.finished_ && Time::time() > pilot.endTime + 1)) {
    rt.Frame(dt);
    ++frames;
    if (Gasoline* g = Gasoline::Instance.Get()) {
      fuelLow = std::min(fuelLow, g->CurrentFuel);
      if (lastFuel >= 0) burned += std::max(0.0f, lastFuel - g->CurrentFuel);
      lastFuel = g->CurrentFuel;
    }
    if (HelicopterController* h = HelicopterController::Instance.Get()) health = h->Health;
  }
  int units = 0, burst = 0;
  if (GameObject* combat = rt.scene().FindByPath("/Hele/Combat/Level" + std::to_string(level + 1)))
    for (Transform* c : combat->transform()->children())
      if (const EnemyAI* e = c->gameObject()->GetComponent<EnemyAI>()) ++units, burst += e->isExploded;
  std::printf("  enemy units: %d, burst apart: %d (gone ones not counted); fuel burnt %.1f\n", units, burst, burned);
  platform.input().RemoveSource(&pilot);
  {
    std::ofstream file(out);
    file << "[\n";
    for (size_t i = 0; i < pilot.steps.size(); ++i)
      file << "  " << pilot.steps[i].dump() << (i + 1 < pilot.steps.size() ? ",\n" : "\n");
    file << "]\n";
  }
  std::printf("level %d: %s at %.2f s, %zu steps, lowest fuel %.1f, health %.0f, lowest %.1f\n", level,
              pilot.finished_ ? "down" : "NOT DOWN", pilot.endTime, pilot.steps.size(), fuelLow, health,
              pilot.minHeight_);
  for (const std::string& l : Log::Lines())
    if (l.find("warning") != std::string::npos) std::printf("  %s\n", l.c_str());
  return pilot.finished_ ? 0 : 1;
}
