#include "flight/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "flight/GameCanvas.h"
#include "flight/Difficulty.h"
#include "flight/Gasoline.h"
#include "flight/HeliRotorController.h"
#include "flight/HelicopterSystemManager.h"
#include "flight/SimpleJoystick.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

REFLECT(HelicopterController, Behaviour) { HelicopterController::Describe(c); }

void HelicopterController::Describe(TypeBuilder<HelicopterController>& c) {
  c.Field("isVirtualJoystick", &HelicopterController::isVirtualJoystick);
  c.Field("Health", &HelicopterController::Health);
  c.State("TotalHealth", &HelicopterController::TotalHealth);
  c.Required("audioSource", &HelicopterController::audioSource);
  c.Required("HelicopterModel", &HelicopterController::HelicopterModel);
  c.Field("MainRotorController", &HelicopterController::MainRotorController);
  c.Required("SubRotorController", &HelicopterController::SubRotorController);
  c.Field("GroundMaskLayer", &HelicopterController::GroundMaskLayer);
  c.Field("TurnForce", &HelicopterController::TurnForce);
  c.Field("ForwardForce", &HelicopterController::ForwardForce);
  c.Field("ForwardTiltForce", &HelicopterController::ForwardTiltForce);
  c.Field("TurnTiltForce", &HelicopterController::TurnTiltForce);
  c.Field("EffectiveHeight", &HelicopterController::EffectiveHeight);
  c.Field("Speed", &HelicopterController::Speed);
  c.Field("turnTiltForcePercent", &HelicopterController::turnTiltForcePercent);
  c.Field("turnForcePercent", &HelicopterController::turnForcePercent);
  c.State("_engineForce", &HelicopterController::_engineForce);
  c.Required("Particle_Motor_Left", &HelicopterController::Particle_Motor_Left);
  c.Required("Particle_Motor_Right", &HelicopterController::Particle_Motor_Right);
  c.State("distanceToGround", &HelicopterController::distanceToGround);
  c.State("pointToGround", &HelicopterController::pointToGround);
  c.State("hMove", &HelicopterController::hMove);
  c.State("hTilt", &HelicopterController::hTilt);
  c.State("hTurn", &HelicopterController::hTurn);
  c.Field("IsOnGround", &HelicopterController::IsOnGround);
  c.Required("HelicopterExplosionParticle", &HelicopterController::HelicopterExplosionParticle);
  c.Field("DownwardForceMultiplier", &HelicopterController::DownwardForceMultiplier);
  c.Property("EngineForce", &HelicopterController::EngineForce);
  c.Property("DistanceToGround", &HelicopterController::DistanceToGround);
  c.Property("PointToGround", &HelicopterController::PointToGround);
  c.Handler("MotorUpdate", &HelicopterController::MotorUpdate);
  c.Handler("GetDamage", &HelicopterController::GetDamage);
  c.Handler("ExplodeHelicopter", &HelicopterController::ExplodeHelicopter);
}

