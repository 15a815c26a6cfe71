// The scene's tag index against a plain model: creation order, holes left by removals and
// squeezed out later, retagged old objects, all in one long mixed run.
#include <algorithm>
#include <map>

#include "CoreFixture.h"
#include "platform/core/Random.h"

TEST_F(CoreTest, TagIndexKeepsCreationOrderThroughManyRemovalsAndRetags) {
  std::vector<GameObject*> all;  // creation order
  std::map<GameObject*, std::string> tagOf;
  auto expected = [&](const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : all)
      if (tagOf.count(o) && tagOf[o] == tag) out.push_back(o);
    return out;
  };
  const char* tags[] = {"Enemy", "Player", "Ground"};
  Random::Seed(7);
  for (int step = 0; step < 4000; ++step) {
    const int what = Random::Range(0, 10);
    if (what < 5 || tagOf.empty()) {  // a new object, sometimes under an old one
      Transform* parent = all.empty() || Random::Range(0, 4) ? nullptr : all[static_cast<size_t>(Random::Range(0, static_cast<int>(all.size())))]->transform();
      GameObject* o = GameObject::Create("o", parent);
      const std::string tag = tags[Random::Range(0, 3)];
      o->SetTag(tag);
      all.push_back(o);
      tagOf[o] = tag;
    } else {
      auto it = tagOf.begin();
      std::advance(it, Random::Range(0, static_cast<int>(tagOf.size())));
      GameObject* o = it->first;
      if (what < 8) {  // removed with its children
        std::vector<Transform*> stack{o->transform()};
        while (!stack.empty()) {
          Transform* t = stack.back();
          stack.pop_back();
          tagOf.erase(t->gameObject());
          for (Transform* c : t->children()) stack.push_back(c);
        }
        GameObject::Destroy(o);
        all.erase(std::remove_if(all.begin(), all.end(), [&](GameObject* g) { return !tagOf.count(g); }), all.end());
      } else {  // an old object changes its tag
        const std::string tag = tags[Random::Range(0, 3)];
        o->SetTag(tag);
        tagOf[o] = tag;
      }
    }
    if (step % 97 == 0) Frames(1);  // removals take effect
    for (const char* tag : tags) {
      ASSERT_EQ(GameObject::FindGameObjectsWithTag(tag), expected(tag)) << "step " << step << ", tag " << tag;
      const auto want = expected(tag);
      ASSERT_EQ(GameObject::FindWithTag(tag), want.empty() ? nullptr : want.front()) << "step " << step;
    }
  }
}
