/*
 * Steps a runtime by hand and compares what a recording behaviour wrote with the exact hook order
 * expected, for scene loading, activation, removal and template copies. The recorder writes to the
 * shared call list, so tests clear that list after their set-up and look only at what the next
 * action adds. Other tests check weak references, tag and component searches, and world placement,
 * which is compared with a separate computation made from local values.
 */
#include <functional>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "TestTypes.h"

namespace {
// Writes one line per hook, the hook's name and then the label, so order across objects and across
// hooks can be read from a single list.
class Recorder : public Behaviour {
  COMPONENT(Recorder)
 public:
  std::string label = "r";
  void Awake() override { Calls().push_back("Awake " + label); }
  void OnEnable() override { Calls().push_back("OnEnable " + label); }
  void Start() override { Calls().push_back("Start " + label); }
  void Update() override { Calls().push_back("Update " + label); }
  void FixedUpdate() override { Calls().push_back("Fixed " + label); }
  void LateUpdate() override { Calls().push_back("Late " + label); }
  void OnDisable() override { Calls().push_back("OnDisable " + label); }
  void OnDestroy() override { Calls().push_back("OnDestroy " + label); }
};
}  // namespace
REFLECT(Recorder, Behaviour) { c.Field("label", &Recorder::label); }
TEST_TYPE(Recorder);

namespace {
// The label is set only after AddComponent returns, so a hook run inside that call would record
// the default "r". Tests that check Awake labels therefore add to a scene still being built, an
// inactive object or a template, where the hooks run later.
Recorder* Add(GameObject* o, const std::string& label) {
  auto* r = o->AddComponent<Recorder>();
  r->label = label;
  return r;
}
// Searching backwards from position 0 can match only at the start, so this is a "starts with"
// filter. The matches keep their recorded order.
std::vector<std::string> Only(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& c : Calls())
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// The labels are set inside the build function, so seeing them in the Awake lines also shows that
// hooks wait until the build is done. Awake and OnEnable run as a pair for each object, not as two
// passes over the scene.
TEST_F(CoreTest, LoadedSceneRunsEveryCreationHookBeforeAnyStart) {
  Scene("S", [](::Scene& s) {
    Add(s.CreateObject("a"), "a");
    GameObject* b = s.CreateObject("b");
    Add(b, "b");
    Add(s.CreateObject("c", b->transform()), "c");
  });
  ASSERT_TRUE(rt.LoadSceneNow("S"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake a", "OnEnable a", "Awake b", "OnEnable b",
                                               "Awake c", "OnEnable c"}));
  Calls().clear();
  rt.Frame(1.0 / 60.0);
  // Start of all before the first Update of any; no FixedUpdate before Start.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Start a", "Start b", "Start c", "Update a",
                                               "Update b", "Update c", "Late a", "Late b",
                                               "Late c"}));
  Calls().clear();
  rt.Frame(0.02);
  EXPECT_EQ(Only("Fixed"), (std::vector<std::string>{"Fixed a", "Fixed b", "Fixed c"}));
  EXPECT_TRUE(Only("Start").empty());
}

// The child's own switch stays on throughout; its parent alone makes it inactive. Activation runs
// Awake and OnEnable inside the SetActive call, without waiting for a frame.
TEST_F(CoreTest, BehaviourOnInactiveObjectIsCreatedOnlyWhenActivated) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  Add(child, "c");
  Frames(3);
  EXPECT_TRUE(Calls().empty());
  parent->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake c", "OnEnable c"}));
  Calls().clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDisable c", "OnEnable c"}));  // Awake once
  Calls().clear();
  // No frame ran between the first activation and the off-and-on switch, so Start was still
  // pending. It runs once here, not once for each OnEnable.
  Frames(1);
  EXPECT_EQ(Only("Start"), (std::vector<std::string>{"Start c"}));
}

TEST_F(CoreTest, EnableSwitchingAndActiveInHierarchy) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  Recorder* r = Add(b, "b");
  Frames(1);
  Calls().clear();
  // The second call changes nothing and must not record another OnDisable.
  r->SetEnabled(false);
  r->SetEnabled(false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDisable b"}));
  Frames(1);
  EXPECT_TRUE(Only("Update").empty());
  // With the behaviour enabled again, the inactive parent is the only thing left that can stop its
  // hooks. The list is cleared afterwards because both switches may record lines of their own.
  r->SetEnabled(true);
  a->SetActive(false);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_FALSE(r->isActiveAndEnabled());
  Calls().clear();
  Frames(1);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(CoreTest, RemovalRunsHooksAndRefsReadAbsent) {
  GameObject* a = GameObject::Create("a");
  GameObject* child = GameObject::Create("c", a->transform());
  Recorder* r = Add(child, "c");
  Ref<GameObject> refA(a), refChild(child);
  Ref<Recorder> refR(r);
  Frames(1);
  Calls().clear();
  // Removal without a delay is complete when the call returns: the whole subtree's hooks have run
  // and the references already read absent. The raw pointers a, child and r must not be used from
  // here on.
  GameObject::Destroy(a);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refR);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDisable c", "OnDestroy c"}));
  EXPECT_EQ(rt.scene().FindByPath("/a"), nullptr);
  Frames(2);
  EXPECT_FALSE(refR);
}

