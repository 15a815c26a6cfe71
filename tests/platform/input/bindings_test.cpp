// The action table: what each default key, mouse button and controller button does, rebinding,
// press and release edges, and a real (virtual) SDL game controller plugged in and pulled out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/SdlInputSource.h"

namespace {
// Holds whatever the test says, as a device would.
class HeldSource final : public InputSource {
 public:
  std::vector<Key> keys;
  std::vector<MouseButton> mouse;
  std::vector<PadButton> pad;
  // Only sets inputs and never clears one, so it does not undo what another source has put into
  // the same frame. Letting go means that an input is no longer in the lists.
  void Poll(InputFrame& f) override {
    for (Key k : keys) f.keys[static_cast<size_t>(k)] = true;
    for (MouseButton m : mouse) f.mouse[static_cast<size_t>(m)] = true;
    for (PadButton p : pad) f.pad[static_cast<size_t>(p)] = true;
  }
  void Clear() { keys.clear(), mouse.clear(), pad.clear(); }
};

class BindingsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    // The bindings belong to the process and not to the fixture, so they are reset both before and
    // after each test.
    InputBindings::ResetToDefaults();
    platform.input().AddSource(&held);
    // A scene whose loader adds nothing and reports success, so the frames run without any game
    // objects.
    platform.runtime().RegisterScene("empty", [](const std::string&, Scene&) { return true; });
    platform.runtime().LoadSceneNow("empty");
  }
  void TearDown() override {
    InputBindings::ResetToDefaults();
    Log::SetEcho(true);
  }
  void Frame() { platform.runtime().Frame(1.0 / 60.0); }
  // Goes through the actions by number, so the result is in the enum's order whatever order the
  // inputs were pressed in.
  static std::vector<InputAction> HeldActions() {
    std::vector<InputAction> out;
    for (int i = 0; i < kActionCount; ++i)
      if (Input::GetAction(static_cast<InputAction>(i))) out.push_back(static_cast<InputAction>(i));
    return out;
  }

  Platform platform;
  HeldSource held;
};

TEST_F(BindingsTest, EveryDefaultInputReachesItsActions) {
  using A = InputAction;
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<MouseButton> mouse;
    std::vector<PadButton> pad;
    // Must be listed in the enum's order, as HeldActions returns them and the two vectors are
    // compared as they stand.
    std::vector<A> actions;
  };
  const Case cases[] = {
      {"Return", {Key::Return}, {}, {}, {A::Submit}},
      {"Escape cancels a panel and pauses flight", {Key::Escape}, {}, {}, {A::Cancel, A::Pause}},
      {"P", {Key::P}, {}, {}, {A::Pause}},
      {"arrow up steers, or looks up on foot", {Key::Up}, {}, {}, {A::NavigateUp, A::SteerForward, A::LookUp}},
      {"arrow left", {Key::Left}, {}, {}, {A::NavigateLeft, A::SteerLeft, A::LookLeft}},
      {"F", {Key::F}, {}, {}, {A::FireGun}},
      {"left mouse button", {}, {MouseButton::Left}, {}, {A::FireGun}},
      {"G", {Key::G}, {}, {}, {A::FireMissile}},
      {"right mouse button fires a missile or aims on foot", {}, {MouseButton::Right}, {}, {A::FireMissile, A::Aim}},
      {"C", {Key::C}, {}, {}, {A::Camera}},
      {"Space lifts or jumps", {Key::Space}, {}, {}, {A::RotorUp, A::Jump}},
      {"LeftShift lowers or sprints", {Key::LeftShift}, {}, {}, {A::RotorDown, A::Sprint}},
      {"pad A submits in a panel and fires the gun in flight", {}, {}, {PadButton::A}, {A::Submit, A::FireGun}},
      {"pad B", {}, {}, {PadButton::B}, {A::Cancel, A::FireMissile, A::Jump}},
      {"pad Y", {}, {}, {PadButton::Y}, {A::Camera}},
      {"pad Start", {}, {}, {PadButton::Start}, {A::Pause}},
      {"pad D-pad down", {}, {}, {PadButton::DpadDown}, {A::NavigateDown}},
      {"pad right trigger", {}, {}, {PadButton::RightTrigger}, {A::RotorUp}},
      {"right stick pulled back", {}, {}, {PadButton::RightStickDown}, {A::RotorDown}},
      {"W steers and walks", {Key::W}, {}, {}, {A::SteerForward, A::MoveForward}},
      {"R reloads", {Key::R}, {}, {}, {A::Reload}},
      {"pad X reloads", {}, {}, {PadButton::X}, {A::Reload}},
      {"pad left trigger lowers or aims", {}, {}, {PadButton::LeftTrigger}, {A::RotorDown, A::Aim}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    held.keys = c.keys, held.mouse = c.mouse, held.pad = c.pad;
    Frame();
    // The complete list is compared, so an input that sets off one action too many fails as well.
    EXPECT_EQ(HeldActions(), c.actions);
    for (A a : c.actions) EXPECT_TRUE(Input::GetActionDown(a)) << InputBindings::Name(a);
    // The empty frame checks the release and also separates the cases: F and the left mouse button
    // follow each other and both fire the gun, so without it the second would be no new press and
    // GetActionDown would be false.
    held.Clear();
    Frame();
    EXPECT_EQ(HeldActions(), std::vector<A>{});
    for (A a : c.actions) EXPECT_TRUE(Input::GetActionUp(a)) << InputBindings::Name(a);
  }
}

