/*
 * Turns what the input sources report into the one state the game reads through Input. Each frame
 * Run clears a scratch frame, lets the sources add to it in order, then derives pointer changes,
 * action edges, smoothed key axes and look from it. The raw keys must be published before the key
 * axes are smoothed, since smoothing reads them back through Input. Script steps don't touch that
 * state directly: they set values on the script source, which is polled like the others.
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
// Two keys for each direction; holding both of one direction counts once.
struct KeyAxis {
  Key negative[2];
  Key positive[2];
};
// Indexed by axis number, so the order must match Axis::Horizontal (0) and Axis::Vertical (1).
constexpr KeyAxis kKeyAxes[2] = {
    {{Key::A, Key::Left}, {Key::D, Key::Right}},  // Horizontal
    {{Key::S, Key::Down}, {Key::W, Key::Up}},     // Vertical
};

// Like the other script actions here, returns an empty string on success and otherwise the reason
// the step failed.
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

// One held input of any kind is enough; a binding with three empty lists is never held.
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
  auto a = AxisFromName(step.target);
  if (!a) return "no axis named \"" + step.target + "\" (Horizontal, Vertical, Mouse X or Mouse Y)";
  // No range check is needed here: MergeAxis clamps to −1..1 and ignores values that are not
  // finite.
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
  // The script source is an ordinary member of the list, so Run needs no special case for it.
  sources_.push_back(&script_);
  // The handlers capture this, which is why the destructor must unregister them and why the system
  // can't be copied.
  ScriptActions::Register("key", [this](const ScriptStep& s) { return KeyAction(script_, s); });
  ScriptActions::Register("pad", [this](const ScriptStep& s) { return PadAction(script_, s); });
  ScriptActions::Register("axis", [this](const ScriptStep& s) { return AxisAction(script_, s); });
  ScriptActions::Register("pointer", [this](const ScriptStep& s) { return PointerAction(script_, s); });
}

InputSystem::~InputSystem() {
  // The world may already be gone, or another system may have taken the service slot; only this
  // system's own entry is cleared.
  if (World* w = World::CurrentOrNull(); w && w->Service<InputSystem>() == this) w->Service<InputSystem>() = nullptr;
  ScriptActions::Unregister("key");
  ScriptActions::Unregister("pad");
  ScriptActions::Unregister("axis");
  ScriptActions::Unregister("pointer");
}

void InputSystem::RemoveSource(InputSource* source) {
  // Without this, Run would go on polling the removed source through only_.
  if (only_ == source) only_ = nullptr;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

namespace {
void Clear(InputFrame& f) {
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
  Clear(frame_);
  if (only_) {
    // dropped_ is scratch space, cleared too so that ignored text and pointer changes don't pile
    // up over a long replay.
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
  ApplyPointer();
  ApplyActions();
  float dt = Time::unscaledDeltaTime();
  // A zero, negative or non-finite time step becomes 0: key axes don't advance and sticks add no
  // look, while mouse motion still counts.
  dt = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
  SmoothAxes(dt);
  ApplyLook(dt);
}

// Mouse motion is already a distance, so it isn't scaled by time; a stick is a rate, so it is.
// Moving 10 pixels gives 1 unit, and a stick held at 1 for 1/60 s gives 60 * 1/60 = 1 unit as
// well.
void InputSystem::ApplyLook(float dt) {
  const Vector2 m = frame_.mouseMotion;
  const float mouse[2] = {std::isfinite(m.x) ? m.x / kMousePixelsPerLook : 0.0f,
                          std::isfinite(m.y) ? m.y / kMousePixelsPerLook : 0.0f};
  for (int i = 0; i < 2; ++i) {
    const int axis = static_cast<int>(Axis::LookX) + i;
    Input::S().axes[axis] = mouse[i] + frame_.analog[axis] * kLookRate * dt;
  }
}

void InputSystem::SceneEnding(Scene&) {
  Cursor::SetVisible(true);
  Cursor::SetLockState(CursorLockMode::None);
}

void InputSystem::ApplyActions() {
  for (int i = 0; i < kActionCount; ++i) {
    const bool held = Held(InputBindings::Get(static_cast<InputAction>(i)), frame_);
    InputState& in = Input::S();
    // actionsHeld still has last frame's value here, so it must be read before it is overwritten
    // below. ConsumePresses leaves it alone, so a consumed press isn't reported again while the
    // key stays down.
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
  // Only the list starts afresh each frame; pointerHeld and pointerPosition carry over.
  out.clear();
  for (PointerChange c : frame_.pointer) {
    if (!std::isfinite(c.position.x) || !std::isfinite(c.position.y)) continue;
    // A second press while held becomes a move, and the next line drops a release with no press.
    // Down, Down, Up, Up thus comes out as Down, Move, Up.
    if (c.phase == PointerPhase::Down && in.pointerHeld) c.phase = PointerPhase::Move;
    if (c.phase == PointerPhase::Up && !in.pointerHeld) continue;
    if (c.phase == PointerPhase::Down) in.pointerHeld = true;
    if (c.phase == PointerPhase::Up) in.pointerHeld = false;
    in.pointerPosition = c.position;
    out.push_back(c);
  }
}

void InputSystem::SmoothAxes(float dt) {
  // At 3 units a second, a frame of 0.1 s moves an axis by 0.3, so full deflection takes a third
  // of a second.
  const float step = kAxisSpeed * dt;
  for (int i = 0; i < 2; ++i) {
    const KeyAxis& ka = kKeyAxes[i];
    // Opposite keys held together cancel to 0, and the axis eases back to the centre.
    float target = 0;
    if (Input::GetKey(ka.positive[0]) || Input::GetKey(ka.positive[1])) target += 1;
    if (Input::GetKey(ka.negative[0]) || Input::GetKey(ka.negative[1])) target -= 1;
    float& cur = keyAxes_[i];
    // A reversal starts from 0 rather than crawling back through it.
    if (target != 0 && cur != 0 && (cur > 0) != (target > 0)) cur = 0;
    cur = Mathf::MoveTowards(cur, target, step);
    // Analog values bypass the smoothing; on a tie in size the key value is used.
    const float analog = frame_.analog[i];
    // Keys and analog sources on one axis: the one pushed furthest wins.
    Input::S().axes[i] = std::fabs(analog) > std::fabs(cur) ? analog : cur;
  }
}
