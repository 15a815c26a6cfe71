#pragma once
// A flat picture on an object: which sprite, tinted by a colour. Data only for now.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class SpriteRenderer : public Component {
  COMPONENT(SpriteRenderer)

 public:
  bool enabled = true;  // a disabled renderer draws nothing; its object stays as it is
  std::string sprite;   // sprite name
  Color color = Color::White();
};
