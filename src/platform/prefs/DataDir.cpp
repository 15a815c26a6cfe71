#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {
const char* NonEmpty(const char* s) { return s && *s ? s : nullptr; }
}  // namespace

std::filesystem::path ResolveDataDir(const std::string& given) {
  if (!given.empty()) return given;
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  if (const char* xdg = NonEmpty(std::getenv("XDG_DATA_HOME")); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "rotorhawk";
  const char* home = NonEmpty(std::getenv("HOME"));
  if (!home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? NonEmpty(pw->pw_dir) : nullptr;
  }
  if (!home) return {};
  return std::filesystem::path(home) / ".local" / "share" / "rotorhawk";
}
