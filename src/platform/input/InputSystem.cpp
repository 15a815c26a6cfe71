#include "platform/input/InputSystem.h"

#include <cmath>
#include <string>

#include "platform/core/ScriptActions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"

namespace {
struct KeyAxis {
  Key negative[2];
  Key positive[2];
};
constexpr KeyAxis kKeyAxes[kAxisCount] = {
    {{Key::A, Key::Left}, {Key::D, Key::Right}},  // Horizontal
    {{Key::S, Key::Down}, {Key::W, Key::Up}},     // Vertical
};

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

bool Held(const Binding& b, const InputFrame& f) {
  for (Key k : b.keys)
    if (f.keys[static_cast<size_t>(k)]) return true;
  for (MouseButton m : b.mouse)
    if (f.mouse[static_cast<size_t>(m)]) return true;
  for (PadButton p : b.pad)
    if (f.pad[static_cast<size_t>(p)]) return true;
  return false;
}

std::string AxisAction(ScriptInputSource& script, const ScriptStep& step) {
  if (step.target == "Horizontal")
    script.SetAxis(Axis::Horizontal, static_cast<float>(step.value));
  else if (step.target == "Vertical")
    script.SetAxis(Axis::Vertical, static_cast<float>(step.value));
  else
    return "no axis named \"" + step.target + "\" (Horizontal or Vertical)";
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
  if (!std::isfinite(step.x) || !std::isfinite(step.y)) return "the position is not a number";
  c.position = {static_cast<float>(step.x), static_cast<float>(step.y)};
  script.QueuePointer(c);
  return {};
}
}  // namespace

InputSystem::InputSystem(int screenWidth, int screenHeight) {
  Screen::SetSize(screenWidth, screenHeight);
  // Input is process-wide: a new system starts from nothing held.
  Input::keys_.reset();
  Input::axes_[0] = Input::axes_[1] = 0;
  Input::pointerHeld_ = false;
  Input::pointerPosition_ = {};
  Input::pointerChanges_.clear();
  Input::inputString_.clear();
  Input::actionsHeld_.reset();
  Input::actionsDown_.reset();
  Input::actionsUp_.reset();
  Cursor::freedByPanel_ = false;
  Cursor::visible_ = true;
  Cursor::lockState_ = CursorLockMode::None;
  sources_.push_back(&script_);
  ScriptActions::Register("key", [this](const ScriptStep& s) { return KeyAction(script_, s); });
  ScriptActions::Register("pad", [this](const ScriptStep& s) { return PadAction(script_, s); });
  ScriptActions::Register("axis", [this](const ScriptStep& s) { return AxisAction(script_, s); });
  ScriptActions::Register("pointer", [this](const ScriptStep& s) { return PointerAction(script_, s); });
}

InputSystem::~InputSystem() {
  ScriptActions::Unregister("key");
  ScriptActions::Unregister("pad");
  ScriptActions::Unregister("axis");
  ScriptActions::Unregister("pointer");
}

void InputSystem::SampleInput() {
  frame_.keys.reset();
  frame_.mouse.reset();
  frame_.pad.reset();
  frame_.analog[0] = frame_.analog[1] = 0;
  frame_.pointer.clear();
  frame_.text.clear();
  for (InputSource* s : sources_) s->Poll(frame_);
  Input::keys_ = frame_.keys;
  Input::inputString_ = frame_.text;  // within the capacity it already has, once grown
  ApplyPointer();
  ApplyActions();
  float dt = Time::unscaledDeltaTime();
  SmoothAxes(std::isfinite(dt) && dt > 0 ? dt : 0.0f);
}

void InputSystem::SceneEnding(Scene&) {
  Cursor::visible_ = true;
  Cursor::lockState_ = CursorLockMode::None;
}

void InputSystem::ApplyActions() {
  for (int i = 0; i < kActionCount; ++i) {
    const bool held = Held(InputBindings::Get(static_cast<InputAction>(i)), frame_);
    const bool was = Input::actionsHeld_[static_cast<size_t>(i)];
    Input::actionsDown_[static_cast<size_t>(i)] = held && !was;
    Input::actionsUp_[static_cast<size_t>(i)] = !held && was;
    Input::actionsHeld_[static_cast<size_t>(i)] = held;
  }
}

void InputSystem::ApplyPointer() {
  // Sources may disagree (a press while held, a release while up): keep one consistent story.
  auto& out = Input::pointerChanges_;
  out.clear();
  for (PointerChange c : frame_.pointer) {
    if (!std::isfinite(c.position.x) || !std::isfinite(c.position.y)) continue;
    if (c.phase == PointerPhase::Down && Input::pointerHeld_) c.phase = PointerPhase::Move;
    if (c.phase == PointerPhase::Up && !Input::pointerHeld_) continue;
    if (c.phase == PointerPhase::Down) Input::pointerHeld_ = true;
    if (c.phase == PointerPhase::Up) Input::pointerHeld_ = false;
    Input::pointerPosition_ = c.position;
    out.push_back(c);
  }
}

void InputSystem::SmoothAxes(float dt) {
  const float step = kAxisSpeed * dt;
  for (int i = 0; i < kAxisCount; ++i) {
    const KeyAxis& ka = kKeyAxes[i];
    float target = 0;
    if (Input::GetKey(ka.positive[0]) || Input::GetKey(ka.positive[1])) target += 1;
    if (Input::GetKey(ka.negative[0]) || Input::GetKey(ka.negative[1])) target -= 1;
    float& cur = keyAxes_[i];
    // A reversal starts from 0 rather than crawling back through it.
    if (target != 0 && cur != 0 && (cur > 0) != (target > 0)) cur = 0;
    cur = Mathf::MoveTowards(cur, target, step);
    const float analog = frame_.analog[i];
    // Keys and analog sources on one axis: the one pushed furthest wins.
    Input::axes_[i] = std::fabs(analog) > std::fabs(cur) ? analog : cur;
  }
}
