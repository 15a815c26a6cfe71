/*
 * Carries one run, live or replayed, from setup to exit status. Start gathers either the settings'
 * values or the recorded ones into one ReplayStart and sets up from that, so both kinds of run
 * take the same path. The loop then calls Next for the frame time and Frame to run it, and Finish
 * once at the end. When replaying, Next moves Playback on to the recorded frame that its Poll
 * hands to the input system. While a recording is open, Frame appends what the frame used.
 */
#include "platform/data/RunSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/data/Dump.h"
#include "platform/data/PlayerSettings.h"
#include "platform/data/SettingsSchema.h"
#include "platform/data/SceneData.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"

// Hands the input system one recorded frame at a time, with the screen size it had.
class RunSession::Playback final : public InputSource {
 public:
  explicit Playback(const Replay& replay) : replay_(replay) {}
  bool finished() const { return next_ >= replay_.frames.size(); }
  // Must run before the frame's Poll, which serves whatever was chosen here last. At the end it
  // returns null and current_ stays on the last frame.
  const ReplayFrame* Advance() { return next_ < replay_.frames.size() ? (current_ = &replay_.frames[next_++]) : nullptr; }
  void Poll(InputFrame& frame) override {
    if (!current_) return;
    Screen::SetSize(current_->screenWidth, current_->screenHeight);
    frame = current_->input;  // within the capacity the frame already has, once grown
  }

 private:
  const Replay& replay_;
  size_t next_ = 0;
  const ReplayFrame* current_ = nullptr;
};

