#pragma once
// The game's view of input: smoothed axes, held keys, the primary pointer, the cursor.
// The input system fills it once per frame, before any behaviour runs.
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"

class Input {
 public:
  // "Horizontal" (A/D, Left/Right) and "Vertical" (W/S, Up/Down), −1..1. Unknown names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxis(Axis a) { return axes_[static_cast<int>(a)]; }
  // Held this frame. Unknown names read as not held.
  static bool GetKey(std::string_view name);
  static bool GetKey(Key k) { return keys_[static_cast<size_t>(k)]; }
  // An action of the game (see InputBindings): held, pressed this frame, released this frame.
  static bool GetAction(InputAction a) { return actionsHeld_[static_cast<size_t>(a)]; }
  static bool GetActionDown(InputAction a) { return actionsDown_[static_cast<size_t>(a)]; }
  static bool GetActionUp(InputAction a) { return actionsUp_[static_cast<size_t>(a)]; }
  // This frame's presses have been acted on (a panel took a key): nothing else reacts to them.
  static void ConsumePresses() { actionsDown_.reset(); }
  // Button 0 is the primary pointer: the left mouse button or the first finger.
  static bool GetMouseButton(int button) { return button == 0 && pointerHeld_; }
  static Vector2 mousePosition() { return pointerPosition_; }
  // This frame's press, move and release of the primary pointer, in order (for the widgets).
  static const std::vector<PointerChange>& pointerChanges() { return pointerChanges_; }
  // Text typed since the last frame (UTF-8, '\b' for each backspace), for the focused field.
  static const std::string& inputString() { return inputString_; }

 private:
  friend class InputSystem;
  static inline float axes_[kAxisCount] = {0, 0};
  static inline std::bitset<kKeyCount> keys_;
  static inline std::bitset<kActionCount> actionsHeld_, actionsDown_, actionsUp_;
  static inline bool pointerHeld_ = false;
  static inline Vector2 pointerPosition_;
  static inline std::vector<PointerChange> pointerChanges_;
  static inline std::string inputString_;
};

enum class CursorLockMode { None, Locked, Confined };

// Cursor state the game asks for; the window applies it. An open panel frees the cursor
// whatever the game asked for, so its buttons can always be clicked.
class Cursor {
 public:
  static void SetFreedByPanel(bool freed) { freedByPanel_ = freed; }
  // What the window shows: the game's wish unless a panel is open.
  static bool shownVisible() { return freedByPanel_ || visible_; }
  static CursorLockMode shownLockState() { return freedByPanel_ ? CursorLockMode::None : lockState_; }
  static bool visible() { return visible_; }
  static void SetVisible(bool v) { visible_ = v; }
  static CursorLockMode lockState() { return lockState_; }
  static void SetLockState(CursorLockMode m) { lockState_ = m; }

 private:
  friend class InputSystem;
  static inline bool visible_ = true;
  static inline CursorLockMode lockState_ = CursorLockMode::None;
  static inline bool freedByPanel_ = false;
};
