/*
 * Keeps enabled root canvases laid over the screen. Enabling a canvas, changing its scale factor
 * while it is active, or calling FitAll leads to Fit, which picks the scale and then writes the
 * rectangle's size, position and local scale. Awake has to give the object that rectangle first,
 * since Fit does nothing without one. The list that FitAll walks belongs to the current world.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/data/PlayerSettings.h"
#include "platform/ui/RectTransform.h"

namespace {
struct EnabledCanvases {
  std::vector<Canvas*> list;
};
}  // namespace

std::vector<Canvas*>& Canvas::EnabledList() { return World::Current().Part<EnabledCanvases>().list; }

REFLECT(Canvas, Behaviour) {
  c.Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor);
  c.Field("referenceResolution", &Canvas::referenceResolution);
  c.Field("followHudScale", &Canvas::followHudScale);
  c.Field("minimumSize", &Canvas::minimumSize);
}

void Canvas::SetScaleFactor(float s) {
  if (!(std::isfinite(s) && s > 0) || s == scaleFactor_) return;
  scaleFactor_ = s;
  // With a valid reference resolution, Fit replaces the value just set by the computed one.
  if (isActiveAndEnabled()) Fit();
}

Canvas* Canvas::Of(const GameObject* obj) {
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

void Canvas::FitAll() {
  for (Canvas* c : EnabledList()) c->Fit();
}

void Canvas::Awake() {
  if (RectTransform::Of(gameObject())) return;
  // Scene data lays out the widgets below before the canvas wakes: their anchored positions
  // were meant against this rectangle, which the new one must not shift.
  std::vector<std::pair<RectTransform*, Vector2>> kept;
  for (Transform* c : transform()->children())
    if (auto* rt = RectTransform::Of(c->gameObject())) kept.emplace_back(rt, rt->anchoredPosition());
  gameObject()->AddComponent<RectTransform>();
  for (auto& [rt, at] : kept) rt->SetAnchoredPosition(at);
}

void Canvas::OnEnable() {
  EnabledList().push_back(this);
  Fit();
}

void Canvas::OnDisable() { EnabledList().erase(std::remove(EnabledList().begin(), EnabledList().end(), this), EnabledList().end()); }

void Canvas::Fit() {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt || !isRootCanvas()) return;  // a nested canvas is laid out by its parents
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const Vector2 ref = referenceResolution;
  // The smaller ratio wins, so neither side is cropped: an 800x400 layout on a 1600x1200 screen
  // gets min(2, 3) = 2.
  if (ref.x > 0 && ref.y > 0 && std::isfinite(ref.x) && std::isfinite(ref.y))
    scaleFactor_ = std::min(w / ref.x, h / ref.y);
  float s = scaleFactor_;
  if (followHudScale) {
    const float wanted = s * Mathf::Clamp(PlayerSettings::Current().accessibility.hudScale, 0.5f, 2.0f);
    const Vector2 least = minimumSize;
    const float room = least.x > 0 && least.y > 0 ? std::min(w / least.x, h / least.y) : s;
    // Smaller is always allowed; larger only while the layout still has its room.
    const float fit = s;
    // With a fit of 1, a wanted scale of 1.5 and room for 1.2, this gives 1.2. The outer max keeps
    // the fit itself when the room is below it.
    s = std::isfinite(wanted) && wanted > 0 ? (wanted <= s ? wanted : std::max(s, std::min(wanted, room))) : s;
    hudFactor_ = s / fit;
  }
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // In overlay units: 1920 pixels at a scale of 1.5 are 1280 units.
  rt->SetSizeDelta({w / s, h / s});
  Transform* t = transform();
  t->SetRotation(Quaternion::Identity());
  t->SetPosition({w * 0.5f, h * 0.5f, 0});
  // Dividing by the parent's world scale cancels it, so one unit still covers s pixels. A parent
  // scale of 0 is left out of the division.
  Vector3 ps = t->parent() ? t->parent()->lossyScale() : Vector3::One();
  auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
  t->SetLocalScale({div(s, ps.x), div(s, ps.y), div(1.0f, ps.z)});
}
