#pragma once
// Keeps the saved data on disk: opens the store in the data dir, makes it the one PlayerPrefs
// uses, and flushes what changed at the end of every frame, before a scene is replaced and at
// shutdown.
#include <filesystem>

#include "platform/core/RuntimeSystem.h"
#include "platform/prefs/PrefsStore.h"

class PrefsSystem : public RunsIn<FramePhase::EndOfFrame> {
 public:
  // An empty dir keeps the store in memory (a replay must not touch the player's data).
  explicit PrefsSystem(const std::filesystem::path& dataDir);
  PrefsSystem(const PrefsSystem&) = delete;
  PrefsSystem& operator=(const PrefsSystem&) = delete;
  // Flushes once more: the last scene's teardown may still have written values.
  ~PrefsSystem() override;

  void SceneEnding(Scene&) override { store_.Flush(); }
  void Run(FramePhase) override { store_.Flush(); }
  void Shutdown() override { store_.Flush(); }

  PrefsStore& store() { return store_; }

 private:
  PrefsStore store_;
};
