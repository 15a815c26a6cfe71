#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/input/KeyLabel.h"

namespace {
// −1..1 from a raw stick value, centred inside the dead zone and rescaled outside it.
float StickValue(Sint16 raw, float deadZone) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  const float a = std::fabs(v);
  if (a < deadZone) return 0;
  return std::copysign((a - deadZone) / (1 - deadZone), v);
}

// Pushed past half way, a trigger or the right stick counts as a held button.
constexpr Sint16 kHalfWay = 16384;

// Adds one controller's buttons to the set.
void PollPad(SDL_GameController* c, std::bitset<kPadButtonCount>& pad) {
  // Only sets bits and never clears them, so an idle controller can't release what another
  // controller or an earlier source holds.
  auto set = [&pad](PadButton b, bool held) {
    if (held) pad[static_cast<size_t>(b)] = true;
  };
  auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
  set(PadButton::A, button(SDL_CONTROLLER_BUTTON_A));
  set(PadButton::B, button(SDL_CONTROLLER_BUTTON_B));
  set(PadButton::X, button(SDL_CONTROLLER_BUTTON_X));
  set(PadButton::Y, button(SDL_CONTROLLER_BUTTON_Y));
  set(PadButton::Back, button(SDL_CONTROLLER_BUTTON_BACK));
  set(PadButton::Start, button(SDL_CONTROLLER_BUTTON_START));
  set(PadButton::LeftShoulder, button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  set(PadButton::RightShoulder, button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  set(PadButton::DpadUp, button(SDL_CONTROLLER_BUTTON_DPAD_UP));
  set(PadButton::DpadDown, button(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  set(PadButton::DpadLeft, button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  set(PadButton::DpadRight, button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  set(PadButton::LeftTrigger, SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kHalfWay);
  set(PadButton::RightTrigger, SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kHalfWay);
  // The stick's y grows downward.
  const Sint16 ry = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY);
  set(PadButton::RightStickUp, ry < -kHalfWay);
  set(PadButton::RightStickDown, ry > kHalfWay);
}

// Gives −1 for buttons the game has no name for, such as the side buttons; the caller must check
// before using it as an index.
int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
    default: return -1;
  }
}
}  // namespace

SdlInputSource::SdlInputSource() {
  // Touch is read as touch: no mouse events made up from fingers, nor fingers from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Controllers keep working while the window is in the background (a second screen).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return;
  // Without controller support the rest still works.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInputSource::~SdlInputSource() {
  // Controllers must be closed while their subsystem is still running.
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  // Controller support may have failed to start, and then there is nothing to quit.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Converts a window position to pixels from the lower left. Window units and pixels differ on
// high-density displays: in an 800 by 600 window with 1600 by 1200 pixels, (100, 150) becomes
// (200, 900).
Vector2 SdlInputSource::ToScreen(uint32_t windowId, int x, int y) const {
  float sx = 1, sy = 1;
  // The height to flip against when there is no window to ask; the scale then stays 1.
  int wh = Screen::height();
  if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    if (ww > 0 && wh > 0) sx = static_cast<float>(pw) / static_cast<float>(ww), sy = static_cast<float>(ph) / static_cast<float>(wh);
  }
  return {static_cast<float>(x) * sx, static_cast<float>(wh - y) * sy};
}

void SdlInputSource::Poll(InputFrame& frame) {
  ApplyCursor();
  tapped_.reset();
  mouseTapped_.reset();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, frame);
  // A key pressed and let go between two frames still counts as held for one of them.
  frame.keys |= held_ | tapped_;
  frame.mouse |= mouseHeld_ | mouseTapped_;
  // Polled, not followed by events: a controller that is pulled out holds nothing any more.
  const float dead = std::clamp(InputBindings::tuning().deadZone, 0.0f, 0.9f);
  for (SDL_GameController* c : controllers_) {
    PollPad(c, frame.pad);
    auto stick = [c, dead](SDL_GameControllerAxis a) { return StickValue(SDL_GameControllerGetAxis(c, a), dead); };
    frame.MergeAxis(Axis::Horizontal, stick(SDL_CONTROLLER_AXIS_LEFTX));
    // The stick's y grows downward; pushing it away from the player is up.
    frame.MergeAxis(Axis::Vertical, -stick(SDL_CONTROLLER_AXIS_LEFTY));
    frame.MergeAxis(Axis::LookX, stick(SDL_CONTROLLER_AXIS_RIGHTX));
    frame.MergeAxis(Axis::LookY, -stick(SDL_CONTROLLER_AXIS_RIGHTY));
    const float trigger = static_cast<float>(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) / 32767.0f;
    frame.throttle = std::max(frame.throttle, std::clamp(trigger, 0.0f, 1.0f));
  }
  // The secondary button (aim on foot): the right mouse button or the left trigger.
  frame.secondary = frame.secondary || frame.mouse[static_cast<size_t>(MouseButton::Right)] ||
                    frame.pad[static_cast<size_t>(PadButton::LeftTrigger)];
}

void SdlInputSource::Handle(const SDL_Event& e, InputFrame& frame) {
  switch (e.type) {
    case SDL_QUIT: Device::Quit(); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
          int pw = 0, ph = 0;
          SDL_GetWindowSizeInPixels(w, &pw, &ph);
          Screen::SetSize(pw, ph);
        }
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        held_.reset();  // the key-up events go to the other window
        Device::SetFocused(false);
        mouseHeld_.reset();
        tapped_.reset();
        mouseTapped_.reset();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Device::SetFocused(true);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // By where the key is, not what its cap says: the game's keys keep their places on any layout.
      if (auto k = KeyOfScancode(e.key.keysym.scancode)) {
        held_[static_cast<size_t>(*k)] = e.type == SDL_KEYDOWN;
        if (e.type == SDL_KEYDOWN) tapped_[static_cast<size_t>(*k)] = true;
      }
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) frame.text += '\b';  // repeats too
      break;
    case SDL_TEXTINPUT: frame.text += e.text.text; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int m = MouseIndex(e.button.button); m >= 0 && e.button.which != SDL_TOUCH_MOUSEID) {
        mouseHeld_[static_cast<size_t>(m)] = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.type == SDL_MOUSEBUTTONDOWN) mouseTapped_[static_cast<size_t>(m)] = true;
      }
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        frame.pointer.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                 ToScreen(e.button.windowID, e.button.x, e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        frame.mouseMotion = {frame.mouseMotion.x + static_cast<float>(e.motion.xrel),
                             frame.mouseMotion.y - static_cast<float>(e.motion.yrel)};
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        frame.pointer.push_back({PointerPhase::Move, ToScreen(e.motion.windowID, e.motion.x, e.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only the first finger down points; the others are left to gestures the game does not have.
      if (e.type == SDL_FINGERDOWN && !fingerDown_) fingerDown_ = true, finger_ = e.tfinger.fingerId;
      else if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
      if (phase == PointerPhase::Up) fingerDown_ = false;
      // Finger positions are fractions of the window, from its upper left.
      frame.pointer.push_back({phase, {e.tfinger.x * static_cast<float>(Screen::width()),
                                       (1 - e.tfinger.y) * static_cast<float>(Screen::height())}});
      break;
    }
    case SDL_JOYDEVICEADDED:
      // A joystick SDL has no mapping for would read as nonsense buttons: say so once, use none.
      if (!SDL_IsGameController(e.jdevice.which)) {
        const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
        const std::string n = name ? name : "unnamed";
        Log::WarnOnce("controller-unmapped:" + n, "input: no controller mapping for \"" + n + "\"; it is ignored");
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // Controllers present at start are announced twice by some SDL versions.
        if (std::none_of(controllers_.begin(), controllers_.end(), [id](SDL_GameController* o) {
              return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(o)) == id;
            }))
          controllers_.push_back(c);
        else
          SDL_GameControllerClose(c);
      } else {
        Log::WarnOnce(std::string("controller-open:") + SDL_GetError(),
                      std::string("input: a controller could not be opened (") + SDL_GetError() + "); it is ignored");
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (size_t i = 0; i < controllers_.size(); ++i)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_[i])) == e.cdevice.which) {
          SDL_GameControllerClose(controllers_[i]);
          controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
      break;
    default: break;
  }
}

// Compares the wanted cursor state with the last one applied and calls SDL only on a change. It
// reads the shown values, so an open panel overrides what the game asked for.
void SdlInputSource::ApplyCursor() {
  if (Cursor::shownVisible() != cursorVisible_) {
    cursorVisible_ = Cursor::shownVisible();
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  }
  if (Cursor::shownLockState() != cursorLock_) {
    cursorLock_ = Cursor::shownLockState();
    // Relative mode hides the cursor and keeps reporting motion even where it would have met the
    // screen's edge, which mouse look needs. Confined keeps an ordinary cursor and only grabs it
    // to the window.
    SDL_SetRelativeMouseMode(cursorLock_ == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    if (SDL_Window* w = SDL_GetMouseFocus())
      SDL_SetWindowGrab(w, cursorLock_ == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  }
}
