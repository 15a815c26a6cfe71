// Rebinding as the controls page does it: a conflict swapped, never left; places of one
// action trading; the defaults free of conflicts and restored by a reset; keys bound by where
// they are and labelled by the layout; the press that rebinds reaching nothing else; the
// look's tuning.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Rebinding.h"
#include "platform/input/SdlInputSource.h"

namespace {
using A = InputAction;
using D = BoundInput::Device;

// A bound input is a device tag plus an index into that device's own enum, because the integer
// alone would not tell a key from a mouse or pad button.
BoundInput K(Key k) { return {D::Key, static_cast<int>(k)}; }
BoundInput M(MouseButton m) { return {D::Mouse, static_cast<int>(m)}; }
BoundInput P(PadButton p) { return {D::Pad, static_cast<int>(p)}; }
// Holds whatever the test says, as a device would.
class HeldSource final : public InputSource {
 public:
  std::vector<Key> keys;
  std::vector<PadButton> pad;
  Vector2 motion;
  // Poll only sets entries to true and never clears one, so a key dropped from the list reads as
  // released only if the frame handed in starts without it. The motion is assigned, not added, so
  // it replaces what an earlier source wrote.
  void Poll(InputFrame& f) override {
    for (Key k : keys) f.keys[static_cast<size_t>(k)] = true;
    for (PadButton p : pad) f.pad[static_cast<size_t>(p)] = true;
    f.mouseMotion = motion;
  }
};

class RebindingTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    // The source is registered by address, so a test changes what is held by editing the lists and
    // running another frame.
    platform.input().AddSource(&held);
    platform.runtime().RegisterScene("empty", [](const std::string&, Scene&) { return true; });
    platform.runtime().LoadSceneNow("empty");
  }
  void TearDown() override { Log::SetEcho(true); }
  void Frame() { platform.runtime().Frame(1.0 / 60.0); }

  Platform platform;
  HeldSource held;
};

