#pragma once
// A widget the player works (button, slider, input field): it takes pointer events while it
// is interactable.
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvent.h"

class RectTransform;

class Selectable : public Behaviour, public PointerHandler {
  COMPONENT(Selectable)
 public:
  bool interactable = true;

  RectTransform* rectTransform() const;
};
