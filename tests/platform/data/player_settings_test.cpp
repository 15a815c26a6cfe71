/*
 * Drives the player settings through real files in a temporary folder and checks what is read,
 * warned about and written back. Open loads a folder's file over the defaults, Set replaces the
 * current values, Save writes them only after a change, and ApplyControls hands the controls on to
 * the input. These values are shared by the whole process, as are the log and the input bindings,
 * so each test that touches them must put them back. Warnings are counted from the log, which
 * therefore has to be cleared before the Open under test. The last tests need no settings file:
 * they check the key table's stepping, lookup and defaults, and how the config folder is chosen.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsFixture.h"
#include "platform/core/Log.h"
#include "platform/data/PlayerSettings.h"
#include "platform/data/SettingsSchema.h"
#include "platform/input/Rebinding.h"

namespace {
// Binary mode keeps every byte, so results can be compared with the text written earlier. An empty
// or missing file gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what was there. The temporary stream is closed at the end of the statement, so the text
// is in the file before the next Open reads it.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class PlayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override {
    PlayerSettings::Open({});  // later tests start from the defaults again
    Log::Clear();
    Log::SetEcho(true);
  }
  fs::path file() const { return dir.path() / "settings.json"; }
  // Warnings of the last Open.
  static int Warnings() { return static_cast<int>(Log::Lines().size()); }

  // The test framework builds a new fixture for each test, so each starts with an empty folder of
  // its own.
  TempDir dir;
};

TEST_F(PlayerSettingsTest, NoFileMeansDefaultsSilentlyAndNothingWrittenUntilAChange) {
  PlayerSettings::Open(dir.path());
  EXPECT_EQ(PlayerSettings::Current(), SettingsValues{});
  EXPECT_EQ(Warnings(), 0);
  // Having nothing to save counts as success, not as a failed write.
  EXPECT_TRUE(PlayerSettings::Save());
  EXPECT_FALSE(fs::exists(file())) << "closing the options without a change writes nothing";
  // The defaults the flight and the fight rely on: assists off, aim at full, normal difficulty.
  const SettingsValues d;
  EXPECT_FALSE(d.assists.hoverHold);
  EXPECT_FALSE(d.assists.autoLevel);
  EXPECT_EQ(d.assists.aimAssist, 1.0f);
  EXPECT_EQ(d.gameplay.difficulty, DifficultyLevel::Normal);
  EXPECT_EQ(d.accessibility.radarPalette, RadarPalette::Standard);
}

TEST_F(PlayerSettingsTest, EveryKeyRoundTripsThroughTheFile) {
  PlayerSettings::Open(dir.path());
  SettingsValues v;
  // The values are given by position, so a field added or moved in these structs shifts the ones
  // after it.
  v.display = {WindowMode::Borderless, false, 0, 0.75f, 85, true, QualityLevel::Low};
  v.assists = {true, true, 0.25f};
  v.gameplay = {DifficultyLevel::Hard, false};
  v.accessibility = {RadarPalette::ColourBlindSafe, 1.5f, true, 0, 0.5f, true};
  PlayerSettings::Set(v);
  ASSERT_TRUE(PlayerSettings::Save());
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "settings.json") << "no temp file is left behind";

  // Drops the values held in memory; without this step the next Open could pass on what Set left
  // behind instead of what the file holds.
  PlayerSettings::Open({});
  ASSERT_EQ(PlayerSettings::Current(), SettingsValues{});
  PlayerSettings::Open(dir.path());
  EXPECT_EQ(PlayerSettings::Current(), v);
  // The log has not been cleared since SetUp, so this covers all three Opens and the Save.
  EXPECT_EQ(Warnings(), 0);
  // Every key of the table is written, by its section and name.
  const std::string text = ReadFile(file());
  // The quotes around the name stop a key from passing because its name is part of a longer one.
  for (const SettingKey& k : SettingsSchema::Keys())
    EXPECT_NE(text.find("\"" + std::string(k.name) + "\""), std::string::npos) << k.Path();
}

// Each bad file: one warning line naming the file and the key, that key at its default, the
// good keys kept, and the file untouched until the player saves a change.
TEST_F(PlayerSettingsTest, BadFilesWarnOnceKeepGoodKeysAndStayUntilSaved) {
  struct Case {
    const char* name;
    std::string text;
    const char* warning;  // after "<file>: "
    bool vsyncKept;       // the good key in the file, vsync false, still read
  };
  // Where the flag is false the whole text is refused, so even the vsync begun in the damaged file
  // stays at its default. Elsewhere only the bad key falls back. A bad number is not moved to the
  // nearest limit: a fieldOfView of 500 gives 60, not 100. A frameCap of 75 lies between two
  // choices but is none of them, so it gives 60. The hundred nested arrays are valid JSON, so it
  // is their depth alone that is refused.
  const Case cases[] = {
      {"damaged", "{\"display\": {\"vsync\": fal", "/: not valid JSON", false},
      {"empty", "", "/: the file is empty", false},
      {"not an object", "[1, 2]", "expected an object of sections", false},
      {"unknown key", R"({"display": {"vsync": false, "vsinc": true}})", "display.vsinc: unknown key", true},
      {"unknown section", R"({"display": {"vsync": false}, "sound": {}})", "sound: unknown section", true},
      {"section not an object", R"({"display": {"vsync": false}, "assists": 3})", "assists: expected an object", true},
      {"out of range", R"({"display": {"vsync": false, "fieldOfView": 500}})",
       "display.fieldOfView: out of range (40 to 100); default 60 used", true},
      {"below range", R"({"display": {"vsync": false}, "assists": {"aimAssist": -0.5}})",
       "assists.aimAssist: out of range (0 to 1); default 1 used", true},
      {"frame cap not offered", R"({"display": {"vsync": false, "frameCap": 75}})",
       "display.frameCap: expected one of 30, 60, 120, 0; default 60 used", true},
      {"unknown choice", R"({"display": {"vsync": false}, "gameplay": {"difficulty": "insane"}})",
       "gameplay.difficulty: expected one of easy, normal, hard; default normal used", true},
      {"wrong type", R"({"display": {"vsync": false}, "assists": {"hoverHold": "yes"}})",
       "assists.hoverHold: expected true or false; default off used", true},
      {"too deep", std::string(100, '[') + std::string(100, ']'), "nesting is deeper", false},
  };
  // All cases share one path: each overwrites the file that the case before it saved, and its Open
  // must also drop the hoverHold which that case turned on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file(), c.text);
    Log::Clear();
    PlayerSettings::Open(dir.path());
    ASSERT_EQ(Warnings(), 1);
    const std::string line = Log::Lines()[0];
    EXPECT_NE(line.find(file().string() + ": "), std::string::npos) << line;
    EXPECT_NE(line.find(c.warning), std::string::npos) << line;
    // The default is true and the files say false, so a vsync that was read shows as false and a
    // lost one as true.
    EXPECT_EQ(PlayerSettings::Current().display.vsync, !c.vsyncKept);
    // These four keys are checked in every case, not only in the one that breaks them, so damage
    // to one key cannot spill over to another unseen.
    EXPECT_EQ(PlayerSettings::Current().display.fieldOfView, 60.0f);
    EXPECT_EQ(PlayerSettings::Current().assists.aimAssist, 1.0f);
    EXPECT_EQ(PlayerSettings::Current().gameplay.difficulty, DifficultyLevel::Normal);
    EXPECT_FALSE(PlayerSettings::Current().assists.hoverHold);

    EXPECT_TRUE(PlayerSettings::Save());
    EXPECT_EQ(ReadFile(file()), c.text) << "kept as it was: nothing was changed";

    SettingsValues changed = PlayerSettings::Current();
    // hoverHold was just seen to be off, so this is a real change in every case and Save has to
    // write the file.
    changed.assists.hoverHold = true;
    PlayerSettings::Set(changed);
    ASSERT_TRUE(PlayerSettings::Save());
    // Without this the warning from the first Open would be counted again.
    Log::Clear();
    PlayerSettings::Open(dir.path());
    EXPECT_EQ(Warnings(), 0) << "the saved file is clean";
    // The whole set is compared: the good key is still there, and the key that was bad comes back
    // as its default.
    EXPECT_EQ(PlayerSettings::Current(), changed);
  }
}

TEST_F(PlayerSettingsTest, ControlsRoundTripAndReachTheInputOnceApplied) {
  PlayerSettings::Open(dir.path());
  SettingsValues v;
  v.controls.tuning = {true, 2.5f, 0.5f, 0.35f, true};
  // A reference into v, so the rebinds below change the settings that are passed to Set.
  ActionTable& t = v.controls.bindings;
  // The gun's first key goes from F to Semicolon. The next line asks for G, which the missile
  // holds by default, so the two trade places: the gun gets G and the missile gets the gun's key
  // of that moment, Semicolon, not F. Jump's place 1 is its second, so Y joins the default B
  // there.
  Rebinding::Rebind(t, InputAction::FireGun, 0, {BoundInput::Device::Key, static_cast<int>(Key::Semicolon)});
  Rebinding::Rebind(t, InputAction::FireGun, 0, {BoundInput::Device::Key, static_cast<int>(Key::G)});  // swaps
  Rebinding::Rebind(t, InputAction::Jump, 1, {BoundInput::Device::Pad, static_cast<int>(PadButton::Y)});
  ASSERT_EQ(t[static_cast<size_t>(InputAction::FireMissile)].keys, std::vector<Key>{Key::Semicolon});
  PlayerSettings::Set(v);
  ASSERT_TRUE(PlayerSettings::Save());
  PlayerSettings::Open({});
  EXPECT_EQ(InputBindings::Get(InputAction::FireGun), InputBindings::Default(InputAction::FireGun))
      << "nothing reaches the input until applied";
  PlayerSettings::Open(dir.path());
  EXPECT_EQ(PlayerSettings::Current(), v);
  EXPECT_EQ(Warnings(), 0);
  // From here on the input holds the loaded bindings and tuning; Open alone had left it at its
  // defaults.
  PlayerSettings::ApplyControls();
  EXPECT_EQ(InputBindings::Get(InputAction::FireGun).keys, std::vector<Key>{Key::G});
  EXPECT_EQ(InputBindings::Get(InputAction::Jump).pad, (std::vector<PadButton>{PadButton::B, PadButton::Y}));
  EXPECT_EQ(InputBindings::tuning(), v.controls.tuning);
  // Looks at the stored form itself: keys are written by name, and the rotor setting as the word
  // for its choice.
  const nlohmann::json doc = nlohmann::json::parse(ReadFile(file()));
  EXPECT_EQ(doc["controls"]["bindings"]["FireMissile"]["keys"], nlohmann::json::array({"Semicolon"}));
  EXPECT_EQ(doc["controls"]["rotor"], "throttle");
  EXPECT_FALSE(doc["controls"]["bindings"].contains("Submit")) << "the menu keys are fixed";
  // TearDown resets only the settings, and Open does not reach the input, so bindings that were
  // applied have to be reset here or later tests would inherit them.
  InputBindings::ResetToDefaults();
}

// The controls section under the same rules: one line naming the file and the key, that key
// (or that action's device) at its default, the rest read, the file kept until saved.
TEST_F(PlayerSettingsTest, BadControlsWarnOnceAndDefaultOnlyTheirKey) {
  struct Case {
    const char* name;
    // Raw JSON, put into the document as it stands, so it can also be something other than an
    // object.
    std::string bindings;  // the file's controls.bindings
    // Follows the bindings directly, so it brings its own leading comma.
    std::string more;      // more keys of the controls section
    const char* warning;   // after "<file>: "
    // What the gun must end up with, given per device because one device can fall back while the
    // other is read. A device the file does not mention keeps its default: with only the key H
    // given, the mouse stays at Left.
    std::vector<Key> gunKeys;
    std::vector<MouseButton> gunMouse;
  };
  using K = Key;
  using M = MouseButton;
  // Three names for two places are not cut down to the first two; the device goes back to F. A
  // clash costs the whole action instead: G for the gun meets the missile's default G, so the gun
  // returns to F and Left and the missile keeps its key.
  const Case cases[] = {
      {"dead zone out of range", "{}", R"(, "deadZone": 0.9)", "controls.deadZone: out of range (0 to 0.5); default 0.2 used",
       {K::F}, {M::Left}},
      {"rotor not offered", "{}", R"(, "rotor": "pedal")", "controls.rotor: expected one of keys, throttle; default keys used",
       {K::F}, {M::Left}},
      {"bindings not an object", "[]", "", "controls.bindings: expected an object of actions", {K::F}, {M::Left}},
      {"unknown action", R"({"Fly": {"keys": ["H"]}, "FireGun": {"keys": ["H"]}})", "",
       "controls.bindings.Fly: unknown action; ignored", {K::H}, {M::Left}},
      {"a fixed menu action", R"({"Submit": {"keys": ["H"]}})", "", "controls.bindings.Submit: unknown action", {K::F}, {M::Left}},
      {"action not an object", R"({"FireGun": "H"})", "", "controls.bindings.FireGun: expected an object", {K::F}, {M::Left}},
      {"no such key: that device at its default, the mouse as written", R"({"FireGun": {"keys": ["Foo"], "mouse": ["Middle"]}})",
       "", "controls.bindings.FireGun.keys: \"Foo\" is no name of one; default F used", {K::F}, {M::Middle}},
      {"a name not text", R"({"FireGun": {"mouse": [3]}})", "", "controls.bindings.FireGun.mouse: 3 is no name of one; default Left used",
       {K::F}, {M::Left}},
      {"more names than places", R"({"FireGun": {"keys": ["H", "J", "K"]}})", "", "controls.bindings.FireGun.keys: at most 2 names",
       {K::F}, {M::Left}},
      {"unknown device", R"({"FireGun": {"keys": ["H"], "joystick": []}})", "",
       "controls.bindings.FireGun.joystick: unknown key; ignored", {K::H}, {M::Left}},
      {"one key for two actions at once", R"({"FireGun": {"keys": ["G"]}})", "",
       "controls.bindings.FireGun: shares an input with FireMissile; its default F (mouse Left) used", {K::F}, {M::Left}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // invertLook stands in every document as the good key. With empty bindings and a bad dead zone
    // the text reads {"controls": {"invertLook": true, "bindings": {}, "deadZone": 0.9}}.
    const std::string text = R"({"controls": {"invertLook": true, "bindings": )" + c.bindings + c.more + "}}";
    WriteFile(file(), text);
    Log::Clear();
    PlayerSettings::Open(dir.path());
    ASSERT_EQ(Warnings(), 1) << (Log::Lines().empty() ? "" : Log::Lines()[0]);
    const std::string line = Log::Lines()[0];
    EXPECT_NE(line.find(file().string() + ": "), std::string::npos) << line;
    EXPECT_NE(line.find(c.warning), std::string::npos) << line;
    const ControlSettings& got = PlayerSettings::Current().controls;
    EXPECT_TRUE(got.tuning.invertLook) << "the good key is read";
    EXPECT_EQ(got.tuning.deadZone, InputTuning::kDefaultDeadZone);
    EXPECT_FALSE(got.tuning.throttleAxis);
    EXPECT_EQ(got.bindings[static_cast<size_t>(InputAction::FireGun)].keys, c.gunKeys);
    EXPECT_EQ(got.bindings[static_cast<size_t>(InputAction::FireGun)].mouse, c.gunMouse);
    // The missile stays at its default in every case, including the one where the gun asks for its
    // key.
    EXPECT_EQ(got.bindings[static_cast<size_t>(InputAction::FireMissile)], InputBindings::Default(InputAction::FireMissile));
    EXPECT_TRUE(PlayerSettings::Save());
    EXPECT_EQ(ReadFile(file()), text) << "kept as it was: nothing was changed";
  }
}

TEST_F(PlayerSettingsTest, AFileThatCannotBeWrittenWarnsAndKeepsTheValuesForTheRun) {
  // With a regular file at the folder's own path, settings.json cannot be created beneath it.
  // Unlike permission bits, this also stops a run as root.
  const fs::path blocker = dir.path() / "blocker";
  WriteFile(blocker, "a file where the config dir should be");
  PlayerSettings::Open(blocker);
  SettingsValues v;
  v.gameplay.difficulty = DifficultyLevel::Easy;
  PlayerSettings::Set(v);
  EXPECT_FALSE(PlayerSettings::Save());
  // One line in all, and it is the one from Save: opening such a path is as silent as opening a
  // folder without a file.
  ASSERT_EQ(Warnings(), 1);
  EXPECT_NE(Log::Lines()[0].find("cannot be written"), std::string::npos) << Log::Lines()[0];
  EXPECT_EQ(PlayerSettings::Current().gameplay.difficulty, DifficultyLevel::Easy);
  // The failed save has neither removed the file in its way nor put a folder in its place.
  EXPECT_EQ(ReadFile(blocker), "a file where the config dir should be");
}

TEST_F(PlayerSettingsTest, SavingReplacesTheFileWholeAndKeepsItsNeighbours) {
  PlayerSettings::Open(dir.path());
  WriteFile(dir.path() / "other.txt", "mine");
  SettingsValues v;
  // Differs from the default of 60, so the first Save has a change to write.
  v.display.frameCap = 120;
  PlayerSettings::Set(v);
  ASSERT_TRUE(PlayerSettings::Save());
  struct stat first {};
  ASSERT_EQ(stat(file().c_str(), &first), 0);
  // A second change is needed: a Save without one would leave the file alone, and the inode would
  // stay the same.
  v.display.frameCap = 30;
  PlayerSettings::Set(v);
  ASSERT_TRUE(PlayerSettings::Save());
  struct stat second {};
  ASSERT_EQ(stat(file().c_str(), &second), 0);
  // While the new file is being written the old one still exists, so the two cannot share an inode
  // number.
  EXPECT_NE(first.st_ino, second.st_ino) << "a new file renamed over the old, never rewritten in place";
  EXPECT_EQ(ReadFile(dir.path() / "other.txt"), "mine");
  PlayerSettings::Open(dir.path());
  EXPECT_EQ(PlayerSettings::Current().display.frameCap, 30);
}

TEST_F(PlayerSettingsTest, RevisionMovesOnlyOnAChange) {
  PlayerSettings::Open({});
  const uint64_t r = PlayerSettings::revision();
  // Setting equal values is no change, so code that watches the revision has nothing to redo.
  PlayerSettings::Set(PlayerSettings::Current());
  EXPECT_EQ(PlayerSettings::revision(), r);
  SettingsValues v;
  v.display.windowMode = WindowMode::Fullscreen;
  PlayerSettings::Set(v);
  EXPECT_EQ(PlayerSettings::revision(), r + 1);
}

TEST(SettingsSchemaTest, StepsGoRoundChoicesAndStopAtTheEndsOfRanges) {
  struct Case {
    const char* key;
    int direction;
    int presses;
    const char* shown;
  };
  // Each case starts from the defaults. The frame cap runs through 30, 60, 120 and 0, shown as
  // none: from 60, three steps up give 120, none and then 30 again. Aim assist moves by 0.25 and
  // stops at its ends: three steps up from 1 stay at 1, and of nine steps down the first four
  // reach 0 and the rest change nothing.
  const Case cases[] = {
      {"display.frameCap", 1, 1, "120"},     {"display.frameCap", 1, 2, "none"},
      {"display.frameCap", 1, 3, "30"},      {"display.frameCap", -1, 1, "30"},
      {"display.windowMode", 1, 2, "fullscreen"}, {"display.windowMode", -1, 1, "fullscreen"},
      {"gameplay.difficulty", 1, 1, "hard"}, {"gameplay.difficulty", 1, 2, "easy"},
      {"assists.hoverHold", 1, 1, "on"},     {"assists.hoverHold", -1, 2, "off"},
      {"assists.aimAssist", -1, 1, "0.75"},  {"assists.aimAssist", 1, 3, "1"},
      {"assists.aimAssist", -1, 9, "0"},     {"display.fieldOfView", 1, 20, "100"},
  };
  for (const Case& c : cases) {
    const SettingKey* key = SettingsSchema::Find(c.key);
    ASSERT_NE(key, nullptr) << c.key;
    SettingsValues v;
    for (int i = 0; i < c.presses; ++i) key->Step(v, c.direction);
    EXPECT_EQ(key->Text(v), c.shown) << c.key << " x" << c.presses;
  }
  // Only a full path with its dot finds a key: a misspelt name, a bare section or another
  // separator gives null.
  EXPECT_EQ(SettingsSchema::Find("display.vsinc"), nullptr);
  EXPECT_EQ(SettingsSchema::Find("display"), nullptr);
  EXPECT_EQ(SettingsSchema::Find("displayXvsync"), nullptr);
}

TEST(SettingsSchemaTest, EveryDefaultIsInsideItsOwnRange) {
  const SettingsValues d;
  for (const SettingKey& k : SettingsSchema::Keys()) {
    // Each key is parsed in a document of its own, with its default just as Format writes it. A
    // default outside its range, or one written in a form that Parse does not accept, gives a
    // warning that can only come from that key.
    std::vector<std::string> warnings;
    const std::string text =
        "{\"" + std::string(k.section) + "\": {\"" + std::string(k.name) + "\": " +
        nlohmann::json::parse(SettingsSchema::Format(d))[std::string(k.section)][std::string(k.name)].dump() + "}}";
    SettingsSchema::Parse(text, "f.json", warnings);
    EXPECT_TRUE(warnings.empty()) << k.Path() << ": " << (warnings.empty() ? "" : warnings[0]);
  }
}

TEST(ConfigDirTest, GivenDirThenXdgConfigHomeThenHome) {
  const char* oldXdg = getenv("XDG_CONFIG_HOME");
  // Copied before the first setenv, which may invalidate the pointers from getenv.
  const std::string keepXdg = oldXdg ? oldXdg : "";
  const char* oldHome = getenv("HOME");
  const std::string keepHome = oldHome ? oldHome : "";
  setenv("XDG_CONFIG_HOME", "/xdg", 1);
  setenv("HOME", "/home/p", 1);
  // A folder that is given is used as it is, without the rotorhawk subfolder that the other two
  // get.
  EXPECT_EQ(ResolveConfigDir("/given"), fs::path("/given"));
  EXPECT_EQ(ResolveConfigDir(""), fs::path("/xdg/rotorhawk"));
  // A relative path counts as not set, so the result is the same as after the unsetenv below.
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(ResolveConfigDir(""), fs::path("/home/p/.config/rotorhawk"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ResolveConfigDir(""), fs::path("/home/p/.config/rotorhawk"));
  // Without an old value nothing is left to do, since the variable was unset just above.
  if (oldXdg) setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
  if (oldHome) setenv("HOME", keepHome.c_str(), 1);
}
}  // namespace
