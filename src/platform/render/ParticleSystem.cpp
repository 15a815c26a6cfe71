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
  c.Property("isPlaying", &ParticleSystem::isPlaying);
  c.Handler("Play", &ParticleSystem::Play);
  c.Handler("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = Time::time();
  lastCycle_ = -1;
}

void ParticleSystem::LateUpdate() {
  if (!worldSpace || !playing_) return;
  const double since = Time::time() - startedAt_ - burstTime;
  if (since < 0) return;
  const long long k = loop && duration > 0 ? static_cast<long long>(since / duration) : 0;
  const Vector3 here = transform()->position();
  // Bursts released since the last frame all start here: close enough at frame rate.
  for (long long c = std::max(lastCycle_ + 1, k - kRememberedCycles + 1); c <= k; ++c) origins_[c % kRememberedCycles] = here;
  lastCycle_ = std::max(lastCycle_, k);
}

Vector3 ParticleSystem::CycleOrigin(long long k, Vector3 fallback) const {
  if (!worldSpace || k < 0 || k > lastCycle_ || lastCycle_ - k >= kRememberedCycles) return fallback;
  return origins_[k % kRememberedCycles];
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // Negative or NaN lengths from scene data count as zero.
  const double cycle = std::max(0.0f, duration);
  const double life = std::max(0.0f, startLifetime);
  return Time::time() - startedAt_ < cycle + life;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() { Stop(); }
