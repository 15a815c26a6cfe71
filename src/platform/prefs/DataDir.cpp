#include "platform/prefs/DataDir.h"

#include "platform/core/XdgDirs.h"

std::filesystem::path ResolveDataDir(const std::string& given) {
  if (!given.empty()) return given;
  const std::filesystem::path home = XdgDataHome();
  return home.empty() ? home : home / "rotorhawk";
}
