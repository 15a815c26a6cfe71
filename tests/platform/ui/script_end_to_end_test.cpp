// Widget and input script actions through the real loader, script runner and dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/HeadlessRun.h"
#include "platform/input/Input.h"
#include "TestTypes.h"

namespace {
// Shows in the dump what the widgets called and what input a behaviour saw.
class ScriptProbe : public Behaviour {
  COMPONENT(ScriptProbe)
 public:
  int32_t clicks = 0, changes = 0;
  float horizontal = 0;
  bool space = false, pointerHeld = false;
  // The frame in which Update first saw each: a click, the space key, the axis pushed, the
  // pointer held, a call.
  int32_t clickFrame = -1, spaceFrame = -1, axisFrame = -1, pointerFrame = -1, callFrame = -1;
  int32_t calls = 0;
  void Update() override {
    horizontal = Input::GetAxis("Horizontal");
    space = Input::GetKey("Space");
    pointerHeld = Input::GetMouseButton(0);
    const auto frame = static_cast<int32_t>(Time::frameCount());
    First(clickFrame, clicks > 0, frame);
    First(spaceFrame, space, frame);
    First(axisFrame, horizontal != 0, frame);
    First(pointerFrame, pointerHeld, frame);
    First(callFrame, calls > 0, frame);
  }
  static void First(int32_t& at, bool seen, int32_t frame) {
    if (seen && at < 0) at = frame;
  }
  void Clicked() { ++clicks; }
  void Changed() { ++changes; }
  void Called() { ++calls; }
};
}  // namespace

REFLECT(ScriptProbe, Behaviour) {
  c.State("clicks", &ScriptProbe::clicks);
  c.State("changes", &ScriptProbe::changes);
  c.State("horizontal", &ScriptProbe::horizontal);
  c.State("space", &ScriptProbe::space);
  c.State("pointerHeld", &ScriptProbe::pointerHeld);
  c.State("clickFrame", &ScriptProbe::clickFrame);
  c.State("spaceFrame", &ScriptProbe::spaceFrame);
  c.State("axisFrame", &ScriptProbe::axisFrame);
  c.State("pointerFrame", &ScriptProbe::pointerFrame);
  c.State("callFrame", &ScriptProbe::callFrame);
  c.Handler("Clicked", &ScriptProbe::Clicked);
  c.Handler("Changed", &ScriptProbe::Changed);
  c.Handler("Called", &ScriptProbe::Called);
}
TEST_TYPE(ScriptProbe);

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

const std::string kFixtures = std::string(ROTORHAWK_TEST_FIXTURES) + "/platform/ui/fixtures";

json Load(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}
const json& Fields(const json& dump, const std::string& path, const std::string& type) {
  for (const json& o : dump["objects"])
    if (o["path"] == path)
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
  static const json none;
  ADD_FAILURE() << "no " << type << " at " << path;
  return none;
}

TEST(WidgetScriptEndToEnd, EveryWidgetAndInputActionReachesTheSceneAndTheDump) {
  fs::path dir = fs::path(::testing::TempDir()) / "rotorhawk_widget_script";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The mid-run dump goes to this test's own folder.
  std::ifstream in(kFixtures + "/widgets_script.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  const fs::path held = dir / "held.json";
  script.replace(script.find("@HELD@"), 6, held.string());
  std::ofstream(dir / "script.json") << script;

  Log::SetEcho(false);
  PlatformConfig config;
  config.dataDir = (dir / "data").string();
  Platform platform(config);
  RunSettings s;
  s.scene = kFixtures + "/widgets_scene.json";
  s.script = (dir / "script.json").string();
  s.dump = (dir / "end.json").string();
  ASSERT_EQ(RunHeadless(platform.runtime(), platform.data(), s), 0);
  Log::SetEcho(true);

  json mid = Load(held), end = Load(dir / "end.json");
  const json& probeMid = Fields(mid, "/Probe", "ScriptProbe");
  EXPECT_EQ(probeMid["clicks"], 1);  // the non-interactable button ignored its click
  EXPECT_EQ(probeMid["changes"], 1);
  EXPECT_EQ(probeMid["space"], true);
  EXPECT_EQ(probeMid["horizontal"], -0.5);
  EXPECT_EQ(probeMid["pointerHeld"], true);

  EXPECT_EQ(Fields(end, "/Canvas/Power", "Slider")["value"], 100);  // kept inside the range
  EXPECT_EQ(Fields(end, "/Canvas/Name", "InputField")["text"], "Maver");  // cut at the limit
  const json& probeEnd = Fields(end, "/Probe", "ScriptProbe");
  EXPECT_EQ(probeEnd["clicks"], 2);  // pointer press and release on the button
  EXPECT_EQ(probeEnd["space"], false);
  EXPECT_EQ(probeEnd["pointerHeld"], false);
  for (const json& line : end["log"]) EXPECT_EQ(line.get<std::string>().find("warning"), std::string::npos) << line;
}

// Every step of one frame applies at its start: a behaviour's Update sees a key, an axis, the
// pointer, a click and a call of that frame in that very frame. Step times count from the
// start of the run, however long the world ran before.
class SameFrameSteps : public ::testing::TestWithParam<int> {};

TEST_P(SameFrameSteps, EveryStepOfAFrameIsSeenInThatFrameCountedFromTheRunsStart) {
  const int framesBefore = GetParam();
  fs::path dir = fs::path(::testing::TempDir()) / ("rotorhawk_same_frame_" + std::to_string(framesBefore));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.json") << R"([
    {"at": 0.25, "key": "Space", "down": true},
    {"at": 0.25, "click": "/Canvas/Fire"},
    {"at": 0.25, "axis": "Horizontal", "value": 0.75},
    {"at": 0.25, "pointer": "down", "x": 10, "y": 10},
    {"at": 0.25, "call": "ScriptProbe.Called"}
  ])";
  Log::SetEcho(false);
  PlatformConfig config;
  config.dataDir = (dir / "data").string();
  Platform platform(config);
  for (int i = 0; i < framesBefore; ++i) platform.runtime().Frame(1.0 / 60);
  const long long start = Time::frameCount();
  RunSettings s;
  s.scene = kFixtures + "/widgets_scene.json";
  s.script = (dir / "script.json").string();
  s.dump = (dir / "end.json").string();
  s.seconds = 0.5;
  ASSERT_EQ(RunHeadless(platform.runtime(), platform.data(), s), 0);
  Log::SetEcho(true);

  const json end = Load(dir / "end.json");
  const json& probe = Fields(end, "/Probe", "ScriptProbe");
  const int at = probe["spaceFrame"].get<int>();
  // 0.25 s into the run at 60 frames a second: its 15th or 16th frame (float time steps).
  EXPECT_GE(at - start, 15);
  EXPECT_LE(at - start, 16);
  EXPECT_EQ(probe["clickFrame"], at);
  EXPECT_EQ(probe["axisFrame"], at);
  EXPECT_EQ(probe["pointerFrame"], at);
  EXPECT_EQ(probe["callFrame"], at);
}
INSTANTIATE_TEST_SUITE_P(RunStart, SameFrameSteps, ::testing::Values(0, 90));
}  // namespace
