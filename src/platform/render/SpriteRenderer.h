#pragma once
// A flat picture on an object: which sprite, tinted by a colour; without a sprite, a square
// of the colour. Sprites are named the one way every picture is (an AssetRef, as on an Image).
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

class Sprite;

class SpriteRenderer : public Component {
  COMPONENT(SpriteRenderer)

 public:
  bool enabled = true;  // a disabled renderer draws nothing; its object stays as it is
  AssetRef<Sprite> sprite;
  Color color = Color::White();
};
