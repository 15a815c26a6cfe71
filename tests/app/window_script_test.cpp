// Scripts in a window (SDL's offscreen driver, so no display is needed): keys reach the game,
// screenshot steps write the frame drawn at their step, the dump is written at the end; in a
// headless run a screenshot step is one log line and nothing else.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>

#include "app/DumpQuery.h"
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
using nlohmann::json;

// Width and height from a PNG's header; 0, 0 when it is not one.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& p) {
  const std::string b = Slurp(p);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&b](size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
  };
  return {be(16), be(20)};
}

TEST(WindowScriptTest, AScriptPlaysInAWindowWithItsScreenshotsAndDump) {
  TempDir dir;
  const json script = json::array({{{"at", 0.5}, {"key", "Escape"}, {"down", true}},
                                   {{"at", 0.6}, {"key", "Escape"}, {"down", false}},
                                   {{"at", 0.8}, {"screenshot", "paused.png"}}});
  std::ofstream(dir.path() / "script.json") << script.dump();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // A run in a window keeps a log file: here, not among the user's.
  const char* state = std::getenv("XDG_STATE_HOME");
  const std::string keptState = state ? state : "";
  setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
  const Outcome r = Rotorhawk(dir.path(), {"--window", "--screen", "320x180", "--scene", "Gameplay", "--data-dir",
                                           (dir.path() / "data").string(), "--script", "script.json", "--dump",
                                           "end.json"});
  unsetenv("SDL_VIDEODRIVER");
  if (state) setenv("XDG_STATE_HOME", keptState.c_str(), 1);
  else unsetenv("XDG_STATE_HOME");
  if (r.err.find("running headless") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.err;
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "") << "a quiet terminal";
  const auto [w, h] = PngSize(dir.path() / "paused.png");
  EXPECT_GT(w, 0u);
  EXPECT_EQ(w * 180, h * 320) << "the window's picture";
  const json end = json::parse(Slurp(dir.path() / "end.json"));
  EXPECT_TRUE(ActiveInDump(end, "/Canvas/PausePanel")) << "Escape reached the game";
  EXPECT_EQ(WarningsInDump(end), std::vector<std::string>{});
  int logs = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "state" / "rotorhawk")) logs += e.is_regular_file();
  EXPECT_EQ(logs, 1) << "one log file for the run";
}

TEST(WindowScriptTest, AHeadlessRunSaysItHasNoPictureAndGoesOn) {
  TempDir dir;
  std::ofstream(dir.path() / "script.json") << R"([{"at": 0.2, "screenshot": "shot.png"}])";
  const Outcome r = Rotorhawk(dir.path(), {"--headless", "--scene", "MainMenu", "--data-dir",
                                           (dir.path() / "data").string(), "--script", "script.json", "--dump",
                                           "end.json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
  int said = 0;
  const json end = json::parse(Slurp(dir.path() / "end.json"));
  for (const json& line : end["log"])
    if (line.get<std::string>().find("no picture in a headless run; shot.png") != std::string::npos) ++said;
  EXPECT_EQ(said, 1);
}

TEST(WindowScriptTest, WindowAndHeadlessExcludeEachOther) {
  TempDir dir;
  const Outcome r = Rotorhawk(dir.path(), {"--window", "--headless"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--window and --headless"), std::string::npos) << r.err;
}
}  // namespace
