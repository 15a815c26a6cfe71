// The device source fed through SDL's own event queue, as the window mode runs it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/device/Device.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {
class SdlInputTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    // The queue is shared by the whole process, so whatever an earlier test left behind is thrown
    // away before this source starts reading.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    platform.input().AddSource(&source);
    platform.runtime().RegisterScene("empty", [](const std::string&, Scene&) { return true; });
    platform.runtime().LoadSceneNow("empty");
  }
  void TearDown() override { Log::SetEcho(true); }

  void Frame() { platform.runtime().Frame(1.0 / 60.0); }
  // A fatal assertion needs a function returning void, and it leaves only this helper. The calling
  // test goes on after the failure is recorded.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    // The way from keycode to scancode goes through the key's name: SDLK_w is named "W", which
    // gives the scancode W. Both fields must be filled because the source reads keys by their
    // place.
    e.key.keysym.scancode = SDL_GetScancodeFromName(SDL_GetKeyName(k));  // where a US keyboard has it
    Push(e);
  }
  // Motion and button events use different members of SDL's event union, so the position has to be
  // written to the one that fits the type. Each button event is for the left button.
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    Push(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top left,
  // not in pixels.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    Push(e);
  }
  static void Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds the text in a small fixed array. SDL_strlcpy cuts longer text to fit and
    // keeps the terminator.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    Push(e);
  }

  SdlInputSource source;  // outlives the platform's input system, which polls it
  Platform platform;
};

TEST_F(SdlInputTest, KeysAreHeldByNameUntilReleasedOrTheWindowLosesFocus) {
  Key(SDLK_w, true);
  Key(SDLK_LSHIFT, true);
  Key(SDLK_1, true);
  Key(SDLK_F12, true);
  Key(SDLK_CAPSLOCK, true);  // no key of the game's: ignored
  Frame();
  for (const char* name : {"W", "LeftShift", "1", "F12"}) EXPECT_TRUE(Input::GetKey(name)) << name;
  EXPECT_FALSE(Input::GetKey("S"));
  // Half a second is more than enough: at 3 per second the axis goes from 0 to 1 in 20 frames.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "held keys drive the axis";
  Key(SDLK_w, false);
  Frame();
  EXPECT_FALSE(Input::GetKey("W"));
  EXPECT_TRUE(Input::GetKey("LeftShift"));

  // No key-up is pushed for the keys still held, so only the loss of focus can release them.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  Frame();
  EXPECT_FALSE(Input::GetKey("LeftShift")) << "its release went to another window";
  EXPECT_FALSE(Input::GetKey("F12"));
  EXPECT_FALSE(Device::focused()) << "the game hears of it (and pauses)";
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(focus);
  Frame();
  EXPECT_TRUE(Device::focused());
}

TEST_F(SdlInputTest, MouseAndTheFirstFingerDriveThePointerFromTheLowerLeft) {
  const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  Mouse(SDL_MOUSEBUTTONDOWN, 900, 900, SDL_TOUCH_MOUSEID);  // a finger dressed as a mouse: not twice
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  // SDL counts y from the top and the game from the bottom, so 50 below the top edge becomes the
  // height minus 50.
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, h - 50}));
  Mouse(SDL_MOUSEMOTION, 120, 60);
  // The release comes at another point than the motion and carries its own position, so the
  // pointer ends at (130, h - 70) with just two changes recorded.
  Mouse(SDL_MOUSEBUTTONUP, 130, 70);
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{130, h - 70}));
  ASSERT_EQ(Input::pointerChanges().size(), 2u);
  EXPECT_EQ(Input::pointerChanges()[1].phase, PointerPhase::Up);

  // A quarter across and three quarters down is a quarter up from the bottom, hence 0.25 for both
  // coordinates.
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger does not point
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{0.25f * w, 0.25f * h}));
  // Lifting the finger that does not point must leave the button held, so the source has to
  // compare finger ids on release too.
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Finger(SDL_FINGERMOTION, 7, NAN, 0.5f);  // a broken position changes nothing
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{0.25f * w, 0.25f * h}));
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{0.5f * w, 0.5f * h}));
}

