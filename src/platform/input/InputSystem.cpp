/*
 * Turns what the input sources report into one published state per frame. Run empties the frame,
 * lets the sources add to it, copies held keys, text and throttle to Input::S(), then derives
 * pointer changes, action edges and axis values. ApplyActions must come before SmoothAxes and
 * ApplyLook, which ask Input::GetAction for the movement and look keys. The script steps key, pad,
 * axis and pointer take the same road: their handlers write to script_, which is polled like the
 * other sources.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ScriptActions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace {
// The axes keys drive: the actions toward each end, and the source axis (stick, script) with them.
struct KeyAxis {
  Axis axis;
  InputAction negative, positive;
  Axis analog;
};
// The position of an entry is also its slot in keyAxes_, so the two arrays must keep the same
// length. Steering and walking share the Horizontal and Vertical analog values because sources
// send no MoveX or MoveY.
constexpr KeyAxis kKeyAxes[4] = {
    {Axis::Horizontal, InputAction::SteerLeft, InputAction::SteerRight, Axis::Horizontal},
    {Axis::Vertical, InputAction::SteerBack, InputAction::SteerForward, Axis::Vertical},
    {Axis::MoveX, InputAction::MoveLeft, InputAction::MoveRight, Axis::Horizontal},
    {Axis::MoveY, InputAction::MoveBack, InputAction::MoveForward, Axis::Vertical},
};

// Returns an empty string on success and the error text otherwise, as the other step handlers here
// do. An unknown name leaves the script source untouched.
std::string KeyAction(ScriptInputSource& script, const ScriptStep& step) {
  auto k = KeyFromName(step.target);
  if (!k) return "no key named \"" + step.target + "\"";
  script.SetKey(*k, step.down);
  return {};
}

std::string PadAction(ScriptInputSource& script, const ScriptStep& step) {
  auto b = InputBindings::PadButtonFromName(step.target);
  if (!b) return "no controller button named \"" + step.target + "\"";
  script.SetPadButton(*b, step.down);
  return {};
}

// One held input is enough, so an action with nothing bound is never held. Without withPad the
// keys and mouse buttons of the binding still count.
bool Held(const Binding& b, const InputFrame& f, bool withPad) {
  for (Key k : b.keys)
    if (f.keys[static_cast<size_t>(k)]) return true;
  for (MouseButton m : b.mouse)
    if (f.mouse[static_cast<size_t>(m)]) return true;
  if (withPad)
    for (PadButton p : b.pad)
      if (f.pad[static_cast<size_t>(p)]) return true;
  return false;
}

// The first input pressed this frame that was not held the last.
std::optional<BoundInput> NewPress(const InputFrame& now, const InputFrame& before) {
  // When several inputs go down in the same frame, keys win over mouse buttons and those over
  // controller buttons, then the lowest index wins.
  for (int i = 0; i < kKeyCount; ++i)
    if (now.keys[static_cast<size_t>(i)] && !before.keys[static_cast<size_t>(i)]) return BoundInput{BoundInput::Device::Key, i};
  for (int i = 0; i < kMouseButtonCount; ++i)
    if (now.mouse[static_cast<size_t>(i)] && !before.mouse[static_cast<size_t>(i)]) return BoundInput{BoundInput::Device::Mouse, i};
  for (int i = 0; i < kPadButtonCount; ++i)
    if (now.pad[static_cast<size_t>(i)] && !before.pad[static_cast<size_t>(i)]) return BoundInput{BoundInput::Device::Pad, i};
  return std::nullopt;
}

std::string AxisAction(ScriptInputSource& script, const ScriptStep& step) {
  auto a = AxisFromName(step.target);
  if (!a) return "no axis named \"" + step.target + "\" (Horizontal, Vertical, Mouse X or Mouse Y)";
  script.SetAxis(*a, static_cast<float>(step.value));
  return {};
}

std::string PointerAction(ScriptInputSource& script, const ScriptStep& step) {
  PointerChange c;
  if (step.target == "down")
    c.phase = PointerPhase::Down;
  else if (step.target == "move")
    c.phase = PointerPhase::Move;
  else if (step.target == "up")
    c.phase = PointerPhase::Up;
  else
    return "\"" + step.target + "\" is not a pointer phase (down, move or up)";
  // Checked before queueing, so a step with a bad position changes nothing.
  if (!std::isfinite(step.x) || !std::isfinite(step.y)) return "the position is not a number";
  c.position = {static_cast<float>(step.x), static_cast<float>(step.y)};
  script.QueuePointer(c);
  return {};
}
}  // namespace

InputSystem::InputSystem(int screenWidth, int screenHeight) {
  Screen::SetSize(screenWidth, screenHeight);
  Input::S() = {};  // a new system starts from nothing held
  World::Current().Service<InputSystem>() = this;
  // script_ joins first, and AddScript later inserts its runner ahead of it. That order lets a
  // step the runner applies be read from script_ in the same frame.
  sources_.push_back(&script_);
  // The handlers capture this, so the destructor has to unregister all four before the system is
  // gone.
  ScriptActions::Register("key", [this](const ScriptStep& s) { return KeyAction(script_, s); });
  ScriptActions::Register("pad", [this](const ScriptStep& s) { return PadAction(script_, s); });
  ScriptActions::Register("axis", [this](const ScriptStep& s) { return AxisAction(script_, s); });
  ScriptActions::Register("pointer", [this](const ScriptStep& s) { return PointerAction(script_, s); });
}

InputSystem::~InputSystem() {
  // The world may already be gone, or another InputSystem may have taken the service slot; only a
  // slot still pointing here is emptied.
  if (World* w = World::CurrentOrNull(); w && w->Service<InputSystem>() == this) w->Service<InputSystem>() = nullptr;
  ScriptActions::Unregister("key");
  ScriptActions::Unregister("pad");
  ScriptActions::Unregister("axis");
  ScriptActions::Unregister("pointer");
}

void InputSystem::RemoveSource(InputSource* source) {
  // Otherwise Run would go on polling the removed source through only_.
  if (only_ == source) only_ = nullptr;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

namespace {
void Clear(InputFrame& f) {
  // Below 0 means no lever; 0 would read as a lever at its lowest power.
  f.throttle = -1;
  f.keys.reset();
  f.mouse.reset();
  f.pad.reset();
  for (float& a : f.analog) a = 0;
  f.mouseMotion = {};
  f.secondary = false;
  f.pointer.clear();
  f.text.clear();
}
}  // namespace

void InputSystem::Run(FramePhase) {
  // Must happen before Clear, which wipes the held bits. Only these three sets are needed to tell
  // new presses from held ones.
  last_.keys = frame_.keys, last_.mouse = frame_.mouse, last_.pad = frame_.pad;
  Clear(frame_);
  if (only_) {
    // Emptied each time so that text and pointer changes nobody reads do not pile up.
    Clear(dropped_);
    for (InputSource* s : sources_)
      if (s != only_) s->Poll(dropped_);
    only_->Poll(frame_);
  } else {
    for (InputSource* s : sources_) s->Poll(frame_);
  }
  InputState& in = Input::S();
  in.keys = frame_.keys;
  in.inputString = frame_.text;  // within the capacity it already has, once grown
  in.secondaryHeld = frame_.secondary;
  in.throttle = frame_.throttle;
  // Held now and not in the last frame: with bits 01 before and 11 now, the result is 10.
  in.padDown = frame_.pad & ~last_.pad;
  ApplyPointer();
  ApplyActions();
  // While a new binding is being captured, the first new press is kept in captured and presses are
  // hidden from the game. actionsHeld stays as it is, so a key still down when capturing ends does
  // not count as newly pressed.
  if (in.capturing) {
    if (!in.captured) in.captured = NewPress(frame_, last_);
    in.actionsDown.reset();
    in.padDown.reset();
    in.pointerChanges.clear();
  }
  float dt = Time::unscaledDeltaTime();
  // A negative or non-finite time step becomes 0: the key axes then keep their place and look
  // comes from mouse motion alone.
  dt = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
  SmoothAxes(dt);
  ApplyLook(dt);
}

// Mouse motion is already a distance for this frame, so only the stick part is scaled by dt. At
// sensitivity 1, 20 pixels give 2 units, and a stick at 0.5 for 0.02 s adds 0.5 * 60 * 0.02 = 0.6,
// making 2.6.
void InputSystem::ApplyLook(float dt) {
  const InputTuning& t = InputBindings::tuning();
  const Vector2 m = frame_.mouseMotion;
  const float perPixel = t.mouseSensitivity / kMousePixelsPerLook;
  const float mouse[2] = {std::isfinite(m.x) ? m.x * perPixel : 0.0f, std::isfinite(m.y) ? m.y * perPixel : 0.0f};
  // The look keys push like a stick held over.
  const float keys[2] = {
      static_cast<float>(Input::GetAction(InputAction::LookRight)) - static_cast<float>(Input::GetAction(InputAction::LookLeft)),
      static_cast<float>(Input::GetAction(InputAction::LookUp)) - static_cast<float>(Input::GetAction(InputAction::LookDown))};
  for (int i = 0; i < 2; ++i) {
    // Relies on LookY following LookX in Axis; the same index serves the analog values and the
    // published axes.
    const int axis = static_cast<int>(Axis::LookX) + i;
    const float a = frame_.analog[axis];
    const float stick = std::fabs(keys[i]) > std::fabs(a) ? keys[i] : a;
    float look = mouse[i] + stick * t.stickSensitivity * kLookRate * dt;
    // Only the vertical axis flips, and after the sum, so mouse, stick and look keys are all
    // inverted together.
    if (i == 1 && t.invertLook) look = -look;
    Input::S().axes[axis] = look;
  }
}

void InputSystem::SceneEnding(Scene&) {
  Cursor::SetVisible(true);
  Cursor::SetLockState(CursorLockMode::None);
}

void InputSystem::ApplyActions() {
  const bool throttle = InputBindings::tuning().throttleAxis;
  for (int i = 0; i < kActionCount; ++i) {
    const auto a = static_cast<InputAction>(i);
    // The throttle lever sets the rotor: the controller's rotor buttons stay out of its way.
    const bool withPad = !throttle || (a != InputAction::RotorUp && a != InputAction::RotorDown);
    const bool held = Held(InputBindings::Get(a), frame_, withPad);
    InputState& in = Input::S();
    // Still the last frame's value here; it must be read before actionsHeld is overwritten, or no
    // edge would be found.
    const bool was = in.actionsHeld[static_cast<size_t>(i)];
    in.actionsDown[static_cast<size_t>(i)] = held && !was;
    in.actionsUp[static_cast<size_t>(i)] = !held && was;
    in.actionsHeld[static_cast<size_t>(i)] = held;
  }
}

void InputSystem::ApplyPointer() {
  // Sources may disagree (a press while held, a release while up): keep one consistent story.
  InputState& in = Input::S();
  auto& out = in.pointerChanges;
  out.clear();
  // Works on a copy, so frame() keeps the changes as the sources sent them. pointerHeld carries
  // over between frames. Down, Down, Up, Up comes out as Down, Move, Up: the second press still
  // reports its position, while the second release is dropped.
  for (PointerChange c : frame_.pointer) {
    if (!std::isfinite(c.position.x) || !std::isfinite(c.position.y)) continue;
    if (c.phase == PointerPhase::Down && in.pointerHeld) c.phase = PointerPhase::Move;
    if (c.phase == PointerPhase::Up && !in.pointerHeld) continue;
    if (c.phase == PointerPhase::Down) in.pointerHeld = true;
    if (c.phase == PointerPhase::Up) in.pointerHeld = false;
    in.pointerPosition = c.position;
    out.push_back(c);
  }
}

// At 3 units a second and a dt of 0.02 the step is 0.06, so a held key takes about a third of a
// second to reach 1. Opposite keys held together cancel to a target of 0, and the axis eases back.
void InputSystem::SmoothAxes(float dt) {
  const float step = kAxisSpeed * dt;
  for (size_t i = 0; i < std::size(kKeyAxes); ++i) {
    const KeyAxis& ka = kKeyAxes[i];
    float target = 0;
    if (Input::GetAction(ka.positive)) target += 1;
    if (Input::GetAction(ka.negative)) target -= 1;
    float& cur = keyAxes_[i];
    // A reversal starts from 0 rather than crawling back through it.
    if (target != 0 && cur != 0 && (cur > 0) != (target > 0)) cur = 0;
    cur = Mathf::MoveTowards(cur, target, step);
    // Analog values bypass the smoothing and are never stored in keyAxes_, so letting go of a
    // stick leaves no trail. On a tie the key value is used.
    const float analog = frame_.analog[static_cast<int>(ka.analog)];
    // Keys and analog sources on one axis: the one pushed furthest wins.
    Input::S().axes[static_cast<int>(ka.axis)] = std::fabs(analog) > std::fabs(cur) ? analog : cur;
  }
}