TEST_F(BindingsTest, APressIsDownForOneFrameAndHeldUntilLetGo) {
  held.keys = {Key::F};
  Frame();
  EXPECT_TRUE(Input::GetActionDown(InputAction::FireGun));
  Frame();
  EXPECT_FALSE(Input::GetActionDown(InputAction::FireGun));
  EXPECT_TRUE(Input::GetAction(InputAction::FireGun));
  // A second device holding the same action changes nothing: still one press.
  held.mouse = {MouseButton::Left};
  Frame();
  EXPECT_FALSE(Input::GetActionDown(InputAction::FireGun));
  // An action is held as long as one of its inputs is. Dropping F while the button stays down
  // therefore gives no release.
  held.keys.clear();
  Frame();
  EXPECT_TRUE(Input::GetAction(InputAction::FireGun)) << "the mouse button still holds it";
  EXPECT_FALSE(Input::GetActionUp(InputAction::FireGun));
}

TEST_F(BindingsTest, ARebindReplacesTheDefaultUntilReset) {
  // Replaces the entry as a whole, in the order keys, mouse, pad: F no longer fires, and with the
  // empty list neither does the left mouse button.
  InputBindings::Set(InputAction::FireGun, Binding{{Key::H}, {}, {PadButton::X}});
  held.keys = {Key::F};
  Frame();
  EXPECT_FALSE(Input::GetAction(InputAction::FireGun));
  held.keys = {Key::H};
  Frame();
  EXPECT_TRUE(Input::GetAction(InputAction::FireGun));
  InputBindings::ResetToDefaults();
  EXPECT_EQ(InputBindings::Get(InputAction::FireGun).keys, std::vector<Key>{Key::F});
  held.keys = {Key::F};
  Frame();
  EXPECT_TRUE(Input::GetAction(InputAction::FireGun));
}

TEST_F(BindingsTest, NamesRoundTrip) {
  for (int i = 0; i < kActionCount; ++i) {
    const auto a = static_cast<InputAction>(i);
    EXPECT_EQ(InputBindings::ActionFromName(InputBindings::Name(a)), a);
  }
  for (int i = 0; i < kPadButtonCount; ++i) {
    const auto b = static_cast<PadButton>(i);
    EXPECT_EQ(InputBindings::PadButtonFromName(InputBindings::Name(b)), b);
  }
  // Names must match in full and in case; anything else gives nullopt instead of a nearest match.
  EXPECT_EQ(InputBindings::ActionFromName("fire"), std::nullopt);
  EXPECT_EQ(InputBindings::PadButtonFromName("a"), std::nullopt);
}

// A controller SDL knows (a virtual one, mapped as a standard pad), plugged in during play.
TEST_F(BindingsTest, AControllerPluggedInWorksAndPulledOutLetsGoOfEverything) {
  SdlInputSource device;
  platform.input().AddSource(&device);
  // As many axes and buttons as a standard controller can have, so each SDL index used below
  // exists.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);  // to set its buttons; the source opens its own
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  // The source takes notice of the new device while a frame runs, so the count can only be checked
  // after one.
  Frame();
  ASSERT_EQ(device.controllerCount(), 1);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL holds back the values set on a virtual joystick until its next update; only then can the
  // frame see them.
  SDL_JoystickUpdate();
  Frame();
  EXPECT_TRUE(Input::GetActionDown(InputAction::Pause));
  EXPECT_TRUE(Input::GetAction(InputAction::RotorUp));
  // 32767 is the highest value of an SDL axis, so the stick pushed fully right must read as
  // exactly 1.
  EXPECT_FLOAT_EQ(Input::GetAxis(Axis::Horizontal), 1.0f);

  // Closes only the handle opened by the test. The button and both axes are still set, so the
  // releases checked below come from the unplugging alone.
  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Frame();
  EXPECT_EQ(device.controllerCount(), 0);
  EXPECT_EQ(HeldActions(), std::vector<InputAction>{});
  EXPECT_TRUE(Input::GetActionUp(InputAction::Pause));
  EXPECT_FLOAT_EQ(Input::GetAxis(Axis::Horizontal), 0.0f);
  EXPECT_EQ(Log::Count("warning:"), 0);
}

// A tap shorter than a frame (key down and up in one poll) is still one press.
TEST_F(BindingsTest, AKeyTappedBetweenTwoFramesIsOnePress) {
  SdlInputSource device;
  platform.input().AddSource(&device);
  // SDL's event queue is shared by the process, so events left by earlier tests are thrown away
  // first.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Both events are queued before the frame, so one poll gets them together and the key is already
  // up when it ends. Looking only at the state after the poll would miss the tap.
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    // SDL returns 1 for a queued event and 0 for one that was filtered out.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  Frame();
  EXPECT_TRUE(Input::GetActionDown(InputAction::Submit));
  // The tap still gets its full course: down in the first frame, released in the second.
  Frame();
  EXPECT_FALSE(Input::GetAction(InputAction::Submit));
  EXPECT_TRUE(Input::GetActionUp(InputAction::Submit));
}

// A joystick without a controller mapping is named once in the log and read as nothing.
TEST_F(BindingsTest, AnUnmappedJoystickIsLoggedOnceAndIgnored) {
  SdlInputSource device;
  platform.input().AddSource(&device);
  // An unknown type with one axis, three buttons and no hat, for which SDL has no controller
  // mapping.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 1, 3, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  Frame();
  // A second frame with the joystick still attached, to show that the line is not repeated every
  // frame.
  Frame();
  EXPECT_EQ(device.controllerCount(), 0);
  EXPECT_EQ(Log::Count("no controller mapping"), 1);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  // SDL gives each attachment a new instance id, so a record kept by that id alone would log the
  // joystick a second time.
  const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 1, 3, 0);
  Frame();
  EXPECT_EQ(Log::Count("no controller mapping"), 1) << "the same joystick again: no second line";
  SDL_JoystickDetachVirtual(again);
}
}  // namespace
