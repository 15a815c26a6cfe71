#pragma once
// What one source of input (the device, a script) reports for a frame. The input system
// merges every source into the frame's state before the game reads it.
#include <bitset>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/input/InputBindings.h"
#include "platform/input/Key.h"

enum class Axis { Horizontal, Vertical };
inline constexpr int kAxisCount = 2;

enum class PointerPhase { Down, Move, Up };
struct PointerChange {
  PointerPhase phase = PointerPhase::Move;
  Vector2 position;  // screen pixels, from the lower left
};

struct InputFrame {
  std::bitset<kKeyCount> keys;         // held by any source
  std::bitset<kMouseButtonCount> mouse;  // mouse buttons held
  std::bitset<kPadButtonCount> pad;      // controller buttons held, on any controller
  float analog[kAxisCount] = {0, 0};   // analog axis values, −1..1 (sticks, scripts)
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
