#pragma once
// A camera's view: perspective projection through its object's transform (looking along its
// forward axis, y up, left-handed), drawn into a rectangle of the screen.
//
// Viewport points run from (0, 0) at the lower left of the camera's rectangle to (1, 1) at
// its upper right; z is the depth in front of the camera in world units (negative behind).
// Screen points are pixels from the lower left of the screen.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

// A rectangle of the screen in normalised units: (0, 0, 1, 1) is the whole screen.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};

// A camera's projection taken once, for a query over many points: its placement, lens and
// rectangle as they were when it was taken.
struct CameraView {
  Vector3 eye;
  Quaternion toCamera;  // inverse of the camera's world rotation
  float tanHalf = 1, aspect = 1;
  ViewportRect rect;
  float screenWidth = 1, screenHeight = 1;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  // The ray from the eye through a screen position (direction of length 1); false when the
  // camera's rectangle has no area.
  bool ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
};

class Camera : public Behaviour {
  COMPONENT(Camera)

 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // drawing order: lower first
  // Layers this camera draws, one bit per layer (0..31); all by default. The cockpit camera
  // leaves out the hull it sits in.
  int32_t cullingMask = -1;
  // Off: draws over what the cameras before it drew, without clearing its rectangle first. A
  // camera that neither clears nor takes any layer draws nothing (the radar's only projects).
  bool clears = true;
  // A backdrop (the menu's flight) may be drawn every few frames and its last picture shown
  // between, where the world is drawn into an offscreen picture: on a software rasteriser it
  // is most of a frame's cost. 1 draws every frame.
  int drawEvery = 1;
  bool Draws(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(cullingMask) >> layer & 1u) != 0;
  }

  ViewportRect rect() const { return rect_; }
  void SetRect(ViewportRect r) { rect_ = r; }
  // Width over height of the camera's rectangle in pixels.
  float aspect() const;
  // The field of view kept inside (0, 180), where a projection exists (NaN: the default).
  float clampedFieldOfView() const;

  Vector3 WorldToViewportPoint(Vector3 world) const { return View().WorldToViewportPoint(world); }
  Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
  Vector3 ViewportToScreenPoint(Vector3 viewport) const { return View().ViewportToScreenPoint(viewport); }
  // The projection from where the camera is now, or with its eye moved to `eye` (the same
  // numbers as moving the camera's object there, without moving it).
  CameraView View() const;
  CameraView ViewFrom(Vector3 eye) const;
  // The ray through a screen position, for layout rectangles drawn through a camera.
  static bool ScreenRay(const Camera& camera, Vector2 screen, Vector3& origin, Vector3& direction);

  // The first enabled camera on an active object tagged "MainCamera"; nullptr when none.
  static Camera* main();

  // Scene data sets the rectangle as two pairs: its origin and its size.
  Vector2 rectPosition() const { return {rect_.x, rect_.y}; }
  Vector2 rectSize() const { return {rect_.width, rect_.height}; }
  void SetRectPosition(Vector2 p) { rect_.x = p.x, rect_.y = p.y; }
  void SetRectSize(Vector2 s) { rect_.width = s.x, rect_.height = s.y; }

 private:
  ViewportRect rect_;
};
