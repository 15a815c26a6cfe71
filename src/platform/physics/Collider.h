#pragma once
// Collider: the shape an object has for physics. On its own it is static scenery; under a
// Rigidbody (on the same object or an ancestor) it is part of that body. A trigger has no
// physical response and reports OnTriggerEnter instead of collisions. Disabling the collider
// or switching its object off takes it out of the world and ends its contacts.
// Queries and contacts use the object's layer (0..31).
// A collider's place inside its body is taken when the body is put together (a collider or
// body enabled, a shape or trigger switch changed); moving a child collider by code later, or
// moving it under another parent, does not carry over until then. Its scale is read then too.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class Rigidbody;
class ShapeBuilder;
struct ColliderSlot;

class Collider : public Behaviour {
  COMPONENT(Collider)

 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  // Offset of the shape in the object's own (scaled) frame.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  // The body this collider belongs to, or null for static scenery.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Geometry fields changed: the shape is built again before the next step or query.
  void ShapeChanged();
  void Removed() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  // Describes the shape at the object's world scale (absolute lossy scale). The base class is
  // only the common part of the concrete colliders and describes none.
  virtual void BuildShape(ShapeBuilder&, Vector3) const {}
  // Terrain and meshes never join a body.
  virtual bool staticOnly() const { return false; }

  std::unique_ptr<ColliderSlot> slot_;
  bool isTrigger_ = false;
  Vector3 center_;
};
