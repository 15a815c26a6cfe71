#pragma once
// A particle effect described by scene data: one burst of particles per cycle, flying out in
// all directions, growing or shrinking, changing colour and falling (or rising) over their
// life. A world-space effect leaves each burst where it was released, so a moving emitter
// draws a trail; laid along its path, each burst fills the way since the one before, so even a
// fast emitter draws an unbroken one. Only its state lives here; drawing belongs to the
// renderer. Effects run on game time.
#include <array>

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
  float endSize = 1;        // size at the end of a particle's life, as a share of startSize
  bool colorOverLife = false;
  Color endColor = Color::White();  // reached at the end of life when colorOverLife
  float gravity = 0;        // metres per second² downward (negative rises, like smoke)
  bool worldSpace = false;
  float flatten = 0;        // 0 flies out in all directions, 1 only along the ground (dust)
  bool flash = false;       // a flash of light: as bright as the player's flashes option allows
  bool additive = false;    // adds its light to what is behind (fire, sparks, flashes) instead of covering it
  bool alongPath = false;   // world space: a burst's particles spread over the way moved since the last burst

  void Play();  // from the beginning, also while playing
  void Stop();
  // Releases no more bursts; those out already live out their lifetime. Play starts it anew.
  void StopEmitting();
  // The last cycle whose burst is released, or -1 while it is still emitting.
  long long lastEmittedCycle() const { return stoppedAfter_; }
  // Playing until stopped when it loops; otherwise until the last particle of its single
  // cycle has lived out its lifetime.
  bool isPlaying() const;
  // Game time of the last Play: the renderer places the particles from it.
  double playStartTime() const { return startedAt_; }

  // Where the burst of cycle `k` was released, for a world-space effect: along the way the
  // emitter moved between frames, at the moment of its release; `fallback` when that is too
  // long ago to be remembered.
  Vector3 CycleOrigin(long long k, Vector3 fallback) const;
  static constexpr int kRememberedCycles = 64;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  long long lastCycle_ = -1;
  long long stoppedAfter_ = -1;
  Vector3 lastPosition_;  // of the emitter at the last frame, and its game time
  double lastTime_ = 0;
  std::array<Vector3, kRememberedCycles> origins_{};
};
