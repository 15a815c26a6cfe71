/*
 * Runs scenes without a window under a timed script and checks the exit status, the log and the
 * JSON dump written at the end. The first fixture calls RunHeadless or the script parser inside
 * the test process, where Gadget is known; the second starts the built executable through the
 * shell, where it is not. Named process values, script actions and dump sections are global
 * registries, so what a test adds has to be taken out again in TearDown. Files a test writes carry
 * its name, which keeps parallel test processes apart.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "DataFixtures.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/ScriptActions.h"
#include "platform/core/Time.h"
#include "platform/data/DumpSections.h"
#include "platform/data/HeadlessRun.h"
#include "platform/data/Script.h"

namespace {
using nlohmann::json;

// Binary mode keeps the bytes as they are, which the comparison of two dumps depends on. A file
// that cannot be opened gives an empty string, and parsing that as JSON then throws.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The result points into the dump, so the dump must outlive it. Null means no object has that
// path; the dump itself must have an "objects" list.
const json* FindObject(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// Registered by address, so setting a process value writes straight into these variables. TearDown
// removes the names but does not put the values back.
int32_t g_level = 0;
float g_volume = 1;
bool g_cheats = false;
std::string g_player = "nobody";

class ScriptDumpTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ProcessValues::Register("Fixture.Level", &g_level);
    ProcessValues::Register("Fixture.Volume", &g_volume);
    ProcessValues::Register("Fixture.Cheats", &g_cheats);
    ProcessValues::Register("Fixture.Player", &g_player);
  }
  // Runs after each test, including those that registered no action or section. Removing "click"
  // matters most: one test registers a lambda that refers to its own local variables, which are
  // gone by now.
  void TearDown() override {
    for (const char* n : {"Fixture.Level", "Fixture.Volume", "Fixture.Cheats", "Fixture.Player"})
      ProcessValues::Unregister(n);
    ScriptActions::Unregister("click");
    DumpSections::Unregister("fixture");
    DataTest::TearDown();
  }
  // Per test: ctest runs tests in parallel processes.
  std::string Temp(const std::string& name) {
    // Asks for the running test's name, so it works only while a test is running.
    return ::testing::TempDir() + "/rotorhawk_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + name;
  }
};

// The click at 0.25 s fails on purpose, while the other steps must take effect and the run must
// still end with status 0.
TEST_F(ScriptDumpTest, AScriptSwitchesAnObjectOffAndCallsAHandlerAndTheDumpShowsBoth) {
  RunSettings s;
  s.scene = FixtureAssets() + "/scenes/RoundTrip.json";
  s.script = FixturesDir() + "/roundtrip_script.json";
  s.dump = Temp("roundtrip.json");
  s.seconds = 0.5;
  // Values arrive as text, as from a command line, and are parsed to the registered type: "3"
  // appears in the dump as the number 3.
  s.sets = {{"Fixture.Level", "3"}, {"Fixture.Player", "Ana"}};
  // The section's name becomes a key at the top of the dump, with the returned JSON below it.
  DumpSections::Register("fixture", [] { return json{{"volume", 0.5}}; });
  ASSERT_EQ(RunHeadless(rt, platform.data(), s), 0);

  json dump = json::parse(ReadFile(s.dump));
  EXPECT_EQ(dump["scene"], s.scene);
  EXPECT_EQ(dump["timeScale"], 1.0);
  const json* door = FindObject(dump, "/Root/Door");
  ASSERT_NE(door, nullptr) << dump.dump(2);
  EXPECT_EQ((*door)["activeSelf"], false);
  EXPECT_EQ((*door)["activeInHierarchy"], false);
  const json& doorGadget = (*door)["components"][0];
  EXPECT_EQ(doorGadget["type"], "Gadget");
  // Switching the object off does not touch the component's own enabled flag.
  EXPECT_EQ(doorGadget["enabled"], true);
  EXPECT_EQ(doorGadget["fields"]["lastInt"], 42);  // "on" picked the door
  // The door was already off when Poke was called without "on", so the call went to /Root instead.
  EXPECT_EQ(doorGadget["fields"]["hits"], 0);
  const json* root = FindObject(dump, "/Root");
  ASSERT_NE(root, nullptr);
  const json& rootFields = (*root)["components"][0]["fields"];
  EXPECT_EQ(rootFields["hits"], 1);  // the first live Gadget in the scene
  EXPECT_EQ(rootFields["target"], "/Root/Door");
  EXPECT_EQ(rootFields["label"], "root");
  // Every field the class describes, state and read-only ones included, defaults too.
  EXPECT_EQ(rootFields["speed"], 1.5);
  EXPECT_EQ(rootFields["ratio"], 3.0);
  EXPECT_EQ(rootFields["tint"], json::array({1, 1, 1, 1}));
  // Enums are written by name and empty references as null, the same forms that scene files
  // accept.
  EXPECT_EQ(rootFields["mode"], "Idle");
  EXPECT_TRUE(rootFields["partner"].is_null());
  EXPECT_EQ(rootFields["onFire"], json::array());
  EXPECT_EQ((*root)["position"], json::array({0, 0, 0}));
  EXPECT_EQ((*root)["localScale"], json::array({1, 1, 1}));
  EXPECT_EQ((*root)["tag"], "Untagged");

  EXPECT_EQ(dump["statics"]["Fixture.Level"], 3);
  EXPECT_EQ(dump["statics"]["Fixture.Player"], "Ana");
  EXPECT_EQ(dump["statics"]["Fixture.Cheats"], false);
  EXPECT_EQ(dump["fixture"]["volume"], 0.5);
  // A click on an object that is no button: one line, and the run goes on.
  bool clickLine = false;
  for (const auto& l : dump["log"])
    clickLine = clickLine || l.get<std::string>().find("script: at 0.25 s: click: \"/Root/Door\" has no Button") != std::string::npos;
  EXPECT_TRUE(clickLine) << dump["log"].dump();
  std::remove(s.dump.c_str());
}

// Here the script starts the scene change through a handler. The bad scene must end the run with
// status 3, and the dump must still be written, showing the scene that stayed.
TEST_F(ScriptDumpTest, ASceneChangeToABadFileEndsTheRunWithTheOldSceneInPlace) {
  const std::string script = Temp("load_script.json");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the run reads it.
  std::ofstream(script) << R"([{"at": 0.1, "call": "Gadget.Load", "arg": "BrokenCopy"}])";
  RunSettings s;
  s.scene = "RoundTrip";
  s.script = script;
  s.dump = Temp("load_dump.json");
  s.seconds = 5;
  const double start = Time::time();
  EXPECT_EQ(RunHeadless(rt, platform.data(), s), 3);
  json dump = json::parse(ReadFile(s.dump));
  EXPECT_EQ(dump["scene"], "RoundTrip");
  // Measured from the time noted before the run, so the clock need not start at 0. The change is
  // asked for at 0.1 s, far below both this bound and the 5 s limit.
  EXPECT_LT(dump["time"].get<double>() - start, 1.0);  // stopped at the failed change, not after 5 s
  EXPECT_NE(FindObject(dump, "/Root/Door"), nullptr);
  std::remove(script.c_str());
  std::remove(s.dump.c_str());
}

TEST_F(ScriptDumpTest, RegisteredActionsGetTheParsedStep) {
  ::Problems ps;
  auto script = Script::Parse(R"([
      {"at": 0, "click": "/Root/Door"},
      {"at": 0, "active": "/Nowhere", "value": true},
      {"at": 0, "call": "Gadget.Poke", "on": "/Root"}
    ])", "s.json", ps);
  ASSERT_TRUE(script) << Lines(ps);
  std::vector<std::string> clicked;
  // The returned text is the action's complaint, and the runner logs it behind the step's time and
  // name.
  ScriptActions::Register("click", [&](const ScriptStep& step) {
    clicked.push_back(step.target);
    return std::string("not interactable");
  });
  ASSERT_TRUE(rt.LoadSceneNow(FixtureAssets() + "/scenes/RoundTrip.json"));
  // The script is moved into the runner, so the local one must not be used after this.
  ScriptRunner runner(rt, std::move(*script));
  // The input keeps the runner's address, and the runner is a local variable; it is removed again
  // below before it goes out of scope.
  platform.input().AddScript(&runner);
  // One frame is enough, as all three steps are due at 0. The first two fail, and the hit counted
  // at the end shows that the third ran all the same.
  rt.Frame(1.0 / 60);
  platform.input().RemoveSource(&runner);
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(clicked, (std::vector<std::string>{"/Root/Door"}));
  EXPECT_EQ(Log::Count("script: at 0 s: click: not interactable"), 1);
  EXPECT_EQ(Log::Count("script: at 0 s: active: no object at path \"/Nowhere\""), 1);
  EXPECT_EQ(rt.scene().FindByPath("/Root")->GetComponent<Gadget>()->hits, 1);
}

// A location starts with the step's index. A missing key is reported at the step itself, such as
// /0, and a bad value at its key, such as /0/at.
TEST_F(ScriptDumpTest, EachBadScriptStepGivesItsOwnLine) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"{}", "s.json: /: a script is a list of steps, not an object"},
      {"[1]", "s.json: /0: a step is an object"},
      {R"([{"click": "/A"}])", "s.json: /0: a step needs \"at\""},
      {R"([{"at": -1, "click": "/A"}])", "s.json: /0/at: \"at\" is a number of seconds, 0 or more"},
      {R"([{"at": 0}])", "s.json: /0: a step needs one action"},
      {R"([{"at": 0, "click": "/A", "dump": "x"}])", "s.json: /0: a step has one action, not \"click\" and \"dump\""},
      {R"([{"at": 0, "click": "/A", "value": 1}])", "s.json: /0/value: unknown key \"value\" in a \"click\" step"},
      {R"([{"at": 0, "click": "A"}])", "s.json: /0/click: expected an object path, got \"A\""},
      {R"([{"at": 0, "call": "Gadget.Nope"}])", "s.json: /0/call: Gadget has no handler \"Nope\""},
      {R"([{"at": 0, "call": "Gadget"}])", "s.json: /0/call: expected \"Type.Handler\", got \"Gadget\""},
      {R"([{"at": 0, "call": "Gadget.SetInt", "arg": true}])", "s.json: /0/arg: the handler takes an int argument, got a bool"},
      {R"([{"at": 0, "call": "Gadget.SetFloat"}])", "s.json: /0: Gadget.SetFloat needs a float \"arg\""},
      {R"([{"at": 0, "active": "/A"}])", "s.json: /0: a \"active\" step needs \"value\""},
      {R"([{"at": 0, "slider": "/A", "value": "x"}])", "s.json: /0/value: expected a number, got a string"},
      {R"([{"at": 0, "text": "/A", "value": 3}])", "s.json: /0/value: expected a string, got a whole number"},
      {R"([{"at": 0, "key": "Space"}])", "s.json: /0: a \"key\" step needs \"down\""},
      {R"([{"at": 0, "pointer": "drag", "x": 1, "y": 2}])", "s.json: /0/pointer: expected \"down\", \"move\" or \"up\", got \"drag\""},
      {R"([{"at": 0, "pointer": "down", "x": 1}])", "s.json: /0: a \"pointer\" step needs \"y\""},
      {"[", "s.json: /: not valid JSON"},
  };
  for (const Case& c : cases) {
    ::Problems ps;
    // The parse has to fail as well as name the problem, so a step is refused before anything
    // runs.
    EXPECT_FALSE(Script::Parse(c.text, "s.json", ps)) << c.text;
    bool found = false;
    for (const auto& p : ps) found = found || p.Line().find(c.line) != std::string::npos;
    EXPECT_TRUE(found) << c.text << "\nexpected: " << c.line << "\ngot:\n" << Lines(ps);
  }
}

// Within each name the accepted value stands before the refused ones. The checks after the loop
// therefore also show that a refused text leaves the old value: the level is still -4 after "4.5"
// and 99999999999, which is beyond an int32.
TEST_F(ScriptDumpTest, ProcessValuesParseTheirOwnType) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
  } cases[] = {
      {"Fixture.Level", "-4", true},      {"Fixture.Level", "4.5", false},
      {"Fixture.Level", "99999999999", false}, {"Fixture.Level", "", false},
      {"Fixture.Volume", "0.25", true},   {"Fixture.Volume", "nan", false},
      {"Fixture.Volume", "1e99", false},  {"Fixture.Volume", "0x10", false}, {"Fixture.Volume", "inf", false},
      {"Fixture.Cheats", "true", true},
      {"Fixture.Cheats", "yes", false},   {"Fixture.Player", "", true},
      {"Fixture.Nobody", "1", false},
  };
  // Set returns the error text, so an empty result means the value was taken.
  for (const Case& c : cases) EXPECT_EQ(ProcessValues::Set(c.name, c.text).empty(), c.ok) << c.name << "=" << c.text;
  EXPECT_EQ(g_level, -4);
  EXPECT_FLOAT_EQ(g_volume, 0.25f);
  EXPECT_TRUE(g_cheats);
  EXPECT_EQ(g_player, "");
  EXPECT_EQ(ProcessValues::Set("Fixture.Level", "x"), "Fixture.Level: \"x\" is not a whole number");

  RunSettings s;
  s.sets = {{"Fixture.Nobody", "1"}};
  // A bad setting gives status 2, apart from the 3 used for files that do not load.
  EXPECT_EQ(RunHeadless(rt, platform.data(), s), 2);
}

// The executable: exit statuses, --check, and a dump that is the same bytes on every run.
class ExecutableTest : public ScriptDumpTest {
 protected:
  int Run(const std::string& args) {
    std::string cmd = std::string(ROTORHAWK_EXE) + " --headless --assets " + FixtureAssets() + " " + args +
                      " >" + Temp("out.txt") + " 2>&1";
    int rc = std::system(cmd.c_str());
    output = ReadFile(Temp("out.txt"));
    // The value from system() packs more than the exit code. A process that did not exit normally
    // gives -1, which matches no expected status.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Replaced by each Run, so it has to be checked before the next one.
  std::string output;
};

TEST_F(ExecutableTest, ExitStatusesAndCheck) {
  EXPECT_EQ(Run("--scene Includes --seconds 0.1"), 3) << output;  // this executable has no Gadget
  EXPECT_NE(output.find("Button.json: /objects/0/components/0/type: unknown component type \"Gadget\""), std::string::npos) << output;
  EXPECT_EQ(Run("--scene Cycle"), 3) << output;
  // A scene file is passed as the script: valid JSON, but an object where a list is expected.
  EXPECT_EQ(Run("--script " + FixturesDir() + "/assets/scenes/Cycle.json"), 3) << output;
  EXPECT_NE(output.find("Cycle.json: /: a script is a list of steps, not an object"), std::string::npos) << output;
  EXPECT_EQ(Run("--set Nobody.Value=1"), 2) << output;
  EXPECT_EQ(Run("--frobnicate"), 2) << output;
  // Both files are bad, and the lines expected below come from each of them, so the check goes on
  // after the first bad file.
  EXPECT_EQ(Run("--check " + FixtureAssets() + "/scenes/Cycle.json " + FixtureAssets() + "/templates/Broken.json"), 3) << output;
  EXPECT_NE(output.find("include cycle"), std::string::npos) << output;
  EXPECT_NE(output.find("Broken.json: /components/0/type: unknown component type \"Gadget\""), std::string::npos) << output;
  EXPECT_NE(output.find("checked 2 files: "), std::string::npos) << output;
}

// Two runs differ only in the name of the dump file. Any value that changes between runs, such as
// a real time or an address, would make the bytes differ.
TEST_F(ExecutableTest, TheSameRunDumpsTheSameBytes) {
  const std::string scene = Temp("plain.json"), script = Temp("plain_script.json");
  std::ofstream(scene) << R"({"objects": [{"name": "A", "position": [0.1, 0.2, 0.3], "rotation": [10, 20, 30],
      "children": [{"name": "B", "tag": "Player"}]}, {"name": "C", "layer": 2}]})";
  // The raw string is closed and opened again to insert the path of the dump taken halfway.
  std::ofstream(script) << R"([{"at": 0.05, "active": "/A/B", "value": false}, {"at": 0.1, "axis": "Horizontal", "value": 1},
      {"at": 0.2, "dump": ")" + Temp("mid.json") + R"("}])";
  const std::string args = "--scene " + scene + " --script " + script + " --seed 7 --dump ";
  ASSERT_EQ(Run(args + Temp("d1.json")), 0) << output;
  ASSERT_EQ(Run(args + Temp("d2.json")), 0) << output;
  const std::string d1 = ReadFile(Temp("d1.json"));
  EXPECT_EQ(d1, ReadFile(Temp("d2.json")));
  json dump = json::parse(d1);
  EXPECT_EQ(dump["frame"], 60);  // one second at 60 frames a second by default
  json mid = json::parse(ReadFile(Temp("mid.json")));
  // 0.2 s at 60 frames a second is frame 12.
  EXPECT_EQ(mid["frame"], 12);
  // A parent comes first, then its children, then the next root object: /A, /A/B, /C.
  EXPECT_EQ(mid["objects"][1]["path"], "/A/B");
  EXPECT_EQ(mid["objects"][1]["activeSelf"], false);
  // Needs exact numbers. A float 0.1 simply widened to double would read 0.10000000149 and not be
  // equal, so the dump has to write the short form.
  EXPECT_EQ(mid["objects"][0]["position"], json::array({0.1, 0.2, 0.3}));
  EXPECT_EQ(mid["objects"][2]["layer"], 2);
}

}  // namespace
