#pragma once
// A runtime with physics, one physics step per frame, and helpers for tiny scenes in code.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/CoreFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

// Writes every contact hook it hears to Calls() as "<own object>: <hook> <other object>".
class ContactLog : public Behaviour {
  COMPONENT(ContactLog)
 public:
  std::vector<Collision> begins, exits;
  void OnCollisionEnter(const Collision& c) override {
    begins.push_back(c);
    Calls().push_back(gameObject()->name + ": begin " + Name(c));
  }
  void OnCollisionExit(const Collision& c) override {
    exits.push_back(c);
    Calls().push_back(gameObject()->name + ": exit " + Name(c));
  }
  void OnTriggerEnter(Collider& other) override {
    Calls().push_back(gameObject()->name + ": enter " + other.gameObject()->name);
  }

 private:
  static std::string Name(const Collision& c) {
    return c.gameObject ? c.gameObject->name : "(gone, tag " + c.tag + ")";
  }
};

class PhysicsTest : public CoreTest {
 protected:
  void Steps(int n) { Frames(n, 0.02); }

  GameObject* Ground(float top = 0) {
    GameObject* g = GameObject::Create("Ground");
    g->SetTag("Ground");
    g->transform()->SetPosition({0, top - 0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    return g;
  }
  // A box with a body (mass > 0) or static scenery (mass 0).
  GameObject* Box(const std::string& name, Vector3 at, float mass = 1, Vector3 size = {1, 1, 1}) {
    GameObject* b = GameObject::Create(name);
    b->transform()->SetPosition(at);
    b->AddComponent<BoxCollider>()->SetSize(size);
    if (mass > 0) b->AddComponent<Rigidbody>()->SetMass(mass);
    return b;
  }
  // A body with no collider and no gravity: for force arithmetic.
  Rigidbody* FloatingBody(Vector3 at = {}, float mass = 1) {
    GameObject* o = GameObject::Create("Floating");
    o->transform()->SetPosition(at);
    auto* r = o->AddComponent<Rigidbody>();
    r->SetMass(mass);
    r->SetUseGravity(false);
    r->SetAngularDrag(0);
    return r;
  }
  PhysicsSystem physics{rt};
};

MATCHER_P2(Near3, v, eps, "") {
  return std::fabs(arg.x - v.x) <= eps && std::fabs(arg.y - v.y) <= eps && std::fabs(arg.z - v.z) <= eps;
}