TEST_F(SdlInputTest, TypingGoesToTheFieldLastPressedOnly) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // Makes a 300 by 50 field at an offset from the canvas's centre. The game's y grows upwards, so
  // Age at -200 lies below Name.
  auto field = [&](const char* name, Vector2 at) {
    GameObject* o = GameObject::Create(name, canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta({300, 50});
    rt->SetAnchoredPosition(at);
    o->AddComponent<Image>();  // what a press hits
    return o->AddComponent<InputField>();
  };
  InputField* name = field("Name", {0, 0});
  InputField* age = field("Age", {0, -200});
  age->SetCharacterLimit(2);
  const int cx = Screen::width() / 2, cy = Screen::height() / 2;  // window points from the top

  Typed("lost");  // nothing has the focus
  Frame();
  EXPECT_EQ(name->text(), "");
  Mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
  Mouse(SDL_MOUSEBUTTONUP, cx, cy);
  Frame();
  EXPECT_TRUE(name->isFocused());
  // All four events fall in one frame and must be handled in their order: "Zoë", the tab dropped,
  // backspace to "Zo", then "e!" gives "Zoe!". Backspace has to remove the whole ë, which takes
  // two bytes in UTF-8.
  Typed("Zoë");
  Typed("\t");  // control characters are not text
  Key(SDLK_BACKSPACE, true);
  Typed("e!");
  Frame();
  EXPECT_EQ(name->text(), "Zoe!");

  // Window points grow downwards, so Age is at cy + 200. The press and the typing share a frame,
  // so the focus must have moved before the text is handed out.
  Mouse(SDL_MOUSEBUTTONDOWN, cx, cy + 200);
  Mouse(SDL_MOUSEBUTTONUP, cx, cy + 200);
  Typed("123");
  Frame();
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(name->text(), "Zoe!");
  EXPECT_EQ(age->text(), "12") << "kept within the limit";

  // Age keeps the focus from the press above, so it is the switch that turns the text away here.
  age->interactable = false;
  Typed("9");
  Frame();
  EXPECT_EQ(age->text(), "12");
  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);  // on no field: the focus goes
  Mouse(SDL_MOUSEBUTTONUP, 5, 5);
  Frame();
  age->interactable = true;
  Typed("x");
  Frame();
  EXPECT_EQ(age->text(), "12");
  EXPECT_EQ(InputField::focused(), nullptr);
}

TEST_F(SdlInputTest, ClosingTheWindowAsksTheGameToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  // The event only raises a request. The frame still returns normally and the caller decides when
  // to stop.
  Frame();
  EXPECT_TRUE(platform.runtime().quitRequested());
}

TEST_F(SdlInputTest, AControllersLeftStickDrivesTheAxesPastItsDeadZone) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  // SDL may be built without virtual joysticks. The test is then skipped, since there is nothing
  // to drive.
  if (index < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  Frame();
  ASSERT_EQ(source.controllerCount(), 1);
  // SDL finds a joystick by instance id only if it is already open, so this borrows the handle the
  // source opened in the frame before. The test must not close it.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr);
  struct Case {
    Sint16 x, y;
    float horizontal, vertical;
  };
  // SDL's stick y grows downwards, so the vertical sign is turned round. 3000 is about 0.09 of
  // full travel and falls in the dead zone of 0.2, while 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5.
  const Case cases[] = {
      {0, 0, 0, 0},
      {32767, -32768, 1, 1},  // right and pushed away: up
      {-32768, 32767, -1, -1},
      {3000, -3000, 0, 0},  // resting slightly off centre
      {static_cast<Sint16>(32767 * 0.6f), 0, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, c.x);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, c.y);
    SDL_JoystickUpdate();
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-3f);
  }
  // The stick was left at 0.6 by the last row, so a zero axis afterwards shows that the removed
  // controller's value is not kept.
  SDL_JoystickDetachVirtual(index);
  Frame();
  EXPECT_EQ(source.controllerCount(), 0);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}
}  // namespace
