#include "platform/prefs/PrefsSystem.h"

#include "platform/prefs/PlayerPrefs.h"

PrefsSystem::PrefsSystem(const std::filesystem::path& dataDir) {
  if (!dataDir.empty()) store_.Open(dataDir);  // none: in memory only
  PlayerPrefs::Use(&store_);
}

PrefsSystem::~PrefsSystem() {
  store_.Flush();
  if (&PlayerPrefs::Store() == &store_) PlayerPrefs::Use(nullptr);
}
