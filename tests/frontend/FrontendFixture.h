#pragma once
// Front-end tests: the whole platform on saved data in a fresh folder per test, scenes built in
// code (or the game's own scene files), and helpers to run game time or real time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFixture.h"

class FrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    Time::SetTimeScale(1);
    Start();
  }
  void TearDown() override {
    platform.reset();
    Time::SetTimeScale(1);
    Log::SetEcho(true);
  }
  // Starts the app (again) on the same saved data: what a player's restart does. Another
  // `folder` is another install.
  void Start(const std::string& folder = "data") {
    platform.reset();
    PlatformConfig c;
    c.dataDir = (dir.path() / folder).string();
    platform = std::make_unique<Platform>(c);
  }
  Runtime& rt() { return platform->runtime(); }

  // Loads an empty scene called `name`, then builds into it while it runs (so creation hooks
  // run as components are added: set fields on an inactive object, then switch it on).
  void Load(const std::string& name, const std::function<void()>& build = {}) {
    rt().RegisterScene(name, [](const std::string&, Scene&) { return true; });
    ASSERT_TRUE(rt().LoadSceneNow(name));
    if (build) build();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt().Frame(1.0 / 60.0);
  }
  // Frames until game time has moved on by `seconds` (frame times at 1/60 s).
  void RunFor(double seconds) {
    const double end = Time::time() + seconds - 1e-6;
    while (Time::time() < end) rt().Frame(1.0 / 60.0);
  }
  // The same by the real clock, which runs on at time scale 0.
  void RunRealFor(double seconds) {
    const double end = Time::realtimeSinceStartup() + seconds - 1e-6;
    while (Time::realtimeSinceStartup() < end) rt().Frame(1.0 / 60.0);
  }

  static GameObject* Obj(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
    o->SetActive(active);
    return o;
  }
  static std::vector<Ref<GameObject>> Objs(const std::string& prefix, int n, GameObject* parent = nullptr,
                                           bool active = true) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(Obj(prefix + std::to_string(i), parent, active));
    return out;
  }
  // Which entries of a list are active, as a string of 0s and 1s ("0100").
  static std::string Shown(const std::vector<Ref<GameObject>>& list) {
    std::string s;
    for (const auto& o : list) s += o && o->activeSelf() ? '1' : '0';
    return s;
  }

  TempDir dir;
  std::unique_ptr<Platform> platform;
};
