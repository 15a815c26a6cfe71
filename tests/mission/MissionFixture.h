#pragma once
// The mission behaviours on a platform whose scenes come from tests/mission/fixtures/assets
// (a small "Gameplay" with every object the game manager needs, and a bare "MainMenu"), with
// saved data in a fresh folder per test.
#include <gtest/gtest.h>

#include <string>

#include "frontend/LevelSelection.h"
#include "frontend/SavedKeys.h"
#include "frontend/VehicleSelection.h"
#include "mission/GameManger.h"
#include "platform/Platform.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFixture.h"

inline std::string MissionAssets() {
  return std::string(ROTORHAWK_TEST_FIXTURES) + "/mission/fixtures/assets";
}

class MissionTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    LevelSelection::LevelNo = 0;
    VehicleSelection::_index = 0;
  }
  void TearDown() override {
    LevelSelection::LevelNo = 0;
    VehicleSelection::_index = 0;
    Log::SetEcho(true);
  }

  // Loads the fixture gameplay scene for a level and helicopter and runs its first frame,
  // in which the level starts.
  void StartLevel(int level, int helicopter = 0) {
    LevelSelection::LevelNo = level;
    VehicleSelection::_index = helicopter;
    ASSERT_TRUE(rt().LoadSceneNow("Gameplay"));
    Frame();
    ASSERT_NE(Manager(), nullptr);
  }

  void Frame() { rt().Frame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until game time has moved on by `seconds`.
  void RunFor(double seconds) {
    const double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) Frame();
  }

  Runtime& rt() { return platform.runtime(); }
  GameObject* Obj(const std::string& path) { return rt().scene().FindByPath(path); }
  bool On(const std::string& path) {
    GameObject* o = Obj(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  GameManger* Manager() { return GameManger::instance.Get(); }
  template <typename T>
  T* Get(const std::string& path) {
    GameObject* o = Obj(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<T>() : nullptr;
  }
  static int Warnings() { return Log::Count("warning:"); }
  static std::string LogText() {
    std::string all;
    for (const auto& l : Log::Lines()) all += l + "\n";
    return all;
  }

  TempDir data;
  Platform platform{[this] {
    PlatformConfig c;
    c.assetsDir = MissionAssets();
    c.dataDir = data.path().string();
    return c;
  }()};
};
