/*
 * Plays small scenes and compares the contact hooks heard, in order, with an expected list of
 * strings. ContactLog components write to the shared Calls() list, so an object without one takes
 * part in contacts but leaves no line. Tests let bodies settle, clear the list, change one thing
 * and step again, so that the list holds just the effects of that change.
 */
#include "PhysicsFixture.h"
#include "TestTypes.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Returns the object it was given, so logging can be wrapped around the call that creates it.
GameObject* Logged(GameObject* o) {
  o->AddComponent<ContactLog>();
  return o;
}

TEST_F(PhysicsTest, BodyPassingThroughATriggerEntersOnce) {
  GameObject* gate = Logged(Box("Gate", {0, 5, 0}, 0, {4, 1, 4}));
  gate->GetComponent<Collider>()->SetTrigger(true);
  GameObject* ball = Logged(GameObject::Create("Ball"));
  ball->transform()->SetPosition({0, 10, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  ball->AddComponent<Rigidbody>();
  // Two seconds of free fall cover nearly 20 units, enough to take the ball from 10 through the
  // gate at 4.5 to 5.5 and below zero.
  Steps(100);
  EXPECT_THAT(Calls(), ElementsAre("Gate: enter Ball", "Ball: enter Gate"));
  EXPECT_LT(ball->transform()->position().y, 0);  // no response: it went straight through
}

TEST_F(PhysicsTest, RestingContactBeginsOnceAndSeparationEndsIt) {
  GameObject* ground = Logged(Ground());
  GameObject* box = Logged(Box("Box", {0, 2, 0}));
  Steps(200);  // lands, settles, falls asleep
  EXPECT_THAT(Calls(), ElementsAre("Ground: begin Box", "Box: begin Ground"));

  const Collision& onBox = box->GetComponent<ContactLog>()->begins.at(0);
  EXPECT_EQ(onBox.tag, "Ground");
  EXPECT_EQ(onBox.gameObject, ground);
  EXPECT_EQ(onBox.collider, ground->GetComponent<Collider>());
  EXPECT_EQ(onBox.rigidbody, nullptr);
  ASSERT_FALSE(onBox.contacts.empty());
  // Normals point from the other object towards the one that hears the hook: up for the box, down
  // for the ground.
  EXPECT_THAT(onBox.contacts[0].normal, Near3(Vector3::Up(), 1e-3f));
  EXPECT_NEAR(onBox.contacts[0].point.y, 0, 0.05f);
  // Relative velocity is the other's minus one's own. The box falls 1.5 units and lands at about
  // 5.4 down, so it hears a positive y and the ground a negative one.
  EXPECT_GT(onBox.relativeVelocity.y, 1);  // the ground came up at it
  const Collision& onGround = ground->GetComponent<ContactLog>()->begins.at(0);
  EXPECT_EQ(onGround.rigidbody, box->GetComponent<Rigidbody>());
  EXPECT_THAT(onGround.contacts[0].normal, Near3(Vector3::Down(), 1e-3f));
  EXPECT_LT(onGround.relativeVelocity.y, -1);

  Calls().clear();
  // At 8 upwards the box is still in the air after the 0.4 s that follow, so no second begin can
  // join the two exits. The push also has to wake the sleeping body.
  box->GetComponent<Rigidbody>()->AddForce({0, 8, 0}, ForceMode::VelocityChange);
  Steps(20);
  EXPECT_THAT(Calls(), ElementsAre("Ground: exit Box", "Box: exit Ground"));
  EXPECT_TRUE(box->GetComponent<ContactLog>()->exits.at(0).contacts.empty());
}

TEST_F(PhysicsTest, ColliderLeavingEndsItsContactsExactlyOnce) {
  struct Case {
    const char* what;
    void (*act)(GameObject* ground, GameObject* box);
    std::vector<std::string> heard;
    bool boxFalls;
  };
  // Who hears an exit depends on what is left. A destroyed or switched-off object takes its own
  // log with it, so only the other side speaks. Destroying just the collider leaves the ground's
  // log working, but the box is then told of a gone object and knows it by its tag. Turning the
  // collider into a trigger ends the contact first and then enters anew.
  const Case cases[] = {
      {"ground removed", [](GameObject* g, GameObject*) { GameObject::Destroy(g); },
       {"Box: exit (gone, tag Ground)"}, true},
      {"ground collider removed", [](GameObject* g, GameObject*) { GameObject::Destroy(g->GetComponent<Collider>()); },
       {"Ground: exit Box", "Box: exit (gone, tag Ground)"}, true},
      {"ground collider disabled", [](GameObject* g, GameObject*) { g->GetComponent<Collider>()->SetEnabled(false); },
       {"Ground: exit Box", "Box: exit Ground"}, true},
      {"ground switched off", [](GameObject* g, GameObject*) { g->SetActive(false); },
       {"Box: exit Ground"}, true},
      {"ground made a trigger", [](GameObject* g, GameObject*) { g->GetComponent<Collider>()->SetTrigger(true); },
       {"Ground: exit Box", "Box: exit Ground", "Ground: enter Box", "Box: enter Ground"}, true},
      {"box removed", [](GameObject*, GameObject* b) { GameObject::Destroy(b); },
       {"Ground: exit (gone, tag Box)"}, false},
  };
  for (const Case& c : cases) {
    GameObject* ground = Logged(Ground());
    GameObject* box = Logged(Box("Box", {0, 1, 0}));
    box->SetTag("Box");
    Ref<GameObject> left = ground, right = box;  // a case may remove either
    Steps(150);  // the box has fallen asleep: leaving must wake it
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping()) << c.what;
    Calls().clear();
    c.act(ground, box);
    Steps(30);
    EXPECT_EQ(Calls(), c.heard) << c.what;
    // In 0.6 s a woken box falls about 1.8 from its rest height of 0.5, well below zero. Where the
    // box itself was removed there is nothing left to measure.
    if (c.boxFalls) {
      EXPECT_LT(box->transform()->position().y, 0) << c.what;
    }
    GameObject::Destroy(left.Get());
    GameObject::Destroy(right.Get());
    Steps(1);
    Calls().clear();
  }
}

// A behaviour that removes the other party the moment the collision begins.
class Crusher : public Behaviour {
  COMPONENT(Crusher)
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject) GameObject::Destroy(c.gameObject);
  }
};

