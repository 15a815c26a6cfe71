#include "platform/kits/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"

REFLECT(CharacterMotor, Behaviour) {
  c.Field("walkSpeed", &CharacterMotor::walkSpeed);
  c.Field("runSpeed", &CharacterMotor::runSpeed);
  c.Field("jumpSpeed", &CharacterMotor::jumpSpeed);
  c.Field("gravity", &CharacterMotor::gravity);
  c.Field("maxSlope", &CharacterMotor::maxSlope);
  c.Field("stepHeight", &CharacterMotor::stepHeight);
  c.Field("acceleration", &CharacterMotor::acceleration);
  c.Field("pushForce", &CharacterMotor::pushForce);
  c.Field("pushMassLimit", &CharacterMotor::pushMassLimit);
  c.Field("layerMask", &CharacterMotor::layerMask);
  c.Property("velocity", &CharacterMotor::velocity);
  c.Property("isGrounded", &CharacterMotor::isGrounded);
}

namespace {
// Kept between the capsule and what it touches, so the next sweep does not start inside.
constexpr float kSkin = 0.02f;
// Going down a slope or off a small ledge, the motor keeps to the ground this much further.
constexpr float kSnap = 0.25f;
constexpr int kMaxOverlaps = 8;
// A step so long that it must be a stall: the motor takes it in slices.
constexpr float kMaxSlice = 1.0f / 30.0f;
}  // namespace

void CharacterMotor::Move(Vector3 direction, bool run) {
  if (!direction.IsFinite()) direction = {};
  direction.y = 0;
  wish_ = Vector3::ClampMagnitude(direction, 1);
  run_ = run;
}

void CharacterMotor::OnEnable() {
  capsule_ = GetComponent<CapsuleCollider>();
  placedKnown_ = false;
}

void CharacterMotor::Update() {
  float dt = Time::deltaTime();
  if (!(dt > 0)) return;
  while (dt > 0) {
    const float slice = std::min(dt, kMaxSlice);
    Step(slice);
    dt -= slice;
  }
}

bool CharacterMotor::Walkable(Vector3 n) const {
  return n.y >= std::cos(Mathf::Clamp(maxSlope, 0.0f, 89.0f) * Mathf::Deg2Rad) - 1e-4f;
}

// The round bottom meets a ledge's edge at a slant; the top just beyond the edge tells whether
// it is a step up (flat, within the step height) or the face of a steep slope.
bool CharacterMotor::OnLedge(const RaycastHit& edge, float feet) const {
  if (edge.point.y - feet > stepHeight + kSkin) return false;
  Vector3 out{edge.point.x - transform()->position().x, 0, edge.point.z - transform()->position().z};
  if (out.SqrMagnitude() < 1e-8f) return false;
  out = out.Normalized() * 0.03f;
  RaycastHit top;
  const Vector3 from{edge.point.x + out.x, edge.point.y + 0.1f, edge.point.z + out.z};
  return Physics::Raycast(from, Vector3::Down(), top, 0.2f, static_cast<uint32_t>(layerMask), QueryTriggers::Ignore,
                          capsule_) &&
         Walkable(top.normal);
}

void CharacterMotor::Push(Collider& c, Vector3 direction) {
  Rigidbody* body = c.attachedRigidbody();
  if (!body || body->isKinematic() || body->mass() > pushMassLimit) return;
  direction.y = 0;
  if (direction.SqrMagnitude() > 0) body->AddForce(direction.Normalized() * pushForce);
}

void CharacterMotor::Depenetrate(Vector3& centre) {
  Physics::Overlap overlaps[kMaxOverlaps];
  for (int pass = 0; pass < 4; ++pass) {
    const int n = Physics::CapsuleOverlaps(centre, capsule_->radius(), capsule_->height(), overlaps, kMaxOverlaps,
                                           static_cast<uint32_t>(layerMask), QueryTriggers::Ignore, capsule_);
    bool moved = false;
    for (int i = 0; i < n; ++i) {
      // Light bodies are pushed, not stepped out of; a body sitting on the character is not ground.
      Rigidbody* body = overlaps[i].collider->attachedRigidbody();
      if (body && !body->isKinematic()) continue;
      if (overlaps[i].push.IsFinite() && overlaps[i].push.SqrMagnitude() > 0.5f) {
        centre += overlaps[i].push * (overlaps[i].depth + kSkin);
        moved = true;
      }
    }
    if (!moved) return;
  }
}

