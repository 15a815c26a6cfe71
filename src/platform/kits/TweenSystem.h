#pragma once
// Tweening: sequences of scale tweens on a transform, played by the frame loop on game time
// with linear easing (tweeny underneath).
//
//   TweenSystem::Sequence(transform()).AppendScale({1.2f, 1.2f, 1}, 0.1f).AppendScale(Vector3::One(), 0.1f);
//
// A sequence plays at once; each tween starts from the scale the transform has when that
// tween begins, so sequences on one transform may overlap and the last to finish decides the
// final scale. Sequences move on at the start of each frame, right after the clock, so the
// frame's code sees the scale at the frame's time. A sequence whose transform is removed ends.
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/RuntimeSystem.h"

class Transform;
class TweenSystem;
struct RunningTweens;

// Appends to a sequence that is already playing (and does nothing when there is no tween
// system or no transform).
class TweenSequence {
 public:
  TweenSequence& AppendScale(Vector3 target, float seconds);

 private:
  friend class TweenSystem;
  TweenSequence(TweenSystem* system, unsigned id) : system_(system), id_(id) {}
  TweenSystem* system_;
  unsigned id_;
};

class TweenSystem final : public RunsIn<FramePhase::Clock> {
 public:
  // Longest single tween: the library counts a tween's length in 16-bit milliseconds.
  static constexpr float kMaxSeconds = 65.535f;

  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  static TweenSystem* Instance();

  static TweenSequence Sequence(Transform* target);
  int running() const;

  void Run(FramePhase) override;  // tweens follow the game time
  void SceneEnding(Scene&) override;

 private:
  friend class TweenSequence;
  void Append(unsigned id, Vector3 target, float seconds);
  std::unique_ptr<RunningTweens> tweens_;
};
