#pragma once
// The device's input through SDL: keyboard keys by their place (scancode), the mouse buttons, the left
// mouse button or the first finger as the primary pointer, the right button (or a controller's
// left trigger) as the secondary one, mouse motion and the right stick as the look, the right
// trigger as the throttle, typed text,
// and of every game controller the left stick on the axes (inside the tuning's dead zone
// centred) and the buttons (hot-plugged). It
// empties SDL's event queue once per frame during input sampling,
// so it also follows the window: a close asks the game to quit, a new size becomes the
// screen size, a lost focus lets go of every key.
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSource.h"

union SDL_Event;
struct _SDL_GameController;

class SdlInputSource final : public InputSource {
 public:
  SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;
  ~SdlInputSource() override;

  void Poll(InputFrame& frame) override;
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  void Handle(const SDL_Event& e, InputFrame& frame);
  void ApplyCursor();
  // Window points to screen pixels from the lower left.
  Vector2 ToScreen(uint32_t windowId, int x, int y) const;

  std::bitset<kKeyCount> held_;
  std::bitset<kMouseButtonCount> mouseHeld_;
  std::bitset<kKeyCount> tapped_;  // went down since the last poll
  std::bitset<kMouseButtonCount> mouseTapped_;
  std::vector<_SDL_GameController*> controllers_;
  int64_t finger_ = 0;  // the finger that is the primary pointer
  bool fingerDown_ = false;
  bool cursorVisible_ = true;
  CursorLockMode cursorLock_ = CursorLockMode::None;
};
