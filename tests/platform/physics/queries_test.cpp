/*
 * Checks what raycasts and sphere overlaps report against simple shapes at known places, and that
 * terrain and mesh colliders also hold up falling bodies. Many queries run straight after the
 * objects are made, moved or switched off, with no physics step between, so the query itself must
 * see the present state. Broken collider data has to give a log message and no hit.
 */
#include "PhysicsFixture.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
  GameObject* zone = Box("Zone", {0, 0, 2}, 0);
  zone->GetComponent<Collider>()->SetTrigger(true);
  GameObject* near = Box("Near", {0, 0, 5}, 0);
  GameObject* far = Box("Far", {0, 0, 10}, 0);
  far->layer = 3;
  Box("Odd", {0, 0, 15}, 0)->layer = 40;  // out of range: on no layer at all
  struct Case {
    // One bit for each layer: 1u << 3 sees just the objects on layer 3.
    uint32_t mask;
    QueryTriggers triggers;
    GameObject* expected;
    float distance;
  };
  const Case cases[] = {
      {Physics::AllLayers, QueryTriggers::Collide, zone, 1.5f},
      {Physics::AllLayers, QueryTriggers::Ignore, near, 4.5f},
      {1u << 3, QueryTriggers::Collide, far, 9.5f},
      {1u << 5, QueryTriggers::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 on purpose. Distances still come back in world units, such as 4.5
    // to the near face of the box centred at 5, so the ray must be normalised first.
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr) << c.mask;
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_THAT(hit.point, Near3(Vector3(0, 0, c.distance), 1e-3f));
    EXPECT_THAT(hit.normal, Near3(Vector3(0, 0, -1), 1e-3f));
  }
  RaycastHit hit;
  // The ray ends at 4, half a unit before the face of Near at 4.5.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4, 1, QueryTriggers::Ignore));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));                 // no direction
  EXPECT_FALSE(Physics::Raycast({0, 0, NAN}, {0, 0, 1}, hit));
  // From inside a box the ray leaves it and finds the next one.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 100, Physics::AllLayers));
  // A collider that holds the ray's start is not reported, so the hit is Far and not Near.
  EXPECT_EQ(hit.collider->gameObject(), far);
}

TEST_F(PhysicsTest, RaycastAndOverlapTellThePartsOfOneBodyApart) {
  GameObject* body = GameObject::Create("Tower");
  body->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* low = GameObject::Create("Low", body->transform());
  low->AddComponent<BoxCollider>();
  GameObject* high = GameObject::Create("High", body->transform());
  high->transform()->SetLocalPosition({0, 3, 0});
  high->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.collider->gameObject(), high);
  // High is centred at 3 and its top is at 3.5, which is 6.5 below the start at 10.
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, Vector3::Right(), hit));
  EXPECT_EQ(hit.collider->gameObject(), low);
  EXPECT_EQ(hit.collider->attachedRigidbody(), body->GetComponent<Rigidbody>());

  // The sphere reaches from 0.3 to 2.7 in y, so it dips 0.2 into Low's top at 0.5 and 0.2 into
  // High's underside at 2.5. Each part is listed by itself although they share one body.
  std::vector<Collider*> both = Physics::OverlapSphere({0, 1.5f, 0}, 1.2f);
  EXPECT_THAT(both, ElementsAre(low->GetComponent<Collider>(), high->GetComponent<Collider>()));
  // The sphere lies wholly inside the cube and touches no face; being inside counts as overlap.
  EXPECT_THAT(Physics::OverlapSphere({0, 3, 0}, 0.2f), ElementsAre(high->GetComponent<Collider>()));
}

TEST_F(PhysicsTest, OverlapSphereListsEachTouchingColliderOnceInCreationOrder) {
  GameObject* ground = Ground();
  GameObject* a = Box("A", {3, 0.5f, 0}, 0);
  GameObject* b = Box("B", {-3, 0.5f, 0});
  b->layer = 2;
  GameObject* trigger = Box("T", {0, 0.5f, 3}, 0);
  trigger->GetComponent<Collider>()->SetTrigger(true);
  Box("Far", {0, 0.5f, 20}, 0);
  auto col = [](GameObject* o) { return o->GetComponent<Collider>(); };
  // The faces of A, B and T are 2.5 from the centre, within the radius of 3, while Far starts at
  // 19.5. B has a body and the others have none, yet the list keeps creation order across both
  // kinds.
  EXPECT_THAT(Physics::OverlapSphere({0, 0.5f, 0}, 3),
              ElementsAre(col(ground), col(a), col(b), col(trigger)));
  // The mask clears bit 2, which drops B, and Ignore drops the trigger.
  EXPECT_THAT(Physics::OverlapSphere({0, 0.5f, 0}, 3, ~(1u << 2), QueryTriggers::Ignore),
              ElementsAre(col(ground), col(a)));
  EXPECT_THAT(Physics::OverlapSphere({0, 10, 0}, 1), IsEmpty());
  EXPECT_THAT(Physics::OverlapSphere({0, 0.5f, 0}, NAN), IsEmpty());
  // Switched off, a collider is no longer in the world.
  a->SetActive(false);
  EXPECT_THAT(Physics::OverlapSphere({3, 0.5f, 0}, 0.2f), IsEmpty());
}

