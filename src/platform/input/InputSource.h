#pragma once
// What one source of input (the device, a script) reports for a frame. The input system
// merges every source into the frame's state before the game reads it.
#include <bitset>
#include <cmath>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/input/InputBindings.h"
#include "platform/input/Key.h"

// The look axes ("Mouse X", "Mouse Y") are how far to look this frame: mouse motion, plus a
// stick or script value held at 1 giving kLookRate units a second. Right and up are positive.
// Horizontal and Vertical steer the helicopter; MoveX and MoveY walk on foot. Sources send the
// first four only: a stick (or a script) on Horizontal and Vertical both steers and walks.
enum class Axis { Horizontal, Vertical, LookX, LookY, MoveX, MoveY };
inline constexpr int kAxisCount = 4;  // the ones a source sends
inline constexpr int kReadAxisCount = 6;
inline constexpr float kLookRate = 60.0f;
// One look unit for this many pixels of mouse motion.
inline constexpr float kMousePixelsPerLook = 10.0f;
// nullopt for a name that is no axis.
std::optional<Axis> AxisFromName(std::string_view name);

enum class PointerPhase { Down, Move, Up };
struct PointerChange {
  PointerPhase phase = PointerPhase::Move;
  Vector2 position;  // screen pixels, from the lower left
};

struct InputFrame {
  std::bitset<kKeyCount> keys;         // held by any source
  std::bitset<kMouseButtonCount> mouse;  // mouse buttons held
  std::bitset<kPadButtonCount> pad;      // controller buttons held, on any controller
  float analog[kAxisCount] = {};       // analog axis values, −1..1 (sticks, scripts)
  Vector2 mouseMotion;                 // pixels moved since the last frame, right and up
  float throttle = -1;                 // a controller's throttle lever 0..1; below 0 without one
  bool secondary = false;              // right mouse button or left trigger held
  std::vector<PointerChange> pointer;  // primary pointer changes since the last frame, in order
  std::string text;                    // typed since the last frame, UTF-8; '\b' for a backspace

  // Several sources on one axis: the one pushed furthest wins. A value that is not finite
  // counts as 0, whichever source sends it.
  void MergeAxis(Axis a, float value) {
    float& v = analog[static_cast<int>(a)];
    if (std::isfinite(value) && std::fabs(value) > std::fabs(v)) v = Mathf::Clamp(value, -1.0f, 1.0f);
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Adds this source's keys, axis values and pointer changes to the frame.
  virtual void Poll(InputFrame& frame) = 0;
};
