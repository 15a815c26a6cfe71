#pragma once
// Keeps the saved data on disk: opens the store in the data dir, makes it the one PlayerPrefs
// uses, and flushes what changed at the end of every frame (after a failure, every few seconds),
// before a scene is replaced and at shutdown, where it waits a little for another program's lock.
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

  static constexpr int kExitLockWaitMs = 2000;

  void SceneEnding(Scene&) override { store_.Flush(); }
  void Run(FramePhase) override;
  void Shutdown() override { unsaved_ += store_.FinishWrites(kExitLockWaitMs); }

  PrefsStore& store() { return store_; }
  // Changes that could not be written by the end (the program's exit status says so).
  size_t unsaved() const { return unsaved_; }

 private:
  PrefsStore store_;
  size_t unsaved_ = 0;
};
