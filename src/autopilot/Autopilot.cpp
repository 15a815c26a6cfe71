#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/PlayerView.h"
#include "autopilot/Steering.h"
#include "combat/CollactableScript.h"
#include "combat/EnemyAI.h"
#include "flight/Gasoline.h"
#include "flight/HelicopterController.h"
#include "frontend/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/InputBindings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
using PlayerView::NumberShown;
using PlayerView::Press;
using PlayerView::Shown;
using Steering::Bearing;
using Steering::WrapDegrees;
constexpr const char* kHelicopters = "/Helicopters";
constexpr const char* kOverlay = "/Hele/Hele_ui";
constexpr const char* kPropeller = "/Hele/Hele_ui/slider_Propeller";
constexpr const char* kFuelGauge = "/Hele/Hele_ui/GasolineUI/FuelGauge";
constexpr const char* kMissileCount = "/Hele/Hele_ui/AmmoMissile";
constexpr const char* kOnFoot = "/Ju";
constexpr const char* kCompletePanel = "/Canvas/CompletePanel";
constexpr float kClearance = 12;     // metres kept above the ground ahead
constexpr float kEnemyReach = 110;   // a missile is worth firing inside this
constexpr float kEnemyCone = 25;     // degrees either side of the nose
constexpr float kPickupReach = 150;  // a pickup further off is not worth the detour


const Slider* SliderAt(Scene& scene, const char* path) {
  GameObject* o = scene.FindByPath(path);
  return Shown(o) ? o->GetComponent<Slider>() : nullptr;
}

// The height of whatever solid stands under a point at the helicopter's own height (terrain,
// a ridge, a roof), as a player sees it; a bridge overhead does not count, nor the helicopter.
float GroundBelow(Vector3 at, const Transform& heli) {
  RaycastHit hit;
  Vector3 from{at.x, heli.position().y + 1, at.z};
  for (int tries = 0; tries < 4; ++tries) {
    if (!Physics::Raycast(from, {0, -1, 0}, hit, from.y + 100, Physics::AllLayers, QueryTriggers::Ignore)) return 0;
    if (!hit.collider || !hit.collider->transform()->IsChildOf(&heli)) return hit.point.y;
    from = {at.x, hit.point.y - 0.01f, at.z};
  }
  return 0;
}
}  // namespace

void Autopilot::Poll(InputFrame& frame) {
  Runtime* runtime = Runtime::Instance();
  if (!runtime) return;
  Scene& scene = runtime->scene();
  if (level_ != LevelSelection::LevelNo) {
    level_ = LevelSelection::LevelNo;
    const std::string n = std::to_string(level_ + 1);
    checkpoints_ = "/Levels/Level" + n + "/Checkpoints";
    combat_ = "/Hele/Combat/Level" + n;
    levelKey_ = "Level" + std::to_string(level_);
    flewRings_ = reported_ = haveRing_ = passing_ = false;
    onFoot_.Arena("/Ju/Arena" + n);
  }
  ReportWin(scene);
  if (Shown(scene.FindByPath(kOnFoot))) return onFoot_.Play(scene, frame);
  // The intro runs until the overlay shows; then the chosen helicopter is the one shown.
  if (!Shown(scene.FindByPath(kOverlay))) return;
  GameObject* helicopters = scene.FindByPath(kHelicopters);
  if (!helicopters) return;
  for (Transform* t : helicopters->transform()->children())
    if (Shown(t->gameObject())) return Fly(scene, *t->gameObject(), frame);
}

GameObject* Autopilot::NextRing(Scene& scene) const {
  GameObject* chain = scene.FindByPath(checkpoints_);
  if (!chain) return nullptr;
  for (Transform* c : chain->transform()->children())
    if (Shown(c->gameObject())) return c->gameObject();
  return nullptr;
}

// The ring, or a pickup worth taking first: fuel when the gauge is low, missiles when the
// overlay's count is low, or any pickup close to the line to the ring.
Transform* Autopilot::Target(Scene& scene, Transform& heli, Transform& ring) const {
  GameObject* combat = scene.FindByPath(combat_);
  if (!combat) return &ring;
  const Slider* gauge = SliderAt(scene, kFuelGauge);
  const bool lowFuel = gauge && gauge->maxValue() > 0 && gauge->value() < kLowFuel * gauge->maxValue();
  const int missiles = NumberShown(scene, kMissileCount);
  const bool lowAmmo = missiles >= 0 && missiles < kLowMissiles;
  const Vector3 from = heli.position();
  const Vector3 toRing = ring.position() - from;
  Transform* best = &ring;
  float bestDistance = lowFuel || lowAmmo ? kPickupReach : toRing.Magnitude();
  for (Transform* c : combat->transform()->children()) {
    GameObject* o = c->gameObject();
    const CollactableScript* pickup = Shown(o) ? o->GetComponent<CollactableScript>() : nullptr;
    if (!pickup) continue;
    const Vector3 to = c->position() - from;
    const float d = to.Magnitude();
    if (d >= bestDistance || d < 1e-3f) continue;
    const bool needed = (lowFuel && pickup->collactableType == CollactableType::Gasoline) ||
                        (lowAmmo && pickup->collactableType == CollactableType::AmmoMissile);
    const bool onTheWay = Vector3::Dot(to, toRing) / (d * std::max(toRing.Magnitude(), 1e-3f)) > 0.82f;
    if (needed || onTheWay) best = c, bestDistance = d;
  }
  return best;
}

