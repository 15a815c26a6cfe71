#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

REFLECT(Button, Selectable) {
  c.Field("onClick", &Button::onClick);
  c.Field("onPress", &Button::onPress);
  c.Field("onRelease", &Button::onRelease);
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = interactable;
  if (pressed_) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
  if (pressed_) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  bool took = pressed_;
  pressed_ = false;
  if (took && interactable) onClick.Invoke();
}
