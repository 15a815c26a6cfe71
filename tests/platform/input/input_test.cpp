#include <gtest/gtest.h>

#include <cmath>

#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptActions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"

namespace {
class InputTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    Log::SetEcho(true);
    Time::SetTimeScale(1);
  }
  // Frames of 1/60 s: a key axis moves 0.05 per frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) platform.runtime().Frame(1.0 / 60.0);
  }
  std::string Run(ScriptStep step) {
    const ScriptActions::Action* a = ScriptActions::Find(step.kind);
    return a ? (*a)(step) : "no action " + step.kind;
  }
  std::string Key(const std::string& name, bool down) {
    ScriptStep s;
    s.kind = "key";
    s.target = name;
    s.down = down;
    return Run(s);
  }
  std::string AxisStep(const std::string& name, double v) {
    ScriptStep s;
    s.kind = "axis";
    s.target = name;
    s.value = v;
    return Run(s);
  }
  float H() const { return Input::GetAxis("Horizontal"); }
  Platform platform;
};

TEST_F(InputTest, KeyAxesSmoothAtThreePerSecond) {
  struct Step {
    const char* key;  // key pressed (or released with a leading '-') before the frames
    int frames;
    float want;
  };
  const Step steps[] = {
      {"D", 6, 0.30f},       // toward 1 at 3 per second
      {"", 20, 1.0f},        // and no further
      {"-D", 10, 0.5f},      // back toward 0 at 3 per second
      {"A", 1, -0.05f},      // reversal: snaps through 0 first
      {"", 3, -0.20f},
      {"D", 4, -0.0f},       // both held: back toward 0
      {"-A", 1, 0.05f},      // D alone again, from 0
      {"-D", 30, 0.0f},      // rests at exactly 0
      {"Right", 2, 0.10f},   // the arrows drive the same axis
  };
  for (const auto& s : steps) {
    std::string k = s.key;
    if (!k.empty()) {
      ASSERT_EQ(Key(k[0] == '-' ? k.substr(1) : k, k[0] != '-'), "");
    }
    Frames(s.frames);
    SCOPED_TRACE(std::string(s.key) + " then " + std::to_string(s.frames) + " frames");
    EXPECT_NEAR(H(), s.want, 1e-5f);
  }
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  Key("W", true);
  Frames(2);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.10f, 1e-5f);
}

TEST_F(InputTest, SmoothingRunsOnRealTimeEvenWhenTheGameIsPaused) {
  Time::SetTimeScale(0);
  Key("D", true);
  Frames(6);
  EXPECT_NEAR(H(), 0.30f, 1e-5f);
}

TEST_F(InputTest, ScriptAxisHoldsAValueAndBadValuesReadZero) {
  EXPECT_EQ(AxisStep("Horizontal", 0.5), "");
  Frames(1);
  EXPECT_EQ(H(), 0.5f);  // an analog value is taken as it is
  AxisStep("Horizontal", 7);
  Frames(1);
  EXPECT_EQ(H(), 1.0f);
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    AxisStep("Horizontal", bad);
    Frames(1);
    EXPECT_EQ(H(), 0.0f);
  }
  // Keys and the script on one axis: the one pushed further wins.
  AxisStep("Horizontal", -0.2);
  Key("D", true);
  Frames(2);
  EXPECT_NEAR(H(), -0.2f, 1e-5f);
  Frames(4);
  EXPECT_NEAR(H(), 0.3f, 1e-5f);
  EXPECT_NE(AxisStep("Sideways", 1), "");
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);
  EXPECT_EQ(Log::Count("no axis named \"Sideways\""), 1);
}

TEST_F(InputTest, NamedKeysAreHeldFromTheNextSampling) {
  EXPECT_EQ(Key("Space", true), "");
  EXPECT_FALSE(Input::GetKey("Space"));  // input is sampled at the start of a frame
  Frames(1);
  EXPECT_TRUE(Input::GetKey("Space"));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::GetKey("LeftShift"));
  for (const char* k : {"LeftShift", "C", "Escape", "F12", "0", "Return"}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Key(k, true), "");
    Frames(1);
    EXPECT_TRUE(Input::GetKey(k));
  }
  Key("Space", false);
  Frames(1);
  EXPECT_FALSE(Input::GetKey("Space"));
  EXPECT_EQ(Key("space", true), "no key named \"space\"");  // names are case-sensitive
  EXPECT_FALSE(Input::GetKey("Hyper"));
}

TEST_F(InputTest, PrimaryPointerHeldFollowsPressAndRelease) {
  auto pointer = [&](const char* phase, double x, double y) {
    ScriptStep s;
    s.kind = "pointer";
    s.target = phase;
    s.x = x;
    s.y = y;
    return Run(s);
  };
  EXPECT_EQ(pointer("down", 10, 20), "");
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
  pointer("down", 30, 20);  // a second press while held is a move
  pointer("up", 30, 40);
  pointer("up", 50, 50);  // and a release while up is nothing
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::pointerChanges().size(), 2u);
  EXPECT_EQ(Input::pointerChanges()[0].phase, PointerPhase::Move);
  EXPECT_EQ(Input::pointerChanges()[1].phase, PointerPhase::Up);
  Frames(1);
  EXPECT_TRUE(Input::pointerChanges().empty());
  EXPECT_EQ(pointer("hover", 0, 0), "\"hover\" is not a pointer phase (down, move or up)");
  EXPECT_EQ(pointer("down", NAN, 0), "the position is not a number");
}

TEST(InputPlatform, ScreenSizeFromTheConfigAndAFreshCursorPerRun) {
  {
    Platform platform;
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Screen::SetSize(0, 500);  // ignored
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(Cursor::visible());
    Cursor::SetVisible(false);
    Cursor::SetLockState(CursorLockMode::Locked);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  }
  PlatformConfig config;
  config.screenWidth = 1280;
  config.screenHeight = 720;
  Platform platform(config);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_TRUE(Cursor::visible());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}
}  // namespace