bool Autopilot::EnemyAhead(Scene& scene, Transform& heli) const {
  GameObject* combat = scene.FindByPath(combat_);
  if (!combat) return false;
  const Vector3 from = heli.position();
  const float yaw = heli.eulerAngles().y;
  for (Transform* c : combat->transform()->children()) {
    GameObject* o = c->gameObject();
    const EnemyAI* enemy = Shown(o) ? o->GetComponent<EnemyAI>() : nullptr;
    if (!enemy || enemy->isExploded) continue;  // a wreck is plain to see
    if ((c->position() - from).Magnitude() > kEnemyReach) continue;
    if (std::fabs(WrapDegrees(Bearing(from, c->position()) - yaw)) < kEnemyCone) return true;
  }
  return false;
}

// The slider moves by its keys only: the rotor-up key raises it, the rotor-down key lowers it.
void Autopilot::Propeller(Scene& scene, float wanted, InputFrame& frame) {
  const Slider* slider = SliderAt(scene, kPropeller);
  if (!slider) return;
  wanted = std::clamp(wanted, slider->minValue(), slider->maxValue());
  if (slider->value() < wanted - 1) Press(InputAction::RotorUp, frame);
  if (slider->value() > wanted + 2) Press(InputAction::RotorDown, frame);
}

void Autopilot::Fly(Scene& scene, GameObject& heli, InputFrame& frame) {
  Transform& body = *heli.transform();
  GameObject* ring = NextRing(scene);
  if (!ring) {
    // The finish has been reached: let go, the landing is the level's own.
    return;
  }
  flewRings_ = true;
  const Vector3 p = body.position();
  // A ring goes out as the nose enters it; the pilot flies on through the hoop's middle, as a
  // player would, before turning for the next.
  const Vector3 ringAt = ring->transform()->position();
  if (haveRing_ && (ringAt - ringAt_).Magnitude() > 1e-3f) {
    through_ = ringAt_, throughHeading_ = ringAt_ - p, passing_ = true;
    throughHeading_.y = 0;
  }
  ringAt_ = ringAt, haveRing_ = true;
  if (passing_ && Vector3::Dot(p - through_, throughHeading_) >= 0) passing_ = false;
  // Aimed at a point beyond the hoop on the line it came in by, so the nose holds steady.
  const Vector3 t = passing_ ? through_ + throughHeading_.Normalized() * 30.0f
                             : Target(scene, body, *ring->transform())->position();
  const float yaw = body.eulerAngles().y;
  const float dt = Time::deltaTime();
  const float yawRate = haveYaw_ && dt > 0 ? WrapDegrees(yaw - lastYaw_) / dt : 0;
  lastYaw_ = yaw, haveYaw_ = true;

  const Steering::Stick stick =
      Steering::Toward(WrapDegrees(Bearing(p, t) - yaw), yawRate, std::hypot(t.x - p.x, t.z - p.z), p.y);
  frame.MergeAxis(Axis::Horizontal, stick.turn);
  frame.MergeAxis(Axis::Vertical, stick.forward);

  // Height: the target's, but never lower than the ground ahead allows. The lift settles at
  // 3/7 of the slider's value; leading the error keeps climbs brisk.
  const Vector3 ahead = p + body.forward() * 40.0f;
  const float floor = std::max(GroundBelow(p, body), GroundBelow(ahead, body)) + kClearance;
  const float height = std::max(t.y, floor);
  const float lead = std::clamp(height + 1.2f * (height - p.y), 0.0f, 85.0f);
  Propeller(scene, lead * 7.0f / 3.0f, frame);
  // The missile key is held while there is something to hit; the launcher aims itself.
  if (EnemyAhead(scene, body)) Press(InputAction::FireMissile, frame);
}

// When the level's completion panel shows after this pilot flew the route, and the level
// counts as won.
void Autopilot::ReportWin(Scene& scene) {
  if (reported_ || !report_ || !flewRings_ || !Shown(scene.FindByPath(kCompletePanel)) ||
      PlayerPrefs::GetInt(levelKey_) != 1)
    return;
  reported_ = true;
  const Gasoline* tank = Gasoline::Instance.Get();
  const HelicopterController* controller = HelicopterController::Instance.Get();
  std::fprintf(report_, "autopilot: level %d won at %.1f s, fuel %.1f, health %.1f", level_, Time::time(),
               tank ? tank->CurrentFuel : 0.0f, controller ? controller->Health : 0.0f);
  if (onFoot_.fought())
    std::fprintf(report_, "; on foot from %.1f s, health %d", onFoot_.startedAt(), onFoot_.healthShown());
  std::fputc('\n', report_);
}
