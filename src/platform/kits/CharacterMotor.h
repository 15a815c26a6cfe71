#pragma once
// Third-person character kit: moves a character's capsule through the world without a rigid
// body. Its controller (the player's input, an enemy's brain) says each frame where to go;
// the motor walks or runs there, jumps, falls under gravity, climbs steps and walkable
// slopes, slides along walls and never passes through them, keeps to the ground going down
// slopes, and leans on light bodies in its way.
//
// The shape is the CapsuleCollider on the same object (upright, its centre above the
// object's position, which stands at the feet). A position written by anyone else is a
// teleport: the motor starts again from there, at rest, first moved out of whatever it was
// put into.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class CapsuleCollider;
class Collider;
struct RaycastHit;

class CharacterMotor final : public Behaviour {
  COMPONENT(CharacterMotor)
 public:
  float walkSpeed = 3.5f;   // units per second
  float runSpeed = 6.5f;
  float jumpSpeed = 5.5f;   // upward speed a jump starts with
  float gravity = 18.0f;    // units per second squared, down
  float maxSlope = 45.0f;   // steepest ground it stands on, degrees
  float stepHeight = 0.4f;  // highest ledge it walks up
  float acceleration = 30.0f;   // on the ground; in the air a quarter of it
  float pushForce = 150.0f;     // on a light body in the way
  float pushMassLimit = 60.0f;  // heavier bodies are walls
  int32_t layerMask = -1;       // what it collides with

  // The wish for this frame: a world direction (flattened, at most length 1) and whether to
  // run. Values that are not finite count as standing still.
  void Move(Vector3 direction, bool run);
  // Jumps at the next step when on the ground.
  void Jump() { jumpWanted_ = true; }

  Vector3 velocity() const { return velocity_; }
  bool isGrounded() const { return grounded_; }
  // Horizontal speed over the last step, for animation.
  float speed() const { return Vector3{velocity_.x, 0, velocity_.z}.Magnitude(); }

  void OnEnable() override;
  void Update() override;
  // One step of dt seconds (Update runs it with the frame time).
  void Step(float dt);

 private:
  Vector3 Sweep(Vector3 centre, Vector3 motion, int slides);
  void Depenetrate(Vector3& centre);
  void Push(Collider& c, Vector3 direction);
  bool Walkable(Vector3 normal) const;
  bool OnLedge(const RaycastHit& edge, float feet) const;

  CapsuleCollider* capsule_ = nullptr;
  Vector3 wish_;
  bool run_ = false;
  bool jumpWanted_ = false;
  Vector3 velocity_;
  bool grounded_ = false;
  bool placedKnown_ = false;
  Vector3 placed_;  // where the motor last left its object
};
