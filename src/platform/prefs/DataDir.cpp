/*
 * Picks the directories for saved data and state, passing an empty home through instead of
 * building a relative path.
 */
#include "platform/prefs/DataDir.h"

#include "platform/core/XdgDirs.h"

namespace {
std::filesystem::path Ours(const std::filesystem::path& home) { return home.empty() ? home : home / "rotorhawk"; }
}  // namespace

std::filesystem::path ResolveDataDir(const std::string& given) {
  if (!given.empty()) return given;
  return Ours(XdgDataHome());
}

std::filesystem::path ResolveStateDir() { return Ours(XdgStateHome()); }
