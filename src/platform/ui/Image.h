#pragma once
// An image widget: a sprite tinted by the colour, shown in part by the fill amount, or only a
// square window of it that may be turned (a map panning and turning under a fixed frame).
#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"

class Sprite;  // the renderer's

class Image final : public Graphic {
  COMPONENT(Image)
 public:
  AssetRef<Sprite> sprite;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);  // kept in 0..1

  // The window of the sprite shown over the whole widget: centred at uvCenter (shares of the
  // sprite's width and height from its lower left), uvSize of them across, its top turned
  // uvAngle degrees clockwise from the sprite's top. Where it reaches past the sprite, the
  // sprite's edge is stretched. The default window is the whole sprite.
  Vector2 uvCenter{0.5f, 0.5f};
  float uvSize = 1;
  float uvAngle = 0;
  bool showsWindow() const { return uvSize != 1 || uvAngle != 0 || uvCenter.x != 0.5f || uvCenter.y != 0.5f; }

 private:
  float fillAmount_ = 1;
};