// At 60 frames a second, 0.45 s is 27 frames and the removal is due at frame 30. The further 0.1 s
// is 6 frames, which ends at frame 33, so both checks stay clear of the exact moment.
TEST_F(CoreTest, DelayedRemoval) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> ref(a);
  GameObject::Destroy(a, 0.5f);
  RunFor(0.45);
  EXPECT_TRUE(ref);
  RunFor(0.1);
  EXPECT_FALSE(ref);
}

// A static slot that outlives its scene.
Ref<Recorder> g_slot;

TEST_F(CoreTest, RefInStaticSlotReadsAbsentAfterSceneChange) {
  Scene("One", [](::Scene& s) { g_slot = Add(s.CreateObject("x"), "x"); });
  Scene("Two", [](::Scene& s) { s.CreateObject("y"); });
  ASSERT_TRUE(rt.LoadSceneNow("One"));
  Frames(1);
  EXPECT_TRUE(g_slot);
  // Unlike LoadSceneNow, this only asks for the change. The old scene and its objects stay usable
  // until the next frame begins the switch.
  rt.LoadScene("Two");
  EXPECT_TRUE(g_slot);  // takes effect at the next frame
  Frames(1);
  EXPECT_FALSE(g_slot);
  EXPECT_EQ(rt.scene().name(), "Two");
  // The slot is shared by the whole process, so it is emptied before the runtime goes away.
  g_slot = nullptr;
}

// A build function that returns false rejects its scene. The empty call list shows two things:
// "half" never woke, and "g" was neither disabled nor destroyed while the new scene was being
// tried.
TEST_F(CoreTest, FailedSceneBuildKeepsTheOldScene) {
  Scene("Good", [](::Scene& s) { Add(s.CreateObject("g"), "g"); });
  rt.RegisterScene("Bad", [](const std::string&, ::Scene& s) {
    Add(s.CreateObject("half"), "half");
    return false;
  });
  ASSERT_TRUE(rt.LoadSceneNow("Good"));
  Calls().clear();
  EXPECT_FALSE(rt.LoadSceneNow("Bad"));
  EXPECT_EQ(rt.scene().name(), "Good");
  EXPECT_TRUE(Calls().empty());  // nothing of the half-built scene ever ran
}

TEST_F(CoreTest, TagSearchReturnsOnlyActiveObjectsInCreationOrder) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  // Tags are given in the order c, a, b on purpose, so a result in tagging order would differ from
  // the expected creation order a, b, c.
  c->SetTag("Enemy");
  a->SetTag("Enemy");
  b->SetTag("Enemy");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b, c}));
  a->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{b, c}));
  GameObject::Destroy(b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{c}));
  EXPECT_EQ(GameObject::FindWithTag("enemy"), nullptr);  // case-sensitive
}

// Here a1 lies deeper than b but is found first, because the search finishes the branch under a
// before it moves on to b. GetComponent looks at the object alone, so root itself has none.
TEST_F(CoreTest, ComponentLookupOwnThenChildrenDepthFirst) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  Recorder* r1 = Add(a1, "a1");
  Recorder* rb = Add(b, "b");
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r1);
  // This makes a1 inactive through its parent, which hides r1 from the default search. Passing
  // true includes inactive objects again.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r1);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{r1, rb}));
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rb}));
}

