#include "autopilot/OnFootPilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/PlayerView.h"
#include "autopilot/Steering.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputBindings.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"

namespace {
using PlayerView::NumberShown;
using PlayerView::Press;
using PlayerView::Shown;
using Steering::WrapDegrees;
constexpr const char* kWalker = "/Ju/Walker";
constexpr const char* kView = "/Ju/OnFootCamera";
constexpr const char* kHealthText = "/Ju/OnFootCanvas/juui/Health";
constexpr const char* kAmmoText = "/Ju/OnFootCanvas/juui/Ammo";
constexpr float kDegrees = 180 / Steering::kPi;
constexpr float kSightRange = 60;    // beyond anyone's reach
constexpr float kChest = 1.2f;       // where a soldier is aimed at, above the feet
constexpr float kHeadHeight = 1.5f;  // hidden when a line to this height meets scenery
constexpr float kLookGain = 8;       // degrees off for a full push of a look axis
constexpr float kAimBeyond = 8;      // the aim button is held for targets further than this
// In sight, the walker keeps between these from its target: further, it closes in; nearer,
// their shots spread less than a body's width and it backs off.
constexpr float kTooClose = 12, kTooFar = 22;
// Out of sight of them all, the walker does not close in on one nearer than this: they come
// round a corner at it, or it looks for a spot that shows them from further off.
constexpr float kHoldOff = 16;
constexpr int kSteps = 8;              // directions looked at for such a spot
constexpr float kStepLength = 3;       // how far off they are
constexpr double kStepSeconds = 0.5;   // how long one is gone for before choosing again
constexpr double kBurst = 0.8, kBurstPause = 0.25;
constexpr double kStrafeSeconds = 1.4;
constexpr double kCoverSeconds = 3, kCoverAgain = 5;
constexpr double kHurtNow = 0.4;  // a hit this recent is still news
constexpr double kStuckAfter = 1, kDetourSeconds = 1.2;
constexpr float kStuckBelow = 0.5f;  // metres moved in kStuckAfter while meaning to go
constexpr int kTopUpBelow = 10;      // rounds: out of a fight, a magazine this low is reloaded

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

bool Standing(const GameObject* o) {
  if (!Shown(o) || !o->CompareTag("Enemy")) return false;
  const CharacterHealth* h = o->GetComponent<CharacterHealth>();
  return !h || !h->dead();  // one falling is plain to see
}

bool IsCharacter(const Collider* c) {
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<CharacterHealth>()) return true;
  return false;
}
}  // namespace

void OnFootPilot::Arena(std::string path) {
  *this = OnFootPilot{};
  arena_ = std::move(path);
}

void OnFootPilot::Survey(GameObject& arena) {
  surveyed_ = &arena;
  covers_.clear();
  for (Transform* c : arena.transform()->children()) {
    const BoxCollider* box = c->gameObject()->GetComponent<BoxCollider>();
    if (!box || box->attachedRigidbody() || IsCharacter(box)) continue;
    const Vector3 size = Vector3::Scale(box->size(), c->lossyScale());
    // The floor is no cover, nor a crate too low to hide a head.
    if (size.y < kHeadHeight - 0.1f || size.x > 20 || size.z > 20) continue;
    covers_.push_back({c->TransformPoint(box->center()), 0.5f * std::max(size.x, size.z) + 0.9f});
  }
}

OnFootPilot::Sight OnFootPilot::Nearest(GameObject& arena, Vector3 eye, Vector3 walker, const Collider* own,
                                        bool& anyLeft, Vector3& closest) const {
  Sight best;
  float bestScore = 0, closestDistance = 0;
  for (Transform* c : arena.transform()->children()) {
    if (!Standing(c->gameObject())) continue;
    const Vector3 p = c->position();
    const float away = Vector3::Distance(Flat(p), Flat(walker));
    if (!anyLeft || away < closestDistance) closest = p, closestDistance = away;
    anyLeft = true;
    const Vector3 chest = p + Vector3::Up() * kChest;
    const Vector3 to = chest - eye;
    const float d = to.Magnitude();
    if (d > kSightRange || d < 1e-3f) continue;
    RaycastHit hit;
    if (!Physics::Raycast(eye, to, hit, d + 0.5f, Physics::AllLayers, QueryTriggers::Ignore, own) || !hit.collider ||
        !hit.collider->transform()->IsChildOf(c))
      continue;
    // The one aimed at stays the target unless another is much nearer.
    const float score = c == target_ ? d * 0.6f : d;
    if (!best.enemy || score < bestScore) best = {c, chest, d}, bestScore = score;
  }
  return best;
}

