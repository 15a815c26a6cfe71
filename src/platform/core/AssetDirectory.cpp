/*
 * Finds the data folder on the first Get and remembers it, unless Set has already chosen one.
 */
#include "platform/core/AssetDirectory.h"

#include <filesystem>
#include <optional>

#include "platform/core/XdgDirs.h"

namespace fs = std::filesystem;

namespace {
// No value means not searched yet; an empty string means searched without success, so the search
// is not repeated.
std::optional<std::string>& Chosen() {
  static std::optional<std::string> dir;
  return dir;
}

bool HoldsScenes(const std::string& dir) {
  // With the error code, a missing or unreadable path counts as a no instead of throwing.
  std::error_code ec;
  return fs::is_directory(fs::path(dir) / "scenes", ec);
}
}  // namespace

namespace AssetDirectory {
std::vector<std::string> Candidates() {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // For example, /opt/game/bin/run gives a folder under /opt/game/share.
  if (!ec && exe.has_parent_path())
    out.push_back((exe.parent_path().parent_path() / "share" / "rotorhawk").lexically_normal().string());
  if (const fs::path home = XdgDataHome(); !home.empty()) out.push_back((home / "rotorhawk").string());
  for (const fs::path& d : XdgDataDirs()) out.push_back((d / "rotorhawk").string());
  return out;
}

const std::string& Get() {
  std::optional<std::string>& dir = Chosen();
  if (!dir) {
    dir.emplace();
    for (const std::string& c : Candidates())
      if (HoldsScenes(c)) {
        *dir = c;
        break;
      }
  }
  return *dir;
}

// Taken as given, without looking for scenes/.
void Set(std::string dir) { Chosen() = std::move(dir); }
}  // namespace AssetDirectory
