// The glow that shows the next ring follows the chain as rings are passed, and a burst plays
// where the passed ring stood; on a small chain built in code.
#include "platform/core/CoreFixture.h"
#include "mission/Cp.h"
#include "mission/NextRingGlow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"

namespace {
class NextRingGlowTest : public CoreTest {
 protected:
  // Ring0 → Ring1 → Ring2 → Finish; Ring0 and the finish on, as a level starts with a finish
  // that is there from the beginning.
  void SetUp() override {
    CoreTest::SetUp();
    GameObject* group = GameObject::Create("Checkpoints");
    group->SetActive(false);
    GameObject* burstObject = GameObject::Create("PassBurst", group->transform());
    burst = burstObject->AddComponent<ParticleSystem>();
    burst->playOnAwake = false;
    for (const char* name : {"Ring0", "Ring1", "Ring2", "Finish"}) {
      GameObject* ring = GameObject::Create(name, group->transform());
      ring->transform()->SetPosition({0, 10, 100.0f * static_cast<float>(rings.size())});
      GameObject* hoop = GameObject::Create("Hoop", ring->transform());
      auto* look = hoop->AddComponent<MeshRenderer>();
      look->model.name = "ring";
      look->model.asset = Model::Find("ring");
      look->emission = 0.3f;
      auto* beacon = GameObject::Create("Beacon", ring->transform())->AddComponent<MeshRenderer>();
      beacon->mesh = BuiltinMesh::Cylinder;
      hoops.push_back(look);
      beacons.push_back(beacon);
      rings.push_back(ring);
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) rings[i]->AddComponent<Cp>()->Next_Cp = rings[i + 1];
    for (size_t i = 1; i + 1 < rings.size(); ++i) rings[i]->SetActive(false);
    glow = group->AddComponent<NextRingGlow>();
    glow->First = rings[0];
    glow->Burst = burst;
    group->SetActive(true);
    Frames(2);
  }
  // Brighter than its own light at every moment of the pulse.
  void ExpectOnlyGlowing(size_t which) {
    for (int f = 0; f < 50; ++f) {
      Frames(1);
      for (size_t i = 0; i < hoops.size(); ++i) {
        if (i == which)
          EXPECT_GT(hoops[i]->emission, 0.3f + 0.15f) << rings[i]->name << " is next";
        else
          EXPECT_FLOAT_EQ(hoops[i]->emission, 0.3f) << rings[i]->name << " is not next";
        EXPECT_EQ(beacons[i]->emission, 0) << "only the ring's model glows";
      }
    }
  }
  // What a pass does to the chain (Cp's own step, without the physics contact).
  void Pass(size_t i) {
    rings[i]->SetActive(false);
    if (i + 1 < rings.size()) rings[i + 1]->SetActive(true);
  }

  std::vector<GameObject*> rings;
  std::vector<MeshRenderer*> hoops, beacons;
  ParticleSystem* burst = nullptr;
  NextRingGlow* glow = nullptr;
};

TEST_F(NextRingGlowTest, TheFirstRingOnTheRouteGlowsNotTheFinishAlreadyThere) {
  EXPECT_EQ(glow->next(), rings[0]);
  ExpectOnlyGlowing(0);
  EXPECT_FALSE(burst->isPlaying()) << "nothing passed yet";
}

TEST_F(NextRingGlowTest, EachPassMovesTheGlowOnAndBurstsWhereTheRingStood) {
  for (size_t i = 0; i < rings.size(); ++i) {
    Pass(i);
    Frames(1);
    EXPECT_TRUE(burst->isPlaying()) << "passing " << rings[i]->name;
    EXPECT_EQ(burst->transform()->position(), rings[i]->transform()->position());
    if (i + 1 < rings.size()) {
      EXPECT_EQ(glow->next(), rings[i + 1]);
      ExpectOnlyGlowing(i + 1);
    } else {
      EXPECT_EQ(glow->next(), nullptr) << "the chain is done";
    }
    RunFor(2);
    EXPECT_FALSE(burst->isPlaying());
  }
  for (MeshRenderer* h : hoops) EXPECT_FLOAT_EQ(h->emission, 0.3f) << "every ring back to its own light";
}

TEST_F(NextRingGlowTest, ALevelSwitchedOffIsNoPassAndAChainThatLoopsEnds) {
  // The whole level going off is not a ring flown through.
  rings[0]->transform()->parent()->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_FALSE(burst->isPlaying());

  // A chain whose last ring points back at its first stops where it would repeat.
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->AddComponent<Cp>()->Next_Cp = b;
  b->AddComponent<Cp>()->Next_Cp = a;
  b->SetActive(false);
  auto* loop = GameObject::Create("Loop")->AddComponent<NextRingGlow>();
  loop->First = a;
  Frames(2);
  EXPECT_EQ(loop->next(), a);
  a->SetActive(false);
  b->SetActive(true);
  Frames(1);
  EXPECT_EQ(loop->next(), b);
}
}  // namespace