bool OnFootPilot::FindCover(Vector3 walker, Vector3 threat, const Collider* own, Vector3& spot) const {
  float best = 1e30f;
  const Vector3 from = threat + Vector3::Up() * kChest;
  for (const Cover& c : covers_) {
    const Vector3 away = Flat(c.centre - threat);
    if (away.SqrMagnitude() < 1e-4f) continue;
    const Vector3 candidate = Flat(c.centre + away.Normalized() * c.reach) + Vector3::Up() * walker.y;
    // Not toward the threat, and out of its sight there.
    if (Vector3::Distance(Flat(candidate), Flat(threat)) < kTooClose) continue;
    const Vector3 head = candidate + Vector3::Up() * kHeadHeight;
    RaycastHit hit;
    const float d = Vector3::Distance(from, head);
    if (!Physics::Raycast(from, head - from, hit, d, Physics::AllLayers, QueryTriggers::Ignore, own) ||
        !hit.collider || IsCharacter(hit.collider))
      continue;
    const float to = Vector3::Distance(walker, candidate);
    if (to < best) best = to, spot = candidate;
  }
  return best < 1e30f;
}

Vector3 OnFootPilot::Reposition(Vector3 walker, Vector3 enemy, const Collider* own, bool near) {
  const Vector3 chest = enemy + Vector3::Up() * kChest;
  Vector3 peek, away;
  float peekScore = -1e30f, awayScore = -1e30f;
  for (int k = 0; k < kSteps; ++k) {
    const float a = 2 * Steering::kPi * static_cast<float>(k) / kSteps;
    const Vector3 dir{std::sin(a), 0, std::cos(a)};
    RaycastHit hit;
    // Free to walk there, and ground under it (not the arena's edge).
    if (Physics::Raycast(walker + Vector3::Up() * 0.5f, dir, hit, kStepLength + 0.6f, Physics::AllLayers,
                         QueryTriggers::Ignore, own))
      continue;
    const Vector3 spot = walker + dir * kStepLength;
    if (!Physics::Raycast(spot + Vector3::Up(), Vector3::Down(), hit, 2.5f, Physics::AllLayers, QueryTriggers::Ignore, own))
      continue;
    const float d = Vector3::Distance(Flat(spot), Flat(enemy));
    if (d > awayScore) awayScore = d, away = dir;
    if (d < kTooClose) continue;
    const Vector3 head = spot + Vector3::Up() * kHeadHeight;
    const Vector3 to = chest - head;
    const float reach = to.Magnitude();
    if (reach > kSightRange ||
        !Physics::Raycast(head, to, hit, reach + 0.5f, Physics::AllLayers, QueryTriggers::Ignore, own) ||
        !hit.collider || !IsCharacter(hit.collider) || Vector3::Distance(Flat(hit.point), Flat(enemy)) > 1)
      continue;
    const float score = -std::fabs(d - 0.5f * (kTooClose + kTooFar));
    if (score > peekScore) peekScore = score, peek = dir;
  }
  if (peekScore > -1e30f) return peek;
  return near && awayScore > -1e30f ? away : Vector3{};
}

void OnFootPilot::Walk(Vector3 world, Vector3 viewForward, InputFrame& frame) {
  Vector3 w = Flat(world), f = Flat(viewForward);
  if (w.SqrMagnitude() < 1e-6f || f.SqrMagnitude() < 1e-6f) return;
  w = w.Normalized(), f = f.Normalized();
  const Vector3 right{f.z, 0, -f.x};
  frame.MergeAxis(Axis::Horizontal, Vector3::Dot(w, right));
  frame.MergeAxis(Axis::Vertical, Vector3::Dot(w, f));
}

float OnFootPilot::LookAt(Vector3 point, const Transform& eye, bool invertY, InputFrame& frame) const {
  const Vector3 f = eye.forward();
  const Vector3 d = point - eye.position();
  const float yaw = WrapDegrees((std::atan2(d.x, d.z) - std::atan2(f.x, f.z)) * kDegrees);
  const float pitch = (std::atan2(d.y, std::hypot(d.x, d.z)) - std::asin(std::clamp(f.y, -1.0f, 1.0f))) * kDegrees;
  frame.MergeAxis(Axis::LookX, std::clamp(yaw / kLookGain, -1.0f, 1.0f));
  frame.MergeAxis(Axis::LookY, std::clamp((invertY ? -pitch : pitch) / kLookGain, -1.0f, 1.0f));
  return std::hypot(yaw, pitch);
}

