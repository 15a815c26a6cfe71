/*
 * Turns the command-line words into one Options value, or into a single line of error text.
 * ParseOptions walks the arguments once from left to right, storing each option as it goes, and
 * checks combinations of options only after the last one. Numbers go through ParseNumber and the
 * --put-* pairs through ParsePut, so both follow the same strict number rules. The first bad
 * argument ends the parse with nullopt, and main then prints the error and exits with 2. Nothing
 * is opened or written here: file names and directories are only stored.
 */
#include "Options.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {
// Decimal only ("0x10" is no number of seconds), the whole text, in range, finite.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  // from_chars ignores the locale and skips no leading blanks or plus sign, so " 5" and "+5" fail.
  // For unsigned types it takes no minus sign either.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // A partial read is no error to from_chars: "12abc" gives 12 with p at the 'a', so the end
  // position has to be compared too.
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  // For floating-point types from_chars also reads "inf" and "nan" as values.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}
// KEY=VALUE of --put-int/--put-real/--put-text; the key ends at the first '='.
std::optional<std::pair<std::string, PrefsValue>> ParsePut(const std::string& flag,
                                                           const std::string& arg,
                                                           std::string& error) {
  const size_t eq = arg.find('=');
  // An empty key ("=5") is refused, but an empty value gets through: "K=" stores empty text with
  // --put-text, while ParseNumber turns it down for the two number flags.
  if (eq == std::string::npos || eq == 0) {
    error = flag + ": \"" + arg + "\" is not KEY=VALUE";
    return std::nullopt;
  }
  std::string key = arg.substr(0, eq);
  // Later '=' signs belong to the value: "A=B=C" gives the key A and the text B=C.
  const std::string text = arg.substr(eq + 1);
  if (flag == "--put-text") return std::pair{std::move(key), PrefsValue(text)};
  if (flag == "--put-int") {
    int32_t n = 0;
    if (ParseNumber(text, n)) return std::pair{std::move(key), PrefsValue(n)};
    error = flag + ": \"" + text + "\" is not a 32-bit whole number";
    return std::nullopt;
  }
  double d = 0;  // parsed wide: narrowing an out-of-range double to float is undefined
  // 1e39 is a valid double but lies above FLT_MAX, about 3.4e38, so it is refused before the cast.
  if (ParseNumber(text, d) && std::fabs(d) <= FLT_MAX)
    return std::pair{std::move(key), PrefsValue(static_cast<float>(d))};
  error = flag + ": \"" + text + "\" is not a finite 32-bit real";
  return std::nullopt;
}
}  // namespace

