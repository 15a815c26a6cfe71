#pragma once
// Component classes for the scene-data tests, one field of every kind, and a runtime fixture
// whose scene files come from tests/platform/data/fixtures/assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Problems.h"

enum class Mode { Idle, Patrol, Attack = 5 };
ENUM_INFO(Mode, {"Idle", 0}, {"Patrol", 1}, {"Attack", 5})

struct FixtureSound {
  std::string name;
};

class Gadget : public Behaviour {
  COMPONENT(Gadget)
 public:
  bool flag = true;
  int32_t count = 7;
  float speed = 1.5f;
  std::string label = "default";
  Vector2 size{1, 2};
  Vector3 offset{};
  Color tint = Color::White();
  Mode mode = Mode::Idle;
  Ref<GameObject> target;
  Ref<Gadget> partner;
  Ref<Transform> anchor;
  TemplateRef spawn;
  AssetRef<FixtureSound> clip;
  EventList onFire;
  std::vector<Ref<GameObject>> panels;
  std::vector<int32_t> counts;
  std::vector<bool> switches;
  // state, shown by the dump only
  int32_t hits = 0;
  int32_t lastInt = 0;
  float lastFloat = 0;
  bool lastBool = false;
  std::string lastText;
  float ratio() const { return speed * 2; }

  void Poke() { ++hits; }
  void SetInt(int v) { lastInt = v; }
  void SetFloat(float v) { lastFloat = v; }
  void SetBool(bool v) { lastBool = v; }
  void SetText(const std::string& v) { lastText = v; }
  void Fire() { onFire.Invoke(); }
  void Load(const std::string& scene) { SceneManager::LoadScene(scene); }
};

// A component whose reference the scene must give.
class Needy : public Behaviour {
  COMPONENT(Needy)
 public:
  Ref<GameObject> must;
};

inline std::string FixturesDir() { return std::string(ROTORHAWK_TEST_FIXTURES) + "/platform/data/fixtures"; }
inline std::string FixtureAssets() { return FixturesDir() + "/assets"; }

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }
  static PlatformConfig Config() {
    PlatformConfig c;
    c.assetsDir = FixtureAssets();
    return c;
  }
  // Every problem line, joined, for messages of failed expectations.
  static std::string Lines(const Problems& ps) {
    std::string out;
    for (const auto& p : ps) out += p.Line() + "\n";
    return out;
  }
  Platform platform{Config()};
  Runtime& rt = platform.runtime();
};
