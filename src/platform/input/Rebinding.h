#pragma once
// Changing the action table the way the options screen does: one input at a time, in one of
// two places per device, a conflict swapped rather than left, and each input labelled as the
// player's keyboard shows it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/input/KeyLabel.h"

// One key, mouse button or controller button.
struct BoundInput {
  enum class Device : uint8_t { Key, Mouse, Pad };
  Device device = Device::Key;
  int index = 0;
  bool operator==(const BoundInput&) const = default;
};

// The two columns of the controls page: keys and mouse buttons, and controller buttons.
enum class BindingDevice : uint8_t { KeyboardMouse, Controller };

namespace Rebinding {
inline constexpr int kPlaces = 2;  // inputs per action and device the controls page shows

// The player may rebind it (the menu actions are fixed).
bool Rebindable(InputAction a);
// Both can be wanted at the same moment (both in flight, or both on foot), so one input
// cannot do both.
bool Overlap(InputAction a, InputAction b);
// The action's inputs of that device: keys before mouse buttons.
std::vector<BoundInput> Inputs(const Binding& b, BindingDevice d);
BindingDevice DeviceOf(BoundInput in);

struct Result {
  bool changed = false;
  // The actions that held the new input before, and what they hold in its place (nothing
  // when the place rebound was empty).
  std::vector<InputAction> swappedWith;
  std::optional<BoundInput> gaveBack;
};
// Puts `input` in place `place` (0 or 1) of the action's inputs of its device. An action that
// overlaps and already held `input` gets the replaced input instead; an action never ends up
// with the same input twice.
Result Rebind(ActionTable& table, InputAction action, int place, BoundInput input);

// What the player reads: the key's label on the current layout ("Z" for Key::W on a French
// keyboard), "Mouse left", "Pad A", "R trigger".
std::string Label(BoundInput in);
// The action as the controls page names it ("Fire gun").
std::string ActionLabel(InputAction a);
}  // namespace Rebinding
