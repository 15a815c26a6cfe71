/*
 * Keeps the clock and release points of a burst effect; no particle is stored or moved here. Play
 * stamps the start time, and the current cycle is worked out from game time whenever it is needed.
 * For world-space effects LateUpdate writes each burst's origin into a ring of kRememberedCycles
 * slots, which CycleOrigin reads back. StopEmitting fixes the last cycle, and isPlaying then tells
 * when its particles are gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

REFLECT(ParticleSystem, Behaviour) {
  c.Field("playOnAwake", &ParticleSystem::playOnAwake);
  c.Field("loop", &ParticleSystem::loop);
  c.Field("duration", &ParticleSystem::duration);
  c.Field("startLifetime", &ParticleSystem::startLifetime);
  c.Field("startSpeed", &ParticleSystem::startSpeed);
  c.Field("startSize", &ParticleSystem::startSize);
  c.Field("startColor", &ParticleSystem::startColor);
  c.Field("burstCount", &ParticleSystem::burstCount);
  c.Field("burstTime", &ParticleSystem::burstTime);
  c.Field("endSize", &ParticleSystem::endSize);
  c.Field("colorOverLife", &ParticleSystem::colorOverLife);
  c.Field("endColor", &ParticleSystem::endColor);
  c.Field("gravity", &ParticleSystem::gravity);
  c.Field("worldSpace", &ParticleSystem::worldSpace);
  c.Field("flatten", &ParticleSystem::flatten);
  c.Field("flash", &ParticleSystem::flash);
  c.Field("additive", &ParticleSystem::additive);
  c.Field("alongPath", &ParticleSystem::alongPath);
  c.Property("isPlaying", &ParticleSystem::isPlaying);
  c.Handler("Play", &ParticleSystem::Play);
  c.Handler("Stop", &ParticleSystem::Stop);
  c.Handler("StopEmitting", &ParticleSystem::StopEmitting);
}

// The old origins stay in the ring, but lastCycle_ at -1 puts them out of reach. Resetting the
// last position keeps the first burst from being placed on the way from an earlier run.
void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = Time::time();
  lastCycle_ = -1;
  stoppedAfter_ = -1;
  lastPosition_ = transform()->position();
  lastTime_ = startedAt_;
}

void ParticleSystem::StopEmitting() {
  if (!playing_ || stoppedAfter_ >= 0) return;
  const double since = Time::time() - startedAt_ - burstTime;
  // With duration 2 and burstTime 0.5, a call 5 s after Play gives since = 4.5 and k = 2. Negative
  // times are caught first because the cast would round -0.2 to cycle 0.
  const long long k = since < 0 ? -1 : loop && duration > 0 ? static_cast<long long>(since / duration) : 0;
  if (k < 0) {  // nothing released yet: nothing to live out
    Stop();
    return;
  }
  stoppedAfter_ = k;
}

void ParticleSystem::LateUpdate() {
  if (!worldSpace || !playing_) return;
  const double now = Time::time();
  const Vector3 here = transform()->position();
  const double since = now - startedAt_ - burstTime;
  if (since >= 0) {
    long long k = loop && duration > 0 ? static_cast<long long>(since / duration) : 0;
    if (stoppedAfter_ >= 0) k = std::min(k, stoppedAfter_);
    // Each burst released since the last frame starts where the emitter was at its moment,
    // on the straight way between the two frames.
    const double span = now - lastTime_;
    // After a long gap only the newest 64 cycles are written: from lastCycle_ 9 to k 100 the loop
    // starts at 37.
    for (long long c = std::max(lastCycle_ + 1, k - kRememberedCycles + 1); c <= k; ++c) {
      const double at = startedAt_ + burstTime + static_cast<double>(c) * (loop ? duration : 0.0f);
      // A burst due at 1.05 between frames at 1.0 and 1.1 gets f = 0.5, halfway along.
      const float f = span > 0 ? static_cast<float>(std::clamp((at - lastTime_) / span, 0.0, 1.0)) : 1.0f;
      origins_[c % kRememberedCycles] = lastPosition_ + (here - lastPosition_) * f;
    }
    lastCycle_ = std::max(lastCycle_, k);
  }
  lastPosition_ = here;
  lastTime_ = now;
}

Vector3 ParticleSystem::CycleOrigin(long long k, Vector3 fallback) const {
  // Cycles 36 and 100 share a slot, so once 100 is written 37 is the oldest still answered.
  if (!worldSpace || k < 0 || k > lastCycle_ || lastCycle_ - k >= kRememberedCycles) return fallback;
  return origins_[k % kRememberedCycles];
}

// The renderer skips an effect that is not playing, so live particles vanish at once, unlike after
// StopEmitting.
void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  if (loop && stoppedAfter_ < 0) return true;
  // Negative or NaN lengths from scene data count as zero.
  const double cycle = std::max(0.0f, duration);
  // Zero must stay the first argument: std::max returns it when the comparison with NaN is false.
  const double life = std::max(0.0f, startLifetime);
  // A looping effect told to stop emitting plays until its last burst has lived out.
  const double lastBurst = loop ? burstTime + static_cast<double>(stoppedAfter_) * cycle : cycle;
  return Time::time() - startedAt_ < lastBurst + life;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() { Stop(); }
