// Instantiating a three-object template from its ready form (goal: under 5 us each).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Template.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateLibrary.h"
#include "TestTypes.h"

namespace {
// Mixes two plain numbers with two references to other objects of the same template, so
// instantiating it covers both kinds of field.
class Rocket : public Behaviour {
  COMPONENT(Rocket)
 public:
  float speed = 1;
  int32_t damage = 1;
  Ref<GameObject> flame;
  Ref<Transform> nozzle;
};
}  // namespace
REFLECT(Rocket, Behaviour) {
  // The names given here match the keys under "fields" in the template text.
  c.Field("speed", &Rocket::speed);
  c.Field("damage", &Rocket::damage);
  c.Field("flame", &Rocket::flame);
  c.Field("nozzle", &Rocket::nozzle);
}
TEST_TYPE(Rocket);

namespace {
// Paths start at the template's root, /Rocket. The nozzle path names the object Body, though the
// field refers to a Transform.
const char* kRocket = R"({
  "name": "Rocket", "tag": "Enemy",
  "components": [{"type": "Rocket", "fields": {"speed": 40, "damage": 3,
                  "flame": "/Rocket/Body/Flame", "nozzle": "/Rocket/Body"}}],
  "children": [{"name": "Body", "position": [0, 0, 1],
                "children": [{"name": "Flame", "active": false, "position": [0, 0, -1]}]}]
})";

// The text is parsed once, ahead of the loop, so the timing covers Instantiate and storing its
// pointer.
void BM_InstantiateThreeObjectTemplate(benchmark::State& state) {
  Runtime rt;
  TemplateLibrary library("/nonexistent");
  Template rocket("Rocket");
  Problems problems;
  if (!SceneLoader::LoadTemplateText(kRocket, "Rocket.json", rocket, library, problems)) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.Line().c_str());
    state.SkipWithError("the template did not load");
    return;
  }
  constexpr int kBatch = 1000;
  std::vector<GameObject*> made;
  // Room for a whole batch, so push_back does not reallocate while the clock runs.
  made.reserve(kBatch);
  for (auto _ : state) {
    made.push_back(rocket.Instantiate({1, 2, 3}, Quaternion::Identity()));
    // Pausing has a cost of its own, so copies are removed 1000 at a time rather than in each
    // iteration; the batch also limits how many pile up in the scene.
    if (made.size() == kBatch) {
      state.PauseTiming();  // removal is not what is measured
      for (GameObject* o : made) GameObject::Destroy(o);
      rt.scene().FlushRemovals();
      made.clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateThreeObjectTemplate);
}  // namespace

