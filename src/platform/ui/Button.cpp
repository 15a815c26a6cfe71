/*
 * Turns the pointer hooks into button events; interactable is read at the press and again at the
 * click.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

REFLECT(Button, Selectable) {
  c.Field("onClick", &Button::onClick);
  c.Field("onPress", &Button::onPress);
  c.Field("onRelease", &Button::onRelease);
  c.Field("onRefused", &Button::onRefused);
}

void Button::OnPointerDown(const PointerEvent&) {
  refusedPress_ = !interactable;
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
  // A button unlocked between press and click fires neither event: the press was not taken, and
  // the refusal no longer holds.
  if (refusedPress_ && !interactable) onRefused.Invoke();
  refusedPress_ = false;
}
