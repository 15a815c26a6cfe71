#include "platform/data/HeadlessRun.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/Dump.h"
#include "platform/data/SceneData.h"
#include "platform/data/Script.h"
#include "platform/input/InputSystem.h"

int ApplySets(const RunSettings& s) {
  for (const auto& [name, value] : s.sets) {
    std::string error = ProcessValues::Set(name, value);
    if (!error.empty()) {
      std::fprintf(stderr, "rotorhawk: --set: %s\n", error.c_str());
      return 2;
    }
  }
  return 0;
}

bool LoadRunScript(const RunSettings& s, std::optional<Script>& script) {
  script.reset();
  if (s.script.empty()) return true;
  Problems problems;
  script = Script::Load(s.script, problems);
  for (const std::string& next : s.thenScripts) {
    std::optional<Script> more = Script::Load(next, problems);
    if (script && more) script->Then(std::move(*more));
  }
  if (!script || !problems.empty()) {
    LogProblems(problems);
    script.reset();
    return false;
  }
  return true;
}

int RunHeadless(Runtime& runtime, SceneData& data, const RunSettings& s) {
  if (int status = ApplySets(s)) return status;
  std::optional<Script> script;
  if (!LoadRunScript(s, script)) return 3;
  Random::Seed(s.seed);
  if (!s.scene.empty() && !runtime.LoadSceneNow(s.scene)) return 3;

  std::optional<ScriptRunner> runner;
  InputSystem* input = runtime.world().Service<InputSystem>();
  if (script) {
    if (!input) {
      std::fprintf(stderr, "rotorhawk: a script needs the input service, and this run has none\n");
      return 3;
    }
    runner.emplace(runtime, std::move(*script));
    input->AddScript(&*runner);
  }
  const double dt = 1.0 / s.fps;
  // Run length counts the headless clock (frames times the frame time), not game time: a
  // paused game (time scale 0) must not keep a run going for ever.
  double seconds = 1.0;
  if (runner) seconds = std::max(seconds, runner->lastAt() + dt);
  if (s.seconds) seconds = *s.seconds;
  const bool byTime = s.seconds || !s.frames;
  const long long maxFrames = s.frames.value_or(-1);
  const int failedBefore = data.failedLoads();
  long long frames = 0;
  while (!runtime.quitRequested()) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (byTime && static_cast<double>(frames) * dt + 1e-9 >= seconds) break;
    runtime.Frame(dt);
    ++frames;
    if (data.failedLoads() != failedBefore) break;  // a scene change met a bad file
  }
  if (runner) input->RemoveSource(&*runner);
  int status = data.failedLoads() != failedBefore ? 3 : 0;
  if (!s.dump.empty()) {
    std::string error;
    if (!Dump::Write(s.dump, error)) {
      std::fprintf(stderr, "rotorhawk: %s\n", error.c_str());
      if (status == 0) status = 1;
    }
  }
  return status;
}
