// The command line refuses what would run for ever, run nothing or do something else than asked,
// each with one clear line and a non-zero status.
#include <fstream>

#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
// Fixture that builds input files in the test's temporary folder and runs the game there.
// RunProgram makes that folder the working directory, so a name such as "late.json" or "assets" on
// a command line means a file made by Write.
class CommandLineTest : public PrefsTest {
 protected:
  // Makes the parent folders first, since opening an ofstream does not create them. Binary mode
  // keeps the text's bytes as given.
  void Write(const std::string& rel, const std::string& text) {
    const fs::path p = dir.path() / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Puts --data-dir ahead of the test's own arguments, so saved data stays inside the temporary
  // folder.
  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", (dir.path() / "data").string()});
    return Rotorhawk(dir.path(), std::move(args));
  }
};

// Expects status 2 where the command line itself is refused and 3 where a file or folder it names
// has bad content. Several values sit just past a limit: 86400.001 seconds, 10000001 frames.
TEST_F(CommandLineTest, RunLengthsAndArgumentsThatCannotBeMeantAreRefused) {
  // 1e300 is a finite double, so it parses as JSON and has to be caught by the range check. The
  // 86400.5 below is only half a second too long.
  Write("late.json", R"([{"at": 1e300, "key": "Space", "down": true}])");
  Write("day.json", R"([{"at": 86400.5, "key": "Space", "down": true}])");
  // Creates a scenes folder that holds no .json file, so --assets names a real folder and the
  // refusal is about having nothing to check.
  Write("empty/scenes/.keep", "");
  // The line field is searched for within stderr, so a case may give the whole message, with its
  // newline, or just a telling part.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string line;
  } cases[] = {
      {{"--seconds", "1e300"}, 2, "rotorhawk: --seconds: \"1e300\" is not a decimal number of seconds from 0 to 86400\n"},
      {{"--seconds", "86400.001"}, 2, "from 0 to 86400"},
      {{"--seconds", "0x10"}, 2, "rotorhawk: --seconds: \"0x10\" is not a decimal number"},
      {{"--seconds", "1e400"}, 2, "is not a decimal number of seconds"},
      {{"--frames", "9223372036854775807"}, 2, "rotorhawk: --frames: \"9223372036854775807\" is not a whole number of frames from 0 to 10000000\n"},
      {{"--frames", "10000001"}, 2, "from 0 to 10000000"},
      {{"--scene", ""}, 2, "rotorhawk: --scene needs a scene name or a .json file\n"},
      {{"--assets", "no-such-folder"}, 2, "rotorhawk: --assets: \"no-such-folder\" is not a folder\n"},
      {{"--check", "--assets", "no-such-folder"}, 2, "is not a folder"},
      {{"--headless", "--screenshot", "shot.png"}, 2, "rotorhawk: --screenshot needs a window, and this run is headless\n"},
      {{"--script", "late.json"}, 3, "late.json: /0/at: \"at\" is 1e+300 s, past the longest run (86400 s)"},
      {{"--script", "day.json"}, 3, "day.json: /0/at: \"at\" is 86400.5 s, past the longest run"},
      {{"--check", "--assets", "empty"}, 3, "empty: no scene or template files to check"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> args = c.args;
    // A case that was wrongly accepted would then run without opening a window.
    args.push_back("--headless");
    const Outcome r = Run(args);
    EXPECT_EQ(r.code, c.status) << r.err;
    EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
  }
  // The longest run itself is allowed.
  EXPECT_EQ(Run({"--headless", "--seconds", "0", "--frames", "10000000"}).code, 0);
}

TEST_F(CommandLineTest, CheckRefusesAMenuWhoseEnvironmentIsItsOwnTemplateAndFanOut) {
  // The menu manager places its environment at start: a copy of itself would place another
  // copy, without end.
  Write("assets/templates/Menu.json", R"({"name": "Menu", "components": [
      {"type": "Slider"}, {"type": "AudioSource"},
      {"type": "MainMenuManager", "fields": {"volumeslider": "/Menu#Slider", "BGMlider": "/Menu#Slider",
                                             "BGM": "/Menu#AudioSource", "Env": "Menu"}}]})");
  Write("assets/scenes/Start.json", R"({"objects": [{"template": "Menu"}]})");
  // Nine files of four objects, where F1 to F8 include the next file under each object. No file
  // includes itself, so only the number of includes is wrong: 1 + 4 + 16 + 64 + 256 = 341 down to
  // F5, and F6 adds 1024, which passes 1000.
  for (int i = 1; i <= 9; ++i) {
    std::string list;
    for (int k = 0; k < 4; ++k)
      list += std::string(k ? ", " : "") + (i < 9 ? R"({"name": "N)" + std::to_string(k) + R"(", "children": [{"include": "F)" + std::to_string(i + 1) + R"(.json"}]})"
                                                  : R"({"name": "L)" + std::to_string(k) + R"("})");
    Write("assets/scenes/parts/F" + std::to_string(i) + ".json", R"({"objects": [)" + list + "]}");
  }
  // Include paths are relative to the file that holds them: parts/F1.json from here, but plain
  // F2.json from within parts.
  Write("assets/scenes/Fan.json", R"({"objects": [{"name": "Root", "children": [{"include": "parts/F1.json"}]}]})");
  // One run must report both bad files, so the check has to carry on after the first problem it
  // finds.
  const Outcome r = Run({"--check", "--assets", "assets"});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("assets/templates/Menu.json: /components/2/fields/Env: template \"Menu\" would hold a copy of itself: Menu -> Menu\n"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("assets/scenes/Fan.json: /: this file builds more than 1000 includes in one load"), std::string::npos) << r.err;
}
}  // namespace
