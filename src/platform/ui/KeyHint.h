#pragma once
// A text that names the key of an action as it is bound now ("GUN\n(F)" becomes "GUN\n(H)"
// once the gun is rebound to H), with the key's cap on the keyboard in use.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/input/Rebinding.h"

class KeyHint final : public Behaviour {
  COMPONENT(KeyHint)
 public:
  std::string action;              // "FireGun"
  int32_t place = 0;               // which of its keys and mouse buttons
  std::string format = "{}";       // "{}" stands for the key

  void OnEnable() override { Show(); }
  void Update() override;

 private:
  void Show();
  std::optional<InputAction> action_;  // of the text shown
  Binding shown_;                      // the action's binding the text was made for
};
