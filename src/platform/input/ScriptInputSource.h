#pragma once
// Input held by a headless script: keys, axis values and pointer changes it has asked for.
#include "platform/input/InputSource.h"

class ScriptInputSource final : public InputSource {
 public:
  void SetKey(Key k, bool down) { keys_[static_cast<size_t>(k)] = down; }
  void SetPadButton(PadButton b, bool down) { pad_[static_cast<size_t>(b)] = down; }
  // Held until changed.
  void SetAxis(Axis a, float value) { axes_[static_cast<int>(a)] = value; }
  // Delivered, in order, at the next input sampling.
  void QueuePointer(PointerChange change) { pending_.push_back(change); }
  // Typed text, '\b' for a backspace; delivered at the next input sampling.
  void QueueText(std::string_view text) { text_ += text; }

  void Poll(InputFrame& frame) override;

 private:
  std::bitset<kKeyCount> keys_;
  std::bitset<kPadButtonCount> pad_;
  float axes_[kAxisCount] = {};
  std::vector<PointerChange> pending_;
  std::string text_;
};
