#pragma once
// Scales one layout element, designed for 1920 x 1080, to fit the screen without cropping:
// the smaller of the width and height ratios, applied once at start.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class Canvas;
class RectTransform;

class ResponsiveUI : public Behaviour {
  COMPONENT(ResponsiveUI)
 public:
  Vector2 referenceResolution{1920, 1080};
  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;

  void Start() override;
  // Its canvas's HUD scale changed: scaled again.
  void Update() override;
  // Scales again for the current screen (after a change of size or orientation).
  void AdjustUI();

 private:
  float adjustedHud_ = 1;  // the canvas's HUD factor AdjustUI took out
};