namespace {
// The other flight behaviours are scene set-up; a scene without one is reported once and the
// step that needs it is skipped.
template <typename T>
T* Present(const WorldSlot<T>& slot, std::string_view missing) {
  T* p = slot.Get();
  if (!p) Log::WarnOnce(missing, missing);
  return p;
}
Gasoline* Tank() { return Present(Gasoline::Instance, "HelicopterController: no Gasoline in the scene"); }
HelicopterSystemManager* Settings() {
  return Present(HelicopterSystemManager::Instance,
                 "HelicopterController: no HelicopterSystemManager in the scene");
}
Slider* PropellerSlider() {
  GameCanvas* canvas = Present(GameCanvas::Instance, "HelicopterController: no GameCanvas in the scene");
  return canvas ? canvas->slider_Propeller.Get() : nullptr;
}

// A NaN or infinity from a widget or a device steers nothing, so it can never reach the body.
float Steering(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

void HelicopterController::Awake() {
  Instance = this;
  TotalHealth = Health;
}

void HelicopterController::Start() {
  ForwardForce = Speed;
  MainRotorController = gameObject()->GetComponentInChildren<HeliRotorController>();
}

void HelicopterController::FixedUpdate() {
  // A kinematic body is a paused (or parked) helicopter: it keeps its place, its rotor setting
  // and its fuel until it flies again.
  if (!HelicopterModel || HelicopterModel->isKinematic()) return;
  InputProcess();
  UpdateHeightHold();
  LiftProcess();
  if (heightHold_.holding()) {
    Vector3 v = HelicopterModel->velocity();
    v.y = heightHold_.ReturnSpeed(HelicopterModel->transform()->position().y);
    HelicopterModel->SetVelocity(v);
  }
  MoveProcess();
  TiltProcess();
  ConsumeFuel();
}

void HelicopterController::SetEngineForce(float v) {
  if (MainRotorController) MainRotorController->SetRotarSpeed(80 * v);
  if (SubRotorController) SubRotorController->SetRotarSpeed(40 * v);
  if (audioSource) audioSource->pitch = Mathf::Clamp(v / 40, 0.0f, 1.2f);
  _engineForce = v;
}

void HelicopterController::MotorUpdate(float power) {
  Gasoline* tank = Tank();
  if (!tank || tank->CurrentFuel <= 0 || !std::isfinite(power)) return;
  if (EffectiveHeight < 200)
    EffectiveHeight = power > 0 ? power : 0;
  else
    EffectiveHeight = power;
  SetEngineForce(0.25f * power);
  if (Particle_Motor_Left) Particle_Motor_Left->Play();
  if (Particle_Motor_Right) Particle_Motor_Right->Play();
}

void HelicopterController::InputProcess() {
  HelicopterSystemManager* settings = Settings();
  if (!settings) return;
  if (settings->controllerType == ControllerType::Mobile) {
    SimpleJoystick* stick =
        Present(SimpleJoystick::Instance, "HelicopterController: no SimpleJoystick in the scene");
    if (IsOnGround || !stick)
      hMove = {0, 0};
    else
      hMove = {Steering(stick->HorizontalValue), Steering(stick->VerticalValue)};
    return;
  }
  if (settings->controllerType != ControllerType::KeyboardMouse) return;
  // On the ground the last airborne input stays in effect.
  if (!IsOnGround)
    hMove = {Steering(Input::GetAxis(Axis::Horizontal)), Steering(Input::GetAxis(Axis::Vertical))};
  // The keys (Space and LeftShift unless rebound) move the slider itself; its change
  // notification reaches MotorUpdate. A throttle lever sets it where the lever is, when moved.
  if (const float lever = Input::throttle(); InputBindings::tuning().throttleAxis && lever >= 0 &&
                                             std::fabs(lever - lastThrottle_) > 0.01f) {
    lastThrottle_ = lever;
    if (Slider* slider = PropellerSlider()) slider->SetValue(Mathf::Lerp(slider->minValue(), slider->maxValue(), lever));
  }
  const bool raise = Input::GetAction(InputAction::RotorUp);
  if (!raise && !Input::GetAction(InputAction::RotorDown)) return;
  if (Slider* slider = PropellerSlider()) slider->SetValue(slider->value() + (raise ? 1.0f : -2.0f));
}

void HelicopterController::LiftProcess() {
  Transform* self = transform();
  RaycastHit hit;
  if (Physics::Raycast(self->position(), -self->up(), hit, 300, static_cast<uint32_t>(GroundMaskLayer))) {
    distanceToGround = hit.distance;
    pointToGround = hit.point;
  }

  Rigidbody& body = *HelicopterModel;
  Transform* model = body.transform();
  const float mass = body.mass();
  Vector3 pos = model->position();
  float ratio = pos.y / EffectiveHeight;
  // Height and ceiling both 0 is standing at the ceiling: no lift.
  if (std::isnan(ratio)) ratio = 1;
  const float upForce = Mathf::Lerp(0, EngineForce(), 1 - Mathf::Clamp01(ratio)) * mass;

  HelicopterSystemManager* settings = Settings();
  if (!settings) return;
  if (settings->gameType == HelicopterGameType::Simulator) {
    body.AddRelativeForce({0, upForce, 0});
    if (EngineForce() < 16 && body.velocity().y < 0)
      body.AddRelativeForce({0, -DownwardForceMultiplier * mass, 0});
    return;
  }
  if (settings->gameType != HelicopterGameType::Arcade) return;
  float targetHeight;
  if (heightHold_.holding()) {
    body.SetUseGravity(false);
    targetHeight = heightHold_.height();
  } else if (upForce < 2) {
    body.SetUseGravity(true);
    Log::Debug("ok");  // the tuning trace: kept for the dump and the log file, never echoed
    body.AddRelativeForce({0, -DownwardForceMultiplier * mass, 0});
    targetHeight = 0;
  } else {
    body.SetUseGravity(false);
    targetHeight = 3 * upForce;
  }
  // The height closes 0.5 % of its gap to the target each step; x and z stay.
  model->SetPosition(Vector3::Lerp(pos, {pos.x, targetHeight, pos.z}, 0.005f));
}

void HelicopterController::MoveProcess() {
  Rigidbody& body = *HelicopterModel;
  const float mass = body.mass();
  // Flying forward softens the turn: at full forward input the turn is scaled by
  // turnTiltForcePercent - 1.
  const float turn =
      Mathf::Lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::fabs(hMove.y)), std::max(0.0f, hMove.y));
  const float level = LevellingRate();
  hTurn = Mathf::Lerp(hTurn, TurnForce * turn, Time::fixedDeltaTime * TurnForce * level);
  if (level > 1) {
    // Auto-level also stops a turn that is still spinning once the stick is let go.
    Vector3 w = body.angularVelocity();
    w.y = Mathf::Lerp(w.y, 0, Time::fixedDeltaTime * level);
    body.SetAngularVelocity(w);
  }
  body.AddRelativeTorque({0, hTurn * mass, 0});
  // Forward only: back input pushes nothing.
  body.AddRelativeForce({0, 0, std::max(0.0f, hMove.y * ForwardForce * mass)});
}

