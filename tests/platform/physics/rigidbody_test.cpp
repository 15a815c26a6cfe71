/*
 * Checks rigid body motion against numbers worked out by hand for a fixed step of 0.02 s.
 * FloatingBody, with no collider and no gravity, isolates one force at a time, while Box and
 * Ground serve where falling or landing matters. Changes of velocity by impulse show at once, but
 * continuous forces need a step, so the tests differ in whether they step before they read. The
 * later tests cover transforms written by code, bodies turned off or removed, and exact repetition
 * of a whole scene.
 */
#include "PhysicsFixture.h"

#include <cstring>
#include "TestTypes.h"

// ContactLog is declared in the fixture header that several test files include; its registration
// is kept here, while Crusher, used in one file, has its own beside it.
REFLECT(ContactLog, Behaviour) {}
TEST_TYPE(ContactLog);

namespace {
using ::testing::ElementsAre;

TEST_F(PhysicsTest, GravityAndDragFollowTheirFormulas) {
  Rigidbody* falling = Box("Falling", {0, 50, 0})->GetComponent<Rigidbody>();
  falling->SetAngularDrag(0);
  Rigidbody* slowed = FloatingBody({20, 0, 0});
  slowed->SetDrag(2);
  slowed->SetAngularDrag(3);
  slowed->SetVelocity({10, 0, 0});
  slowed->SetAngularVelocity({0, 1, 0});
  Steps(10);
  // Ten steps of 9.81 * 0.02 add up to a speed of 1.962 downwards.
  EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f * 10, 1e-4f);
  // Drag divides the velocity by 1 + drag * step in each step: 10 / 1.04^10 is about 6.756. A
  // plain multiply by 1 - 0.04 would give about 6.648 and fail. Spin follows the same rule with
  // its own drag.
  EXPECT_NEAR(slowed->velocity().x, 10 / std::pow(1 + 2 * 0.02f, 10.0f), 1e-4f);
  EXPECT_NEAR(slowed->angularVelocity().y, 1 / std::pow(1 + 3 * 0.02f, 10.0f), 1e-5f);
  EXPECT_NEAR(slowed->transform()->position().y, 0, 1e-6f);  // no gravity
}