// With p at x = 10 and turned 90 degrees, c is 5 along world z from it, which is -5 along p's
// right axis. Keeping the world placement thus gives local x = -5. Detaching without keeping it
// turns that local value into world x = -5.
TEST_F(CoreTest, ReparentKeepsOrResetsWorldPlacement) {
  GameObject* p = GameObject::Create("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetEulerAngles({0, 90, 0});
  GameObject* c = GameObject::Create("c");
  c->transform()->SetPosition({10, 0, 5});
  c->transform()->SetParent(p->transform(), true);
  EXPECT_NEAR(c->transform()->position().z, 5, 1e-4);
  EXPECT_NEAR(c->transform()->localPosition().x, -5, 1e-4);  // parent's right is world -z
  c->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(c->transform()->position().x, -5, 1e-4);
  // The detached child has left the parent's list. An index outside the list, including a negative
  // one, gives null.
  EXPECT_EQ(p->transform()->GetChild(0), nullptr);
  EXPECT_EQ(p->transform()->GetChild(-1), nullptr);
}

// World placement is kept between writes; after any write above or on an object, a query gives
// exactly what a fresh walk up the parents gives.
TEST_F(CoreTest, KeptWorldPlacementFollowsEveryWriteAboveIt) {
  struct World {
    Vector3 position, scale;
    Quaternion rotation;
  };
  // Recomputes placement from local values alone, so no stored world value can leak into the
  // expected result. In chain, index 0 is the object itself and the last entry is its root. Float
  // rounding depends on the order of operations, so the orders below matter for an exact match.
  auto fresh = [](const Transform* t) {
    std::vector<const Transform*> chain;
    for (const Transform* u = t; u; u = u->parent()) chain.push_back(u);
    World w{t->localPosition(), {1, 1, 1}, Quaternion::Identity()};
    // Each step takes the point from one parent's space to the next one out: scale, then turn,
    // then move. Starting at 1 leaves out the object's own turn and scale, which don't move its
    // origin.
    for (size_t i = 1; i < chain.size(); ++i)  // the point, innermost parent first
      w.position = chain[i]->localRotation() * Vector3::Scale(chain[i]->localScale(), w.position) +
                   chain[i]->localPosition();
    w.rotation = chain.back()->localRotation();
    w.scale = chain.back()->localScale();
    // The decrement happens in the test, so a chain of three visits 1 and then 0, and a lone root
    // skips the body. Counting down this way avoids an unsigned index going below zero.
    for (size_t i = chain.size() - 1; i-- > 0;) {  // rotation and scale, root first
      w.rotation = w.rotation * chain[i]->localRotation();
      w.scale = Vector3::Scale(w.scale, chain[i]->localScale());
    }
    return w;
  };
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  Transform* c = GameObject::Create("c", b)->transform();
  b->SetLocalPosition({1, 2, 3});
  c->SetLocalPosition({0, 0, 4});
  c->SetLocalEulerAngles({0, 0, 30});
  // The writes run in this order on the same three objects, so each starts from the placement and
  // parents left by the one before. Moving an entry changes what the later ones test.
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"move the root", [&] { a->SetPosition({5, 0, -2}); }},
      {"turn the middle", [&] { b->SetLocalEulerAngles({10, 45, 0}); }},
      {"scale the root unevenly", [&] { a->SetLocalScale({2, 1, 0.5f}); }},
      {"world write on the leaf", [&] { c->SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 90, 0)); }},
      {"leaf to the root, kept in place", [&] { c->SetParent(a, true); }},
      {"leaf back, local values kept", [&] { c->SetParent(b, false); }},
      {"middle off the root", [&] { b->SetParent(nullptr, true); }},
      {"turn the old root", [&] { a->Rotate({0, 20, 0}); }},
      {"middle under the leaf's old root again", [&] { b->SetParent(a, false); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    // Reading all three first makes sure there are stored values for the write to make stale.
    // Without it, a write that failed to refresh its descendants could go unnoticed.
    for (Transform* t : {a, b, c}) (void)t->position(), (void)t->rotation(), (void)t->lossyScale();  // kept
    write();
    for (Transform* t : {a, b, c}) {
      const World w = fresh(t);
      EXPECT_EQ(t->position(), w.position) << t->gameObject()->name;
      EXPECT_EQ(t->rotation(), w.rotation) << t->gameObject()->name;
      EXPECT_EQ(t->lossyScale(), w.scale) << t->gameObject()->name;
    }
  }
}

// Frames run no hooks on the objects built in the template, though the root is active. Instantiate
// runs Awake and OnEnable on the copy before returning, and the copied label is already in place
// by then.
TEST_F(CoreTest, TemplateInstantiatesACopyWithInnerReferencesRemapped) {
  Template t("Rocket");
  GameObject* root = t.CreateObject("Rocket");
  GameObject* flame = t.CreateObject("Flame", root->transform());
  flame->SetActive(false);
  flame->transform()->SetLocalPosition({0, 0, -1});
  Recorder* proto = Add(root, "proto");
  Frames(1);
  EXPECT_TRUE(Calls().empty());  // prototypes never run
  GameObject* copy = t.Instantiate({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, root);
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
  auto* r = copy->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r, proto);
  EXPECT_EQ(r->label, "proto");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake proto", "OnEnable proto"}));
  // The copied flame keeps its own inactive switch, yet its placement can still be read. Its
  // offset turns to (-1, 0, 0), and added to the root's (1, 2, 3) that gives (0, 2, 3).
  GameObject* f = copy->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(f->activeSelf());
  Vector3 fp = f->transform()->position();  // (0, 0, -1) turned with its root: world -x
  EXPECT_NEAR(fp.x, 0, 1e-4);
  EXPECT_NEAR(fp.y, 2, 1e-4);
  EXPECT_NEAR(fp.z, 3, 1e-4);
}
}  // namespace
