/*
 * Finds the user's and the system's base directories from environment variables, with fixed
 * defaults. An empty variable counts as unset, and relative paths in the XDG variables are passed
 * over; nothing here checks that a directory exists.
 */
#include "platform/core/XdgDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {
const char* NonEmpty(const char* s) { return s && *s ? s : nullptr; }
}  // namespace

namespace {
// $<variable> when absolute, else ~/<fallback>; empty when no home can be found.
std::filesystem::path XdgHome(const char* variable, const char* fallback) {
  if (const char* xdg = NonEmpty(std::getenv(variable)); xdg && *xdg == '/') return xdg;
  const char* home = NonEmpty(std::getenv("HOME"));
  if (!home) {
    // Without HOME, the password database supplies the home directory of the real user id.
    const passwd* pw = getpwuid(getuid());
    home = pw ? NonEmpty(pw->pw_dir) : nullptr;
  }
  if (!home) return {};
  return std::filesystem::path(home) / fallback;
}
}  // namespace

std::filesystem::path XdgDataHome() { return XdgHome("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path XdgConfigHome() { return XdgHome("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path XdgStateHome() { return XdgHome("XDG_STATE_HOME", ".local/state"); }

std::vector<std::filesystem::path> XdgDataDirs() {
  const char* given = NonEmpty(std::getenv("XDG_DATA_DIRS"));
  const std::string_view dirs = given ? given : "/usr/local/share:/usr/share";
  std::vector<std::filesystem::path> out;
  // Takes the pieces between colons: "/a::/b" gives "/a", an empty piece that is skipped, and
  // "/b"; start is then 7, past the size of 6, and the loop ends.
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string_view d = dirs.substr(start, end - start);
    if (!d.empty() && d.front() == '/') out.emplace_back(d);
    start = end + 1;
  }
  return out;
}