// Moves the capsule along `motion`, sliding along what it meets up to `slides` times.
Vector3 CharacterMotor::Sweep(Vector3 centre, Vector3 motion, int slides) {
  const float r = capsule_->radius(), h = capsule_->height();
  for (int i = 0; i < slides; ++i) {
    const float dist = motion.Magnitude();
    if (dist < 1e-5f) break;
    const Vector3 dir = motion / dist;
    RaycastHit hit;
    if (!Physics::CapsuleCast(centre, r, h, dir, hit, dist + kSkin, static_cast<uint32_t>(layerMask),
                              QueryTriggers::Ignore, capsule_)) {
      centre += motion;
      break;
    }
    const float travel = std::max(hit.distance - kSkin, 0.0f);
    centre += dir * travel;
    Push(*hit.collider, dir);
    Vector3 n = hit.normal;
    // A wall does not lift the character: only walkable ground turns motion upward.
    if (!Walkable(n)) {
      n.y = 0;
      if (n.SqrMagnitude() < 1e-6f) break;
      n = n.Normalized();
    }
    const Vector3 rest = motion * (1 - travel / dist);
    motion = rest - n * Vector3::Dot(rest, n);
  }
  return centre;
}

void CharacterMotor::Step(float dt) {
  if (!capsule_ || !capsule_->isActiveAndEnabled()) {
    Log::WarnOnce("CharacterMotor.capsule:" + gameObject()->name,
                  "CharacterMotor: " + gameObject()->name + " has no enabled CapsuleCollider; it stays put");
    return;
  }
  Transform* t = transform();
  const Vector3 offset = capsule_->center();
  Vector3 centre = t->position() + offset;
  if (!placedKnown_ || Vector3::Distance(t->position(), placed_) > 1e-4f) {
    // Put here by someone else: start at rest, out of whatever it was put into.
    velocity_ = {};
    grounded_ = false;
    Depenetrate(centre);
  }
  const Vector3 start = centre;

  // Horizontal speed follows the wish; the air gives less grip.
  const float top = run_ ? runSpeed : walkSpeed;
  const Vector3 target = wish_ * top;
  const float grip = acceleration * (grounded_ ? 1.0f : 0.25f) * dt;
  const Vector3 flat = Vector3::MoveTowards({velocity_.x, 0, velocity_.z}, target, grip);
  velocity_.x = flat.x;
  velocity_.z = flat.z;
  if (jumpWanted_ && grounded_) {
    velocity_.y = jumpSpeed;
    grounded_ = false;
  }
  jumpWanted_ = false;
  if (!grounded_) velocity_.y -= gravity * dt;

  const float r = capsule_->radius(), h = capsule_->height();
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  // Up: the step height when walking, the jump's rise when in the air.
  const bool wasGrounded = grounded_;
  const float rise = (wasGrounded ? stepHeight : 0.0f) + std::max(velocity_.y * dt, 0.0f);
  float risen = 0;
  if (rise > 0) {
    RaycastHit hit;
    risen = rise;
    if (Physics::CapsuleCast(centre, r, h, Vector3::Up(), hit, rise + kSkin, mask, QueryTriggers::Ignore, capsule_)) {
      risen = std::max(hit.distance - kSkin, 0.0f);
      if (velocity_.y > 0 && risen < velocity_.y * dt) velocity_.y = 0;  // a ceiling
    }
    centre.y += risen;
  }
  // Along.
  centre = Sweep(centre, Vector3{velocity_.x, 0, velocity_.z} * dt, 4);
  // Down: back the step, a little more to keep to the ground, and the fall.
  const float stepTaken = wasGrounded ? std::min(risen, stepHeight) : 0.0f;
  const float fall = std::max(-velocity_.y * dt, 0.0f);
  const float down = stepTaken + (wasGrounded ? kSnap : 0.0f) + fall;
  grounded_ = false;
  if (down > 0) {
    RaycastHit hit;
    if (Physics::CapsuleCast(centre, r, h, Vector3::Down(), hit, down + kSkin, mask, QueryTriggers::Ignore, capsule_)) {
      const float drop = std::max(hit.distance - kSkin, 0.0f);
      if (Walkable(hit.normal) || OnLedge(hit, start.y - h * 0.5f)) {
        centre.y -= drop;
        grounded_ = true;
        velocity_.y = 0;
      } else {
        // Too steep to stand on: slide down it.
        centre.y -= drop;
        centre = Sweep(centre, Vector3::ProjectOnPlane(Vector3::Down() * (down - drop), hit.normal), 2);
      }
    } else {
      // Nothing under it within reach: off a ledge, falling from here (the step taken back).
      centre.y -= stepTaken + fall;
    }
  }
  // What it really moved is its speed (a wall stops it).
  if (dt > 0) {
    const Vector3 moved = (centre - start) / dt;
    velocity_.x = moved.x;
    velocity_.z = moved.z;
  }
  t->SetPosition(centre - offset);
  placed_ = t->position();
  placedKnown_ = true;
}
