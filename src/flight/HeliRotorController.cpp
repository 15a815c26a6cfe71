/*
 * Start saves the rotor's resting angles, then Update adds speed times frame time to one running
 * angle and writes it over the chosen axis. The speed comes in through SetRotarSpeed, which bounds
 * it.
 */
#include "flight/HeliRotorController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

REFLECT(HeliRotorController, Behaviour) { HeliRotorController::Describe(c); }

void HeliRotorController::Describe(TypeBuilder<HeliRotorController>& c) {
  c.Field("InverceRotate", &HeliRotorController::InverceRotate);
  c.Field("RotateAxis", &HeliRotorController::RotateAxis);
  c.Property("RotarSpeed", &HeliRotorController::RotarSpeed);
  c.State("rotateDegree", &HeliRotorController::rotateDegree);
  c.State("OriginalRotate", &HeliRotorController::OriginalRotate);
}

void HeliRotorController::Start() { OriginalRotate = transform()->localEulerAngles(); }

void HeliRotorController::SetRotarSpeed(float v) {
  // Clamp maps NaN through untouched; a rotor never spins at NaN.
  _rotarSpeed = std::isnan(v) ? 0.0f : Mathf::Clamp(v, 0.0f, 3000.0f);
}

void HeliRotorController::Update() {
  float step = _rotarSpeed * Time::deltaTime();
  if (InverceRotate) step = -step;
  // fmod keeps the dividend's sign: the inverse spin runs through (-360, 0].
  rotateDegree = std::fmod(rotateDegree + step, 360.0f);
  // Building on the saved angles, not on the transform's current ones, keeps the other two axes
  // from drifting. The spin axis loses its resting angle: one saved at 30 is replaced by
  // rotateDegree, not added to it.
  Vector3 e = OriginalRotate;
  switch (RotateAxis) {
    case Axis::Z: e.z = rotateDegree; break;
    case Axis::Y: e.y = rotateDegree; break;
    default: e.x = rotateDegree; break;
  }
  transform()->SetLocalEulerAngles(e);
}
