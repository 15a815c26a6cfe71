#pragma once
// Spins one rotor of the helicopter model about one of its local axes; the flight model sets the
// speed whenever the motor force changes. No physics.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class HeliRotorController : public Behaviour {
  COMPONENT(HeliRotorController)
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  bool InverceRotate = false;
  Axis RotateAxis = Axis::X;

  // Degrees per second, kept within [0, 3000].
  float RotarSpeed() const { return _rotarSpeed; }
  void SetRotarSpeed(float v);

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<HeliRotorController>& c);

 private:
  float _rotarSpeed = 0;
  float rotateDegree = 0;
  Vector3 OriginalRotate;
};

ENUM_INFO(HeliRotorController::Axis, {"X", 0}, {"Y", 1}, {"Z", 2})