TEST_F(PhysicsTest, TerrainHeightfieldCarriesBodiesAndStopsRays) {
  GameObject* land = GameObject::Create("Land");
  land->SetTag("Ground");
  // The heightfield grows from its position as its lowest corner, not from its centre: a size of
  // 20 placed at -10 covers -10 to 10.
  land->transform()->SetPosition({-10, 0, -10});
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->SetSamplesX(3);
  terrain->SetSamplesZ(3);
  terrain->SetSize({20, 4, 20});
  // A ridge along z through the middle column: 2 high there, 0 at the edges x = -10 and 10.
  terrain->SetHeights({0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0});
  RaycastHit hit;
  struct Probe {
    float x, z, height;
  };
  // A height is the sample times the size's y, so 0.5 * 4 = 2 on the ridge. At x = -5, halfway
  // between columns of 0 and 2, it is 1. The corner itself still counts as ground.
  for (Probe p : {Probe{0, 0, 2}, Probe{-5, 3, 1}, Probe{-10, -10, 0}, Probe{5, -7, 1}}) {
    ASSERT_TRUE(Physics::Raycast({p.x, 20, p.z}, Vector3::Down(), hit)) << p.x << " " << p.z;
    EXPECT_NEAR(hit.point.y, p.height, 1e-3f) << p.x << " " << p.z;
    EXPECT_EQ(hit.collider, terrain);
  }
  EXPECT_FALSE(Physics::Raycast({15, 20, 0}, Vector3::Down(), hit));  // beyond its edge

  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 5, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<ContactLog>();
  Steps(80);
  EXPECT_THAT(Calls(), ElementsAre("Ball: begin Land"));
  EXPECT_GT(ball->transform()->position().y, 2);  // on the ridge, not through it
}

TEST_F(PhysicsTest, TriangleMeshIsSolidAndBadMeshDataIsRefusedWithAReason) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, 1, 0});
  auto* mesh = floor->AddComponent<MeshCollider>();
  mesh->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
  // Both triangles are wound so that the cross product of their first two edges from vertex 0
  // points up, the side from which the crate and the ray arrive.
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  GameObject* crate = Box("Crate", {0, 4, 0});
  Steps(100);
  // The floor is at 1 and half the crate's height is 0.5.
  EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 5, -3}, Vector3::Down(), hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);

  // Two indices make no triangle, 7 is past the three vertices, and -1 is below the first.
  for (std::vector<int> bad : {std::vector<int>{0, 2}, std::vector<int>{0, 2, 7}, std::vector<int>{0, -1, 2}}) {
    Log::Clear();
    GameObject* broken = GameObject::Create("Broken");
    // Set at x = 20, clear of the floor that ends at 5, so the ray below can meet nothing but the
    // broken mesh.
    broken->transform()->SetPosition({20, 0, 0});
    auto* m = broken->AddComponent<MeshCollider>();
    m->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}});
    m->SetTriangles(bad);
    EXPECT_FALSE(Physics::Raycast({20, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(Log::Count("MeshCollider on \"Broken\""), 1);
    GameObject::Destroy(broken);
  }
  Log::Clear();
  auto* t = GameObject::Create("Hill")->AddComponent<TerrainCollider>();
  t->SetSamplesX(3);
  t->SetSamplesZ(3);
  // A grid of 3 by 3 needs nine heights and gets two.
  t->SetHeights({0, 1});
  Steps(1);
  EXPECT_EQ(Log::Count("TerrainCollider on \"Hill\": heights holds 2 values"), 1);
}

TEST_F(PhysicsTest, SceneEndTakesEveryColliderOutOfTheWorld) {
  // The name Scene is used as a function here, so the type has to be written ::Scene.
  Scene("Empty", [](::Scene&) {});
  Ground();
  Box("Crate", {0, 3, 0});
  Steps(5);
  RaycastHit hit;
  // The hit before the load gives the misses after it their meaning.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit));
  ASSERT_TRUE(rt.LoadSceneNow("Empty"));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit));
  EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 50), IsEmpty());
  // The simulation must also keep stepping once its colliders and bodies are gone.
  Steps(5);
}
}  // namespace
