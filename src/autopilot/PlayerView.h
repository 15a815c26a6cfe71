#pragma once
// What both of the built-in pilot's hands share: what is on screen, the numbers the overlays
// show, and pressing what the player's bindings name.
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"
#include "platform/ui/Text.h"

namespace PlayerView {
inline bool Shown(const GameObject* o) { return o && o->IsAlive() && o->activeInHierarchy(); }

// The first whole number a shown text holds ("Ammo 12 / 150" is 12); -1 when the text is not
// shown or holds none.
inline int NumberShown(Scene& scene, std::string_view path) {
  GameObject* o = scene.FindByPath(path);
  const Text* text = Shown(o) ? o->GetComponent<Text>() : nullptr;
  if (!text) return -1;
  const std::string& s = text->text;
  const size_t at = s.find_first_of("0123456789");
  int n = -1;
  if (at != std::string::npos) std::from_chars(s.data() + at, s.data() + s.size(), n);
  return n;
}

// Presses what the player's bindings name for an action: its first key, else its first mouse
// button, else its first controller button.
inline void Press(InputAction action, InputFrame& frame) {
  const Binding& binding = InputBindings::Get(action);
  if (!binding.keys.empty()) frame.keys.set(static_cast<size_t>(binding.keys.front()));
  else if (!binding.mouse.empty()) frame.mouse.set(static_cast<size_t>(binding.mouse.front()));
  else if (!binding.pad.empty()) frame.pad.set(static_cast<size_t>(binding.pad.front()));
}
}  // namespace PlayerView
