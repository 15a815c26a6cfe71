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
  c.Property("isPlaying", &ParticleSystem::isPlaying);
  c.Handler("Play", &ParticleSystem::Play);
  c.Handler("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = Time::time();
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
