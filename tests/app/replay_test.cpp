// Recording a run and playing it back: the same dump, from headless and window runs; damaged
// or out-of-date recordings are refused with one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"
#include "platform/data/KeptReplays.h"
#include "platform/data/Replay.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

const std::string kLevel1Script = std::string(ROTORHAWK_TEST_FIXTURES) + "/mission/scripts/level1.json";

// What a replay must reproduce; the log also holds device lines (no sound card) that differ
// between a window and a headless run.
json Outcome_(const fs::path& dump) {
  // The non-const operator[] of nlohmann::json adds a null for a key that is missing, so a field
  // dropped from both dumps would compare equal here. Tests that depend on a field check it by
  // itself as well.
  json d = json::parse(Slurp(dump));
  return {{"scene", d["scene"]}, {"frame", d["frame"]}, {"time", d["time"]},
          {"objects", d["objects"]}, {"saved", d["saved"]}, {"statics", d["statics"]}};
}

// Lines on stderr that are not the game's own chatter.
std::vector<std::string> ErrorLines(const std::string& err) {
  // Splits on newlines and keeps the lines that start with "rotorhawk:". From "rotorhawk:
  // a\nnote\n" it returns "rotorhawk: a", without its newline. A last line with no newline ends at
  // the end of the text, and the step past it ends the loop.
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < err.size()) {
    size_t end = err.find('\n', at);
    if (end == std::string::npos) end = err.size();
    std::string line = err.substr(at, end - at);
    if (line.rfind("rotorhawk:", 0) == 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

class ReplayTest : public ::testing::Test {
 protected:
  // A level 1 flight by its script, with saved data from before the run, recorded.
  void RecordLevel1(const fs::path& replay, const fs::path& dump) {
    // The first run only fills the data folder: Level0 and Name are there before the recording
    // starts. A replay that shows the name "Ava" must therefore have it from the recording.
    const std::string data = (dir.path() / "data").string();
    ASSERT_EQ(Rotorhawk(dir.path(), {"--saved", "--data-dir", data, "--put-int", "Level0=1", "--put-text",
                                     "Name=Ava"}).code, 0);
    const ::Outcome out = Rotorhawk(
        dir.path(), {"--headless", "--scene", "Gameplay", "--data-dir", data, "--set",
                     "LevelSelection.LevelNo=1", "--set", "VehicleSelection._index=1", "--seed", "7",
                     "--script", kLevel1Script, "--seconds", "160", "--dump", dump.string(), "--record",
                     replay.string()});
    // A failed ASSERT returns from this helper alone, not from the test that called it. Callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE so that they stop too.
    ASSERT_EQ(out.code, 0) << out.err;
  }
  TempDir dir;
};

TEST_F(ReplayTest, AHeadlessReplayWritesTheRecordedRunsDumpAndLeavesSavedDataAlone) {
  const fs::path replay = dir.path() / "run.rhreplay";
  ASSERT_NO_FATAL_FAILURE(RecordLevel1(replay, dir.path() / "recorded.json"));
  // Elsewhere, with no saved data and no script file: the recording carries both.
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::copy_file(replay, elsewhere / "run.rhreplay");
  // The relative names resolve against the folder given first, so the dump lands in `elsewhere`.
  // No scene, seed or script is passed, which leaves the recording as their one source.
  const ::Outcome out = Rotorhawk(elsewhere, {"--headless", "--replay", "run.rhreplay", "--dump", "replayed.json",
                                              "--data-dir", (elsewhere / "data").string()});
  ASSERT_EQ(out.code, 0) << out.err;
  const std::string recorded = Slurp(dir.path() / "recorded.json");
  // Both runs are headless, so the whole dump is compared, log included, and not just the fields
  // Outcome_ picks.
  EXPECT_EQ(Slurp(elsewhere / "replayed.json"), recorded) << "byte for byte";
  const json dump = json::parse(recorded);
  // RecordLevel1 puts Level0 in the saved data but not Level1, so this value can only come from
  // winning the level during the run.
  EXPECT_EQ(dump["saved"]["Level1"], 1) << "the recording is of a completed level";
  EXPECT_EQ(dump["saved"]["Name"], "Ava");
  EXPECT_FALSE(fs::exists(elsewhere / "data")) << "a replay's saved data stays in memory";
}

// The options that change what play does (difficulty, bindings) travel with the recording: a
// run on hard with the gun on H replays the same where the player has neither, and the
// replaying player's options file is neither read for the run nor written.
TEST_F(ReplayTest, TheRecordedPlayersOptionsDecideTheReplayNotTheReplayingPlayers) {
  const fs::path config = dir.path() / "config";
  fs::create_directories(config);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the game is started. The same holds for the other one-line writes in these tests.
  std::ofstream(config / "settings.json")
      << R"({"gameplay": {"difficulty": "hard"}, "controls": {"bindings": {"FireGun": {"keys": ["H"]}}}})";
  std::ofstream(dir.path() / "fire.json") << R"([{"at": 23, "key": "H", "down": true}, {"at": 25, "key": "H", "down": false}])";
  // Checks with EXPECT because the lambda returns a value, and ASSERT needs a function returning
  // void. `configDir` is the player's options folder and changes between calls, while the data
  // folder is the same for the three runs.
  auto run = [&](const fs::path& configDir, const std::string& dump, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir.path() / "data").string(),
                                     "--config-dir", configDir.string(), "--dump", dump};
    args.insert(args.end(), more.begin(), more.end());
    const ::Outcome out = Rotorhawk(dir.path(), args);
    EXPECT_EQ(out.code, 0) << out.err;
    return json::parse(Slurp(dir.path() / dump));
  };
  const std::vector<std::string> level = {"--scene", "Gameplay", "--set", "LevelSelection.LevelNo=1",
                                          "--script", "fire.json", "--seconds", "26"};
  // A copy, because `level` is used again below for the run that must not record.
  std::vector<std::string> record = level;
  record.insert(record.end(), {"--record", "run.rhreplay"});
  const json recorded = run(config, "recorded.json", record);
  ASSERT_EQ(recorded["options"]["gameplay"]["difficulty"], "hard");
  // The control run: same scene, same script and same length, but a config folder with no
  // settings, so the script's H key is not bound to the gun by any file.
  const json plain = run(dir.path() / "other", "plain.json", level);
  // Outcome_ leaves the options out, so the two can differ only through what happened in play.
  // Comparing whole dumps would pass on the difficulty entry alone.
  ASSERT_NE(Outcome_(dir.path() / "plain.json"), Outcome_(dir.path() / "recorded.json"))
      << "the options change the run, or this test shows nothing";

  const json replayed = run(dir.path() / "other", "replayed.json", {"--replay", "run.rhreplay"});
  EXPECT_EQ(Outcome_(dir.path() / "replayed.json"), Outcome_(dir.path() / "recorded.json"));
  EXPECT_FALSE(fs::exists(dir.path() / "other" / "settings.json")) << "the recorded options stay in memory";
}

