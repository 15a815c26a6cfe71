#pragma once
// Flies the player's helicopter: every physics step it reads the steering, lifts the body toward
// the ceiling the propeller slider sets, pushes it forward, yaws it, tilts the model and burns
// fuel. It also owns the helicopter's health, its explosion and its ground contact.
#include <cstdint>

#include "flight/FlightAssists.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/WorldSlot.h"

class AudioSource;
class HeliRotorController;
class ParticleSystem;
class Rigidbody;

class HelicopterController : public Behaviour {
  COMPONENT(HelicopterController)
 public:
  static inline WorldSlot<HelicopterController> Instance;
  bool isVirtualJoystick = false;  // unread: the control scheme is HelicopterSystemManager's
  float Health = 100;  // no lower bound
  Ref<AudioSource> audioSource;  // motor sound, pitch follows the motor force
  Ref<Rigidbody> HelicopterModel;
  Ref<HeliRotorController> MainRotorController;  // replaced at the first frame
  Ref<HeliRotorController> SubRotorController;
  int32_t GroundMaskLayer = 1;  // layer mask of the ground probe
  float TurnForce = 3;
  float ForwardForce = 30;  // becomes Speed at the first frame
  float ForwardTiltForce = 20;
  float TurnTiltForce = 30;
  float EffectiveHeight = 100;  // the lift ceiling, set by the motor
  float Speed = 20;
  float turnTiltForcePercent = 1.5f;
  float turnForcePercent = 1.3f;  // unread
  Ref<ParticleSystem> Particle_Motor_Left;
  Ref<ParticleSystem> Particle_Motor_Right;
  bool IsOnGround = false;
  TemplateRef HelicopterExplosionParticle;
  float DownwardForceMultiplier = 2;

  float EngineForce() const { return _engineForce; }
  void SetEngineForce(float v);
  float DistanceToGround() const { return distanceToGround; }
  Vector3 PointToGround() const { return pointToGround; }

  void MotorUpdate(float power);
  void GetDamage(int Damage);
  void ExplodeHelicopter();

  // The physics step, in this order.
  void InputProcess();
  void LiftProcess();
  void MoveProcess();
  void TiltProcess();
  void ConsumeFuel();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionExit(const Collision&) override { IsOnGround = false; }

  static void Describe(TypeBuilder<HelicopterController>& c);
  // The health it was created with: what the overlay's health bar counts from.
  float startHealth() const { return TotalHealth; }
  // Burst apart (and about to be removed).
  bool hasExploded() const { return exploded_; }

 private:
  float TotalHealth = 100;  // read only by the overlay's health bar
  bool exploded_ = false;
  float _engineForce = 0;
  float distanceToGround = 0;
  Vector3 pointToGround;
  Vector2 hMove;  // steering: x turn, y forward/back
  Vector2 hTilt;  // smoothed degrees: x roll, y pitch
  float hTurn = 0;  // smoothed yaw torque per unit of mass

  // The assists, which change nothing while they are off.
  void UpdateHeightHold();
  float LevellingRate() const;  // 1, or faster while auto-level has the released stick
  HeightHold heightHold_;
  float lastPropeller_ = 0;
  float lastThrottle_ = -1;  // the throttle lever where it last set the slider
};
