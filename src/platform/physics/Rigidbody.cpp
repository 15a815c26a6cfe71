/*
 * Keeps a body's settings in its own fields and its motion in the Bullet body held by slot_. Mass,
 * gravity and kinematic changes are stored first and then pushed across by
 * PhysicsWorld::ApplyMass, while velocities are read from and written to Bullet directly. Forces
 * and torques are checked, converted according to their mode and handed to Bullet, and then the
 * body is woken. Enabling and disabling register the body with the current world and take it out
 * again.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// `what` is part of the warning key, so a bad force and a bad velocity are reported separately.
bool Finite(Vector3 v, const char* what) {
  if (v.IsFinite()) return true;
  Log::WarnOnce(std::string("rigidbody-nan:") + what,
                std::string("Rigidbody: ignored a non-finite ") + what);
  return false;
}

// Inertia in world axes times an angular acceleration: the torque that produces it.
btVector3 InertiaTimes(const btRigidBody& body, const btVector3& alpha) {
  // Bullet stores the inverse inertia as a diagonal in body axes, so the vector is turned into
  // that frame, divided per axis and turned back. An inverse of 0.5 and an acceleration of 3 give
  // a torque of 6. An inverse of 0 marks an axis that can't be spun; it gets no torque, which
  // avoids dividing by zero.
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  const btVector3 inv = body.getInvInertiaDiagLocal();
  btVector3 local = basis.transpose() * alpha;
  for (int i = 0; i < 3; ++i) local[i] = inv[i] != 0 ? local[i] / inv[i] : 0;
  return basis * local;
}
}  // namespace

// ApplyMass works on the Bullet body, so the slot has to exist first.
Rigidbody::Rigidbody() : slot_(std::make_unique<BodySlot>()) { PhysicsWorld::ApplyMass(*this); }

Rigidbody::~Rigidbody() {
  // Runs while slot_ is still alive, since members are destroyed after this body. There may be no
  // current world.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyOff(*this);
}

void Rigidbody::SetMass(float m) {
  if (!std::isfinite(m)) return;
  // The floor keeps the inverse mass finite: a mass of 0 is stored as 1e-7.
  mass_ = std::max(m, 1e-7f);
  PhysicsWorld::ApplyMass(*this);
  Wake();
}

void Rigidbody::SetDrag(float d) {
  if (std::isfinite(d)) drag_ = std::max(d, 0.0f);
}

void Rigidbody::SetAngularDrag(float d) {
  if (std::isfinite(d)) angularDrag_ = std::max(d, 0.0f);
}

void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  PhysicsWorld::ApplyMass(*this);
  // A sleeping body would otherwise stay hanging where it is once gravity comes on.
  if (on) Wake();
}

void Rigidbody::SetKinematic(bool on) {
  if (on == isKinematic_) return;
  // Set before the calls below because Wake reads it: only a body turning dynamic is woken.
  isKinematic_ = on;
  PhysicsWorld::ApplyMass(*this);
  Wake();
}

Vector3 Rigidbody::velocity() const { return FromBt(slot_->body->getLinearVelocity()); }
Vector3 Rigidbody::angularVelocity() const { return FromBt(slot_->body->getAngularVelocity()); }

// A kinematic body never sleeps for the game; an idle one only rests inside Bullet.
bool Rigidbody::IsSleeping() const { return slot_->inWorld && !isKinematic_ && !slot_->body->isActive(); }

void Rigidbody::SetVelocity(Vector3 v) {
  if (isKinematic_ || !Finite(v, "velocity")) return;
  slot_->body->setLinearVelocity(ToBt(v));
  // Zeroing the velocity of a sleeping body leaves it asleep.
  if (v != Vector3{}) Wake();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (isKinematic_ || !Finite(w, "angular velocity")) return;
  slot_->body->setAngularVelocity(ToBt(w));
  if (w != Vector3{}) Wake();
}

void Rigidbody::Wake() {
  // Activating also restarts the time Bullet counts towards putting the body to sleep.
  if (!isKinematic_) slot_->body->activate(true);
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  // A zero force returns before Wake, so adding one every frame doesn't keep a body awake.
  if (isKinematic_ || !Finite(f, "force") || f == Vector3{}) return;
  btRigidBody& body = *slot_->body;
  const btVector3 v = ToBt(f);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(v); break;
    // Bullet divides force by mass, so multiplying first cancels it: mass 2 and acceleration 3
    // give force 6, which accelerates the body by 3.
    case ForceMode::Acceleration: body.applyCentralForce(v * mass_); break;
    case ForceMode::Impulse: body.applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + v); break;
  }
  Wake();
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  if (isKinematic_ || !Finite(t, "torque") || t == Vector3{}) return;
  btRigidBody& body = *slot_->body;
  const btVector3 v = ToBt(t);
  switch (mode) {
    case ForceMode::Force: body.applyTorque(v); break;
    // The inertia plays the part that mass plays in AddForce.
    case ForceMode::Acceleration: body.applyTorque(InertiaTimes(body, v)); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
    case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + v); break;
  }
  Wake();
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) {
  AddForce(transform()->rotation() * f, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) {
  AddTorque(transform()->rotation() * t, mode);
}

void Rigidbody::AddExplosionForce(float strength, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!std::isfinite(strength) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      !Finite(centre, "explosion centre"))
    return;
  const Vector3 at = transform()->position();
  float falloff = 1;
  if (radius > 0) {
    const float distance = Vector3::Distance(at, centre);
    // Past this test the falloff lies above 0 and up to 1: strength 10, radius 4 and distance 1
    // give a push of 7.5.
    if (distance >= radius) return;
    falloff = 1 - distance / radius;
  }
  // Only the direction uses the lowered centre; the falloff was measured from the real one. With
  // the blast at the origin, modifier 1 and the body at (1, 0, 0), the push points along (1, 1,
  // 0).
  const Vector3 from = centre - Vector3::Up() * upwardsModifier;
  AddForce((at - from).Normalized() * (strength * falloff), mode);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyOn(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyOff(*this);
}

// The destructor calls BodyOff too, so BodyOff has to accept a body that has already been taken
// out.
void Rigidbody::Removed() { OnDisable(); }

REFLECT(Rigidbody, Behaviour) {
  c.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
  c.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
  c.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
  c.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
  c.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic);
  // Both velocities are registered with a getter only, unlike the settings above.
  c.Property("velocity", &Rigidbody::velocity);
  c.Property("angularVelocity", &Rigidbody::angularVelocity);
}
