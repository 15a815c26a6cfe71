#pragma once
// What the player presses for each action of the game: keys, mouse buttons and game
// controller buttons, in one table with its defaults. An options screen can change an entry;
// the input system reads the table every frame.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/input/Key.h"

// Menus and panels: Submit, Cancel and the four Navigate directions. Flight: the rest.
#define ROTORHAWK_ACTIONS(X)                                                                   \
  X(Submit) X(Cancel) X(NavigateUp) X(NavigateDown) X(NavigateLeft) X(NavigateRight)           \
  X(FireGun) X(FireMissile) X(Camera) X(Pause) X(RotorUp) X(RotorDown)

enum class InputAction : uint8_t {
#define ROTORHAWK_ACTION_ENUM(id) id,
  ROTORHAWK_ACTIONS(ROTORHAWK_ACTION_ENUM)
#undef ROTORHAWK_ACTION_ENUM
};
inline constexpr int kActionCount = 0
#define ROTORHAWK_ACTION_COUNT(id) +1
    ROTORHAWK_ACTIONS(ROTORHAWK_ACTION_COUNT)
#undef ROTORHAWK_ACTION_COUNT
    ;
// Scene data names actions by these names (ActionEvents, an options screen).
#define ROTORHAWK_ACTION_MEMBER(id) {#id, static_cast<int>(InputAction::id)},
ENUM_INFO(InputAction, ROTORHAWK_ACTIONS(ROTORHAWK_ACTION_MEMBER))
#undef ROTORHAWK_ACTION_MEMBER

enum class MouseButton : uint8_t { Left, Right, Middle };
inline constexpr int kMouseButtonCount = 3;

// Controller buttons by their position on a standard pad. The triggers and the right stick's
// up and down count as buttons once pushed past half way.
#define ROTORHAWK_PAD_BUTTONS(V_)                                                               \
  V_(A) V_(B) V_(X) V_(Y) V_(Back) V_(Start) V_(LeftShoulder) V_(RightShoulder) V_(DpadUp) V_(DpadDown)  \
  V_(DpadLeft) V_(DpadRight) V_(LeftTrigger) V_(RightTrigger) V_(RightStickUp) V_(RightStickDown)

enum class PadButton : uint8_t {
#define ROTORHAWK_PAD_ENUM(id) id,
  ROTORHAWK_PAD_BUTTONS(ROTORHAWK_PAD_ENUM)
#undef ROTORHAWK_PAD_ENUM
};
inline constexpr int kPadButtonCount = 0
#define ROTORHAWK_PAD_COUNT(id) +1
    ROTORHAWK_PAD_BUTTONS(ROTORHAWK_PAD_COUNT)
#undef ROTORHAWK_PAD_COUNT
    ;

struct Binding {
  std::vector<Key> keys;
  std::vector<MouseButton> mouse;
  std::vector<PadButton> pad;
};

class InputBindings {
 public:
  static const Binding& Get(InputAction a) { return Table()[static_cast<size_t>(a)]; }
  static void Set(InputAction a, Binding b) { Table()[static_cast<size_t>(a)] = std::move(b); }
  static const Binding& Default(InputAction a);
  static void ResetToDefaults();

  static std::string_view Name(InputAction a);
  static std::optional<InputAction> ActionFromName(std::string_view name);
  static std::string_view Name(PadButton b);
  static std::optional<PadButton> PadButtonFromName(std::string_view name);

 private:
  // The current world's table, the defaults until changed.
  static std::array<Binding, kActionCount>& Table();
};
