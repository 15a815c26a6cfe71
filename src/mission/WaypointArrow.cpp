#include "mission/WaypointArrow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "mission/ObjectiveLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/kits/HudMarkerDisplay.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

REFLECT(WaypointArrow, Behaviour) {
  c.Required("objective", &WaypointArrow::objective);
  c.Required("marker", &WaypointArrow::marker);
  c.Field("distance", &WaypointArrow::distance);
  c.Field("camera", &WaypointArrow::camera);
  c.Field("offset", &WaypointArrow::offset);
  c.Field("margin", &WaypointArrow::margin);
  c.Field("sideBand", &WaypointArrow::sideBand);
  c.Field("endBand", &WaypointArrow::endBand);
}

void WaypointArrow::Show(bool on) {
  if (GameObject* m = marker ? marker->gameObject() : nullptr; m && m->activeSelf() != on) m->SetActive(on);
  if (GameObject* d = distance ? distance->gameObject() : nullptr; d && d->activeSelf() != on) d->SetActive(on);
}

void WaypointArrow::LateUpdate() {
  const Camera* cam = camera ? camera.Get() : Camera::main();
  const Transform* target = objective ? objective->target() : nullptr;
  if (!cam || !target || !marker) {
    Show(false);
    return;
  }
  const Vector3 point = target->position() + offset;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  HudMarkerDisplay::Placement p = HudMarkerDisplay::Place(*cam, point, w, h, margin);
  // Behind the pilot, "up" or "down" says nothing about which way to turn: the arrow goes to
  // the side to turn toward.
  const Vector3 seen = cam->transform()->InverseTransformDirection(point - cam->transform()->position());
  if (seen.z < 0) {
    const bool right = seen.x >= 0;
    p.onScreen = false;
    p.screen = {right ? w - margin : margin, h * 0.62f};  // above the rotor slider and the gauge
    p.angle = right ? -90.0f : 90.0f;
  } else if (!p.onScreen) {
    const bool side = p.screen.x <= margin + 0.5f || p.screen.x >= w - margin - 0.5f;
    if (side) p.screen.y = std::clamp(p.screen.y, h * sideBand.x, h * sideBand.y);
    else p.screen.x = std::clamp(p.screen.x, w * endBand.x, w * endBand.y);
  }
  Show(true);
  // The sprite points down: over the target as it is, at the edge turned toward it.
  marker->SetPosition({p.screen.x, p.screen.y, 0});
  marker->transform()->SetRotation(Quaternion::Euler(0, 0, p.onScreen ? 0.0f : p.angle + 180.0f));
  if (!distance) return;
  // Under the marker on the screen; toward the middle from an arrow at the edge.
  constexpr float kGap = 34;
  const Vector2 at = p.onScreen ? p.screen - Vector2{0, kGap}
                                : p.screen + (Vector2{w * 0.5f, h * 0.5f} - p.screen).Normalized() * kGap;
  if (RectTransform* r = RectTransform::Of(distance->gameObject())) r->SetPosition({at.x, at.y, 0});
  const Vector3 from = cam->transform()->position();
  const float metres = (target->position() - from).Magnitude();
  // Whole metres up close, tens farther out; the text is made only when that changes.
  const int shown = metres < 100 ? static_cast<int>(metres) : static_cast<int>(metres / 10) * 10;
  if (shown == shownMetres_) return;
  shownMetres_ = shown;
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 3, shown);
  *end++ = ' ';
  *end++ = 'm';
  distance->text.assign(buf, end);
}
