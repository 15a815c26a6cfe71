// World placement queries on a moving hierarchy, as a frame of the game asks them: a root that
// moves every frame (a helicopter or a unit), parts four levels down, and several readers of
// each part's world position, rotation and axes per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {
void BM_WorldQueriesFourLevelsDown(benchmark::State& state) {
  Runtime rt;
  GameObject* root = GameObject::Create("Root");
  std::vector<Transform*> leaves;
  for (int b = 0; b < 10; ++b) {
    Transform* t = GameObject::Create("Arm", root->transform())->transform();
    t->SetLocalPosition({static_cast<float>(b), 1, 0});
    t->SetLocalEulerAngles({0, static_cast<float>(b) * 30, 0});
    for (int d = 0; d < 3; ++d) {
      t = GameObject::Create("Part", t)->transform();
      t->SetLocalPosition({0, 0.5f, 1});
      t->SetLocalEulerAngles({10, 0, 5});
      t->SetLocalScale({1.1f, 1.1f, 1.1f});
    }
    leaves.push_back(t);
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    root->transform()->SetPositionAndRotation({x, 20, 0}, Quaternion::Euler({0, x, 0}));
    for (int reader = 0; reader < static_cast<int>(state.range(0)); ++reader)
      for (Transform* leaf : leaves) {
        benchmark::DoNotOptimize(leaf->position());
        benchmark::DoNotOptimize(leaf->forward());
        benchmark::DoNotOptimize(leaf->rotation());
      }
  }
}
BENCHMARK(BM_WorldQueriesFourLevelsDown)->Arg(1)->Arg(4);
}  // namespace