TEST(Rebinding, AConflictIsSwappedAndReported) {
  // Each row is one rebind on the defaults. For a shared input, other names just one of its
  // holders, which is why Space takes two rows.
  struct Case {
    const char* what;
    A action;
    int place;
    BoundInput input;
    A other;  // the action that held the input
    std::vector<BoundInput> mine, theirs;  // after, of that device
    bool swapped;
  };
  // The first row traced: the gun starts with F and the left button, the missile with G and the
  // right button. G goes into the gun's place 0 and the F that stood there goes to the missile.
  // The expected lists put keys before mouse buttons, so Aim lists R first although R went into
  // its place 1.
  const Case cases[] = {
      {"the gun takes the missile's key, the missile the gun's", A::FireGun, 0, K(Key::G), A::FireMissile,
       {K(Key::G), M(MouseButton::Left)}, {K(Key::F), M(MouseButton::Right)}, true},
      {"a mouse button swaps the same way", A::FireGun, 1, M(MouseButton::Right), A::FireMissile,
       {K(Key::F), M(MouseButton::Right)}, {K(Key::G), M(MouseButton::Left)}, true},
      {"an empty place has nothing to give: the other just loses it", A::Aim, 1, K(Key::R), A::Reload,
       {K(Key::R), M(MouseButton::Right)}, {}, true},
      {"the gun is in flight and on foot: Space lifts and jumps, both get F", A::FireGun, 0, K(Key::Space), A::Jump,
       {K(Key::Space), M(MouseButton::Left)}, {K(Key::F)}, true},
      {"... and so does the rotor", A::FireGun, 0, K(Key::Space), A::RotorUp, {K(Key::Space), M(MouseButton::Left)},
       {K(Key::F)}, true},
      {"controller buttons swap among themselves", A::Camera, 0, P(PadButton::A), A::FireGun,
       {P(PadButton::A)}, {P(PadButton::Y), P(PadButton::RightShoulder)}, true},
      {"on foot and in flight never clash: C stays the camera's", A::Jump, 0, K(Key::C), A::Camera,
       {K(Key::C)}, {K(Key::C)}, false},
      {"the action's own other place trades with this one", A::SteerLeft, 0, K(Key::Left), A::SteerRight,
       {K(Key::Left), K(Key::A)}, {K(Key::D), K(Key::Right)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row works on its own copy of the defaults, so one swap cannot feed the next.
    ActionTable t = InputBindings::Defaults();
    const Rebinding::Result r = Rebinding::Rebind(t, c.action, c.place, c.input);
    EXPECT_TRUE(r.changed);
    // Keyboard and mouse count as one binding device, so a key can trade with a mouse button,
    // while an action's controller buttons stay out of the comparison.
    const BindingDevice d = Rebinding::DeviceOf(c.input);
    EXPECT_EQ(Rebinding::Inputs(t[static_cast<size_t>(c.action)], d), c.mine);
    EXPECT_EQ(Rebinding::Inputs(t[static_cast<size_t>(c.other)], d), c.theirs);
    // The count must be exactly one, so a swapped row also fails if the same action is reported
    // twice. In the last row the other action is a bystander that must keep its inputs.
    const bool swapped = std::count(r.swappedWith.begin(), r.swappedWith.end(), c.other) == 1;
    EXPECT_EQ(swapped, c.swapped);
  }
}

TEST(Rebinding, TheDefaultsHaveNoConflictAndEveryPlayActionCanBeRebound) {
  const ActionTable& t = InputBindings::Defaults();
  // With j starting at i + 1 each pair is compared once and no action is compared with itself.
  for (int i = 0; i < kActionCount; ++i)
    for (int j = i + 1; j < kActionCount; ++j) {
      const auto a = static_cast<A>(i), b = static_cast<A>(j);
      // Sharing an input is a conflict only for two rebindable actions that can be active
      // together. Jump and Camera may both sit on C, as a row of the test above shows.
      if (!Rebinding::Rebindable(a) || !Rebinding::Rebindable(b) || !Rebinding::Overlap(a, b)) continue;
      for (BindingDevice d : {BindingDevice::KeyboardMouse, BindingDevice::Controller})
        for (BoundInput in : Rebinding::Inputs(t[static_cast<size_t>(a)], d)) {
          const auto theirs = Rebinding::Inputs(t[static_cast<size_t>(b)], d);
          EXPECT_EQ(std::count(theirs.begin(), theirs.end(), in), 0)
              << InputBindings::Name(a) << " and " << InputBindings::Name(b) << " share " << Rebinding::Label(in);
        }
    }
  for (A a : {A::SteerLeft, A::RotorUp, A::RotorDown, A::FireGun, A::FireMissile, A::Camera, A::Pause, A::MoveForward,
              A::LookUp, A::Jump, A::Aim, A::Reload, A::Sprint})
    EXPECT_TRUE(Rebinding::Rebindable(a)) << InputBindings::Name(a);
  // The loop above skips these menu actions, so an input they share with a play action does not
  // count as a conflict there.
  for (A a : {A::Submit, A::Cancel, A::NavigateUp}) EXPECT_FALSE(Rebinding::Rebindable(a)) << InputBindings::Name(a);
  EXPECT_EQ(Rebinding::ActionLabel(A::FireGun), "Fire gun");
}

TEST_F(RebindingTest, ARebindTakesEffectAndAResetBringsBackEveryDefault) {
  ActionTable t = InputBindings::All();
  // Rebind edits only this local table. The running game sees nothing of it until SetAll.
  Rebinding::Rebind(t, A::FireGun, 0, K(Key::H));
  Rebinding::Rebind(t, A::Jump, 0, K(Key::LeftControl));
  InputBindings::SetAll(t);
  // The fields not named here keep their defaults, and both named ones differ from theirs, so the
  // reset below has something to undo.
  InputBindings::SetTuning({.invertLook = true, .deadZone = 0.4f});
  held.keys = {Key::H};
  Frame();
  EXPECT_TRUE(Input::GetActionDown(A::FireGun));
  // F was the gun's default key. It has to be dead now, which shows the rebind replaced the key
  // and did not add a second one.
  held.keys = {Key::F};
  Frame();
  EXPECT_FALSE(Input::GetAction(A::FireGun)) << "F is no longer the gun's";
  // The reset has to undo both the bindings and the tuning. F stays in the held list, so one more
  // frame is enough to show the gun answering to it again.
  InputBindings::ResetToDefaults();
  for (int i = 0; i < kActionCount; ++i)
    EXPECT_EQ(InputBindings::Get(static_cast<A>(i)), InputBindings::Default(static_cast<A>(i)));
  EXPECT_EQ(InputBindings::tuning(), InputTuning{});
  Frame();
  EXPECT_TRUE(Input::GetAction(A::FireGun));
}

// A French keyboard: the key right of Tab says A, where a US one says Q. The game binds the
// place and shows the cap.
TEST_F(RebindingTest, KeysAreBoundByPlaceAndLabelledByTheLayout) {
  const auto azerty = [](int32_t sc) -> int32_t {
    switch (sc) {
      case SDL_SCANCODE_Q: return SDLK_a;
      case SDL_SCANCODE_A: return SDLK_q;
      case SDL_SCANCODE_W: return SDLK_z;
      case SDL_SCANCODE_Z: return SDLK_w;
      case SDL_SCANCODE_SEMICOLON: return SDLK_m;
      default: return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
    }
  };
  struct Case {
    Key key;
    const char* label;
  };
  // Traced for the first row: Key::Q is scancode Q, the layout answers SDLK_a, and the label is
  // "A". Space and F take the default branch and keep their usual labels.
  for (const Case& c : {Case{Key::Q, "A"}, Case{Key::A, "Q"}, Case{Key::W, "Z"}, Case{Key::Semicolon, "M"},
                        Case{Key::Space, "Space"}, Case{Key::F, "F"}})
    EXPECT_EQ(KeyLabel(c.key, azerty), c.label) << KeyName(c.key);
  EXPECT_EQ(KeyLabel(Key::Q), "Q") << "the machine's own layout (US without a window)";

  // The French A key sends scancode Q with keycode 'a': the game reads its place.
  SdlInputSource device;
  platform.input().AddSource(&device);
  // SDL's queue belongs to the whole process, so events left by earlier tests are dropped before
  // the capture can take one for the press.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Input::StartCapture();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_Q;
  e.key.keysym.sym = SDLK_a;
  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
  // number on an error.
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Frame();
  const auto pressed = Input::TakeCaptured();
  ASSERT_TRUE(pressed.has_value());
  EXPECT_EQ(*pressed, K(Key::Q));
  // The capture ends before the new binding is tried, so the gun is tested under ordinary input.
  Input::StopCapture();
  ActionTable t = InputBindings::All();
  Rebinding::Rebind(t, A::FireGun, 0, *pressed);
  InputBindings::SetAll(t);
  EXPECT_EQ(KeyLabel(static_cast<Key>(pressed->index), azerty), "A");
  // No key-up was pushed, so the key is still down from the one event above and the new binding
  // finds it held.
  Frame();
  EXPECT_TRUE(Input::GetAction(A::FireGun)) << "held at its place";
  // Had the source read the keycode 'a' instead of the scancode, Key::A would be the one held
  // here.
  EXPECT_FALSE(Input::GetKey(Key::A));
}

TEST_F(RebindingTest, ThePressThatRebindsReachesNothingElse) {
  // F goes down before the capture starts, so it must not be taken even though it comes first in
  // the list later on.
  held.keys = {Key::F};
  Frame();
  Input::StartCapture();
  Frame();
  EXPECT_FALSE(Input::TakeCaptured().has_value()) << "a key already held is no new press";
  // Return and the X button arrive in the same frame, which forces a choice between two new
  // presses. Both are bound, to Submit and Reload, so a leak of either would show.
  held.keys = {Key::F, Key::Return};
  held.pad = {PadButton::X};
  Frame();
  EXPECT_EQ(Input::TakeCaptured(), K(Key::Return)) << "the first new press, keys before buttons";
  EXPECT_FALSE(Input::GetActionDown(A::Submit)) << "no panel presses its button";
  EXPECT_FALSE(Input::GetActionDown(A::Reload));
  EXPECT_TRUE(Input::GetAction(A::Submit)) << "still held, for the frames after";
  Input::StopCapture();
  Frame();
  // Return is still held here. If the capture merely delayed presses, this first frame after it
  // would report Submit as newly down.
  EXPECT_FALSE(Input::GetActionDown(A::Submit)) << "the press was used up, not delivered late";
}

TEST_F(RebindingTest, TheLookFollowsSensitivityAndInversion) {
  held.motion = {20, 10};  // two and one look units at sensitivity 1
  struct Case {
    InputTuning tuning;
    float x, y;
  };
  // SetTuning replaces the whole tuning, so the doubled sensitivity of the second row does not
  // carry into the third. Motion (20, 10) gives (2, 1), then (4, 2), then (2, -1).
  for (const Case& c : {Case{{}, 2, 1}, Case{{.mouseSensitivity = 2}, 4, 2}, Case{{.invertLook = true}, 2, -1}}) {
    InputBindings::SetTuning(c.tuning);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis(Axis::LookX), c.x);
    EXPECT_FLOAT_EQ(Input::GetAxis(Axis::LookY), c.y);
  }
  // Look keys turn like a stick held over, at the stick's sensitivity.
  held.motion = {};
  ActionTable t = InputBindings::All();
  Rebinding::Rebind(t, A::LookRight, 0, K(Key::L));
  InputBindings::SetAll(t);
  InputBindings::SetTuning({.stickSensitivity = 0.5f});
  held.keys = {Key::L};
  Frame();
  // Mouse motion is an amount per frame, but a held key turns at a rate per second, so one frame
  // of 1/60 s gives a sixtieth of the rate, halved by the sensitivity of 0.5.
  EXPECT_NEAR(Input::GetAxis(Axis::LookX), 0.5f * kLookRate / 60.0f, 1e-4f);
  InputBindings::ResetToDefaults();
}
}  // namespace

