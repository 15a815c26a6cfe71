#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {
const char* NonEmpty(const char* s) { return s && *s ? s : nullptr; }

// $<variable>/rotorhawk, else ~/<fallback>/rotorhawk.
std::filesystem::path XdgDir(const char* variable, const char* fallback) {
  // A relative XDG path is invalid and ignored, as the base-directory rules say.
  if (const char* xdg = NonEmpty(std::getenv(variable)); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "rotorhawk";
  const char* home = NonEmpty(std::getenv("HOME"));
  if (!home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? NonEmpty(pw->pw_dir) : nullptr;
  }
  if (!home) return {};
  return std::filesystem::path(home) / fallback / "rotorhawk";
}
}  // namespace

std::filesystem::path ResolveDataDir(const std::string& given) {
  if (!given.empty()) return given;
  return XdgDir("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path ResolveStateDir() { return XdgDir("XDG_STATE_HOME", ".local/state"); }
