/*
 * Picks a target every frame and fires in the physics step. Update refreshes the enemy list and
 * nearestTarget; FixedUpdate reads the overlay's firing flag and calls one of the two fire
 * methods, and Fire_Missile uses the target that Update last chose. Both methods pay for the shot
 * first (clock, ammunition, label, sound) and spawn it afterwards. A missile with a target is
 * moved by the FireMissile sequence, while other shots get one impulse and are left to physics.
 * Pickups add ammunition through Instance, which Awake sets.
 */
#include "combat/GunController.h"

#include <limits>

#include "combat/AmmoText.h"
#include "flight/GameCanvas.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

REFLECT(GunController, Behaviour) {
  c.Required("Bullet_Machinegun", &GunController::Bullet_Machinegun);
  c.Required("FiringPoint_Machinegun", &GunController::FiringPoint_Machinegun);
  c.State("LastTime_Machinegun_Fire", &GunController::LastTime_Machinegun_Fire);
  c.Field("Machinegun_Firing_Interval", &GunController::Machinegun_Firing_Interval);
  c.Field("AudioClip_Machinegun_Fire", &GunController::AudioClip_Machinegun_Fire);
  c.Required("Bullet_Missile", &GunController::Bullet_Missile);
  c.Required("FiringPoints_Missiles", &GunController::FiringPoints_Missiles);
  c.State("LastTime_Missile_Fire", &GunController::LastTime_Missile_Fire);
  c.Field("Missile_Firing_Interval", &GunController::Missile_Firing_Interval);
  c.State("Missile_Firing_Point_Index", &GunController::Missile_Firing_Point_Index);
  c.Field("AudioClip_Missile_Fire", &GunController::AudioClip_Missile_Fire);
  c.Required("Particle_Missile_Firing_Explosion", &GunController::Particle_Missile_Firing_Explosion);
  c.Field("Ammo_Machinegun", &GunController::Ammo_Machinegun);
  c.Field("Ammo_Missile", &GunController::Ammo_Missile);
  c.Required("AudioSource_Gun", &GunController::AudioSource_Gun);
  c.State("missile", &GunController::missile);
  c.State("nearestTarget", &GunController::nearestTarget);
  c.State("targets", &GunController::targets);
  c.Field("forwardAngle", &GunController::forwardAngle);
  c.State("mainCamera", &GunController::mainCamera);
}

namespace {
// Shots are timed in the physics step, whose clock moves once per step.
double ShotClock() { return Time::inFixedStep() ? Time::fixedTime() : Time::time(); }

// The comparison is strict: after a shot at 2.0 with an interval of 0.5, the clock must pass 2.5,
// not just reach it.
bool Ready(double last, float interval) { return ShotClock() > static_cast<double>(last) + interval; }

void PlayOnce(AudioSource* speaker, const std::shared_ptr<AudioClip>& clip) {
  if (speaker) speaker->PlayOneShot(clip);
}

Rigidbody* BodyOf(GameObject& shot) {
  Rigidbody* body = shot.GetComponentInChildren<Rigidbody>();
  if (!body) Log::WarnOnce("gun-shot-no-body:" + shot.name, "GunController: \"" + shot.name + "\" has no Rigidbody to push");
  return body;
}
}  // namespace

void GunController::Start() {
  AmmoText::Show(AmmoText::Of(false), Ammo_Missile);
  AmmoText::Show(AmmoText::Of(true), Ammo_Machinegun);
}

void GunController::Update() {
  // Without a camera there is no screen to aim on: camera, list and choice stay as they were.
  Camera* camera = Camera::main();
  if (!camera) return;
  // Set before the search, because GetNearestObject takes its view from mainCamera.
  mainCamera = camera;
  const std::vector<GameObject*>& found = GameObject::FindGameObjectsWithTag("Enemy");
  // The list is refilled in place, so a steady number of enemies needs no new allocation.
  targets.resize(found.size());
  for (size_t i = 0; i < found.size(); ++i) targets[i] = found[i];
  nearestTarget = GetNearestObject(transform()->position(), targets);
}

