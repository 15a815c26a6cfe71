#pragma once
// Third-person character kit: a rifle. A shot leaves no sooner than fireInterval after the
// last one, while the magazine holds a round and no reload runs; it is a ray from where the
// shooter looks (the camera, an enemy's eyes) with a random spread, hitting the first
// collider in range other than the shooter's own capsule. A hit on a character of another
// tag than the shooter's damages its CharacterHealth and calls onHit. Each shot shows the tracer from the muzzle to where the
// ray ended and the muzzle flash for a moment, plays the shot sound and is heard by anyone
// listening (RecentShots). An empty magazine reloads by itself from the reserve.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

class AudioSource;
class Collider;
class GameObject;

// A shot as heard: where from, when, and who fired it.
struct RifleShot {
  Vector3 from;
  double time = -1;
  const GameObject* shooter = nullptr;
};

class Rifle final : public Behaviour {
  COMPONENT(Rifle)
 public:
  float fireInterval = 0.12f;  // seconds between shots
  float spread = 2.5f;         // degrees off the aim, at most, from the hip
  float aimedSpread = 0.6f;    // the same, aiming
  int32_t magazineSize = 30;
  int32_t reserve = 150;       // rounds left outside the magazine
  float reloadTime = 1.6f;     // seconds
  float damage = 20;
  float range = 150;
  int32_t layerMask = -1;
  Ref<Transform> muzzle;       // where tracers start; the rifle's object when none
  Ref<GameObject> tracer;      // a unit-long bar along its z, stretched to the shot
  Ref<GameObject> muzzleFlash;
  Ref<AudioSource> sound;
  AssetRef<AudioClip> shotClip;
  AssetRef<AudioClip> hitClip;
  EventList onHit;

  int32_t ammo() const { return ammo_ < 0 ? std::max(magazineSize, 0) : ammo_; }
  bool reloading() const { return reloadEnds_ > 0; }
  int32_t shotsFired() const { return shotsFired_; }
  int32_t hits() const { return hits_; }
  double lastHitTime() const { return lastHit_; }

  // Fires along `direction` from `origin` if it can; true when a shot left.
  bool Fire(Vector3 origin, Vector3 direction, bool aiming);
  // Starts a reload when the magazine is not full and rounds are left.
  void Reload();

  using Shot = RifleShot;
  // The last shots fired in the scene, newest anywhere: for enemies that listen.
  static const std::array<Shot, 16>& RecentShots() { return Heard().shots; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowTracer(Vector3 from, Vector3 to);

  Collider* own_ = nullptr;  // the shooter's capsule, which its shots pass through
  std::string ownTag_;       // the shooter's side
  int32_t ammo_ = -1;        // a full magazine until the first shot
  double lastShot_ = -1e9;
  double reloadEnds_ = 0;
  double effectsEnd_ = 0;
  double lastHit_ = -1e9;
  int32_t shotsFired_ = 0;
  int32_t hits_ = 0;
  struct ShotLog {  // the current world's recent shots
    std::array<Shot, 16> shots{};
    size_t next = 0;
  };
  static ShotLog& Heard() { return World::Current().Part<ShotLog>(); }
};
