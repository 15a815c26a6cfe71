#include "Options.h"

#include <charconv>
#include <cmath>

namespace {
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(s, &used));
      return used == s.size() && std::isfinite(out);
    } catch (...) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}
}  // namespace

const char* UsageText() {
  return "usage: rotorhawk [options]\n"
         "  --help            show this text\n"
         "  --headless        run without a window or sound device\n"
         "  --scene NAME      start in scene NAME (default: the splash scene)\n"
         "  --scene FILE.json start in the scene file FILE.json\n"
         "  --seconds S       seconds to run on the headless clock (frames x 1/fps);\n"
         "                    default 1, or until the script's last step\n"
         "  --frames N        frames to run, headless\n"
         "  --fps N           headless frame rate (default 60)\n"
         "  --seed N          seed of the random generator (default 1)\n"
         "  --script FILE     play the JSON script FILE (timed steps)\n"
         "  --dump FILE       write the scene and run state as JSON to FILE when the run ends\n"
         "  --set NAME=VALUE  set a process-wide value (e.g. LevelSelection.LevelNo=2) before\n"
         "                    the first scene loads; may be repeated\n"
         "  --check [FILE...] check scene and template files (default: all under the assets)\n"
         "                    and exit: 0 when all are good, 3 listing the problems\n"
         "  --assets DIR      read scenes and templates from DIR\n"
         "exit status: 0 done, 1 the dump could not be written, 2 a bad argument,\n"
         "             3 a bad scene, template or script file\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      auto* v = value("a scene name");
      if (!v) return std::nullopt;
      o.run.scene = *v;
    } else if (a == "--seconds") {
      auto* v = value("a number of seconds");
      double s = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, s) || s < 0) {
        error = "--seconds: \"" + *v + "\" is not a non-negative number";
        return std::nullopt;
      }
      o.run.seconds = s;
    } else if (a == "--frames") {
      auto* v = value("a number of frames");
      long long n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n) || n < 0) {
        error = "--frames: \"" + *v + "\" is not a non-negative whole number";
        return std::nullopt;
      }
      o.run.frames = n;
    } else if (a == "--fps") {
      auto* v = value("a frame rate");
      int n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n) || n < 1 || n > 10000) {
        error = "--fps: \"" + *v + "\" is not a frame rate between 1 and 10000";
        return std::nullopt;
      }
      o.run.fps = n;
    } else if (a == "--seed") {
      auto* v = value("a seed");
      uint64_t n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n)) {
        error = "--seed: \"" + *v + "\" is not a whole number";
        return std::nullopt;
      }
      o.run.seed = n;
    } else if (a == "--script" || a == "--dump" || a == "--assets") {
      auto* v = value("a file name");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = a + " needs a file name";
        return std::nullopt;
      }
      (a == "--script" ? o.run.script : a == "--dump" ? o.run.dump : o.assetsDir) = *v;
    } else if (a == "--set") {
      auto* v = value("NAME=VALUE");
      if (!v) return std::nullopt;
      size_t eq = v->find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set: \"" + *v + "\" is not NAME=VALUE";
        return std::nullopt;
      }
      o.run.sets.emplace_back(v->substr(0, eq), v->substr(eq + 1));
    } else if (a == "--check") {
      o.check = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkFiles.push_back(args[++i]);
    } else {
      error = "unknown argument \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  return o;
}