GameObject* GunController::GetNearestObject(Vector3 referencePosition,
                                            const std::vector<Ref<GameObject>>& objects) const {
  const Camera* camera = mainCamera.Get();
  if (!camera) return nullptr;
  const CameraView view = camera->View();  // one projection for every candidate
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const size_t count = objects.size();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects.size() != count) {
      Log::WarnOnce("gun-targets-changed", "GunController: the target list changed while it was searched; search stopped");
      break;
    }
    GameObject* o = objects[i].Get();
    // The cheap null test comes first, since an enemy in the list may be gone by now; the rest
    // must pass both the screen window and the angle test.
    if (!o || !OnScreen(view, *o) || !IsInFront(*o)) continue;
    // Squared distances sort the same way as real ones and need no root. On a tie the earlier
    // entry stays, because the test below is strict.
    const float d = (o->transform()->position() - referencePosition).SqrMagnitude();
    if (d < bestDistance) {
      best = o;
      bestDistance = d;
    }
  }
  return best;
}

bool GunController::OnScreen(const CameraView& view, const GameObject& obj) {
  const Vector3 v = view.WorldToViewportPoint(obj.transform()->position());
  // The aim assist picks from the middle of the view only; at full strength, the whole view.
  const float assist = Mathf::Clamp01(PlayerSettings::Current().assists.aimAssist);
  // An assist of 0.5 gives the window 0.25 to 0.75 on both axes, and 1 gives 0 to 1. At 0 both
  // limits are 0.5, and the strict tests let nothing through, so missiles fly unguided.
  const float lo = (1 - assist) / 2, hi = (1 + assist) / 2;
  // The depth test is needed because a point behind the camera can also project into the window.
  return v.x > lo && v.x < hi && v.z > 0 && v.y > lo && v.y < hi;
}

bool GunController::IsVisibleInCamera(const GameObject& obj) const {
  const Camera* camera = mainCamera.Get();
  return camera && OnScreen(camera->View(), obj);
}

// Measures the angle between the gun's forward axis and the line to the object: with forwardAngle
// 45, an enemy 30 degrees to either side passes and one at 60 does not.
bool GunController::IsInFront(const GameObject& obj) const {
  Vector3 d = obj.transform()->position() - transform()->position();
  // An object at the gun's own position has no direction; the zero vector avoids dividing by a
  // length near zero.
  d = d.Magnitude() > 0.00001f ? d.Normalized() : Vector3{};
  return Vector3::Angle(d, transform()->forward()) <= forwardAngle;
}

// Runs once per physics step. The flag holds one value, 1 for the machine gun or -1 for a missile,
// so the two never fire in the same step; other values fire nothing.
void GunController::FiringProcess() {
  GameCanvas* canvas = GameCanvas::Instance.Get();
  if (!canvas) return;
  if (canvas->isFiringUpdate == 1)
    Fire_MachineGun();
  else if (canvas->isFiringUpdate == -1)
    Fire_Missile();
}

void GunController::Fire_MachineGun() {
  // A call that is too early or finds no rounds changes nothing, so holding the trigger does not
  // push the next shot back.
  if (!Ready(LastTime_Machinegun_Fire, Machinegun_Firing_Interval) || Ammo_Machinegun < 1) return;
  LastTime_Machinegun_Fire = static_cast<float>(ShotClock());
  Ammo_Machinegun -= 1;
  Text* label = AmmoText::Of(true);
  AmmoText::Show(label, Ammo_Machinegun);
  // The label stays red until a pickup paints it green.
  if (Ammo_Machinegun == 0) AmmoText::Paint(label, Color::Red());
  PlayOnce(AudioSource_Gun.Get(), AudioClip_Machinegun_Fire.asset);
  Transform* muzzle = FiringPoint_Machinegun.Get();
  // The round is already spent here, so a missing template or muzzle costs ammunition and plays
  // the sound without a bullet.
  if (!Bullet_Machinegun || !muzzle) {
    Log::WarnOnce("gun-no-bullet", "GunController: no bullet template or muzzle; the shot is not spawned");
    return;
  }
  GameObject* bullet = Bullet_Machinegun.tmpl->Instantiate(muzzle->position(), Quaternion::Identity());
  bullet->transform()->SetEulerAngles(muzzle->eulerAngles());
  if (Rigidbody* body = BodyOf(*bullet)) body->AddForce(muzzle->forward() * 100, ForceMode::Impulse);
}

