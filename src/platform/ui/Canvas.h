#pragma once
// A screen overlay: the root of a widget tree, laid over the whole screen. Widgets below it are
// placed in overlay units; one unit is `scaleFactor` pixels.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class GameObject;

class Canvas final : public Behaviour {
  COMPONENT(Canvas)
 public:
  // Set (both above 0): the layout was made for a screen of this size, and the canvas scales
  // to fit the screen without cropping, again whenever the screen changes size. (0, 0): the
  // scale factor stays as set.
  Vector2 referenceResolution{0, 0};
  // Set: the player's HUD scale (accessibility.hudScale) sizes it too, above the fit to the
  // screen: smaller always, larger only while that leaves it `minimumSize` units (the least
  // its layout needs; none set: no larger than the fit).
  bool followHudScale = false;
  Vector2 minimumSize{0, 0};

  float scaleFactor() const { return scaleFactor_; }
  // The share of the scale factor that is the HUD scale (1 when it does not follow it): panels
  // that size themselves to the screen take it out again.
  float hudFactor() const { return hudFactor_; }
  void SetScaleFactor(float s);  // positive and finite, or ignored

  // The nearest canvas on the object or one of its ancestors; nullptr when there is none.
  static Canvas* Of(const GameObject* obj);
  // Not inside another enabled canvas: it covers the screen itself.
  bool isRootCanvas() const;
  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& Enabled() { return EnabledList(); }
  // Lays every root canvas over the screen again (after a change of screen size).
  static void FitAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit();
  float scaleFactor_ = 1;
  float hudFactor_ = 1;
  static std::vector<Canvas*>& EnabledList();  // the current world's
};
