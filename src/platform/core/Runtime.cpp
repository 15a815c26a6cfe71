/*
 * Drives each frame by walking kFrameOrder: a phase first does the runtime's own work on the
 * current scene, then runs the systems listed for it. Scene changes are queued by name and carried
 * out in the SceneChange phase, where a builder fills a fresh scene while the old one still
 * stands. Clock has to precede the phases that use time, because FixedStep consumes the delta it
 * writes.
 */
#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

Runtime::Runtime() : world_(World::Current()), scene_(std::make_unique<Scene>("")) {
  world_.runtime = this;
  scene_->Activate();
}

Runtime::~Runtime() {
  Shutdown();
  scene_.reset();
  // Another runtime may have joined this world since, and its entry must stay.
  if (world_.runtime == this) world_.runtime = nullptr;
}

Runtime* Runtime::Instance() { return World::Current().runtime; }

void Runtime::AddSystem(RuntimeSystem* system) {
  systems_.push_back(system);
  for (FramePhase p : system->phases()) byPhase_[static_cast<size_t>(p)].push_back(system);
}
void Runtime::RemoveSystem(RuntimeSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
  for (auto& list : byPhase_) list.erase(std::remove(list.begin(), list.end(), system), list.end());
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}
void Runtime::SetFallbackBuilder(SceneBuilder builder) { fallback_ = std::move(builder); }
bool Runtime::HasScene(const std::string& name) const {
  // With a fallback set this is true for any name, even one the fallback then fails to build.
  return builders_.count(name) > 0 || static_cast<bool>(fallback_);
}

void Runtime::LoadScene(const std::string& name) {
  pending_ = name;
  hasPending_ = true;
}
void Runtime::ReloadScene() { LoadScene(scene_->name()); }

bool Runtime::LoadSceneNow(const std::string& name) {
  // Drops an earlier queued request, which would otherwise replace this scene on the next frame.
  hasPending_ = false;
  return SwitchTo(name);
}

bool Runtime::SwitchTo(const std::string& name) {
  auto fresh = std::make_unique<Scene>(name);
  auto it = builders_.find(name);
  bool ok = false;
  if (it != builders_.end())
    ok = it->second(name, *fresh);
  else if (fallback_)
    ok = fallback_(name, *fresh);
  else
    Log::Warn("no scene named \"" + name + "\"");
  if (!ok) return false;  // the old scene goes on; nothing of the new one ever ran
  for (RuntimeSystem* s : systems_) s->SceneEnding(*scene_);
  scene_.reset();  // old scene ends before the new one's creation hooks
  scene_ = std::move(fresh);
  // Systems learn of the new scene before Activate, so they are ready when its first Awake runs.
  for (RuntimeSystem* s : systems_) s->SceneStarted(*scene_);
  scene_->Activate();
  return true;
}

void Runtime::Frame(double realDelta) {
  if (!(realDelta >= 0.0)) realDelta = 0.0;  // also NaN
  ++world_.time.frame;
  for (FramePhase phase : kFrameOrder) RunPhase(phase, realDelta);
}

void Runtime::RunServices(FramePhase phase) {
  for (RuntimeSystem* s : byPhase_[static_cast<size_t>(phase)]) s->Run(phase);
}

void Runtime::RunPhase(FramePhase phase, double realDelta) {
  TimeState& time = world_.time;
  Scene& sc = *scene_;
  switch (phase) {
    case FramePhase::SceneChange:
      if (hasPending_) {
        // Cleared before the switch, so that a LoadScene called from the new scene's creation
        // hooks survives until the next frame.
        hasPending_ = false;
        SwitchTo(pending_);
      }
      return;
    case FramePhase::Clock:
      time.realTime += realDelta;
      // The cap limits how many fixed steps one long stall can cause; realTime above still gets
      // the full delta.
      time.unscaledDeltaTime = static_cast<float>(std::min<double>(realDelta, Time::maximumDeltaTime));
      time.deltaTime = time.unscaledDeltaTime * time.timeScale;
      time.time += time.deltaTime;
      break;
    case FramePhase::FixedStep:
      fixedAccumulator_ += time.deltaTime;
      // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 carries over to the next
      // frame. The small tolerance lets a sum that rounding left just under a step still count.
      while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        time.fixedTime += Time::fixedDeltaTime;
        time.inFixedStep = true;
        sc.RunFixedUpdate();
        RunServices(phase);
        time.inFixedStep = false;
      }
      // The services already ran once per step; a break would run them again below.
      return;
    case FramePhase::Update:
      // Start goes first, so a behaviour started here also gets its first Update in this frame.
      sc.RunStart();
      sc.RunUpdate();
      break;
    case FramePhase::Sequences:
      sc.scheduler().RunDueCalls();
      sc.scheduler().ResumeDue();
      break;
    case FramePhase::LateUpdate:
      sc.RunLateUpdate();
      break;
    case FramePhase::Removals:
      sc.FlushRemovals();
      break;
    case FramePhase::Input:
    case FramePhase::Pointer:
    case FramePhase::Sync:
    case FramePhase::Render:
    case FramePhase::EndOfFrame:
      break;  // services only
  }
  RunServices(phase);
}

void Runtime::Shutdown() {
  // The destructor calls this too, so an explicit earlier call must not notify the systems twice.
  if (shutDown_) return;
  shutDown_ = true;
  for (RuntimeSystem* s : systems_) s->SceneEnding(*scene_);
  for (RuntimeSystem* s : systems_) s->Shutdown();
}
