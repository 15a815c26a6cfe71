/*
 * Draws the listed markers with a fixed pool of image widgets. Start builds the pool; each
 * LateUpdate then gives the shown markers the first widgets in turn, asks Place for their pixel
 * position and angle, and switches the rest off. The two vectors run in parallel, so one index
 * finds both a widget and its image.
 */
#include "platform/kits/HudMarkerDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/kits/HudMarker.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

REFLECT(HudMarkerDisplay, Behaviour) {
  c.Field("camera", &HudMarkerDisplay::camera);
  c.Field("size", &HudMarkerDisplay::size);
  c.Field("margin", &HudMarkerDisplay::margin);
  c.Field("capacity", &HudMarkerDisplay::capacity);
  c.Field("markerColor", &HudMarkerDisplay::markerColor);
  c.Field("arrowColor", &HudMarkerDisplay::arrowColor);
  c.Property("drawn", &HudMarkerDisplay::drawn);
}

// Off the screen, the direction from the centre is scaled until it meets a rectangle `margin`
// inside the edges. On 1920 x 1080 with margin 36 that rectangle reaches 924 by 504 from the
// centre: a point projected to (2880, 1020) lies (1920, 480) away, k is the smaller of 0.48 and
// 1.05, and the arrow lands at (1884, 771), turned about -76 degrees, which is clockwise from up.
HudMarkerDisplay::Placement HudMarkerDisplay::Place(const Camera& cam, Vector3 world, float width, float height,
                                                    float margin) {
  Placement p;
  const Vector3 s = cam.WorldToScreenPoint(world);
  const float cx = width * 0.5f, cy = height * 0.5f;
  if (s.z > 0 && s.x >= 0 && s.x <= width && s.y >= 0 && s.y <= height) {
    p.screen = {s.x, s.y};
    p.onScreen = true;
    return p;
  }
  // Off the screen: the direction from the centre, mirrored when it is behind the camera.
  float dx = s.x - cx, dy = s.y - cy;
  if (s.z <= 0) dx = -dx, dy = -dy;
  if (std::fabs(dx) < 1e-3f && std::fabs(dy) < 1e-3f) dy = -1;  // straight behind: point down
  // At least 1, so a margin wider than half the screen cannot turn the arrow to the opposite side.
  const float hx = std::max(cx - margin, 1.0f), hy = std::max(cy - margin, 1.0f);
  const float k = std::min(hx / std::max(std::fabs(dx), 1e-6f), hy / std::max(std::fabs(dy), 1e-6f));
  p.screen = {cx + dx * k, cy + dy * k};
  p.angle = std::atan2(-dx, dy) * Mathf::Rad2Deg;
  return p;
}

// Capacity and size are read only here; changing them later leaves the pool as it is. A negative
// capacity makes no widgets.
void HudMarkerDisplay::Start() {
  const int n = std::max(capacity, 0);
  widgets_.reserve(static_cast<size_t>(n));
  images_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    GameObject* w = GameObject::Create("Marker" + std::to_string(i), transform());
    auto* rect = w->AddComponent<RectTransform>();
    rect->SetSizeDelta({size, size});
    images_.push_back(w->AddComponent<Image>());
    w->SetActive(false);
    widgets_.emplace_back(w);
  }
}

void HudMarkerDisplay::LateUpdate() {
  const Camera* cam = camera ? camera.Get() : Camera::main();
  drawn_ = 0;
  if (cam) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (const HudMarker* m : HudMarker::All()) {
      if (static_cast<size_t>(drawn_) >= widgets_.size()) break;
      if (!m->shown()) continue;
      GameObject* widget = widgets_[static_cast<size_t>(drawn_)].Get();
      if (!widget) continue;
      const Placement p = Place(*cam, m->point(), w, h, margin);
      Transform* t = widget->transform();
      RectTransform* rect = RectTransform::Of(widget);
      // A diamond over the enemy; a long, thin arrow at the edge.
      // Scaled rather than resized: a new layout would cost more than a frame may.
      t->SetLocalScale(p.onScreen ? Vector3{1, 1, 1} : Vector3{0.5f, 1.6f, 1});
      rect->SetPosition({p.screen.x, p.screen.y, 0});
      t->SetRotation(Quaternion::Euler(0, 0, p.onScreen ? 45.0f : p.angle));
      images_[static_cast<size_t>(drawn_)]->color = p.onScreen ? markerColor : arrowColor;
      widget->SetActive(true);
      ++drawn_;
    }
  }
  // With no camera drawn_ is still 0, so this switches every widget off.
  for (size_t i = static_cast<size_t>(drawn_); i < widgets_.size(); ++i)
    if (GameObject* widget = widgets_[i].Get(); widget && widget->activeSelf()) widget->SetActive(false);
}
