/*
 * Turns each frame's input into calls on the motor, the camera and the rifle. The camera gets its
 * look input before its yaw is read, and that yaw then steers both the walk and the body. A
 * missing motor, camera or rifle just drops the steps that need it, and a character without health
 * counts as alive.
 */
#include "platform/kits/PlayerCharacterControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/CharacterMotor.h"
#include "platform/kits/Rifle.h"
#include "platform/kits/ThirdPersonCamera.h"

REFLECT(PlayerCharacterControl, Behaviour) {
  c.Field("view", &PlayerCharacterControl::view);
  c.Field("rifle", &PlayerCharacterControl::rifle);
  c.Field("turnSpeed", &PlayerCharacterControl::turnSpeed);
  c.Property("firing", &PlayerCharacterControl::firing);
  c.Property("aiming", &PlayerCharacterControl::aiming);
}

void PlayerCharacterControl::Awake() {
  motor_ = GetComponent<CharacterMotor>();
  health_ = GetComponent<CharacterHealth>();
}

void PlayerCharacterControl::OnEnable() {
  Current = this;
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}

void PlayerCharacterControl::OnDisable() {
  // Another control enabled in the meantime may hold the slot already; it is left in place.
  if (Current.Get() == this) Current = nullptr;
  Cursor::SetLockState(CursorLockMode::None);
  Cursor::SetVisible(true);
}

void PlayerCharacterControl::Update() {
  ThirdPersonCamera* cam = view.Get();
  const bool alive = !health_ || !health_->dead();
  // Cleared before the death check, so a dead character reports neither.
  firing_ = aiming_ = false;
  if (!alive) {
    if (motor_) motor_->Move({}, false);
    if (cam) cam->SetAiming(false);
    return;
  }
  if (cam) cam->Look(Input::GetAxis(Axis::LookX), Input::GetAxis(Axis::LookY));
  // Without a camera the body's own yaw is the heading, so walking sideways keeps turning it.
  const float yaw = cam ? cam->yaw() : transform()->eulerAngles().y;
  const Quaternion heading = Quaternion::Euler(0, yaw, 0);
  const Vector3 wish = heading * Vector3{Input::GetAxis(Axis::MoveX), 0, Input::GetAxis(Axis::MoveY)};
  aiming_ = Input::GetAction(InputAction::Aim);
  firing_ = Input::GetAction(InputAction::FireGun);  // F, the left mouse button, a controller's A or shoulder
  if (motor_) {
    motor_->Move(wish, Input::GetAction(InputAction::Sprint) && !aiming_);
    if (Input::GetAction(InputAction::Jump)) motor_->Jump();
  }
  if (cam) cam->SetAiming(aiming_);
  // The body faces where the shots go while aiming or firing, else where it walks.
  Transform* t = transform();
  const bool shooting = aiming_ || firing_;
  // Compares the squared length: a wish shorter than 0.01 leaves the facing alone.
  if (shooting || wish.SqrMagnitude() > 1e-4f) {
    const Quaternion face = shooting ? heading : Quaternion::LookRotation(wish);
    // At 720 degrees per second, a frame of 1/60 s turns it at most 12 degrees.
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), face, turnSpeed * Time::deltaTime()));
  }
  if (Rifle* gun = rifle.Get()) {
    if (Input::GetAction(InputAction::Reload)) gun->Reload();
    // Without a camera no shot is fired, though firing() still reports the input.
    if (firing_ && cam) {
      const Transform* eye = cam->transform();
      gun->Fire(eye->position(), eye->forward(), aiming_);
    }
  }
}