TEST_F(PhysicsTest, ForceModesScaleByMassAndTime) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // for 10 units on a body of mass 2 over one 0.02 s step
  };
  // The expected changes are 0.1, 0.2, 5 and 10: Force uses mass and time, Acceleration only time,
  // Impulse only mass, VelocityChange neither.
  for (Case c : {Case{ForceMode::Force, 10.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 10 * 0.02f},
                 Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10}}) {
    Rigidbody* r = FloatingBody({}, 2);
    Rigidbody* spun = FloatingBody({5, 0, 0}, 2);
    Steps(1);
    r->AddForce({10, 0, 0}, c.mode);
    spun->AddTorque({0, 10, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(r->velocity().x, c.expectedDv, 1e-5f) << static_cast<int>(c.mode);
    // Spin is checked for its direction alone, since its size also depends on the body's inertia.
    EXPECT_GT(spun->angularVelocity().y, 0) << static_cast<int>(c.mode);
    GameObject::Destroy(r->gameObject());
    GameObject::Destroy(spun->gameObject());
  }
}

TEST_F(PhysicsTest, RelativeForceAndTorqueUseTheBodysOwnAxesAfterARotation) {
  Rigidbody* r = FloatingBody();
  Steps(1);
  r->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  r->AddRelativeForce(Vector3::Forward(), ForceMode::VelocityChange);
  // A quarter turn about y takes forward (0, 0, 1) to (1, 0, 0). No step has run since the
  // rotation was written, so the call must read the transform's present rotation.
  EXPECT_THAT(r->velocity(), Near3(Vector3(1, 0, 0), 1e-5f));

  r->SetVelocity({});
  r->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
  r->AddRelativeTorque(Vector3::Up(), ForceMode::VelocityChange);
  // A quarter turn about x takes up (0, 1, 0) to (0, 0, 1).
  EXPECT_THAT(r->angularVelocity(), Near3(Vector3(0, 0, 1), 1e-5f));
  Steps(1);
  // The rotation written by code was taken over, then turned by the spin.
  EXPECT_LT(Quaternion::Angle(r->transform()->rotation(), Quaternion::Euler(90, 0, 0)), 1.5f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndKeepsItsPlacement) {
  Ground();
  GameObject* o = Box("Lift", {0, 5, 0});
  auto* r = o->GetComponent<Rigidbody>();
  r->SetKinematic(true);
  Steps(2);
  r->AddForce({0, 1000, 0});
  r->AddForce({0, 10, 0}, ForceMode::VelocityChange);
  r->AddTorque({5, 5, 5}, ForceMode::Impulse);
  r->AddExplosionForce(100, {0, 4, 0}, 10, 0, ForceMode::Impulse);
  Steps(20);
  EXPECT_EQ(o->transform()->position(), Vector3(0, 5, 0));
  EXPECT_EQ(r->velocity(), Vector3());
  // Moved by code, it stays where it was put.
  o->transform()->SetPosition({3, 6, 0});
  Steps(5);
  EXPECT_EQ(o->transform()->position(), Vector3(3, 6, 0));
  // Released, it takes an impulse at once and falls.
  r->SetKinematic(false);
  r->AddForce({0, 5, 0}, ForceMode::Impulse);
  // Exactly 5 for a mass of 1: none of the pushes given while the body was kinematic were stored
  // up for its release.
  EXPECT_EQ(r->velocity(), Vector3(0, 5, 0));
  Steps(60);
  EXPECT_LT(o->transform()->position().y, 6);
}

// A unit's part: kinematic, its collider off until it breaks loose. Riding along it still
// reports the velocity of its moves, and at rest none; broken loose it falls and lands.
TEST_F(PhysicsTest, KinematicPartWithoutCollidersTracksItsMovesAndBreaksLoose) {
  Ground();
  GameObject* unit = GameObject::Create("Unit");
  unit->transform()->SetPosition({0, 3, 0});
  GameObject* part = GameObject::Create("Hull", unit->transform());
  auto* body = part->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* collider = part->AddComponent<BoxCollider>();
  collider->SetEnabled(false);
  Steps(5);
  EXPECT_EQ(body->velocity(), Vector3());
  for (int i = 0; i < 3; ++i) {
    unit->transform()->Translate({0.1f, 0, 0});
    Steps(1);
    // A kinematic body's velocity comes from how far it moved in the step: 0.1 / 0.02 = 5. Here
    // the parent moves and the part is carried along.
    EXPECT_NEAR(body->velocity().x, 0.1f / 0.02f, 1e-3f) << i;
    EXPECT_FALSE(body->IsSleeping());
  }
  Steps(1);
  // A single step without a move is enough to bring the velocity back to zero.
  EXPECT_NEAR(body->velocity().x, 0, 1e-6f);
  const Vector3 rest = body->velocity();
  Steps(30);
  EXPECT_EQ(body->velocity(), rest);
  EXPECT_FALSE(body->IsSleeping());

  // The collider comes on before the body is released, so the first step in which it can fall
  // already has a shape to land with.
  collider->SetEnabled(true);
  body->SetUseGravity(true);
  body->SetKinematic(false);
  Steps(100);
  EXPECT_NEAR(part->transform()->position().y, 0.5f, 0.05f);  // on the ground, not through it
  // Three moves of 0.1 give 0.3. A velocity left over from riding along would have carried the
  // part further.
  EXPECT_NEAR(part->transform()->position().x, 0.3f, 0.05f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayFromTheLoweredCentreAndFadesToTheRadius) {
  struct Case {
    Vector3 body;
    float radius, upwards;
    Vector3 expected;  // velocity after an impulse of strength 10 at the origin, mass 1
  };
  // The upwards value lowers the centre for the direction alone; the fade still uses the distance
  // to the real centre. In the third case the direction from (0, -3, 0) is (0.8, 0.6), but the
  // strength is 10 * (1 - 4/10) = 6 and not the 5 that the longer distance would give.
  const Case cases[] = {
      {{3, 0, 0}, 10, 0, {7, 0, 0}},             // 1 - 3/10
      {{0, 0, -5}, 10, 0, {0, 0, -5}},           // any direction
      {{4, 0, 0}, 10, 3, {4.8f, 3.6f, 0}},       // from (0,-3,0): (0.8, 0.6) * 10 * 0.6
      {{10, 0, 0}, 10, 0, {0, 0, 0}},            // at the radius: nothing
      {{12, 0, 0}, 10, 0, {0, 0, 0}},            // beyond it
      {{100, 0, 0}, 0, 0, {10, 0, 0}},           // no radius: full strength anywhere
  };
  for (const Case& c : cases) {
    Rigidbody* r = FloatingBody(c.body);
    r->AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    EXPECT_THAT(r->velocity(), Near3(c.expected, 1e-5f)) << c.body.x << " " << c.body.z;
    GameObject::Destroy(r->gameObject());
  }
  // As a continuous force the same push acts over one step.
  Rigidbody* r = FloatingBody({3, 0, 0}, 2);
  r->AddExplosionForce(10, {0, 0, 0}, 10, 0);
  Steps(1);
  // Strength 7 at distance 3, divided by mass 2, over 0.02 s gives 0.07.
  EXPECT_NEAR(r->velocity().x, 7.0f / 2 * 0.02f, 1e-6f);
}

TEST_F(PhysicsTest, PlacementWrittenByCodeTeleportsTheBody) {
  GameObject* o = Box("Falling", {0, 50, 0});
  auto* r = o->GetComponent<Rigidbody>();
  Steps(10);
  const float vy = r->velocity().y;
  o->transform()->SetPositionAndRotation({5, 10, 5}, Quaternion::Euler(0, 45, 0));
  Steps(1);
  const Vector3 p = o->transform()->position();
  EXPECT_NEAR(p.x, 5, 1e-5f);
  EXPECT_NEAR(p.z, 5, 1e-5f);
  // Velocity is updated before position: it goes from -1.962 to about -2.158, and the new value
  // moves the body to about 9.957.
  EXPECT_NEAR(p.y, 10 + (vy - 9.81f * 0.02f) * 0.02f, 1e-4f);  // kept falling from there
  EXPECT_NEAR(r->velocity().y, vy - 9.81f * 0.02f, 1e-4f);
  EXPECT_LT(Quaternion::Angle(o->transform()->rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);

  // Scenery moved by code is found at its new place.
  GameObject* wall = Box("Wall", {0, 0, 30}, 0);
  wall->transform()->SetPosition({30, 0, 0});
  Steps(1);
  RaycastHit hit;
  // The wall must be gone from its old place as well as found at its new one.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 50));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Right(), hit, 50));
  EXPECT_EQ(hit.collider->gameObject(), wall);
}

TEST_F(PhysicsTest, DisabledOrRemovedBodyLeavesItsCollidersAsScenery) {
  for (bool remove : {false, true}) {
    GameObject* o = Box("Crate", {0, 20, 0});
    auto* r = o->GetComponent<Rigidbody>();
    Steps(5);
    // Removes the Rigidbody component alone; the crate and its collider stay.
    if (remove) GameObject::Destroy(r);
    else r->SetEnabled(false);
    const Vector3 at = o->transform()->position();
    Steps(20);
    // Exact equality, because a collider without an active body must not drift at all in these 20
    // steps.
    EXPECT_EQ(o->transform()->position(), at) << remove;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, Vector3::Down(), hit)) << remove;
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
    if (!remove) {
      // Switched on again, the body must pick up its collider and fall as before.
      r->SetEnabled(true);
      Steps(5);
      EXPECT_LT(o->transform()->position().y, at.y);
    }
    GameObject::Destroy(o);
  }
}

TEST_F(PhysicsTest, RunsRepeatBitForBit) {
  auto build = [](::Scene& s) {
    GameObject* g = s.CreateObject("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < 12; ++i) {
      GameObject* b = s.CreateObject("Box");
      // The small sideways offsets and the different tilts make the boxes knock and tumble, so
      // many contacts feed into the result.
      b->transform()->SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
      b->transform()->SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 5, 0));
      b->AddComponent<BoxCollider>();
      b->AddComponent<Rigidbody>()->SetDrag(0.1f);
    }
  };
  Scene("Pile", build);
  auto run = [&] {
    // ASSERT_TRUE would not compile here, as it returns nothing and this lambda returns a vector.
    EXPECT_TRUE(rt.LoadSceneNow("Pile"));
    Steps(200);
    std::vector<float> out;
    for (GameObject* o : rt.scene().AllObjects()) {
      Vector3 p = o->transform()->position();
      Quaternion q = o->transform()->rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  // The sizes must agree first, as memcmp reads the first run's length from both buffers.
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0 and -0 would differ. Both runs share one
  // runtime, so state left over from the first would show as well.
  EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
  // The boxes did fall: the top one is below where it started.
  EXPECT_LT(first[first.size() - 6], 12.9f);
}
}  // namespace
