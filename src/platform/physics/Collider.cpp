/*
 * Reports the collider's changes to the current PhysicsWorld, which does the building; each call
 * is skipped when there is no world.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

Collider::Collider() : slot_(std::make_unique<ColliderSlot>()) {}

Collider::~Collider() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderOff(*this);
}

void Collider::SetTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderChanged(*this);
}

void Collider::SetCenter(Vector3 c) {
  // An unchanged centre causes no rebuild, and one that is not finite is ignored, keeping the old
  // value.
  if (c == center_ || !c.IsFinite()) return;
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Marked even without a world, so the change is not lost.
  slot_->shapeDirty = true;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Building is put off, so a registered collider has pending work finished before its body is
  // read.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && slot_->registered) w->EnsureBuilt();
  return slot_->body;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderOn(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderOff(*this);
}

void Collider::Removed() { OnDisable(); }

REFLECT_ABSTRACT(Collider, Behaviour) {
  c.Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger);
  c.Property("center", &Collider::center, &Collider::SetCenter);
}
