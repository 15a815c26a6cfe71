/*
 * Opens the store before PlayerPrefs points to it, and at destruction writes pending changes
 * first, then detaches PlayerPrefs only if it still uses this store.
 */
#include "platform/prefs/PrefsSystem.h"

#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

PrefsSystem::PrefsSystem(const std::filesystem::path& dataDir) {
  if (!dataDir.empty()) store_.Open(dataDir);  // none: in memory only
  PlayerPrefs::Use(&store_);
}

void PrefsSystem::Run(FramePhase) { store_.FlushSoon(Time::realtimeSinceStartup()); }

PrefsSystem::~PrefsSystem() {
  store_.FinishWrites(kExitLockWaitMs);
  if (&PlayerPrefs::Store() == &store_) PlayerPrefs::Use(nullptr);
}
