/*
 * Edits an action table one input at a time and words the result for the player. Rebind flattens a
 * binding into a list of BoundInput with Inputs, changes the list and writes it back with
 * SetInputs, then does the same for each action that would clash. UseOf decides what clashes: two
 * actions overlap when they share a flight or on-foot bit. Nothing here touches the live bindings;
 * the caller's table is changed in place.
 */
#include "platform/input/Rebinding.h"

#include <algorithm>
#include <array>

namespace {
// Where an action is wanted: flight, on foot, or both.
constexpr uint8_t kFlight = 1, kOnFoot = 2;
// The result is a set of bits. Menu actions fall to the default of 0, which makes them both fixed
// and free of overlap with anything, so a new action has to be listed here to become rebindable.
uint8_t UseOf(InputAction a) {
  using A = InputAction;
  switch (a) {
    case A::FireGun: case A::Pause: return kFlight | kOnFoot;
    case A::FireMissile: case A::Camera: case A::RotorUp: case A::RotorDown: case A::SteerLeft:
    case A::SteerRight: case A::SteerForward: case A::SteerBack: return kFlight;
    case A::MoveLeft: case A::MoveRight: case A::MoveForward: case A::MoveBack: case A::LookLeft:
    case A::LookRight: case A::LookUp: case A::LookDown: case A::Sprint: case A::Jump: case A::Aim:
    case A::Reload: return kOnFoot;
    default: return 0;
  }
}

// Replaces only the given device's inputs; the other column of the binding is left alone.
void SetInputs(Binding& b, BindingDevice d, const std::vector<BoundInput>& inputs) {
  if (d == BindingDevice::Controller) {
    b.pad.clear();
    for (BoundInput in : inputs) b.pad.push_back(static_cast<PadButton>(in.index));
    return;
  }
  b.keys.clear();
  b.mouse.clear();
  for (BoundInput in : inputs)
    if (in.device == BoundInput::Device::Key) b.keys.push_back(static_cast<Key>(in.index));
    else b.mouse.push_back(static_cast<MouseButton>(in.index));
}

// Both label lists are indexed by enumerator, so they must keep the order of MouseButton and
// PadButton.
constexpr std::array<const char*, kMouseButtonCount> kMouseLabels = {"Mouse left", "Mouse right", "Mouse middle"};
// Short enough for a cell of the controls page, and never mistaken for a key.
constexpr std::array<const char*, kPadButtonCount> kPadLabels = {
    "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Start", "L shoulder", "R shoulder", "D-pad up", "D-pad down",
    "D-pad left", "D-pad right", "L trigger", "R trigger", "R stick up", "R stick down"};
}  // namespace

bool Rebinding::Rebindable(InputAction a) { return UseOf(a) != 0; }
bool Rebinding::Overlap(InputAction a, InputAction b) { return (UseOf(a) & UseOf(b)) != 0; }

BindingDevice Rebinding::DeviceOf(BoundInput in) {
  return in.device == BoundInput::Device::Pad ? BindingDevice::Controller : BindingDevice::KeyboardMouse;
}

std::vector<BoundInput> Rebinding::Inputs(const Binding& b, BindingDevice d) {
  std::vector<BoundInput> out;
  if (d == BindingDevice::Controller) {
    for (PadButton p : b.pad) out.push_back({BoundInput::Device::Pad, static_cast<int>(p)});
    return out;
  }
  for (Key k : b.keys) out.push_back({BoundInput::Device::Key, static_cast<int>(k)});
  for (MouseButton m : b.mouse) out.push_back({BoundInput::Device::Mouse, static_cast<int>(m)});
  return out;
}

Rebinding::Result Rebinding::Rebind(ActionTable& table, InputAction action, int place, BoundInput input) {
  Result r;
  const BindingDevice d = DeviceOf(input);
  Binding& own = table[static_cast<size_t>(action)];
  std::vector<BoundInput> list = Inputs(own, d);
  // A place beyond the end means the first free one, and a negative place means 0. Then old stays
  // empty, as no input is replaced.
  const size_t at = std::min(static_cast<size_t>(std::max(place, 0)), list.size());
  std::optional<BoundInput> old;
  if (at < list.size()) old = list[at];
  if (old == input) return r;
  // Already in its other place: the two places trade.
  if (auto it = std::find(list.begin(), list.end(), input); it != list.end()) {
    // With W and Up bound, putting Up in place 0 first writes W over Up in place 1, then Up into
    // place 0, giving Up and W.
    if (old) *it = *old;
    else list.erase(it);
  }
  // Limited again because the erase above may have shortened the list.
  const size_t to = std::min(at, list.size());
  if (to < list.size()) list[to] = input;
  else list.push_back(input);
  SetInputs(own, d, list);
  r.changed = true;
  for (int i = 0; i < kActionCount; ++i) {
    const auto other = static_cast<InputAction>(i);
    // FireMissile and Jump may share an input, since one is for flight and the other for on foot;
    // FireGun clashes with both.
    if (other == action || !Rebindable(other) || !Overlap(action, other)) continue;
    std::vector<BoundInput> theirs = Inputs(table[static_cast<size_t>(i)], d);
    auto it = std::find(theirs.begin(), theirs.end(), input);
    if (it == theirs.end()) continue;
    // If SteerLeft on A takes D from SteerRight, SteerRight gets A. When nothing was replaced, or
    // the other action already has the old input, it simply loses the taken one, which avoids a
    // duplicate.
    if (old && std::find(theirs.begin(), theirs.end(), *old) == theirs.end()) *it = *old;
    else theirs.erase(it);
    SetInputs(table[static_cast<size_t>(i)], d, theirs);
    r.swappedWith.push_back(other);
    r.gaveBack = old;
  }
  return r;
}

std::string Rebinding::Label(BoundInput in) {
  switch (in.device) {
    case BoundInput::Device::Key: return KeyLabel(static_cast<Key>(in.index));
    case BoundInput::Device::Mouse: return kMouseLabels[static_cast<size_t>(in.index)];
    case BoundInput::Device::Pad: return kPadLabels[static_cast<size_t>(in.index)];
  }
  return {};
}

std::string Rebinding::ActionLabel(InputAction a) {
  // "FireGun" reads "Fire gun".
  std::string out;
  for (char c : InputBindings::Name(a)) {
    // The empty check keeps the first capital and puts no space before it.
    if (c >= 'A' && c <= 'Z' && !out.empty()) out += ' ', c = static_cast<char>(c - 'A' + 'a');
    out += c;
  }
  return out;
}
