#pragma once
// Third-person character kit: the camera behind a character's shoulder. The look turns it
// around the character (yaw freely, pitch within limits); aiming brings it closer and narrows
// the view; a wall or anything else between the character and the camera pulls it in, so the
// character is never hidden behind scenery. It sits on the object with the Camera.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class Camera;
class Collider;
class GameObject;

class ThirdPersonCamera final : public Behaviour {
  COMPONENT(ThirdPersonCamera)
 public:
  Ref<Transform> target;    // the character, at its feet
  float height = 1.6f;      // the point it turns around, above the feet
  float distance = 4.5f;    // behind that point
  float shoulder = 0.7f;    // to the right of it
  // Aiming pulls the camera in and out over the shoulder, so the body leaves the middle of
  // the narrower view.
  float aimDistance = 3.5f;
  float aimShoulder = 1.2f;
  float fieldOfView = 60;
  float aimFieldOfView = 38;
  float sensitivity = 2;    // degrees per look unit
  bool invertY = false;
  float minPitch = -35, maxPitch = 65;  // degrees, positive looks down
  float radius = 0.25f;     // kept this far from walls
  int32_t layerMask = -1;
  // The layer of the character's own body (-1: none): left out of the view while a wall has
  // pulled the camera in closer than `hideWithin`, where the head would fill the screen.
  int32_t ownLayer = -1;
  float hideWithin = 1.2f;
  // Cameras that had the screen before this one: switched off while it runs.
  std::vector<Ref<GameObject>> replaces;

  // Turns the view by look units (right and up positive). Values that are not finite are 0.
  void Look(float x, float y);
  void SetAiming(bool on) { aiming_ = on; }
  bool aiming() const { return aiming_; }
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void SetYaw(float degrees) { yaw_ = degrees; }
  // How far behind the turning point the camera stands now (less than wanted behind a wall).
  float currentDistance() const { return current_; }

  void OnEnable() override;
  void LateUpdate() override;
  // Places the camera for the target's current position, at once.
  void Place();

 private:
  Camera* camera_ = nullptr;
  const Collider* targetCollider_ = nullptr;
  float yaw_ = 0, pitch_ = 10;
  float zoom_ = 0;  // 0 hip, 1 aimed
  float current_ = 0;
  bool aiming_ = false;
};
