#pragma once
// Tiny combat scenes in code: a runtime with physics, sound (simulated) and navigation, the
// overlay's ammunition texts, a helicopter, a main camera, enemies and the weapon templates.
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "combat/BulletScript.h"
#include "combat/CollactableScript.h"
#include "combat/EnemyAI.h"
#include "combat/GunController.h"
#include "combat/MissileScript.h"
#include "combat/RadarItem.h"
#include "combat/RadarSystem.h"
#include "flight/GameCanvas.h"
#include "flight/Gasoline.h"
#include "flight/HelicopterController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Random.h"
#include "platform/kits/NavigationSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

class CombatTest : public CoreTest {
 protected:
  CombatTest() {
    rt.AddSystem(&audio);
    rt.AddSystem(&nav);
  }
  ~CombatTest() override {
    rt.RemoveSystem(&nav);
    rt.RemoveSystem(&audio);
  }

  // Frames of exactly one physics step each.
  void Steps(int n) { Frames(n, 0.02); }

  // The overlay with the two ammunition texts, white to start with.
  GameCanvas* Canvas() {
    GameObject* o = GameObject::Create("Canvas");
    o->SetActive(false);
    auto* canvas = o->AddComponent<GameCanvas>();
    canvas->Text_Ammo_Machinegun = GameObject::Create("Rounds", o->transform())->AddComponent<Text>();
    canvas->Text_Ammo_Missile = GameObject::Create("Missiles", o->transform())->AddComponent<Text>();
    o->SetActive(true);
    return canvas;
  }
  Text& roundsText() { return *GameCanvas::Instance->Text_Ammo_Machinegun; }
  Text& missilesText() { return *GameCanvas::Instance->Text_Ammo_Missile; }

  // The flying helicopter: its flight model (with no body, so it stays put) and a collider
  // tagged as the helicopter's are.
  HelicopterController* Helicopter(Vector3 at = {}) {
    GameObject* o = GameObject::Create("Helicopter");
    o->SetTag("Player");
    o->transform()->SetPosition(at);
    auto* heli = o->AddComponent<HelicopterController>();
    GameObject* hull = GameObject::Create("Hull", o->transform());
    hull->SetTag("Helicopter");
    hull->AddComponent<BoxCollider>();
    return heli;
  }

  Camera* MainCamera(Vector3 at = {}, Vector3 euler = {}) {
    GameObject* o = GameObject::Create("MainCamera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition(at);
    o->transform()->SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }

  GameObject* Enemy(const std::string& name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->SetTag("Enemy");
    o->transform()->SetPosition(at);
    return o;
  }

  // A projectile template: a body without gravity and a collider, plus its script.
  template <typename Script>
  TemplateRef Projectile(const std::string& name, Script** script = nullptr) {
    auto t = std::make_shared<Template>(name);
    GameObject* root = t->CreateObject(name);
    root->AddComponent<SphereCollider>()->SetRadius(0.1f);
    root->AddComponent<Rigidbody>()->SetUseGravity(false);
    Script* s = root->AddComponent<Script>();
    if (script) *script = s;
    return {name, t};
  }
  // An effect template with nothing on it: counted by name.
  static TemplateRef Effect(const std::string& name) {
    auto t = std::make_shared<Template>(name);
    t->CreateObject(name);
    return {name, t};
  }
  static int Count(const std::string& name) {
    int n = 0;
    for (GameObject* o : Scene::Current()->AllObjects()) n += o->name == name;
    return n;
  }
  static GameObject* Find(const std::string& name) {
    for (GameObject* o : Scene::Current()->AllObjects())
      if (o->name == name) return o;
    return nullptr;
  }

  // The gun on the helicopter, with a muzzle, two launch points (left, right) and their flashes.
  GunController* Gun(HelicopterController* heli) {
    GameObject* o = heli->gameObject();
    o->SetActive(false);
    auto* gun = o->AddComponent<GunController>();
    gun->Bullet_Machinegun = Projectile<BulletScript>("Bullet");
    gun->Bullet_Machinegun.tmpl->root()->GetComponent<BulletScript>()->explosionPrefab = Effect("Flash");
    gun->Bullet_Missile = Projectile<MissileScript>("Missile");
    gun->Bullet_Missile.tmpl->root()->GetComponent<MissileScript>()->explosionPrefab = Effect("Boom");
    gun->FiringPoint_Machinegun = GameObject::Create("Muzzle", o->transform())->transform();
    gun->FiringPoint_Machinegun->SetLocalPosition({0, 0, 2});
    for (float side : {-1.0f, 1.0f}) {
      GameObject* point = GameObject::Create(side < 0 ? "LaunchLeft" : "LaunchRight", o->transform());
      point->transform()->SetLocalPosition({side * 2, 0, 1});
      gun->FiringPoints_Missiles.push_back(point->transform());
      auto* flash = point->AddComponent<ParticleSystem>();
      flash->playOnAwake = false;
      gun->Particle_Missile_Firing_Explosion.push_back(flash);
    }
    gun->AudioSource_Gun = o->AddComponent<AudioSource>();
    gun->AudioSource_Gun->playOnAwake = false;
    gun->AudioClip_Machinegun_Fire.asset = Clip();
    gun->AudioClip_Missile_Fire.asset = Clip();
    o->SetActive(true);
    return gun;
  }

  static std::shared_ptr<AudioClip> Clip() {
    return std::make_shared<AudioClip>("click", 1, 1000, std::vector<int16_t>(500));
  }

  AudioSystem audio{false};
  PhysicsSystem physics{rt};
  NavigationSystem nav;
};

MATCHER_P2(Near3, v, eps, "") {
  return std::fabs(arg.x - v.x) <= eps && std::fabs(arg.y - v.y) <= eps && std::fabs(arg.z - v.z) <= eps;
}

// Puts the clocks on a whole second ahead of where they are, so that firing gates can be
// tested on exact times.
class TimeTestAccess {
 public:
  static double JumpToWholeSecond() {
    const double t = std::ceil(Time::time()) + 1000;
    World::Current().time.time = t;
    World::Current().time.fixedTime = t;
    return t;
  }
};