// Returns a string literal, so the caller must not free it. The limits in the text are typed by
// hand, while ParseOptions checks against kMaxRunSeconds and kMaxRunFrames: change both together.
const char* UsageText() {
  return "usage: rotorhawk [options]\n"
         "  --help            show this text\n"
         "  --version         show the game's version\n"
         "  --headless        run without a window or sound device (also with --script or\n"
         "                    --dump, and when there is no display)\n"
         "  --window          run in a window also with --script or --dump (the script's\n"
         "                    screenshot steps write pictures; --seconds counts real time)\n"
         "  --scene NAME      start in scene NAME (default: the splash scene)\n"
         "  --scene FILE.json start in the scene file FILE.json\n"
         "  --seconds S       seconds to run on the headless clock (frames x 1/fps), 0 to\n"
         "                    86400; default 1, or until the script's last step\n"
         "  --frames N        frames to run (in a window too), 0 to 10000000\n"
         "  --fps N           headless frame rate (default 60)\n"
         "  --seed N          seed of the random generator (default 1)\n"
         "  --screen WxH      headless screen size in pixels (default 1920x1080); in a\n"
         "                    window, its size (default 1280x720)\n"
         "  --screenshot FILE in a window: write the last frame drawn to FILE as PNG\n"
         "  --quality Q       in a window: low, medium or high drawing quality (default: the\n"
         "                    options' choice; the first start measures and saves one)\n"
         "  --data-dir DIR    saved data in DIR (default $XDG_DATA_HOME/rotorhawk or\n"
         "                    ~/.local/share/rotorhawk)\n"
         "  --config-dir DIR  the player's options in DIR/settings.json (default\n"
         "                    $XDG_CONFIG_HOME/rotorhawk or ~/.config/rotorhawk)\n"
         "  --saved           write the --put-* values, print the saved data as JSON, exit\n"
         "  --put-int KEY=V   with --saved: store the 32-bit integer V under KEY (repeatable)\n"
         "  --put-real KEY=V  with --saved: store the real V under KEY (repeatable)\n"
         "  --put-text KEY=V  with --saved: store the text V under KEY (repeatable)\n"
         "  --script FILE     play the JSON script FILE (timed steps); given again, each\n"
         "                    further script starts when the one before has ended\n"
         "  --dump FILE       write the scene and run state as JSON to FILE when the run ends\n"
         "  --record FILE     record the run (its start, frame times and input) to FILE\n"
         "  --autopilot       play the chosen level (--set LevelSelection.LevelNo=L, --scene\n"
         "                    Gameplay) through the controls, in a window or headless\n"
         "  --replay FILE     play the recorded run FILE back, with no other input, in a window\n"
         "                    or --headless; it ends where the recording ended\n"
         "  --set NAME=VALUE  set a process-wide value (e.g. LevelSelection.LevelNo=2) before\n"
         "                    the first scene loads; may be repeated\n"
         "  --check [FILE...] check scene and template files (default: all under the assets)\n"
         "                    and exit: 0 when all are good, 3 listing the problems\n"
         "  --assets DIR      read the game data (scenes, templates, sounds, settings.json)\n"
         "                    from DIR (default: ../share/rotorhawk beside the program,\n"
         "                    then rotorhawk/ in $XDG_DATA_HOME and $XDG_DATA_DIRS)\n"
         "limits: a data file is at most 16 MiB and 64 levels deep; one load builds at most\n"
         "  100000 objects and reads at most 1000 includes; a script step is at most 86400 s\n"
         "exit status: 0 done, 1 the dump or screenshot could not be written, 2 a bad\n"
         "             argument, 3 a bad scene, template, script or replay file, 4 changes to the\n"
         "             saved data could not be written (the line before says how many)\n"
         "(details: docs/limits-and-exit-status.md)\n";
}