namespace {
// One overload per stored type, so std::visit puts each value back with the type it was saved as.
struct PutSaved {
  const std::string& key;
  void operator()(int32_t v) const { PlayerPrefs::SetInt(key, v); }
  void operator()(float v) const { PlayerPrefs::SetFloat(key, v); }
  void operator()(const std::string& v) const { PlayerPrefs::SetString(key, v); }
};

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// A scene is there when the code builds it or its file exists.
bool SceneExists(Runtime& runtime, SceneData& data, const std::string& name) {
  if (runtime.BuiltInCode(name)) return true;
  const std::string path = data.ScenePath(name);
  std::error_code ec;
  // With an error_code, a path that cannot be examined counts as no file instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

// `settings` is kept by reference and must outlive the session. input_ may be null; only scripts
// and replays need it.
RunSession::RunSession(Runtime& runtime, SceneData& data, const RunSettings& settings)
    : runtime_(runtime), data_(data), settings_(settings), input_(runtime.world().Service<InputSystem>()) {}

// The input system was given plain pointers to these members, so they are taken off before they
// are destroyed.
RunSession::~RunSession() {
  if (!input_) return;
  if (runner_) input_->RemoveSource(&*runner_);
  if (playback_) input_->RemoveSource(playback_.get());
}

int RunSession::Start(const std::string& recordTo) {
  ReplayStart start;
  if (const Replay* replay = settings_.replay) {
    start = replay->start;
    if (!SceneExists(runtime_, data_, start.scene)) {
      std::fprintf(stderr, "rotorhawk: replay: its scene \"%s\" no longer exists\n", start.scene.c_str());
      return 3;
    }
  } else {
    start.seed = settings_.seed;
    start.scene = settings_.scene;
    start.sets = settings_.sets;
    // Taken before the scene loads, since code in the scene may change the saved data.
    start.saved = PlayerPrefs::Snapshot();
    start.settings = SettingsSchema::Format(PlayerSettings::Current());
    start.screenWidth = Screen::width();
    start.screenHeight = Screen::height();
    std::vector<std::string> files;
    if (!settings_.script.empty()) files.push_back(settings_.script);
    files.insert(files.end(), settings_.thenScripts.begin(), settings_.thenScripts.end());
    for (const std::string& file : files) {
      ReplayScript& script = start.scripts.emplace_back();
      script.file = file;
      if (!ReadText(file, script.text)) {
        std::fprintf(stderr, "rotorhawk: script \"%s\": cannot be read\n", file.c_str());
        return 3;
      }
    }
  }
  RunSettings sets;
  sets.sets = start.sets;
  if (int status = ApplySets(sets)) return status;
  // Each further script starts when the one before has ended.
  std::optional<Script> script;
  Problems problems;
  for (const ReplayScript& given : start.scripts) {
    std::optional<Script> next = Script::Parse(given.text, given.file, problems);
    // Goes on after a bad script, so the problems of all scripts are listed at once.
    if (!next) continue;
    if (script)
      script->Then(std::move(*next));
    else
      script = std::move(next);
  }
  if (!problems.empty()) {
    LogProblems(problems);
    return 3;
  }
  if (settings_.replay) {
    Screen::SetSize(start.screenWidth, start.screenHeight);
    // Restored before the scene loads, so its objects see the recorded values from the start.
    for (const auto& [key, value] : start.saved) std::visit(PutSaved{key}, value);
    // The recorded player's options, in memory only: this player's file is never written.
    std::vector<std::string> warnings;
    const SettingsValues recorded = SettingsSchema::Parse(start.settings, "the replay's options", warnings);
    for (const std::string& w : warnings) Log::Warn("replay: " + w);
    PlayerSettings::Open({});
    PlayerSettings::Set(recorded);
    PlayerSettings::ApplyControls();
  }
  // Seeded right before the load, so numbers drawn earlier in the setup do not shift the sequence.
  Random::Seed(start.seed);
  if (!start.scene.empty() && !runtime_.LoadSceneNow(start.scene)) return 3;
  if ((script || settings_.replay) && !input_) {
    std::fprintf(stderr, "rotorhawk: a script or replay needs the input service, and this run has none\n");
    return 3;
  }
  if (script) {
    // Made after the scene has loaded, because the script's clock starts when the runner is made.
    // The input system keeps its address, so runner_ must stay in place.
    runner_.emplace(runtime_, std::move(*script));
    input_->AddScript(&*runner_);
  }
  if (settings_.replay) {
    playback_ = std::make_unique<Playback>(*settings_.replay);
    input_->SetOnlySource(playback_.get());
  }
  // Opened once the run has really begun: a run that cannot start leaves no recording.
  if (!recordTo.empty()) {
    std::string error;
    if (!writer_.Open(recordTo, start, error)) {
      std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
      return 1;
    }
  }
  // The baseline for Frame and Finish: only loads that fail from here on stop the run or change
  // its status.
  failedBefore_ = data_.failedLoads();
  return 0;
}

// Turns true as soon as Next hands out the last frame, so test it after Frame: with 3 recorded
// frames it is already true before the third has run.
bool RunSession::over() const { return playback_ && playback_->finished(); }

// When replaying, `live` is ignored; `dt` is left alone when this returns false.
bool RunSession::Next(double live, double& dt) {
  if (!playback_) {
    dt = live;
    return true;
  }
  const ReplayFrame* f = playback_->Advance();
  if (!f) return false;
  dt = f->realDelta;
  return true;
}

bool RunSession::Frame(double dt) {
  runtime_.Frame(dt);
  ++frames_;
  // Recorded after the frame has run, when the screen size and input are the ones it used.
  if (writer_.isOpen()) {
    recorded_.realDelta = dt;
    recorded_.screenWidth = Screen::width();
    recorded_.screenHeight = Screen::height();
    if (input_) recorded_.input = input_->frame();
    writer_.Frame(recorded_);
  }
  return !runtime_.quitRequested() && data_.failedLoads() == failedBefore_;
}

// A failed scene load (3) outranks a failed write (1), and the dump is still tried when the
// recording failed.
int RunSession::Finish() {
  int status = data_.failedLoads() != failedBefore_ ? 3 : 0;
  std::string error;
  if (!writer_.Close(error)) {
    std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
    if (status == 0) status = 1;
  }
  if (!settings_.dump.empty()) {
    if (!Dump::Write(settings_.dump, error)) {
      std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
      if (status == 0) status = 1;
    }
  }
  return status;
}
