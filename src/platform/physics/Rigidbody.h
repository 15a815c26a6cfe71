#pragma once
// Rigidbody: puts its object under physics. The colliders on the object and below it (down to
// the next Rigidbody) make up its shape; its centre of mass is the object's position.
//
// Each physics step (0.02 s) the body moves under gravity (0, -9.81, 0) when useGravity is on,
// the forces added since the last step and its contacts; then linear drag d and angular drag
// a act as  v <- v / (1 + d * 0.02)  and  w <- w / (1 + a * 0.02). After the step the object's
// transform takes the body's placement. A position or rotation written by code moves the body
// there before the next step (velocities are kept).
//
// A kinematic body ignores forces, gravity and contacts and stays where its transform puts it.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

struct BodySlot;

enum class ForceMode {
  Force,           // continuous: mass x acceleration, acts over the next step
  Acceleration,    // continuous, ignoring mass
  Impulse,         // instant change of momentum: velocity += value / mass
  VelocityChange,  // instant, ignoring mass: velocity += value
};

class Rigidbody final : public Behaviour {
  COMPONENT(Rigidbody)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);  // kept at 1e-7 or more
  float drag() const { return drag_; }
  void SetDrag(float d);  // kept at 0 or more
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);  // switching it on stops the body

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);
  // At rest for a while: not simulated until a force, a contact or a move wakes it.
  bool IsSleeping() const;

  // World axes.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // The body's own axes (as its transform is turned at the moment of the call).
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // An explosion at `centre`: nothing if the body's centre is `radius` or more away from it;
  // otherwise a push of size  strength * (1 - distance / radius)  along the direction from
  // the centre moved down by `upwardsModifier` to the body's centre, so a positive modifier
  // also lifts bodies level with the blast. A radius of 0 or less pushes with full strength at
  // any distance. Applied at the centre of mass (no spin).
  void AddExplosionForce(float strength, Vector3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Removed() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  void Wake();

  std::unique_ptr<BodySlot> slot_;
  float mass_ = 1, drag_ = 0, angularDrag_ = 0.05f;
  bool useGravity_ = true, isKinematic_ = false;
};