TEST_F(PhysicsTest, RemovalInsideAContactHookStillPairsBeginWithEnd) {
  GameObject* ground = Logged(Ground());
  ground->AddComponent<Crusher>();  // hears first (lower id) and removes each box at once
  Logged(Box("A", {-2, 1, 0}))->SetTag("A");
  Logged(Box("B", {2, 1, 0}))->SetTag("B");
  // Both boxes start at the same height and land in the same step, so both begins come before
  // either exit. Neither box logs a line, as it is destroyed before its own turn to hear.
  Steps(60);
  EXPECT_THAT(Calls(), ElementsAre("Ground: begin A", "Ground: begin B", "Ground: exit (gone, tag A)",
                                   "Ground: exit (gone, tag B)"));
}

TEST_F(PhysicsTest, ContactsReachTheColliderObjectThenTheBodyObject) {
  GameObject* ground = Logged(Ground());
  GameObject* heli = Logged(GameObject::Create("Heli"));
  heli->transform()->SetPosition({0, 3, 0});
  auto* body = heli->AddComponent<Rigidbody>();
  GameObject* skid = Logged(GameObject::Create("Skid", heli->transform()));
  skid->transform()->SetLocalPosition({0, -1, 0});
  skid->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 1});
  // The cabin's underside is 0.5 below the body's centre and the skid's is 1.1 below, so the skid
  // alone touches the ground. The cabin makes this a body of two colliders, where the hook must
  // name the right one.
  GameObject* cabin = GameObject::Create("Cabin", heli->transform());
  cabin->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  Steps(100);
  EXPECT_THAT(Calls(), ElementsAre("Ground: begin Skid", "Skid: begin Ground", "Heli: begin Ground"));
  EXPECT_EQ(skid->GetComponent<Collider>()->attachedRigidbody(), body);
  // The ground is told of the part that was hit as the collider, and of the parent's body as the
  // rigidbody.
  const Collision& seen = ground->GetComponent<ContactLog>()->begins.at(0);
  EXPECT_EQ(seen.collider, skid->GetComponent<Collider>());
  EXPECT_EQ(seen.rigidbody, body);
  // The skid holds the body 0.1 above the ground: 1 below the centre, half its height thick.
  EXPECT_NEAR(heli->transform()->position().y, 1.1f, 0.05f);
}

// The zone overlaps both the ground and the rock, but none of the three has a Rigidbody, so
// neither trigger nor collision hooks fire.
TEST_F(PhysicsTest, TriggersNeedABodyAndStaticSceneryDoesNotTouchItself) {
  Ground();
  Logged(Box("Zone", {0, 0, 0}, 0, {4, 4, 4}))->GetComponent<Collider>()->SetTrigger(true);
  Logged(Box("Rock", {0, 0.5f, 0}, 0));
  Steps(20);
  EXPECT_THAT(Calls(), IsEmpty());
}
}  // namespace
REFLECT(Crusher, Behaviour) {}
TEST_TYPE(Crusher);
