/*
 * Turns a camera's placement, field of view and screen rectangle into a CameraView, which projects
 * world points and casts rays. View and ViewFrom copy the transform and the current Screen size
 * into it, so a view kept across a move or resize is out of date. Points go from world to viewport
 * (0 to 1 across the rectangle) to screen; ScreenPointToRay runs that path backwards.
 */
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
  c.Field("clears", &Camera::clears);
  c.Field("drawEvery", &Camera::drawEvery);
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
  // NaN would pass through a clamp's comparisons; the upper limit stays below 180, where the
  // tangent of the half angle blows up.
  return std::isnan(fieldOfView) ? 60.0f : Mathf::Clamp(fieldOfView, 0.01f, 179.0f);
}

CameraView Camera::View() const { return ViewFrom(transform()->position()); }

CameraView Camera::ViewFrom(Vector3 eye) const {
  CameraView v;
  v.eye = eye;
  v.toCamera = transform()->rotation().Inverse();
  v.tanHalf = std::tan(clampedFieldOfView() * 0.5f * Mathf::Deg2Rad);
  v.aspect = aspect();
  v.rect = rect_;
  v.screenWidth = static_cast<float>(Screen::width());
  v.screenHeight = static_cast<float>(Screen::height());
  return v;
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
  const Vector3 v = toCamera * (world - eye);
  // A point in the camera's own plane (depth 0) would divide by zero; a tiny depth of the
  // same sign keeps x and y finite, and z still tells the caller it is not in front.
  float w = v.z;
  if (std::fabs(w) < 1e-7f) w = std::signbit(w) ? -1e-7f : 1e-7f;
  // With tanHalf 1, a point 5 up at depth 10 gives ndcY 0.5 and viewport y 0.75. Behind the camera
  // w is negative and mirrors x and y, so callers must check z.
  const float ndcX = v.x / (w * tanHalf * aspect);
  const float ndcY = v.y / (w * tanHalf);
  return {0.5f + 0.5f * ndcX, 0.5f + 0.5f * ndcY, v.z};
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 vp) const {
  return {(rect.x + vp.x * rect.width) * screenWidth, (rect.y + vp.y * rect.height) * screenHeight, vp.z};
}

bool CameraView::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  const float w = rect.width * screenWidth, h = rect.height * screenHeight;
  // Written as negations so that NaN sizes fail too; origin and direction are then left untouched.
  if (!(w > 0) || !(h > 0) || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return false;
  const float ndcX = 2 * (screen.x - rect.x * screenWidth) / w - 1;
  const float ndcY = 2 * (screen.y - rect.y * screenHeight) / h - 1;
  origin = eye;
  direction = (toCamera.Inverse() * Vector3{ndcX * tanHalf * aspect, ndcY * tanHalf, 1}).Normalized();
  return true;
}

bool Camera::ScreenRay(const Camera& camera, Vector2 screen, Vector3& origin, Vector3& direction) {
  return camera.View().ScreenPointToRay(screen, origin, direction);
}

Camera* Camera::main() {
  // Tagged objects without an enabled camera are passed over, so the result can be null.
  for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera"))
    if (auto* cam = o->GetComponent<Camera>(); cam && cam->enabled()) return cam;
  return nullptr;
}
