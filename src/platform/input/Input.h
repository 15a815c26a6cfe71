#pragma once
// The game's view of input: smoothed axes, held keys, the primary pointer, the cursor.
// The input system fills it once per frame, before any behaviour runs. It is the current
// world's: a new world starts with nothing held.
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSource.h"
#include "platform/input/Rebinding.h"

enum class CursorLockMode { None, Locked, Confined };

struct InputState {
  float axes[kReadAxisCount] = {};
  float throttle = -1;  // a controller's throttle lever 0..1; below 0 without one
  // While set, the next new press is kept in `captured` and nothing else reacts to presses.
  bool capturing = false;
  std::optional<BoundInput> captured;
  bool secondaryHeld = false;
  std::bitset<kKeyCount> keys;
  std::bitset<kActionCount> actionsHeld, actionsDown, actionsUp;
  std::bitset<kPadButtonCount> padDown;  // controller buttons pressed this frame
  bool pointerHeld = false;
  Vector2 pointerPosition;
  std::vector<PointerChange> pointerChanges;
  std::string inputString;
  bool cursorVisible = true;
  CursorLockMode lockState = CursorLockMode::None;
  bool cursorFreedByPanel = false;
};

class Input {
 public:
  // "Horizontal" and "Vertical", the steering (the Steer actions' keys, A/D and W/S or the
  // arrows by default, or a stick), −1..1; "Mouse X" and "Mouse Y", this frame's look (see
  // Axis). Axis::MoveX and MoveY are the same for walking, from the Move actions. Unknown
  // names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxis(Axis a) { return S().axes[static_cast<int>(a)]; }
  static float throttle() { return S().throttle; }
  // Held this frame. Unknown names read as not held.
  static bool GetKey(std::string_view name);
  static bool GetKey(Key k) { return S().keys[static_cast<size_t>(k)]; }
  // An action of the game (see InputBindings): held, pressed this frame, released this frame.
  static bool GetAction(InputAction a) { return S().actionsHeld[static_cast<size_t>(a)]; }
  static bool GetActionDown(InputAction a) { return S().actionsDown[static_cast<size_t>(a)]; }
  static bool GetActionUp(InputAction a) { return S().actionsUp[static_cast<size_t>(a)]; }
  // A controller button pressed this frame, whatever action it is bound to: for a widget
  // that a controller works differently from keys (a text field edited without a keyboard).
  static bool GetPadButtonDown(PadButton b) { return S().padDown[static_cast<size_t>(b)]; }
  // This frame's presses have been acted on (a panel took a key): nothing else reacts to them.
  static void ConsumePresses() { S().actionsDown.reset(), S().padDown.reset(); }
  // Button 0 is the primary pointer: the left mouse button or the first finger.
  // Button 1 is the secondary one: the right mouse button or a controller's left trigger.
  static bool GetMouseButton(int button) {
    return (button == 0 && S().pointerHeld) || (button == 1 && S().secondaryHeld);
  }
  static Vector2 mousePosition() { return S().pointerPosition; }
  // This frame's press, move and release of the primary pointer, in order (for the widgets).
  static const std::vector<PointerChange>& pointerChanges() { return S().pointerChanges; }
  // Text typed since the last frame (UTF-8, '\b' for each backspace), for the focused field.
  static const std::string& inputString() { return S().inputString; }

  // The controls page's "press the new key": from the next frame on, the first key, mouse or
  // controller button pressed is kept (TakeCaptured) instead of acted on, pointer included.
  static void StartCapture() { S().capturing = true, S().captured.reset(); }
  static void StopCapture() { S().capturing = false, S().captured.reset(); }
  static std::optional<BoundInput> TakeCaptured() {
    auto c = S().captured;
    S().captured.reset();
    return c;
  }

  static InputState& S() { return World::Current().Part<InputState>(); }
};

// Cursor state the game asks for; the window applies it. An open panel frees the cursor
// whatever the game asked for, so its buttons can always be clicked.
class Cursor {
 public:
  static void SetFreedByPanel(bool freed) { Input::S().cursorFreedByPanel = freed; }
  // What the window shows: the game's wish unless a panel is open.
  static bool shownVisible() { return Input::S().cursorFreedByPanel || visible(); }
  static CursorLockMode shownLockState() {
    return Input::S().cursorFreedByPanel ? CursorLockMode::None : lockState();
  }
  static bool visible() { return Input::S().cursorVisible; }
  static void SetVisible(bool v) { Input::S().cursorVisible = v; }
  static CursorLockMode lockState() { return Input::S().lockState; }
  static void SetLockState(CursorLockMode m) { Input::S().lockState = m; }
};
