#include "platform/input/InputBindings.h"

#include "platform/core/World.h"

namespace {
// The defaults, in one place. Escape is both Cancel (in a panel) and Pause (in flight): a
// panel takes the press first, so one press never does both.
const ActionTable& DefaultTable() {
  using K = Key;
  using P = PadButton;
  using M = MouseButton;
  // Flight and on foot are never at once, so they share keys (Space lifts or jumps).
  static const ActionTable d = {{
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
      /* SteerLeft */ {{K::A, K::Left}, {}, {}},
      /* SteerRight */ {{K::D, K::Right}, {}, {}},
      /* SteerForward */ {{K::W, K::Up}, {}, {}},
      /* SteerBack */ {{K::S, K::Down}, {}, {}},
      // On foot the arrows look, so a player without a mouse can still aim.
      /* MoveLeft */ {{K::A}, {}, {}},
      /* MoveRight */ {{K::D}, {}, {}},
      /* MoveForward */ {{K::W}, {}, {}},
      /* MoveBack */ {{K::S}, {}, {}},
      /* LookLeft */ {{K::Left}, {}, {}},
      /* LookRight */ {{K::Right}, {}, {}},
      /* LookUp */ {{K::Up}, {}, {}},
      /* LookDown */ {{K::Down}, {}, {}},
      /* Sprint */ {{K::LeftShift}, {}, {P::LeftShoulder}},
      /* Jump */ {{K::Space}, {}, {P::B}},
      /* Aim */ {{}, {M::Right}, {P::LeftTrigger}},
      /* Reload */ {{K::R}, {}, {P::X}},
  }};
  return d;
}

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
constexpr std::array<std::string_view, kMouseButtonCount> kMouseNames = {"Left", "Right", "Middle"};
}  // namespace

namespace {
struct WorldBindings {
  ActionTable table = DefaultTable();
  InputTuning tuning;
};
WorldBindings& Current() { return World::Current().Part<WorldBindings>(); }
}  // namespace

ActionTable& InputBindings::Table() { return Current().table; }

const Binding& InputBindings::Default(InputAction a) { return DefaultTable()[static_cast<size_t>(a)]; }
const ActionTable& InputBindings::Defaults() { return DefaultTable(); }
void InputBindings::ResetToDefaults() { Current() = {}; }
const InputTuning& InputBindings::tuning() { return Current().tuning; }
void InputBindings::SetTuning(const InputTuning& t) { Current().tuning = t; }

std::string_view InputBindings::Name(InputAction a) { return kActionNames[static_cast<size_t>(a)]; }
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
std::string_view InputBindings::Name(MouseButton b) { return kMouseNames[static_cast<size_t>(b)]; }
std::optional<MouseButton> InputBindings::MouseButtonFromName(std::string_view name) {
  for (size_t i = 0; i < kMouseNames.size(); ++i)
    if (kMouseNames[i] == name) return static_cast<MouseButton>(i);
  return std::nullopt;
}