// A repeated single-value option overwrites the earlier one; --put-*, --set, --script and the
// --check files accumulate in order. --help does not stop the parse, so a bad argument after it is
// still an error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  o.run.scene = "Splash";  // the app's first scene
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the current option's value and moves i onto it, so the loop's own ++i then steps
    // past it. The value is taken even when it starts with a dash, which lets "--seconds -5" reach
    // the range check and get its precise message. The pointer refers into args; on nullptr the
    // error is already set.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--scene") {
      auto* v = value("a scene name");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--scene needs a scene name or a .json file";
        return std::nullopt;
      }
      o.run.scene = *v;
    } else if (a == "--seconds") {
      auto* v = value("a number of seconds");
      double s = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, s) || s < 0 || s > kMaxRunSeconds) {
        error = "--seconds: \"" + *v + "\" is not a decimal number of seconds from 0 to " +
                std::to_string(static_cast<long long>(kMaxRunSeconds));
        return std::nullopt;
      }
      o.run.seconds = s;
    } else if (a == "--frames") {
      auto* v = value("a number of frames");
      long long n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n) || n < 0 || n > kMaxRunFrames) {
        error = "--frames: \"" + *v + "\" is not a whole number of frames from 0 to " + std::to_string(kMaxRunFrames);
        return std::nullopt;
      }
      o.run.frames = n;
    } else if (a == "--fps") {
      auto* v = value("a frame rate");
      int n = 0;
      if (!v) return std::nullopt;
      // Zero must not get through, since the headless clock advances by 1/fps for each frame.
      if (!ParseNumber(*v, n) || n < 1 || n > 10000) {
        error = "--fps: \"" + *v + "\" is not a frame rate between 1 and 10000";
        return std::nullopt;
      }
      o.run.fps = n;
    } else if (a == "--seed") {
      auto* v = value("a seed");
      uint64_t n = 0;
      if (!v) return std::nullopt;
      // Reading into an unsigned type makes "-1" fail instead of wrapping to a huge seed.
      if (!ParseNumber(*v, n)) {
        error = "--seed: \"" + *v + "\" is not a whole number";
        return std::nullopt;
      }
      o.run.seed = n;
    } else if (a == "--screen") {
      auto* v = value("a size WxH");
      if (!v) return std::nullopt;
      size_t x = v->find('x');
      int w = 0, h = 0;
      // The npos test has to come first, because npos + 1 wraps to 0 and the second substr would
      // take the whole text. "1280x720" splits into 1280 and 720; "800x600x2" fails because
      // "600x2" is not a whole number.
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
          !ParseNumber(v->substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
        error = "--screen: \"" + *v + "\" is not a size WxH between 1x1 and 16384x16384";
        return std::nullopt;
      }
      o.screenWidth = w;
      o.screenHeight = h;
      // Tells a given size from the 1920x1080 default. Without the flag or a replay, main leaves
      // the window at the size WindowSettings starts with.
      o.screenGiven = true;
    } else if (a == "--data-dir" || a == "--config-dir") {
      auto* v = value("a directory");
      if (!v) return std::nullopt;
      // An empty path in Options means the default location, so an empty argument, perhaps from an
      // unset shell variable, would silently select that one.
      if (v->empty()) {
        error = a + " needs a directory";
        return std::nullopt;
      }
      (a == "--data-dir" ? o.dataDir : o.configDir) = *v;
    } else if (a == "--saved") {
      o.saved = true;
    } else if (a == "--put-int" || a == "--put-real" || a == "--put-text") {
      auto* v = value("KEY=VALUE");
      if (!v) return std::nullopt;
      auto put = ParsePut(a, *v, error);
      if (!put) return std::nullopt;
      o.puts.push_back(std::move(*put));
    } else if (a == "--record" || a == "--replay") {
      auto* v = value("a file name");
      if (!v) return std::nullopt;
      // An empty replayFile means no replay, so an empty name would pass for the option not being
      // given.
      if (v->empty()) {
        error = a + " needs a file name";
        return std::nullopt;
      }
      (a == "--record" ? o.run.record : o.replayFile) = *v;
    } else if (a == "--script" || a == "--dump" || a == "--assets" || a == "--screenshot") {
      auto* v = value("a file name");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = a + " needs a file name";
        return std::nullopt;
      }
      // The first script goes to script and later ones queue up behind it: a, b, c gives script =
      // a and thenScripts = {b, c}. For the other three options the last one given wins.
      if (a == "--script" && !o.run.script.empty()) o.run.thenScripts.push_back(*v);
      else (a == "--script" ? o.run.script : a == "--dump" ? o.run.dump : a == "--assets" ? o.assetsDir : o.screenshot) = *v;
    } else if (a == "--quality") {
      auto* v = value("low, medium or high");
      if (!v) return std::nullopt;
      auto q = RenderQuality::Parse(*v);
      if (!q) {
        error = "--quality: \"" + *v + "\" is not low, medium or high";
        return std::nullopt;
      }
      // Setting this also keeps main from running the quality probe.
      o.quality = *q;
    } else if (a == "--set") {
      auto* v = value("NAME=VALUE");
      if (!v) return std::nullopt;
      size_t eq = v->find('=');
      // Only the shape is checked: NAME must not be empty, VALUE may be, and whether NAME is known
      // is not tested here.
      if (eq == std::string::npos || eq == 0) {
        error = "--set: \"" + *v + "\" is not NAME=VALUE";
        return std::nullopt;
      }
      o.run.sets.emplace_back(v->substr(0, eq), v->substr(eq + 1));
    } else if (a == "--check") {
      // Takes every following argument up to the next one that starts with "--". With none,
      // checkFiles stays empty, which stands for all files under the assets. A single dash does
      // not end the list, so "-h" here counts as a file.
      o.check = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkFiles.push_back(args[++i]);
    } else {
      error = "unknown argument \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the options does not matter.
  if (o.window && o.headless) {
    error = "--window and --headless exclude each other";
    return std::nullopt;
  }
  // Options are recognised by differing from their defaults, so a new default scene or seed has to
  // be changed here as well. --dump, --screenshot and --quality stay allowed with a replay.
  if (!o.replayFile.empty() && (o.run.scene != "Splash" || o.run.seconds || o.run.frames || o.run.seed != 1 ||
                                 !o.run.script.empty() || !o.run.sets.empty() || !o.run.record.empty() || o.autopilot)) {
    error = "--replay plays what was recorded: --scene, --seconds, --frames, --seed, --script, --set, --record and --autopilot cannot go with it";
    return std::nullopt;
  }
  // main hands the options to RunSavedCommand only when saved is set, so without it these values
  // would be dropped unnoticed.
  if (!o.puts.empty() && !o.saved) {
    error = "--put-int, --put-real and --put-text need --saved";
    return std::nullopt;
  }
  return o;
}
