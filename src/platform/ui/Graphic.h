#pragma once
// A widget that is drawn (text, image): its colour, and whether pointer presses can hit it.
#include "platform/core/Behaviour.h"

class RectTransform;

class Graphic : public Behaviour {
  COMPONENT(Graphic)
 public:
  Color color = Color::White();
  // Off: presses pass through to whatever lies below.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
};
