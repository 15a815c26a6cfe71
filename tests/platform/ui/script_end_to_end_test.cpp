// Widget and input script actions through the real loader, script runner and dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/HeadlessRun.h"
#include "platform/input/Input.h"

namespace {
// Shows in the dump what the widgets called and what input a behaviour saw.
class ScriptProbe : public Behaviour {
  COMPONENT(ScriptProbe)
 public:
  int32_t clicks = 0, changes = 0;
  float horizontal = 0;
  bool space = false, pointerHeld = false;
  void Update() override {
    horizontal = Input::GetAxis("Horizontal");
    space = Input::GetKey("Space");
    pointerHeld = Input::GetMouseButton(0);
  }
  void Clicked() { ++clicks; }
  void Changed() { ++changes; }
};
}  // namespace

REFLECT(ScriptProbe, Behaviour) {
  c.State("clicks", &ScriptProbe::clicks);
  c.State("changes", &ScriptProbe::changes);
  c.State("horizontal", &ScriptProbe::horizontal);
  c.State("space", &ScriptProbe::space);
  c.State("pointerHeld", &ScriptProbe::pointerHeld);
  c.Handler("Clicked", &ScriptProbe::Clicked);
  c.Handler("Changed", &ScriptProbe::Changed);
}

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
}  // namespace