void HelicopterController::TiltProcess() {
  const float rate = Time::fixedDeltaTime * LevellingRate();
  hTilt.x = Mathf::Lerp(hTilt.x, hMove.x * TurnTiltForce, rate);
  hTilt.y = Mathf::Lerp(hTilt.y, hMove.y * ForwardTiltForce, rate);
  // Pitch and roll are set outright; only the yaw comes from the torque.
  Transform* model = HelicopterModel->transform();
  model->SetLocalRotation(Quaternion::Euler(hTilt.y, model->localEulerAngles().y, -hTilt.x));
}

void HelicopterController::ConsumeFuel() {
  Gasoline* tank = Tank();
  if (!tank) return;
  Rigidbody& body = *HelicopterModel;
  if (tank->CurrentFuel <= 0) {
    // The motor runs down; the slider follows the force itself, and MotorUpdate ignores it
    // while the tank is empty.
    SetEngineForce(Mathf::Lerp(EngineForce(), 0, 0.025f));
    if (Slider* slider = PropellerSlider()) slider->SetValue(EngineForce());
    body.SetDrag(0);
  } else if (EngineForce() > 5) {
    tank->CurrentFuel -=
        EngineForce() * Time::fixedDeltaTime * tank->FuelConsumptionRate * Difficulty::Current().fuelBurn;
    body.SetDrag(1);
  } else {
    body.SetDrag(0.5f);
  }
}

void HelicopterController::OnCollisionEnter(const Collision& c) {
  if (c.tag == "Ground") IsOnGround = true;
  // An empty tank means the helicopter is going down: whatever it touches first finishes it.
  Gasoline* tank = Tank();
  if (tank && tank->CurrentFuel == 0) ExplodeHelicopter();
}

void HelicopterController::GetDamage(int Damage) {
  Health -= static_cast<float>(Damage);
  if (Health > 0) return;
  // No explosion here: the helicopter glides on the running-down motor to its next collision.
  if (Gasoline* tank = Tank()) tank->CurrentFuel = 0;
  GameCanvas* canvas = GameCanvas::Instance.Get();
  if (canvas && canvas->GasolineUI) canvas->GasolineUI->SetActive(false);
}

void HelicopterController::ExplodeHelicopter() {
  exploded_ = true;
  // The explosion is watched from outside.
  HelicopterSystemManager* settings = HelicopterSystemManager::Instance.Get();
  if (settings && settings->cameraFPS && settings->cameraFPS->activeSelf()) {
    settings->cameraFPS->SetActive(false);
    if (settings->cameraTPS) settings->cameraTPS->SetActive(true);
  }
  if (HelicopterExplosionParticle)
    HelicopterExplosionParticle.tmpl->Instantiate(transform()->position(), Quaternion::Identity());
  GameObject::Destroy(gameObject(), 0.1f);
  GameCanvas* canvas = GameCanvas::Instance.Get();
  if (canvas && canvas->GameUI) canvas->GameUI->SetActive(false);
}

void HelicopterController::UpdateHeightHold() {
  const AssistSettings& assists = PlayerSettings::Current().assists;
  if (!assists.hoverHold && !heightHold_.holding()) return;
  // Rotor input is a rotor key held or the propeller slider moved (a finger on it, or a key).
  Slider* slider = PropellerSlider();
  const float propeller = slider ? slider->value() : 0;
  const bool moved = propeller != lastPropeller_;
  lastPropeller_ = propeller;
  const bool rotorInput = moved || Input::GetAction(InputAction::RotorUp) || Input::GetAction(InputAction::RotorDown);
  Gasoline* tank = Gasoline::Instance.Get();
  // An empty tank brings the helicopter down, assist or not.
  const bool flying = !IsOnGround && tank && tank->CurrentFuel > 0;
  heightHold_.Update(assists.hoverHold, rotorInput, flying, HelicopterModel->transform()->position().y);
}

float HelicopterController::LevellingRate() const {
  const bool released = hMove.x == 0 && hMove.y == 0;
  return released && PlayerSettings::Current().assists.autoLevel ? FlightAssists::kAutoLevelRate : 1.0f;
}
