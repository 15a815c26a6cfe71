#include "platform/kits/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>  // tweeny needs it and does not include it
#include <tweeny/tweeny.h>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

struct ScaleStep {
  Vector3 target;
  uint16_t ms;
};

struct Running {
  unsigned id = 0;
  Ref<Transform> target;
  std::vector<ScaleStep> steps;
  size_t current = 0;
  bool begun = false;   // the current step's tween is built
  double elapsed = 0;   // seconds into the current step
  tweeny::tween<float, float, float> tween;

  // The current step starts from the scale the transform has now.
  void Begin() {
    const ScaleStep& s = steps[current];
    if (s.ms > 0) {
      const Vector3 from = target->localScale();
      tween = tweeny::from(from.x, from.y, from.z).to(s.target.x, s.target.y, s.target.z).during(s.ms);
    }
    begun = true;
    elapsed = 0;
  }

  // Moves on by `seconds`; false once the last step has finished or the transform is gone.
  bool Advance(double seconds) {
    if (!target) return false;
    while (current < steps.size()) {
      if (!begun) Begin();
      const ScaleStep& s = steps[current];
      elapsed += seconds;
      seconds = 0;
      const double length = s.ms / 1000.0;
      if (elapsed + 1e-9 >= length) {
        target->SetLocalScale(s.target);  // exactly the target, whatever the rounding
        seconds = elapsed - length;       // the rest belongs to the next step
        ++current;
        begun = false;
        continue;
      }
      const auto& v = tween.seek(static_cast<int32_t>(std::lround(elapsed * 1000.0)), true);
      target->SetLocalScale({v[0], v[1], v[2]});
      return true;
    }
    return false;
  }
};
}  // namespace

struct RunningTweens {
  std::vector<std::unique_ptr<Running>> list;
  unsigned nextId = 1;
};

TweenSequence& TweenSequence::AppendScale(Vector3 target, float seconds) {
  if (system_) system_->Append(id_, target, seconds);
  return *this;
}

TweenSystem::TweenSystem() : tweens_(std::make_unique<RunningTweens>()) { World::Current().Service<TweenSystem>() = this; }

TweenSystem::~TweenSystem() {
  if (World* w = World::CurrentOrNull(); w && w->Service<TweenSystem>() == this) w->Service<TweenSystem>() = nullptr;
}

TweenSystem* TweenSystem::Instance() { return World::Current().Service<TweenSystem>(); }

TweenSequence TweenSystem::Sequence(Transform* target) {
  TweenSystem* sys = World::Current().Service<TweenSystem>();
  if (!sys || !target) return TweenSequence(nullptr, 0);
  auto r = std::make_unique<Running>();
  r->id = sys->tweens_->nextId++;
  r->target = target;
  const unsigned id = r->id;
  sys->tweens_->list.push_back(std::move(r));
  return TweenSequence(sys, id);
}

void TweenSystem::Append(unsigned id, Vector3 target, float seconds) {
  auto& list = tweens_->list;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& r) { return r->id == id; });
  if (it == list.end()) return;  // already played out
  Running& r = **it;
  if (std::isnan(seconds)) seconds = 0;
  if (seconds > kMaxSeconds) {
    Log::WarnOnce("tween-length", "tween of " + std::to_string(seconds) + " s shortened to " +
                                      std::to_string(kMaxSeconds) + " s");
    seconds = kMaxSeconds;
  }
  const auto ms = static_cast<uint16_t>(std::lround(std::max(0.0f, seconds) * 1000.0f));
  r.steps.push_back({target, ms});
  // The first tween begins now, from the scale the transform has at this moment.
  if (r.steps.size() == 1 && r.target) r.Begin();
}

int TweenSystem::running() const { return static_cast<int>(tweens_->list.size()); }

void TweenSystem::Run(FramePhase) {
  const double dt = Time::deltaTime();
  auto& list = tweens_->list;
  for (auto& r : list)
    if (!r->Advance(dt)) r.reset();
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void TweenSystem::SceneEnding(Scene&) { tweens_->list.clear(); }
