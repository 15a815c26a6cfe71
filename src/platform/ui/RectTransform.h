#pragma once
// Layout rectangle of a widget: anchors in the parent rectangle, a pivot, an anchored position
// and a size. The position lives in the object's Transform (so world placement, parenting and
// scale work as for any object); the anchored position is read from it and written to it.
//
// On a screen overlay one overlay unit at canvas scale 1 is one pixel, and a widget's world
// position is its position on the screen in pixels, from the lower left.
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

class Camera;
class Canvas;

class RectTransform final : public Component {
  COMPONENT(RectTransform)
 public:
  // Anchors and pivot are fractions of the parent's and of the own rectangle.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Each keeps the anchored position of this rectangle and of every one below it.
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // The pivot's offset from its anchor point in the parent rectangle, in parent units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // In own units, relative to the pivot.
  Rect rect() const;
  // In screen pixels, from the lower left (the bounds of the corners when rotated).
  Rect screenRect() const;

  Vector3 position() const;  // world position: on a screen overlay, screen pixels
  void SetPosition(Vector3 world);
  Vector3 localScale() const;
  void SetLocalScale(Vector3 s);
  // The nearest canvas on this object or above it.
  Canvas* canvas() const;
  // The object's layout rectangle, if it has one (cheaper than GetComponent: looked up often).
  static RectTransform* Of(const GameObject* obj);

  // The point on this rectangle's plane under a screen position, seen through `camera` (none
  // for a screen overlay). False when the plane is edge-on or the camera cannot say.
  bool ScreenPointToWorldPoint(Vector2 screen, const Camera* camera, Vector3& world) const;
  // The same point in own units, relative to the pivot.
  bool ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen, const Camera* camera = nullptr) const;

  // The ray through a screen position of a camera. The camera lives above this layer, so the
  // platform installs it at start-up (Camera::ScreenRay).
  static inline bool (*cameraRay)(const Camera&, Vector2 screen, Vector3& origin,
                                  Vector3& direction) = nullptr;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  template <typename F>
  void ChangeLayout(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};
