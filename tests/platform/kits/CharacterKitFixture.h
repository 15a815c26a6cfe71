/*
 * Gives character tests a running platform, builders for bodies and scenery, and a matcher for
 * vectors. SetUp loads the empty scene before a test builds anything, and the test then moves time
 * on with Frames or RunFor. The builders return plain pointers that nothing here deletes.
 */
#pragma once
// A whole platform (physics, navigation, input) with an empty scene, and small builders for
// characters and scenery made in code.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/CharacterMotor.h"
#include "platform/kits/Rifle.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsFixture.h"

class CharacterKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    Time::SetTimeScale(1);
    platform.runtime().RegisterScene("empty", [](const std::string&, Scene&) { return true; });
    platform.runtime().LoadSceneNow("empty");
  }
  void TearDown() override { Log::SetEcho(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) platform.runtime().Frame(1.0 / 60.0);
  }
  // Rounds to the nearest whole frame: 0.51 seconds is 30.6 frames and runs 31.
  void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  // Static scenery: a box of `size` centred at `centre`, turned by `euler` degrees.
  GameObject* Block(const std::string& name, Vector3 centre, Vector3 size, Vector3 euler = {}) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPositionAndRotation(centre, Quaternion::Euler(euler));
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  // Centred at -0.5 and 1 thick, so its top face lies at y = 0; it reaches 30 units each way.
  GameObject* Ground() { return Block("Ground", {0, -0.5f, 0}, {60, 1, 60}); }

  // A character standing with its feet at `feet`: capsule 1.8 high, 0.4 wide, and a health.
  GameObject* Body(const std::string& name, Vector3 feet, const std::string& tag = "Untagged") {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform()->SetPosition(feet);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(0.4f);
    c->SetHeight(1.8f);
    // Half the height of 1.8, which puts the capsule's lowest point at the object's own position.
    c->SetCenter({0, 0.9f, 0});
    o->AddComponent<CharacterHealth>();
    return o;
  }
  CharacterMotor* Walker(Vector3 feet) { return Body("Walker", feet)->AddComponent<CharacterMotor>(); }
  Rifle* GiveRifle(GameObject* owner) {
    GameObject* r = GameObject::Create("Rifle", owner->transform());
    // Relative to the owner, so the rifle moves and turns with it.
    r->transform()->SetLocalPosition({0.3f, 1.4f, 0.3f});
    return r->AddComponent<Rifle>();
  }

  // Has to stay declared before platform, whose initialiser reads its path.
  TempDir dir;
  Platform platform{[this] {
    PlatformConfig c;
    c.dataDir = (dir.path() / "data").string();
    return c;
  }()};
};

// Compares axis by axis, with a difference of exactly eps still passing; a NaN in any coordinate
// fails.
MATCHER_P2(Near3, v, eps, "") {
  return std::fabs(arg.x - v.x) <= eps && std::fabs(arg.y - v.y) <= eps && std::fabs(arg.z - v.z) <= eps;
}
