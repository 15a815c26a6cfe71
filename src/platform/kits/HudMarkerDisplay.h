#pragma once
// HUD marker kit: the display that draws the markers, on an object of a screen overlay. Each
// marker in front of the camera and on the screen shows as a diamond over its enemy; one off
// the screen (or behind the camera) as an arrow at the screen's edge, pointing toward it. The
// widgets are made once, at the first frame, `capacity` of them; markers beyond that are not
// drawn.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class Camera;
class GameObject;
class Image;

class HudMarkerDisplay final : public Behaviour {
  COMPONENT(HudMarkerDisplay)
 public:
  Ref<Camera> camera;  // the view the markers are drawn for; the main camera when none
  float size = 22;     // overlay units
  float margin = 36;   // an arrow's distance from the screen's edge, in pixels
  int32_t capacity = 16;
  Color markerColor{1, 0.25f, 0.2f, 0.9f};
  Color arrowColor{1, 0.8f, 0.2f, 0.9f};

  struct Placement {
    Vector2 screen;      // pixels from the lower left
    bool onScreen = false;
    float angle = 0;     // degrees, counter-clockwise from up: where an arrow points
  };
  // Where a marker for `world` goes on a screen of `width` x `height` pixels seen through `cam`.
  static Placement Place(const Camera& cam, Vector3 world, float width, float height, float margin);

  // Widgets in use this frame (the rest are off).
  int32_t drawn() const { return drawn_; }
  const std::vector<Ref<GameObject>>& widgets() const { return widgets_; }

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<Ref<GameObject>> widgets_;
  std::vector<Image*> images_;
  int32_t drawn_ = 0;
};
