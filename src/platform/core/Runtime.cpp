#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
Runtime* g_instance = nullptr;
}

Runtime::Runtime() : scene_(std::make_unique<Scene>("")) {
  g_instance = this;
  scene_->Activate();
}

Runtime::~Runtime() {
  Shutdown();
  scene_.reset();
  if (g_instance == this) g_instance = nullptr;
}

Runtime* Runtime::Instance() { return g_instance; }

void Runtime::AddSystem(RuntimeSystem* system) { systems_.push_back(system); }
void Runtime::RemoveSystem(RuntimeSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}
void Runtime::SetFallbackBuilder(SceneBuilder builder) { fallback_ = std::move(builder); }
bool Runtime::HasScene(const std::string& name) const {
  return builders_.count(name) > 0 || static_cast<bool>(fallback_);
}

void Runtime::LoadScene(const std::string& name) {
  pending_ = name;
  hasPending_ = true;
}
void Runtime::ReloadScene() { LoadScene(scene_->name()); }

bool Runtime::LoadSceneNow(const std::string& name) {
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
  for (RuntimeSystem* s : systems_) s->SceneStarted(*scene_);
  scene_->Activate();
  return true;
}

void Runtime::Frame(double realDelta) {
  if (!(realDelta >= 0.0)) realDelta = 0.0;  // also NaN
  ++Time::frame_;
  if (hasPending_) {
    hasPending_ = false;
    SwitchTo(pending_);
  }
  Time::realTime_ += realDelta;
  Time::unscaledDeltaTime_ = static_cast<float>(std::min<double>(realDelta, Time::maximumDeltaTime));
  Time::deltaTime_ = Time::unscaledDeltaTime_ * Time::timeScale_;
  Time::time_ += Time::deltaTime_;

  for (RuntimeSystem* s : systems_) s->SampleInput();

  Scene& sc = *scene_;
  fixedAccumulator_ += Time::deltaTime_;
  while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::fixedTime_ += Time::fixedDeltaTime;
    Time::inFixedStep_ = true;
    sc.RunFixedUpdate();
    for (RuntimeSystem* s : systems_) s->PhysicsStep(Time::fixedDeltaTime);
    Time::inFixedStep_ = false;
  }

  sc.RunStart();
  sc.RunUpdate();
  sc.scheduler().RunDueCalls();
  sc.scheduler().ResumeDue();
  sc.RunLateUpdate();
  for (RuntimeSystem* s : systems_) s->FrameUpdated();
  for (RuntimeSystem* s : systems_) s->Render();
  sc.FlushRemovals();
  for (RuntimeSystem* s : systems_) s->FrameEnded();
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (RuntimeSystem* s : systems_) s->SceneEnding(*scene_);
  for (RuntimeSystem* s : systems_) s->Shutdown();
}
