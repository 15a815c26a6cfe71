/*
 * Turns look input into an orbit around a point above the target and puts the object there,
 * backing off from obstacles. Look only changes the stored yaw and pitch; they take effect at the
 * next Place, which LateUpdate calls after moving the aim zoom. Place derives everything else from
 * those angles and the zoom, then sets the lens and culling mask if a Camera was found on
 * enabling.
 */
#include "platform/kits/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/render/Camera.h"

REFLECT(ThirdPersonCamera, Behaviour) {
  c.Field("target", &ThirdPersonCamera::target);
  c.Field("height", &ThirdPersonCamera::height);
  c.Field("distance", &ThirdPersonCamera::distance);
  c.Field("shoulder", &ThirdPersonCamera::shoulder);
  c.Field("aimDistance", &ThirdPersonCamera::aimDistance);
  c.Field("aimShoulder", &ThirdPersonCamera::aimShoulder);
  c.Field("fieldOfView", &ThirdPersonCamera::fieldOfView);
  c.Field("aimFieldOfView", &ThirdPersonCamera::aimFieldOfView);
  c.Field("sensitivity", &ThirdPersonCamera::sensitivity);
  c.Field("invertY", &ThirdPersonCamera::invertY);
  c.Field("minPitch", &ThirdPersonCamera::minPitch);
  c.Field("maxPitch", &ThirdPersonCamera::maxPitch);
  c.Field("radius", &ThirdPersonCamera::radius);
  c.Field("layerMask", &ThirdPersonCamera::layerMask);
  c.Field("ownLayer", &ThirdPersonCamera::ownLayer);
  c.Field("hideWithin", &ThirdPersonCamera::hideWithin);
  c.Field("replaces", &ThirdPersonCamera::replaces);
  c.Property("yaw", &ThirdPersonCamera::yaw);
  c.Property("pitch", &ThirdPersonCamera::pitch);
  c.Property("aiming", &ThirdPersonCamera::aiming);
  c.Property("currentDistance", &ThirdPersonCamera::currentDistance);
}

namespace {
// Zooming in or out for aiming takes about a fifth of a second.
constexpr float kZoomRate = 6;
}

void ThirdPersonCamera::Look(float x, float y) {
  // A NaN let in here would stay in the stored angle for good.
  if (!std::isfinite(x)) x = 0;
  if (!std::isfinite(y)) y = 0;
  // Wrapping keeps the sign and stops the angle growing: 350 plus 20 becomes 10.
  yaw_ = std::fmod(yaw_ + x * sensitivity, 360.0f);
  pitch_ = Mathf::Clamp(pitch_ + (invertY ? y : -y) * sensitivity, minPitch, maxPitch);
}

void ThirdPersonCamera::OnEnable() {
  camera_ = GetComponent<Camera>();
  for (const Ref<GameObject>& other : replaces)
    if (other) other->SetActive(false);
  if (target) {
    yaw_ = target->eulerAngles().y;
    // The sweep ignores this capsule, looked up only here, so the target must be set before
    // enabling.
    targetCollider_ = target->gameObject()->GetComponent<CapsuleCollider>();
  }
  Place();
}

void ThirdPersonCamera::LateUpdate() {
  zoom_ = Mathf::MoveTowards(zoom_, aiming_ ? 1.0f : 0.0f, kZoomRate * Time::deltaTime());
  Place();
}

void ThirdPersonCamera::Place() {
  if (!target) return;
  const Quaternion view = Quaternion::Euler(pitch_, yaw_, 0);
  const Vector3 pivot = target->position() + Vector3::Up() * height;
  const float wanted = Mathf::Lerp(distance, aimDistance, zoom_);
  const Vector3 offset = view * Vector3{Mathf::Lerp(shoulder, aimShoulder, zoom_), 0, -wanted};
  const float reach = offset.Magnitude();
  current_ = wanted;
  if (reach > 1e-4f) {
    // The camera is a small ball swept from the character outward: it stops at the first wall.
    RaycastHit hit;
    float free = reach;
    // A height of twice the radius leaves only the two caps, hence a ball.
    if (Physics::CapsuleCast(pivot, radius, 2 * radius, offset / reach, hit, reach,
                             static_cast<uint32_t>(layerMask), QueryTriggers::Ignore, targetCollider_))
      free = std::max(hit.distance - 0.05f, 0.0f);
    // Scales the backward part alone: with distance 4.5 and shoulder 0.7 the reach is about 4.55,
    // so a hit at 2.05 frees 2.0 and gives about 1.98.
    current_ = wanted * free / reach;
    transform()->SetPositionAndRotation(pivot + offset * (free / reach), view);
  } else {
    transform()->SetPositionAndRotation(pivot, view);
  }
  if (!camera_) return;
  camera_->fieldOfView = Mathf::Lerp(fieldOfView, aimFieldOfView, zoom_);
  if (ownLayer >= 0 && ownLayer < 32) {
    // Shifted unsigned because layer 31 would not fit a signed 1.
    const int32_t bit = static_cast<int32_t>(1u << ownLayer);
    const float away = Vector3::Distance(transform()->position(), pivot);
    // The bit is set again once the camera is far enough, whatever other code did to it.
    camera_->cullingMask = away < hideWithin ? camera_->cullingMask & ~bit : camera_->cullingMask | bit;
  }
}
