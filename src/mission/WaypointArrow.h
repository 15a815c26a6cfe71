#pragma once
// Points the player to where the objective line says to go: the next ring, the finish gate or
// the landing spot. A marker with the distance sits over it when it is on the screen; when it is
// off the screen, the marker turns into an arrow at the screen's edge pointing toward it, and
// when it is behind, into an arrow at the side to turn toward; so a ring out of sight can
// still be found.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class Camera;
class ObjectiveLine;
class RectTransform;
class Text;

class WaypointArrow final : public Behaviour {
  COMPONENT(WaypointArrow)
 public:
  Ref<ObjectiveLine> objective;
  Ref<RectTransform> marker;  // an image whose sprite points down
  Ref<Text> distance;         // the metres to go, shown under the marker
  Ref<Camera> camera;         // the main camera when none
  Vector3 offset{0, 9, 0};    // the marked point, above the target (a ring's top)
  float margin = 56;          // an arrow's distance from the screen's edge, in pixels
  // Shares of the screen an arrow at the edge slides within, clear of the overlay's corners
  // (gauges, radar, rotor slider, buttons): up the sides, and across the top and bottom.
  Vector2 sideBand{0.56f, 0.68f};
  Vector2 endBand{0.3f, 0.7f};

  void LateUpdate() override;

 private:
  void Show(bool on);
  int shownMetres_ = -1;
};
