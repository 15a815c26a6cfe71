#pragma once
// The player helicopter's weapons: a machine gun and a missile launcher with limited
// ammunition, counts on the overlay, and automatic targeting of the nearest enemy on screen
// in front. Missiles fired with a target home in on it; bullets never aim.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/WorldSlot.h"

class AudioSource;
class Camera;
struct CameraView;
class GameObject;
class ParticleSystem;
class Text;
class Transform;

class GunController : public Behaviour {
  COMPONENT(GunController)
 public:
  TemplateRef Bullet_Machinegun;
  Ref<Transform> FiringPoint_Machinegun;
  float LastTime_Machinegun_Fire = 0;  // game time of the last shot
  float Machinegun_Firing_Interval = 0;
  AssetRef<AudioClip> AudioClip_Machinegun_Fire;
  TemplateRef Bullet_Missile;
  std::vector<Ref<Transform>> FiringPoints_Missiles;  // entries 0 and 1, taken in turn
  float LastTime_Missile_Fire = 0;
  float Missile_Firing_Interval = 0;
  int32_t Missile_Firing_Point_Index = 0;  // missiles fired; its parity picks the launch point
  AssetRef<AudioClip> AudioClip_Missile_Fire;
  std::vector<Ref<ParticleSystem>> Particle_Missile_Firing_Explosion;  // one per launch point
  int32_t Ammo_Machinegun = 240;
  int32_t Ammo_Missile = 20;
  Ref<AudioSource> AudioSource_Gun;
  static inline WorldSlot<GunController> Instance;
  Ref<GameObject> missile;        // the latest missile
  Ref<GameObject> nearestTarget;  // chosen each frame
  std::vector<Ref<GameObject>> targets;
  float forwardAngle = 200;  // degrees; 180 or more lets every direction through
  Ref<Camera> mainCamera;

  void Add_Ammo_MachineGun(int Amount, const std::shared_ptr<AudioClip>& clip);
  void Add_Ammo_Missile(int Amount, const std::shared_ptr<AudioClip>& clip);
  void FiringProcess();
  void Fire_MachineGun();
  void Fire_Missile();
  Sequence FireMissile(Ref<GameObject> rocket, Ref<Transform> target);
  GameObject* GetNearestObject(Vector3 referencePosition, const std::vector<Ref<GameObject>>& objects) const;
  bool IsVisibleInCamera(const GameObject& obj) const;
  bool IsInFront(const GameObject& obj) const;

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;
  void FixedUpdate() override { FiringProcess(); }

 private:
  static bool OnScreen(const CameraView& view, const GameObject& obj);
};
