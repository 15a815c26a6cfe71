// Building a level's navigation mesh from its scene (goal: under 200 ms): a marked 400 x 400
// play area with buildings and rocks, and the whole 2400 x 2400 ground with nothing marked;
// and bringing the meshes up to date when one surface among many is switched on.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/kits/NavMesh.h"
#include "platform/kits/NavMeshSurface.h"
#include "platform/kits/NavigationSystem.h"
#include "platform/kits/NavSceneGeometry.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/TerrainCollider.h"

namespace {
// Times navigation mesh building over scenes made of box colliders and one terrain. Two benchmarks
// run the same pair of steps, collecting the scene's geometry and building a mesh from it, once
// limited to a surface and once with none. The third goes through NavigationSystem instead, which
// holds meshes between calls, and times only the refresh after a surface is switched on. Scenes
// are built before the timed loops, so object creation is not measured.
void Box(const std::string& name, Vector3 centre, Vector3 size, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetPosition(centre);
  o->AddComponent<BoxCollider>()->SetSize(size);
}

// Rolling terrain, 30 buildings and 40 rocks over a 400 x 400 area.
void Level(Transform* under) {
  GameObject* hills = GameObject::Create("Terrain", under);
  // Half of the 400 size, which centres the terrain on the origin, where the buildings and rocks
  // are scattered.
  hills->transform()->SetPosition({-200, 0, -200});
  auto* terrain = hills->AddComponent<TerrainCollider>();
  const int n = 65;
  std::vector<float> h;
  // Rows run along z with x innermost, so sample (x, z) sits at z * 65 + x. The 65 samples a side
  // span 64 cells of 6.25, and the heights stay between 0.2 and 0.8.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) h.push_back(0.5f + 0.3f * std::sin(static_cast<float>(x) * 0.2f) * std::cos(static_cast<float>(z) * 0.15f));
  terrain->SetSamplesX(n);
  terrain->SetSamplesZ(n);
  terrain->SetSize({400, 10, 400});
  terrain->SetHeights(h);
  // A fixed seed repeats the layout from run to run, so times and polygon counts can be compared.
  // Adding a draw shifts the numbers that all later boxes get.
  Random::Seed(3);
  for (int i = 0; i < 30; ++i)
    Box("Building", {Random::Range(-180.0f, 180.0f), 8, Random::Range(-180.0f, 180.0f)},
        {Random::Range(8.0f, 30.0f), 16, Random::Range(8.0f, 30.0f)}, under);
  for (int i = 0; i < 40; ++i)
    Box("Rock", {Random::Range(-190.0f, 190.0f), 5, Random::Range(-190.0f, 190.0f)}, {3, 4, 3}, under);
}

void BM_BuildLevelNavMesh(benchmark::State& state) {
  Runtime rt;
  GameObject* area = GameObject::Create("PlayArea");
  auto* surface = area->AddComponent<NavMeshSurface>();
  surface->cellSize = 0.5f;
  // Parented to the object that carries the surface, which is what sets this geometry apart from
  // the unmarked ground below.
  Level(area->transform());
  Box("Environment", {0, -0.5f, 0}, {2400, 1, 2400});  // not marked: left out
  int polys = 0;
  for (auto _ : state) {
    // Collecting is inside the loop on purpose: the time covers reading the scene as well as
    // building the mesh.
    const NavSceneGeometry source = NavSceneGeometry::Collect(rt.scene(), surface);
    std::string error;
    auto mesh = NavMesh::Build(source.geometry, source.settings, error);
    if (!mesh) state.SkipWithError(error.c_str());
    else polys = mesh->polygonCount();
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_BuildLevelNavMesh)->Unit(benchmark::kMillisecond);

void BM_BuildWholeEnvironmentUnmarked(benchmark::State& state) {
  Runtime rt;
  Box("Environment", {0, -0.5f, 0}, {2400, 1, 2400});
  for (int i = 0; i < 5; ++i) {
    GameObject* level = GameObject::Create("Level" + std::to_string(i));
    level->transform()->SetPosition({static_cast<float>(i - 2) * 400, 0, 0});
    // Centres are world positions, so the level's own x is added again: level 0, building 0 stands
    // at -800 - 75 = -875. A spacing of 30 with boxes 20 wide leaves gaps of 10.
    for (int k = 0; k < 6; ++k)
      Box("Building", {static_cast<float>(i - 2) * 400 + static_cast<float>(k) * 30 - 75, 8, 150}, {20, 16, 20},
          level->transform());
  }
  float cell = 0;
  for (auto _ : state) {
    const NavSceneGeometry source = NavSceneGeometry::Collect(rt.scene(), nullptr);
    std::string error;
    auto mesh = NavMesh::Build(source.geometry, source.settings, error);
    if (!mesh) state.SkipWithError(error.c_str());
    else cell = mesh->cellSize();
  }
  // With no surface to set a cell size, the one the mesh ended up with is reported beside the
  // time.
  state.counters["cellSize"] = cell;
}
BENCHMARK(BM_BuildWholeEnvironmentUnmarked)->Unit(benchmark::kMillisecond);

// An arena switched on in a scene of 24 marked roads: only the arena's mesh is built, the
// roads keep theirs.
void BM_SwitchOnArenaAmongRoads(benchmark::State& state) {
  Runtime rt;
  NavigationSystem nav;
  for (int i = 0; i < 24; ++i) {
    GameObject* road = GameObject::Create("Road" + std::to_string(i));
    // Six columns and four rows; the integer division must happen before the cast. Road 7 is
    // column 1, row 1, at (300, 0, 1600).
    road->transform()->SetPosition({static_cast<float>(i % 6) * 300, 0, static_cast<float>(i / 6) * 1600});
    auto* s = road->AddComponent<NavMeshSurface>();
    s->agentRadius = 2.5f;
    s->cellSize = 0.5f;
    s->size = {16, 8, 122};
    Box("Tarmac", road->transform()->position() + Vector3{0, -0.5f, 0}, {16, 1, 122}, road->transform());
  }
  GameObject* arena = GameObject::Create("Arena");
  auto* s = arena->AddComponent<NavMeshSurface>();
  s->agentRadius = 0.4f;
  s->size = {48, 8, 100};
  Box("Floor", {0, -0.5f, 0}, {48, 1, 100}, arena->transform());
  for (int k = 0; k < 12; ++k) Box("Cover", {static_cast<float>(k % 4) * 10 - 15, 1, static_cast<float>(k / 4) * 25 - 25}, {2, 2, 6}, arena->transform());
  arena->SetActive(false);
  // Asked once with the arena off, so the roads' meshes are dealt with before timing starts.
  nav.MeshAt({});
  for (auto _ : state) {
    arena->SetActive(true);
    nav.Refresh();
    // Switching off and refreshing again is untimed; it returns the system to its state without
    // the arena, so the next iteration has the same work to do.
    state.PauseTiming();
    arena->SetActive(false);
    nav.Refresh();
    state.ResumeTiming();
  }
  // The loop leaves the arena off, so one is added for its mesh.
  state.counters["meshes"] = static_cast<double>(nav.meshCount()) + 1;
}
BENCHMARK(BM_SwitchOnArenaAmongRoads)->Unit(benchmark::kMillisecond);
}  // namespace

