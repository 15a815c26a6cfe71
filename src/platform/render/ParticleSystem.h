#pragma once
// A particle effect described by scene data: one burst of particles per cycle. Only its
// state lives here; drawing belongs to the renderer. Effects run on game time.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class ParticleSystem : public Behaviour {
  COMPONENT(ParticleSystem)

 public:
  bool playOnAwake = true;  // plays each time it is switched on
  bool loop = false;
  float duration = 1;       // seconds of one cycle
  float startLifetime = 1;  // seconds each particle lives
  float startSpeed = 5;
  float startSize = 0.5f;
  Color startColor = Color::White();
  int burstCount = 30;      // particles released at once
  float burstTime = 0;      // seconds into each cycle

  void Play();  // from the beginning, also while playing
  void Stop();
  // Playing until stopped when it loops; otherwise until the last particle of its single
  // cycle has lived out its lifetime.
  bool isPlaying() const;
  // Game time of the last Play: the renderer places the particles from it.
  double playStartTime() const { return startedAt_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};
