/*
 * Holds the default bindings and a changeable copy of them for each world, and converts actions
 * and controller buttons to and from their names. Lookups go through Table(), which finds the
 * current world's copy, so a change made in one world leaves the defaults and other worlds alone.
 * The tables are plain arrays indexed by enum value, so their order must follow the enums.
 */
#include "platform/input/InputBindings.h"

#include "platform/core/World.h"

namespace {
// The defaults, in one place. Escape is both Cancel (in a panel) and Pause (in flight): a
// panel takes the press first, so one press never does both.
const std::array<Binding, kActionCount>& Defaults() {
  using K = Key;
  using P = PadButton;
  // Rows must stand in InputAction order, because the labels are only comments and the index
  // decides. Each row lists keys, then mouse buttons, then controller buttons.
  static const std::array<Binding, kActionCount> d = {{
      /* Submit */ {{K::Return}, {}, {P::A}},
      /* Cancel */ {{K::Escape}, {}, {P::B}},
      /* NavigateUp */ {{K::Up}, {}, {P::DpadUp}},
      /* NavigateDown */ {{K::Down}, {}, {P::DpadDown}},
      /* NavigateLeft */ {{K::Left}, {}, {P::DpadLeft}},
      /* NavigateRight */ {{K::Right}, {}, {P::DpadRight}},
      /* FireGun */ {{K::F}, {MouseButton::Left}, {P::A, P::RightShoulder}},
      /* FireMissile */ {{K::G}, {MouseButton::Right}, {P::B, P::LeftShoulder}},
      /* Camera */ {{K::C}, {}, {P::Y}},
      /* Pause */ {{K::Escape, K::P}, {}, {P::Start}},
      /* RotorUp */ {{K::Space}, {}, {P::RightStickUp, P::RightTrigger}},
      /* RotorDown */ {{K::LeftShift}, {}, {P::RightStickDown, P::LeftTrigger}},
  }};
  return d;
}

// Built from the same list as the enum, so position and value agree: FireGun is 6 in both.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
#define ROTORHAWK_ACTION_NAME(id) #id,
    ROTORHAWK_ACTIONS(ROTORHAWK_ACTION_NAME)
#undef ROTORHAWK_ACTION_NAME
};
constexpr std::array<std::string_view, kPadButtonCount> kPadNames = {
#define ROTORHAWK_PAD_NAME(id) #id,
    ROTORHAWK_PAD_BUTTONS(ROTORHAWK_PAD_NAME)
#undef ROTORHAWK_PAD_NAME
};
}  // namespace

namespace {
// Starts as a full copy of the defaults, so it can be edited freely.
struct BindingTable {
  std::array<Binding, kActionCount> table = Defaults();
};
}  // namespace

std::array<Binding, kActionCount>& InputBindings::Table() { return World::Current().Part<BindingTable>().table; }

const Binding& InputBindings::Default(InputAction a) { return Defaults()[static_cast<size_t>(a)]; }
void InputBindings::ResetToDefaults() { Table() = Defaults(); }

std::string_view InputBindings::Name(InputAction a) { return kActionNames[static_cast<size_t>(a)]; }
// Matches the exact spelling, case included; an unknown name gives nullopt.
std::optional<InputAction> InputBindings::ActionFromName(std::string_view name) {
  for (size_t i = 0; i < kActionNames.size(); ++i)
    if (kActionNames[i] == name) return static_cast<InputAction>(i);
  return std::nullopt;
}
std::string_view InputBindings::Name(PadButton b) { return kPadNames[static_cast<size_t>(b)]; }
std::optional<PadButton> InputBindings::PadButtonFromName(std::string_view name) {
  for (size_t i = 0; i < kPadNames.size(); ++i)
    if (kPadNames[i] == name) return static_cast<PadButton>(i);
  return std::nullopt;
}
