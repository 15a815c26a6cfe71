/*
 * Runs walking agents over meshes that the navigation system builds from physics colliders, in
 * scenes made in code and stepped mostly in frames of 0.05 s. A scene places its colliders first,
 * optionally under surfaces that limit and tune the mesh, then runs a frame so that the meshes
 * exist before agents ask for routes. The agents find their mesh through the system by position,
 * so the tests compare mesh pointers to tell which one serves a place and whether it was rebuilt.
 * The last test needs no scene and feeds raw triangles straight to the mesh builder.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/core/CoreFixture.h"
#include "platform/kits/NavMesh.h"
#include "platform/kits/NavMeshAgent.h"
#include "platform/kits/NavMeshSurface.h"
#include "platform/kits/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

namespace {
class NavigationTest : public CoreTest {
 protected:
  // The members are built before this body runs and destroyed after the destructor's body, so the
  // runtime holds the pointer to nav only while nav is alive.
  NavigationTest() { rt.AddSystem(&nav); }
  ~NavigationTest() override { rt.RemoveSystem(&nav); }
  // The centre is a world position even with a parent: Room passes cx again for children of an
  // object that already stands at cx. Ground blocks are 1 thick and centred at y = -0.5, which
  // puts their top at y = 0.
  GameObject* Block(const std::string& name, Vector3 centre, Vector3 size, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(centre);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  NavMeshAgent* Walker(Vector3 at, float speed = 5) {
    GameObject* o = GameObject::Create("Walker");
    o->transform()->SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = speed;
    return a;
  }
  // Walks until the agent stops moving (or time runs out); returns the distance walked.
  float WalkOut(NavMeshAgent* a, double maxSeconds = 30) {
    float walked = 0;
    Vector3 last = a->transform()->position();
    for (double t = 0; t < maxSeconds; t += 0.05) {
      Frames(1, 0.05);
      const Vector3 now = a->transform()->position();
      walked += Vector3::Distance(last, now);
      // A frame without movement ends the walk, but not in the first few frames, which gives the
      // agent time to set off. Without movement to wait for, this saves running all 600 frames of
      // the default 30 s.
      if (now == last && t > 0.2) break;
      last = now;
    }
    return walked;
  }
  // A 20 x 20 floor centred at x = `cx`, cut across at z = 0 by a wall with a doorway 2 units
  // wide in its middle, marked (floor and box alike) for units of `radius`.
  NavMeshSurface* Room(const std::string& name, float cx, float radius, float cell) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition({cx, 0, 0});
    auto* s = o->AddComponent<NavMeshSurface>();
    s->agentRadius = radius;
    s->cellSize = cell;
    s->size = {20, 10, 20};
    Block("Floor", {cx, -0.5f, 0}, {20, 1, 20}, o->transform());
    // Each half is 9 wide and centred 5.5 from the middle, so it covers 1 to 10 units out and
    // leaves 2 open. A radius of 0.4 needs 0.8 of that, while a radius of 2.5 would need 5.
    Block("WallL", {cx - 5.5f, 2, 0}, {9, 4, 1}, o->transform());
    Block("WallR", {cx + 5.5f, 2, 0}, {9, 4, 1}, o->transform());
    return s;
  }
  PhysicsSystem physics{rt};
  NavigationSystem nav;
};

TEST_F(NavigationTest, EachSurfaceHasAMeshForItsOwnUnitSizeAndTheSmallUnitsWalkThroughTheDoorway) {
  Room("Road", -30, 2.5f, 0.5f);   // armoured units: the doorway is too narrow for them
  Room("Arena", 30, 0.4f, 0.3f);   // units on foot
  NavMeshAgent* tank = Walker({-30, 0, -6});
  NavMeshAgent* soldier = Walker({30, 0, -6});
  Frames(1);
  EXPECT_EQ(nav.meshCount(), 2u);
  const NavMesh* road = nav.MeshAt({-30, 0, -6});
  const NavMesh* arena = nav.MeshAt({30, 0, -6});
  ASSERT_NE(road, nullptr);
  ASSERT_NE(arena, nullptr);
  EXPECT_NE(road, arena);
  EXPECT_FLOAT_EQ(road->cellSize(), 0.5f);
  EXPECT_FLOAT_EQ(arena->cellSize(), 0.3f);
  Vector3 p;
  EXPECT_FALSE(arena->NearestPoint({-30, 0, -6}, p)) << "a surface's mesh holds only what it marks";

  ASSERT_TRUE(soldier->SetDestination({30, 0, 6}));
  // The straight line is 12 units long, so 13 leaves room only for small bends at the doorway.
  EXPECT_LT(soldier->remainingDistance(), 13.0f) << "straight through the doorway";
  WalkOut(soldier);
  EXPECT_NEAR(Vector3::Distance(soldier->transform()->position(), {30, 0, 6}), 0, 0.3f);

  // The tank's route ends on its own side of the wall, the nearest it can get.
  ASSERT_TRUE(tank->SetDestination({-30, 0, 6}));
  WalkOut(tank);
  // The near face of the wall is at z = -0.5 and the radius of 2.5 keeps the tank's centre about 3
  // from the middle line; -2 allows for the cells.
  EXPECT_LT(tank->transform()->position().z, -2.0f);
  EXPECT_EQ(Log::Count("has no navigation mesh"), 0);
}

TEST_F(NavigationTest, AUnitPlansOnTheMeshOfTheBoxItStandsInElseOfTheNearestBox) {
  Room("Road", -30, 2.5f, 0.5f);
  Room("Arena", 30, 0.4f, 0.3f);  // second in the scene, so not the mesh a scene-wide rule picks
  NavMeshAgent* inside = Walker({32, 0, -6});
  NavMeshAgent* outside = Walker({30, 0, -10.5f});  // half a unit beyond the arena's box
  Frames(1);
  EXPECT_EQ(nav.MeshAt({30, 0, -10.5f}), nav.MeshAt({30, 0, -6}));
  EXPECT_EQ(nav.MeshAt({500, 0, 0}), nav.MeshAt({30, 0, 0})) << "far away: the nearest box";
  // Asked from both far sides, so a rule that fell back on one fixed mesh would fail one of the
  // two.
  EXPECT_EQ(nav.MeshAt({-500, 0, 0}), nav.MeshAt({-30, 0, 0}));
  ASSERT_TRUE(inside->SetDestination({28, 0, 6}));
  ASSERT_TRUE(outside->SetDestination({30, 0, 6}));
  WalkOut(outside);
  EXPECT_NEAR(Vector3::Distance(outside->transform()->position(), {30, 0, 6}), 0, 0.3f);
}

TEST_F(NavigationTest, ASurfaceSwitchedOnLaterGetsItsMeshAndTheOthersAreKept) {
  Room("Road", -30, 2.5f, 0.5f);
  NavMeshSurface* arena = Room("Arena", 30, 0.4f, 0.3f);
  arena->gameObject()->SetActive(false);  // until the fight on foot begins
  NavMeshAgent* soldier = Walker({30, 0, -6});
  Frames(1);
  EXPECT_EQ(nav.meshCount(), 1u);
  const NavMesh* road = nav.MeshAt({-30, 0, 0});
  ASSERT_NE(road, nullptr);
  // Only the road's mesh exists, and its box ends at x = -20, 50 units from the soldier. The
  // request must fail rather than move the route onto that mesh.
  EXPECT_FALSE(soldier->SetDestination({30, 0, 6})) << "nothing to walk on yet";

  arena->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(nav.meshCount(), 2u) << "built by the frame, without anyone asking";
  EXPECT_EQ(nav.MeshAt({-30, 0, 0}), road) << "an unchanged surface keeps its mesh";
  ASSERT_TRUE(soldier->SetDestination({30, 0, 6}));
  // Ten frames at speed 5 cover 2.5 of the 12 units, so the soldier is still on its way when the
  // surface goes.
  Frames(10, 0.05);
  EXPECT_TRUE(soldier->hasPath());

  // Switched off mid-walk: the unit loses its route and stands, and nothing reads the old mesh.
  arena->SetEnabled(false);
  Frames(1, 0.05);
  EXPECT_FALSE(soldier->hasPath());
  EXPECT_EQ(soldier->remainingDistance(), 0);
  const Vector3 held = soldier->transform()->position();
  Frames(5, 0.05);
  EXPECT_EQ(soldier->transform()->position(), held);
  EXPECT_EQ(nav.meshCount(), 1u);
  EXPECT_EQ(nav.MeshAt({-30, 0, 0}), road);

  // On again: a new mesh, and a new destination sets the unit going.
  arena->SetEnabled(true);
  // No frame runs after the surface is enabled, so the request itself has to find the new mesh
  // ready.
  ASSERT_TRUE(soldier->SetDestination({30, 0, 6}));
  WalkOut(soldier);
  EXPECT_NEAR(Vector3::Distance(soldier->transform()->position(), {30, 0, 6}), 0, 0.3f);
}

TEST_F(NavigationTest, AnAgentWalksAroundAWallToItsDestinationOnTheGround) {
  // There is no surface in this scene, so the mesh comes from the scene's colliders as a whole.
  Block("Ground", {0, -0.5f, 0}, {40, 1, 40});
  Block("Wall", {0, 2, 0}, {20, 4, 1});  // between start and goal
  NavMeshAgent* a = Walker({0, 0, -8});
  Frames(1);
  ASSERT_NE(nav.MeshAt({0, 0, -8}), nullptr);
  EXPECT_GT(nav.MeshAt({0, 0, -8})->polygonCount(), 0);
  ASSERT_TRUE(a->SetDestination({0, 0, 8}));
  EXPECT_TRUE(a->hasPath());
  const float planned = a->remainingDistance();
  // The direct line is 16 units. Rounding a wall end at x = 10 takes about 12.5 + 1 + 12.5 = 26,
  // so 20 separates the two.
  EXPECT_GT(planned, 20.0f) << "the way round the wall, not through it";

  float highest = -1e9f, lowest = 1e9f;
  Frames(1, 0.05);
  const Vector3 step = a->transform()->position() - Vector3{0, 0, -8};
  // Only the horizontal part is measured, since the first step may also shift the agent's height
  // onto the mesh.
  EXPECT_NEAR(std::hypot(step.x, step.z), 5 * 0.05f, 1e-3f) << "speed x frame time";
  EXPECT_LT(a->remainingDistance(), planned);
  // The limit is 20 s, or 100 units at this speed, so a stuck agent fails the hasPath check below
  // instead of looping forever.
  for (int i = 0; i < 400 && a->hasPath(); ++i) {
    Frames(1, 0.05);
    const Vector3 p = a->transform()->position();
    highest = std::max(highest, p.y);
    lowest = std::min(lowest, p.y);
    EXPECT_FALSE(std::fabs(p.x) < 10 && std::fabs(p.z) < 0.5f) << "never inside the wall";
  }
  EXPECT_FALSE(a->hasPath());
  EXPECT_NEAR(Vector3::Distance(a->transform()->position(), {0, 0, 8}), 0, 0.3f);
  EXPECT_GE(lowest, -0.05f);
  EXPECT_LE(highest, 0.45f) << "on the ground (within a cell or two)";
  EXPECT_EQ(a->remainingDistance(), 0);
}

TEST_F(NavigationTest, AHullCentredOnItsOriginWalksItsBaseOffsetAboveTheMesh) {
  Block("Ground", {0, -0.5f, 0}, {40, 1, 40});
  NavMeshAgent* a = Walker({-8, 2, 0});
  a->baseOffset = 2;  // a 4-unit hull standing on the ground
  Frames(1);
  ASSERT_TRUE(a->SetDestination({8, 2, 0}));
  float lowest = 1e9f;
  for (int i = 0; i < 200 && a->hasPath(); ++i) {
    Frames(1, 0.05);
    lowest = std::min(lowest, a->transform()->position().y);
  }
  EXPECT_FALSE(a->hasPath()) << "it got there";
  EXPECT_NEAR(a->transform()->position().x, 8, 0.3f);
  EXPECT_GE(lowest, 1.95f) << "never sunk into the ground";
  // The same 0.45 allowance for cell height as on bare ground, raised by the offset of 2.
  EXPECT_LE(lowest, 2.45f);
}

TEST_F(NavigationTest, StoppingDistanceAndTheStoppedFlag) {
  Block("Ground", {0, -0.5f, 0}, {40, 1, 40});
  NavMeshAgent* a = Walker({-10, 0, 0});
  a->stoppingDistance = 3;
  Frames(1);
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  WalkOut(a);
  // The goal is at x = 10 and it halts 3 short of it.
  EXPECT_NEAR(a->transform()->position().x, 7, 0.3f);
  EXPECT_THAT(a->transform()->forward().x, testing::Gt(0.99f)) << "faces where it went";

  a->isStopped = true;
  a->stoppingDistance = 0;
  const Vector3 held = a->transform()->position();
  // One second in all, enough for 5 units if the flag did not hold it.
  Frames(20, 0.05);
  EXPECT_EQ(a->transform()->position(), held);
  // A new destination sets it going again.
  ASSERT_TRUE(a->SetDestination({-5, 0, 5}));
  EXPECT_FALSE(a->isStopped);
  WalkOut(a);
  EXPECT_NEAR(Vector3::Distance(a->transform()->position(), {-5, 0, 5}), 0, 0.3f);
}

TEST_F(NavigationTest, SurfacesChooseWhatIsWalkableAndMovingBodiesNeverAre) {
  GameObject* marked = GameObject::Create("Walkable");
  marked->AddComponent<NavMeshSurface>();
  Block("Ground", {0, -0.5f, 0}, {20, 1, 20}, marked->transform());
  Block("Island", {40, -0.5f, 0}, {10, 1, 10});  // not under the surface
  GameObject* crate = Block("Crate", {30, -0.5f, 0}, {10, 1, 10});
  crate->AddComponent<Rigidbody>()->SetKinematic(true);
  NavMeshAgent* a = Walker({0, 0, 0});
  Frames(1);
  Vector3 p;
  EXPECT_TRUE(nav.MeshAt({0, 0, 0})->NearestPoint({5, 0, 5}, p));
  EXPECT_FALSE(nav.MeshAt({0, 0, 0})->NearestPoint({40, 0, 0}, p));
  // This goal lies 30 units past the ground's edge and is refused, whereas the one at x = 12 below
  // is only 2 past it and is accepted.
  EXPECT_FALSE(a->SetDestination({40, 0, 0})) << "off the mesh";
  EXPECT_FALSE(a->hasPath());
  // A point near but outside the walkable part: the route ends at the nearest reachable place.
  ASSERT_TRUE(a->SetDestination({12, 0, 0}));
  WalkOut(a);
  // The walkable part ends an agent's radius inside the edge at x = 10, hence a range of 9 to 10.
  EXPECT_NEAR(a->transform()->position().x, 9.5f, 0.5f);
}

TEST_F(NavigationTest, TerrainIsWalkedAtItsHeight) {
  GameObject* hill = GameObject::Create("Hill");
  hill->transform()->SetPosition({-20, 0, -20});
  auto* terrain = hill->AddComponent<TerrainCollider>();
  terrain->SetSamplesX(5);
  terrain->SetSamplesZ(5);
  std::vector<float> h;
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) h.push_back(static_cast<float>(x) * 0.05f);  // rises along x
  // Heights are fractions of the size's y: the last column is 4 x 0.05 = 0.2, and 0.2 x 10 gives 2
  // units. The object's position is the terrain's corner, so it spans -20 to 20.
  terrain->SetSize({40, 10, 40});
  terrain->SetHeights(h);
  NavMeshAgent* a = Walker({-15, 0, 0});
  Frames(1);
  ASSERT_TRUE(a->SetDestination({15, 0, 0}));
  WalkOut(a);
  const Vector3 end = a->transform()->position();
  EXPECT_NEAR(end.x, 15, 0.3f);
  // x = 15 is 35 units from the low edge, which makes 1.75.
  EXPECT_NEAR(end.y, 35.0f / 40.0f * 2.0f, 0.3f);  // 2 units high at the far side
}

TEST_F(NavigationTest, AScenesMeshIsBuiltOnceAndNothingWalkableIsReportedOnce) {
  NavMeshAgent* a = Walker({0, 0, 0});
  Frames(2);
  EXPECT_EQ(nav.MeshAt({0, 0, 0}), nullptr);
  EXPECT_FALSE(a->SetDestination({1, 0, 1}));
  EXPECT_FALSE(a->SetDestination({2, 0, 1}));
  Frames(2);
  // Two refused requests and several frames share a single report, so a scene without ground does
  // not flood the log.
  EXPECT_EQ(Log::Count("has no navigation mesh"), 1);
  // Scenery added later does not rebuild it within the scene.
  Block("Ground", {0, -0.5f, 0}, {20, 1, 20});
  EXPECT_EQ(nav.MeshAt({0, 0, 0}), nullptr);
}

TEST(NavMeshBuild, RefusesBadGeometryWithAReason) {
  std::string error;
  NavGeometry g;
  EXPECT_EQ(NavMesh::Build(g, {}, error), nullptr);
  EXPECT_EQ(error, "no walkable geometry");
  g.AddTriangle({0, 0, 0}, {10, 0, 0}, {0, 0, 10});
  // Index 99 completes a full triple with 0 and 1, so the count stays a multiple of three and the
  // index itself is what gets refused, despite the good triangle before it.
  g.triangles.push_back(99);
  g.triangles.push_back(0);
  g.triangles.push_back(1);
  EXPECT_EQ(NavMesh::Build(g, {}, error), nullptr);
  EXPECT_EQ(error, "a triangle names a vertex that does not exist");
  NavGeometry wall;  // standing upright: nothing to walk on
  // All three points have z = 0, so the bounds have no depth and the ground area is zero.
  wall.AddTriangle({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
  EXPECT_EQ(NavMesh::Build(wall, {}, error), nullptr);
  EXPECT_EQ(error, "the geometry has no ground area");
  // This one lies in the plane x = 0. Together the bounds are 10 x 10 on the ground, so the build
  // gets past the area check and fails on slope instead.
  wall.AddTriangle({0, 0, 0}, {0, 0, 10}, {0, 10, 10});  // two walls: an area, but no floor
  EXPECT_EQ(NavMesh::Build(wall, {}, error), nullptr);
  EXPECT_EQ(error, "nothing is walkable");
}
}  // namespace