void OnFootPilot::Play(Scene& scene, InputFrame& frame) {
  GameObject* arena = scene.FindByPath(arena_);
  GameObject* walker = scene.FindByPath(kWalker);
  GameObject* view = scene.FindByPath(kView);
  if (!Shown(arena) || !Shown(walker) || !Shown(view)) return;
  const int health = NumberShown(scene, kHealthText);
  if (health == 0) return;  // fallen: nothing answers any more
  if (surveyed_ != arena) Survey(*arena);
  const double now = Time::time();
  if (startedAt_ < 0) startedAt_ = now;
  const Transform& eye = *view->transform();
  const ThirdPersonCamera* camera = view->GetComponent<ThirdPersonCamera>();
  const Vector3 me = walker->transform()->position();
  const Collider* own = walker->GetComponent<Collider>();

  // A drop in the health shown is a hit.
  if (lastHealth_ >= 0 && health >= 0 && health < lastHealth_) hurtAt_ = now;
  if (health >= 0) lastHealth_ = health;

  bool anyLeft = false;
  Vector3 closest;
  const Sight sight = Nearest(*arena, eye.position(), me, own, anyLeft, closest);
  target_ = sight.enemy;

  // Hurt and weak, under fire: behind the nearest scenery that hides from the shooter.
  bool hiding = now < coverUntil_;
  if (!hiding && sight.enemy && now - hurtAt_ < kHurtNow && health >= 0 && health < kCoverHealth &&
      now >= coverUntil_ + kCoverAgain && FindCover(me, sight.enemy->position(), own, coverSpot_)) {
    coverUntil_ = now + kCoverSeconds;
    hiding = true;
  }

  Vector3 go;
  bool run = false, strafing = false;
  if (hiding) {
    if (Vector3::Distance(Flat(coverSpot_), Flat(me)) > 0.5f) go = coverSpot_ - me, run = true;
  } else if (sight.enemy) {
    // Side to side across the line to it, closing in or backing off to a middle distance.
    if (now >= strafeFlip_) strafe_ = -strafe_, strafeFlip_ = now + kStrafeSeconds;
    const Vector3 to = Flat(sight.chest - me).Normalized();
    const float apart = Vector3::Distance(Flat(sight.chest), Flat(me));
    const float along = apart > kTooFar ? 0.5f : apart < kTooClose ? -0.7f : 0.0f;
    go = Vector3{to.z, 0, -to.x} * strafe_ + to * along;
    strafing = true;
  } else if (anyLeft) {
    // To a spot that shows the nearest from far enough, else after it, but not round a
    // corner into it.
    const bool near = Vector3::Distance(Flat(closest), Flat(me)) < kHoldOff;
    if (now >= stepUntil_) step_ = Reposition(me, closest, own, near), stepUntil_ = now + kStepSeconds;
    go = step_.SqrMagnitude() > 0 ? step_ : near ? Vector3{} : closest - me;
  }

  // Stuck against something: the other way when stepping aside, else round it with a jump.
  bool jump = false;
  if (Flat(go).SqrMagnitude() < 1e-6f || now - progressAt_ >= kStuckAfter) {
    if (Flat(go).SqrMagnitude() > 1e-6f && Vector3::Distance(Flat(me), Flat(progressFrom_)) < kStuckBelow) {
      if (strafing) {
        strafe_ = -strafe_, strafeFlip_ = now + kStrafeSeconds;
      } else {
        detour_ = -detour_, detourUntil_ = now + kDetourSeconds;
        jump = true;
      }
    }
    progressFrom_ = me, progressAt_ = now;
  }
  if (now < detourUntil_ && !strafing) {
    const Vector3 to = Flat(go).Normalized();
    go = Vector3{to.z, 0, -to.x} * detour_ + to * 0.3f;
  }
  Walk(go, eye.forward(), frame);
  if (jump) Press(InputAction::Jump, frame);

  // The view: on the target, else toward where the nearest one stands.
  const bool invertY = camera && camera->invertY;
  const float error = sight.enemy ? LookAt(sight.chest, eye, invertY, frame)
                      : anyLeft   ? (LookAt(closest + Vector3::Up() * kChest, eye, invertY, frame), 180.0f)
                                  : 180.0f;
  const bool aiming = sight.enemy && !hiding && sight.distance > kAimBeyond;
  if (aiming) Press(InputAction::Aim, frame);
  else if (run) Press(InputAction::Sprint, frame);

  // Bursts while the aim is on the target: a torso's width either side, a degree at least.
  bool fire = false;
  if (sight.enemy && error < std::max(1.0f, std::atan2(0.3f, sight.distance) * kDegrees) && now >= pauseUntil_) {
    if (!firing_) burstFrom_ = now;
    fire = now - burstFrom_ < kBurst;
    if (!fire) pauseUntil_ = now + kBurstPause;
  }
  firing_ = fire;
  if (fire) Press(InputAction::FireGun, frame);
  const int ammo = NumberShown(scene, kAmmoText);  // none while it reloads
  if (ammo == 0 || (!sight.enemy && ammo >= 0 && ammo < kTopUpBelow)) Press(InputAction::Reload, frame);
}
