#pragma once
// The real gameplay scene in this process, headless, at a chosen screen size: what the window
// mode runs, with keys and controller buttons held through the script source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/LevelSelection.h"
#include "frontend/VehicleSelection.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/prefs/PrefsFixture.h"

class PlayTest : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    Time::SetTimeScale(1);
    InputBindings::ResetToDefaults();
  }
  void TearDown() override {
    platform.reset();
    LevelSelection::LevelNo = 0;
    VehicleSelection::_index = 0;
    Log::SetEcho(true);
  }

  void Open(int width = 1920, int height = 1080) {
    PlatformConfig c;
    c.screenWidth = width, c.screenHeight = height;
    c.dataDir = (dir.path() / "data").string();
    platform.reset();  // its world ends before the next one begins
    platform = std::make_unique<Platform>(c);
  }
  // Level 0 with helicopter 0, run past its 15 s intro into the helicopter phase.
  void Fly(int width = 1920, int height = 1080) {
    Open(width, height);
    LevelSelection::LevelNo = 0;
    VehicleSelection::_index = 0;
    ASSERT_TRUE(rt().LoadSceneNow("Gameplay"));
    RunFor(15.2);
    ASSERT_TRUE(On("/Hele"));
  }

  void Frame() { rt().Frame(kFrame); }
  void RunFor(double seconds) {
    const double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) Frame();
  }
  // Holds a key for two frames, then lets go for one: one press.
  void Press(Key k) {
    platform->input().script().SetKey(k, true);
    Frame();
    Frame();
    platform->input().script().SetKey(k, false);
    Frame();
  }
  void Hold(Key k, bool down) { platform->input().script().SetKey(k, down); }
  void PressPad(PadButton b) {
    platform->input().script().SetPadButton(b, true);
    Frame();
    Frame();
    platform->input().script().SetPadButton(b, false);
    Frame();
  }

  Runtime& rt() { return platform->runtime(); }
  GameObject* Obj(const std::string& path) { return rt().scene().FindByPath(path); }
  bool On(const std::string& path) {
    GameObject* o = Obj(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }

  TempDir dir;
  std::unique_ptr<Platform> platform;
};