void GunController::Fire_Missile() {
  if (!Ready(LastTime_Missile_Fire, Missile_Firing_Interval) || Ammo_Missile < 1) return;
  LastTime_Missile_Fire = static_cast<float>(ShotClock());
  // Wraps instead of overflowing; an even count stays even, so the alternation goes on.
  Missile_Firing_Point_Index = static_cast<int32_t>(static_cast<uint32_t>(Missile_Firing_Point_Index) + 1u);
  Ammo_Missile -= 1;
  PlayOnce(AudioSource_Gun.Get(), AudioClip_Missile_Fire.asset);
  Text* label = AmmoText::Of(false);
  AmmoText::Show(label, Ammo_Missile);
  if (Ammo_Missile == 0) AmmoText::Paint(label, Color::Red());

  // Raised before use: the first missile leaves from point 1.
  const size_t p = static_cast<size_t>(static_cast<uint32_t>(Missile_Firing_Point_Index) % 2u);
  // The size check matters for a short list: with one launch point, each odd-numbered missile
  // finds none and is logged instead of read out of range.
  Transform* point = p < FiringPoints_Missiles.size() ? FiringPoints_Missiles[p].Get() : nullptr;
  if (!point || !Bullet_Missile) {
    Log::WarnOnce("gun-no-launch-point", "GunController: launch point " + std::to_string(p) +
                                             " or the missile template is missing; the missile is not spawned");
    return;
  }
  GameObject* rocket = Bullet_Missile.tmpl->Instantiate(point->position(), Quaternion::Identity());
  missile = rocket;
  // A guided missile is moved by the sequence alone, so this branch returns before the impulse and
  // the launch flash.
  if (GameObject* aim = nearestTarget.Get()) {
    StartSequence(FireMissile(rocket, aim->transform()));
    return;
  }
  rocket->transform()->SetEulerAngles(point->eulerAngles());
  if (Rigidbody* body = BodyOf(*rocket)) body->AddForce(point->forward() * 90, ForceMode::Impulse);
  ParticleSystem* flash =
      p < Particle_Missile_Firing_Explosion.size() ? Particle_Missile_Firing_Explosion[p].Get() : nullptr;
  if (flash)
    flash->Play();
  else
    Log::WarnOnce("gun-no-flash", "GunController: no launch flash " + std::to_string(p) + "; none is shown");
}

// Homes in by moving the transform directly, one step per frame. The references are taken by
// value, so the suspended sequence keeps its own copies and can test them again after each wait.
Sequence GunController::FireMissile(Ref<GameObject> rocket, Ref<Transform> target) {
  for (;;) {
    // Either object may be destroyed between frames, for example when the enemy's wreck is
    // removed; the steering then just ends.
    if (!rocket || !target) co_return;
    Transform* r = rocket->transform();
    // Read anew on each pass, so a moving enemy is followed.
    const Vector3 to = target->position();
    const Vector3 gap = to - r->position();
    if (gap.Magnitude() <= 0.3f) co_return;
    const Vector3 dir = gap.Magnitude() > 0.00001f ? gap.Normalized() : Vector3{};
    // The speed is 100 units a second: a 0.02 s frame moves the missile 2 units.
    r->SetPosition(r->position() + dir * (100 * Time::deltaTime()));
    r->LookAt(to);
    // Without this wait the loop would run the whole flight within one frame.
    co_await WaitFrame{};
  }
}

// The clip plays on the gun's own speaker, since the pickup that passes it in is destroyed right
// after this call. Green replaces the red of an empty gun and stays until the last round is fired.
void GunController::Add_Ammo_MachineGun(int Amount, const std::shared_ptr<AudioClip>& clip) {
  Ammo_Machinegun = Mathf::AddCapped(Ammo_Machinegun, Amount);
  Text* label = AmmoText::Of(true);
  AmmoText::Show(label, Ammo_Machinegun);
  PlayOnce(AudioSource_Gun.Get(), clip);
  AmmoText::Paint(label, Color::Green());
}

void GunController::Add_Ammo_Missile(int Amount, const std::shared_ptr<AudioClip>& clip) {
  // Only the count changes, not the launch point index, so the alternation between the two points
  // carries on where it was.
  Ammo_Missile = Mathf::AddCapped(Ammo_Missile, Amount);
  Text* label = AmmoText::Of(false);
  AmmoText::Show(label, Ammo_Missile);
  PlayOnce(AudioSource_Gun.Get(), clip);
  AmmoText::Paint(label, Color::Green());
}
