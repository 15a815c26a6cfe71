#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

REFLECT(Camera, Behaviour) {
  c.Field("fieldOfView", &Camera::fieldOfView);
  c.Field("nearClipPlane", &Camera::nearClipPlane);
  c.Field("farClipPlane", &Camera::farClipPlane);
  c.Field("depth", &Camera::depth);
  c.Field("cullingMask", &Camera::cullingMask);
  c.Property("rectPosition", &Camera::rectPosition, &Camera::SetRectPosition);
  c.Property("rectSize", &Camera::rectSize, &Camera::SetRectSize);
}

float Camera::aspect() const {
  const float w = rect_.width * static_cast<float>(Screen::width());
  const float h = rect_.height * static_cast<float>(Screen::height());
  // A degenerate rectangle shows nothing; keep the arithmetic finite all the same.
  return w > 0.0f && h > 0.0f && std::isfinite(w / h) ? w / h : 1.0f;
}

float Camera::clampedFieldOfView() const {
  return std::isnan(fieldOfView) ? 60.0f : Mathf::Clamp(fieldOfView, 0.01f, 179.0f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  const Vector3 v = t->rotation().Inverse() * (world - t->position());
  const float tanHalf = std::tan(clampedFieldOfView() * 0.5f * Mathf::Deg2Rad);
  // A point in the camera's own plane (depth 0) would divide by zero; a tiny depth of the
  // same sign keeps x and y finite, and z still tells the caller it is not in front.
  float w = v.z;
  if (std::fabs(w) < 1e-7f) w = std::signbit(w) ? -1e-7f : 1e-7f;
  const float ndcX = v.x / (w * tanHalf * aspect());
  const float ndcY = v.y / (w * tanHalf);
  return {0.5f + 0.5f * ndcX, 0.5f + 0.5f * ndcY, v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  const float sw = static_cast<float>(Screen::width());
  const float sh = static_cast<float>(Screen::height());
  return {(rect_.x + vp.x * rect_.width) * sw, (rect_.y + vp.y * rect_.height) * sh, vp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Camera* Camera::main() {
  for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera"))
    if (auto* cam = o->GetComponent<Camera>(); cam && cam->enabled()) return cam;
  return nullptr;
}
