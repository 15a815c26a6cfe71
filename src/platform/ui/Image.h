#pragma once
// An image widget: a sprite tinted by the colour, shown in part by the fill amount.
#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"

class Sprite;  // the renderer's

class Image final : public Graphic {
  COMPONENT(Image)
 public:
  AssetRef<Sprite> sprite;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);  // kept in 0..1

 private:
  float fillAmount_ = 1;
};
