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

// Menus and panels: Submit, Cancel and the four Navigate directions (fixed). The player can
// rebind the rest: flight (steer, rotor, gun, missile, camera, pause) and on foot (move, look,
// sprint, jump, aim, reload; the gun and pause too). The sticks steer, move and look as well.
#define ROTORHAWK_ACTIONS(X)                                                                   \
  X(Submit) X(Cancel) X(NavigateUp) X(NavigateDown) X(NavigateLeft) X(NavigateRight)           \
  X(FireGun) X(FireMissile) X(Camera) X(Pause) X(RotorUp) X(RotorDown)                         \
  X(SteerLeft) X(SteerRight) X(SteerForward) X(SteerBack)                                      \
  X(MoveLeft) X(MoveRight) X(MoveForward) X(MoveBack) X(LookLeft) X(LookRight) X(LookUp)       \
  X(LookDown) X(Sprint) X(Jump) X(Aim) X(Reload)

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
  bool operator==(const Binding&) const = default;
};
using ActionTable = std::array<Binding, kActionCount>;

// How the sticks and the mouse read, besides the table.
struct InputTuning {
  static constexpr float kDefaultDeadZone = 0.2f;  // worn sticks rest slightly off centre
  bool invertLook = false;      // up on the mouse or stick looks down
  float mouseSensitivity = 1;   // times the look per pixel of mouse motion
  float stickSensitivity = 1;   // times the look rate of a stick (or look keys)
  float deadZone = kDefaultDeadZone;  // stick deflection below this reads as centred
  // On: a controller's right trigger is the rotor's throttle lever (released is the lowest
  // power), and the controller buttons of RotorUp and RotorDown give way to it.
  bool throttleAxis = false;
  bool operator==(const InputTuning&) const = default;
};

class InputBindings {
 public:
  static const Binding& Get(InputAction a) { return Table()[static_cast<size_t>(a)]; }
  static void Set(InputAction a, Binding b) { Table()[static_cast<size_t>(a)] = std::move(b); }
  static const Binding& Default(InputAction a);
  static const ActionTable& Defaults();
  static const ActionTable& All() { return Table(); }
  static void SetAll(const ActionTable& t) { Table() = t; }
  // The table and the tuning back to the defaults.
  static void ResetToDefaults();
  static const InputTuning& tuning();
  static void SetTuning(const InputTuning& t);

  static std::string_view Name(InputAction a);
  static std::optional<InputAction> ActionFromName(std::string_view name);
  static std::string_view Name(PadButton b);
  static std::optional<PadButton> PadButtonFromName(std::string_view name);
  static std::string_view Name(MouseButton b);  // "Left", "Right", "Middle"
  static std::optional<MouseButton> MouseButtonFromName(std::string_view name);

 private:
  // The current world's table, the defaults until changed.
  static ActionTable& Table();
};
