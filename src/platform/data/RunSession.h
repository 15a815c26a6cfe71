#pragma once
// What every run does around its frames, in a window or headless: the process values, the
// seed, the script, the first scene, recording the run or playing a recording back, and the
// dump when it ends. The loops (headless, window) only choose the frame times and when to stop.
#include <memory>
#include <optional>
#include <string>

#include "platform/data/HeadlessRun.h"
#include "platform/data/Replay.h"
#include "platform/data/Script.h"

class InputSystem;

class RunSession {
 public:
  RunSession(Runtime& runtime, SceneData& data, const RunSettings& settings);
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;
  ~RunSession();

  // Sets up the run and loads its first scene: 0, or the exit status (the reason on stderr).
  // `recordTo` (may be empty) gets the recording; a replay in the settings plays instead.
  int Start(const std::string& recordTo);
  bool replaying() const { return settings_.replay != nullptr; }
  // Game time the script needs (its last step), 0 without one.
  double scriptEnd() const { return runner_ ? runner_->lastAt() : 0; }
  // A script whose last step has been applied.
  bool scriptFinished() const { return runner_ && runner_->finished(); }

  // The next frame's time: when replaying, the recorded one (false once the recording is
  // over); otherwise `live`.
  bool Next(double live, double& dt);
  // A replay whose last recorded frame has run.
  bool over() const;
  // Runs one frame, and records it. False when the run must stop (the game quit, a scene
  // change met a bad file).
  bool Frame(double dt);
  // Writes the dump and ends the recording; returns the run's exit status.
  int Finish();
  long long frames() const { return frames_; }

 private:
  class Playback;
  Runtime& runtime_;
  SceneData& data_;
  const RunSettings& settings_;
  InputSystem* input_ = nullptr;
  std::optional<ScriptRunner> runner_;
  std::unique_ptr<Playback> playback_;
  ReplayWriter writer_;
  ReplayFrame recorded_;  // reused every frame
  int failedBefore_ = 0;
  long long frames_ = 0;
};