namespace {
// A real (virtual) controller: the dead zone from the tuning, and the right trigger as a
// throttle lever that the rotor buttons give way to.
TEST_F(RebindingTest, TheStickDeadZoneAndTheThrottleLeverFollowTheTuning) {
  SdlInputSource device;
  platform.input().AddSource(&device);
  // SDL's virtual joystick stands in for hardware. The frame run after it is opened lets the
  // source find the new controller before its axes are moved.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // This is the test's own handle, needed to set the axes, and it is closed again before the
  // device is detached.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  Frame();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 9830);  // 0.3 over
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // Values set on a virtual axis reach the joystick's state only with an update, so this must come
  // before the frame that reads them.
  SDL_JoystickUpdate();
  Frame();
  // What lies past the dead zone is stretched back over the full range: (0.3 - 0.2) / 0.8 = 0.125.
  EXPECT_NEAR(Input::GetAxis(Axis::Horizontal), (0.3f - 0.2f) / 0.8f, 0.01f) << "past the default dead zone";
  EXPECT_TRUE(Input::GetAction(InputAction::RotorUp)) << "held keys mode: the trigger is a rotor button";
  EXPECT_NEAR(Input::throttle(), 1.0f, 1e-3f);
  // The stick and the trigger stay where they are, so the changes below come from the tuning
  // alone. A reading of 0.3 now lies inside the dead zone of 0.4.
  InputBindings::SetTuning({.deadZone = 0.4f, .throttleAxis = true});
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis(Axis::Horizontal), 0.0f) << "inside the wider dead zone";
  EXPECT_FALSE(Input::GetAction(InputAction::RotorUp)) << "the lever sets the rotor, the button gives way";
  held.keys = {Key::Space};
  Frame();
  EXPECT_TRUE(Input::GetAction(InputAction::RotorUp)) << "the keys still work";
  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Frame();
  // A negative throttle means there is no lever to follow, which keeps a missing controller apart
  // from a lever position.
  EXPECT_LT(Input::throttle(), 0.0f) << "no lever without a controller";
  InputBindings::ResetToDefaults();
}
}  // namespace