TEST_F(ReplayTest, AWindowRunWithItsOwnFrameTimesReplaysHeadlessToTheSameEnd) {
  const fs::path state = dir.path() / "state";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LP_NUM_THREADS", "2", 1);  // the software renderer shares the machine
#if defined(__SANITIZE_ADDRESS__)
  // SDL's EGL set-up and Mesa keep a few hundred bytes until exit, where there are no frame
  // pointers to tell them from a leak of ours; the renderer's own tests count every frame.
  const char* given = std::getenv("ASAN_OPTIONS");
  // Copied before the setenv below, which may invalidate the pointer getenv gave. After that
  // `given` is only tested for null, to choose between restoring the variable and removing it.
  const std::string asanBefore = given ? given : "";
  // The options are separated by colons: with none before, the value is "detect_leaks=0"; with
  // "a=1" before, it is "a=1:detect_leaks=0".
  setenv("ASAN_OPTIONS", (asanBefore + (asanBefore.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
#endif
  // Sends the replay that a window run keeps by itself into the temporary folder, where it can be
  // counted below.
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  // The level's intro and the helicopter's start on the window's own clock.
  const ::Outcome window = Rotorhawk(
      dir.path(), {"--window", "--scene", "Gameplay", "--data-dir", (dir.path() / "data").string(), "--set",
                   "LevelSelection.LevelNo=4", "--frames", "400", "--dump", "window.json", "--record", "window.rhreplay"});
  // The environment belongs to the whole test process, so these changes are taken back before the
  // first ASSERT, which could leave the test early and carry them into later tests.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("LP_NUM_THREADS");
#if defined(__SANITIZE_ADDRESS__)
  if (given) setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
  else unsetenv("ASAN_OPTIONS");
#endif
  unsetenv("XDG_STATE_HOME");
  ASSERT_EQ(window.code, 0) << window.err;
  // The empty braces make the end iterator, so this lists the folder in one go. A missing folder
  // throws, which gtest reports as a failure.
  const std::vector<fs::path> kept(fs::directory_iterator(state / "rotorhawk" / "replays"), {});
  ASSERT_EQ(kept.size(), 1u) << "the window run is kept without asking";
  EXPECT_EQ(Slurp(kept[0]), Slurp(dir.path() / "window.rhreplay"));

  std::string error;
  const auto replay = ReadReplay((dir.path() / "window.rhreplay").string(), error);
  ASSERT_TRUE(replay) << error;
  // Must stay an ASSERT: the loop below reads frames[1].
  ASSERT_EQ(replay->frames.size(), 400u);
  bool varied = false;
  for (const ReplayFrame& f : replay->frames) varied |= f.realDelta != replay->frames[1].realDelta;
  EXPECT_TRUE(varied) << "a window's frame times vary, and are recorded as they were";

  const ::Outcome headless = Rotorhawk(dir.path(), {"--headless", "--replay", "window.rhreplay", "--dump", "replayed.json"});
  ASSERT_EQ(headless.code, 0) << headless.err;
  const json recorded = Outcome_(dir.path() / "window.json");
  EXPECT_EQ(recorded["frame"], 400);
  // Compared through Outcome_, since the logs of a window run and a headless one may differ.
  EXPECT_EQ(Outcome_(dir.path() / "replayed.json"), recorded);
}

// The bytes of a recording, changed by `damage`, must be refused.
struct Damage {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*apply)(std::string& bytes);
  // Text that must appear in the one error line; it tells the kinds of refusal apart.
  const char* says;
};
// gtest finds this through the argument's namespace, so it must stay beside Damage. Without it a
// failure would print the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The version is byte 8, counted from 0. Changing it also upsets the checksum, yet the version
// message is expected, so the version has to be judged first. The end record is 17 bytes (tag 1,
// frame count 8, checksum 8); cutting 9 leaves the tag and part of the count, with every frame
// still whole. The changed byte gets one bit flipped, three quarters of the way in.
const Damage kDamages[] = {
    {"OtherVersion", [](std::string& b) { b[8] = static_cast<char>(kReplayVersion + 1); }, "made by replay version"},
    {"CutInTheMiddle", [](std::string& b) { b.resize(b.size() / 2); }, "cut short or damaged"},
    {"CutBeforeTheEnd", [](std::string& b) { b.resize(b.size() - 9); }, "cut short or damaged"},
    {"Empty", [](std::string& b) { b.clear(); }, "not a replay file"},
    {"AByteChanged", [](std::string& b) { b[b.size() * 3 / 4] ^= 0x20; }, "cut short or damaged"},
    {"NotAReplay", [](std::string& b) { b = "[{\"at\": 1, \"key\": \"W\", \"down\": true}]"; }, "not a replay file"},
};

class DamagedReplayTest : public ::testing::TestWithParam<Damage> {
 protected:
  TempDir dir;
};

TEST_P(DamagedReplayTest, IsRefusedWithOneLineAndStatus3) {
  std::ofstream(dir.path() / "tiny.json") << R"({"objects": [{"name": "Box", "position": [1, 2, 3]}]})";
  ASSERT_EQ(Rotorhawk(dir.path(), {"--headless", "--scene", "tiny.json", "--frames", "30", "--record", "run.rhreplay"}).code, 0);
  std::string bytes = Slurp(dir.path() / "run.rhreplay");
  GetParam().apply(bytes);
  std::ofstream(dir.path() / "run.rhreplay", std::ios::binary | std::ios::trunc) << bytes;
  const ::Outcome out = Rotorhawk(dir.path(), {"--headless", "--replay", "run.rhreplay", "--dump", "d.json"});
  EXPECT_EQ(out.code, 3);
  const auto lines = ErrorLines(out.err);
  // Must stop the test on failure, as lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u) << out.err;
  EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
  // ErrorLines drops the newline, so it is put back here. Comparing all of stderr also catches
  // output that lacks the "rotorhawk:" prefix, which ErrorLines would skip.
  EXPECT_EQ(out.err, lines[0] + "\n") << "and nothing else";
  EXPECT_FALSE(fs::exists(dir.path() / "d.json"));
}

// Names the cases by their damage, so a failure reads ".../Empty" and not ".../3".
INSTANTIATE_TEST_SUITE_P(Cases, DamagedReplayTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayRefusal, AReplayWhoseSceneIsGoneOrWithOtherRunSettings) {
  TempDir dir;
  std::ofstream(dir.path() / "tiny.json") << R"({"objects": [{"name": "Box"}]})";
  ASSERT_EQ(Rotorhawk(dir.path(), {"--headless", "--scene", "tiny.json", "--frames", "5", "--record", "run.rhreplay"}).code, 0);
  // Shows that the recording is good, so the refusal after the scene is removed can only be due to
  // the scene. A scene given as a file is thus needed again at replay.
  EXPECT_EQ(Rotorhawk(dir.path(), {"--headless", "--replay", "run.rhreplay"}).code, 0) << "while the scene is there";
  fs::remove(dir.path() / "tiny.json");
  ::Outcome out = Rotorhawk(dir.path(), {"--headless", "--replay", "run.rhreplay"});
  EXPECT_EQ(out.code, 3);
  EXPECT_EQ(out.err, "rotorhawk: replay: its scene \"tiny.json\" no longer exists\n");

  out = Rotorhawk(dir.path(), {"--headless", "--replay", "run.rhreplay", "--seed", "3"});
  // Status 2 is for a command line that contradicts itself, 3 for a recording that cannot be
  // played. The scene is still gone here, so getting 2 also shows that the options are checked
  // first.
  EXPECT_EQ(out.code, 2) << "the recording decides the seed";
}

// Every input a frame can carry comes back as it went in; the throttle lever and the look
// decide the rotor and the aim as much as the keys do.
TEST(ReplayFile, AFramesInputsComeBackAsRecorded) {
  TempDir dir;
  const std::string file = (dir.path() / "run.rhreplay").string();
  ReplayStart start;
  start.scene = "Gameplay";
  start.screenWidth = 800, start.screenHeight = 600;
  start.settings = R"({"gameplay": {"difficulty": "hard"}})";
  ReplayFrame f;
  f.realDelta = 1.0 / 60, f.screenWidth = 800, f.screenHeight = 600;
  f.input.keys.set(static_cast<size_t>(Key::H));
  f.input.mouse.set(static_cast<size_t>(MouseButton::Right));
  f.input.pad.set(static_cast<size_t>(PadButton::Y));
  // Floats are compared exactly further down: they must come back bit for bit, as a rounded input
  // could steer a replay away from its run.
  f.input.analog[static_cast<int>(Axis::LookX)] = -0.25f;
  f.input.mouseMotion = {3, -4};
  f.input.throttle = 0.7f;
  f.input.secondary = true;
  f.input.text = "Ava";
  ReplayWriter w;
  std::string error;
  ASSERT_TRUE(w.Open(file, start, error)) << error;
  w.Frame(f);
  // Close writes the end record. Without it the file would count as cut short and ReadReplay would
  // refuse it.
  ASSERT_TRUE(w.Close(error)) << error;
  const auto replay = ReadReplay(file, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->start.settings, start.settings);
  ASSERT_EQ(replay->frames.size(), 1u);
  const InputFrame& in = replay->frames[0].input;
  EXPECT_EQ(in.keys, f.input.keys);
  EXPECT_EQ(in.mouse, f.input.mouse);
  EXPECT_EQ(in.pad, f.input.pad);
  EXPECT_EQ(in.analog[static_cast<int>(Axis::LookX)], -0.25f);
  EXPECT_EQ(in.mouseMotion.x, 3);
  EXPECT_EQ(in.mouseMotion.y, -4);
  EXPECT_EQ(in.throttle, 0.7f);
  EXPECT_TRUE(in.secondary);
  EXPECT_EQ(in.text, "Ava");
}

TEST(KeptReplays, ARunThatDiesKeepsAllButItsLastHalfSecondOnDisk) {
  TempDir dir;
  const std::string file = (dir.path() / "run.rhreplay").string();
  ReplayWriter w;
  std::string error;
  ASSERT_TRUE(w.Open(file, ReplayStart{}, error)) << error;
  // Asks the file system, so frames the writer still holds in memory are not counted.
  const auto onDisk = [&] { return fs::file_size(file); };
  // One frame short of the thirtieth, which makes the writer flush: 30 frames at 60 a second are
  // half a second.
  for (int i = 0; i < 29; ++i) w.Frame(ReplayFrame{});
  const uintmax_t before = onDisk();
  w.Frame(ReplayFrame{});  // the thirtieth: about half a second of play
  const uintmax_t flushed = onDisk();
  EXPECT_GT(flushed, before);
  ASSERT_TRUE(w.Close(error)) << error;
  // 17 bytes in all. A frame still held back after the thirtieth would make the file grow by more
  // than that.
  EXPECT_EQ(onDisk(), flushed + 1 + 8 + 8) << "only the end record (tag, frame count, checksum) was still to come";
}

TEST(KeptReplays, TheLastTenRunsAreKeptAndTheOldestGo) {
  TempDir dir;
  std::string error;
  std::vector<fs::path> made;
  for (int i = 0; i < 13; ++i) {
    const fs::path next = NextKeptReplayIn(dir.path() / "replays", error);
    ASSERT_FALSE(next.empty()) << error;
    // Strictly increasing even though the loop makes names quickly, so two runs started close
    // together cannot share a file.
    ASSERT_TRUE(made.empty() || made.back() < next) << "names sort by the time made";
    // Nothing trims the folder after the last write, so NextKeptReplayIn has to leave room for the
    // file its caller is about to make.
    std::ofstream(next) << i;
    made.push_back(next);
  }
  std::vector<fs::path> kept(fs::directory_iterator(dir.path() / "replays"), {});
  // A directory is listed in no fixed order; sorting by name gives the order of making, which
  // `made` already has.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, std::vector<fs::path>(made.end() - kKeptReplays, made.end()));
  // A plain file where a parent folder is needed makes creating the folder fail whatever rights
  // the test runs with. The failure shows as an empty path with the reason in `error`.
  std::ofstream(dir.path() / "file") << "not a folder";
  EXPECT_TRUE(NextKeptReplayIn(dir.path() / "file" / "replays", error).empty());
  EXPECT_NE(error.find("cannot make the replay folder"), std::string::npos) << error;
}
}  // namespace
