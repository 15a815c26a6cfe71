// Coin reward, button pop and bounce pad, on small scenes built in code.
#include <algorithm>
#include <limits>

#include "MissionFixture.h"
#include "mission/ApplyForce.h"
#include "mission/BTN.h"
#include "mission/Handle_cooine.h"
#include "platform/core/ScriptActions.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
class SmallBehavioursTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    ASSERT_TRUE(rt().LoadSceneNow("MainMenu"));
  }
  // An object switched off while its components are added, so hooks wait for SetActive.
  static GameObject* Off(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    return o;
  }
  std::string Click(const std::string& path) {
    ScriptStep s;
    s.kind = "click";
    s.target = path;
    const ScriptActions::Action* a = ScriptActions::Find("click");
    return a ? (*a)(s) : "no click action";
  }
};

TEST_F(SmallBehavioursTest, TheCoinRewardPaysEveryTimeItComesOnAndShowsTheBalance) {
  ASSERT_FALSE(PlayerPrefs::HasKey(SavedKeys::Coin));
  GameObject* reward = Off("Reward");
  Text* text = reward->AddComponent<Text>();
  auto* coin = reward->AddComponent<Handle_cooine>();
  coin->coin = text;
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::Coin)) << "nothing before it first comes on";

  reward->SetActive(true);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Coin), 800) << "from absent";
  EXPECT_EQ(text->text, "800");
  for (int i = 0; i < 2; ++i) {
    reward->SetActive(false);
    reward->SetActive(true);
  }
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Coin), 2400);
  EXPECT_EQ(text->text, "2400");

  coin->SetEnabled(false);  // enabling the behaviour pays too
  coin->SetEnabled(true);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Coin), 3200);

  // A balance at the top of its range stays there instead of wrapping round.
  PlayerPrefs::SetInt(SavedKeys::Coin, std::numeric_limits<int32_t>::max() - 100);
  reward->SetActive(false);
  reward->SetActive(true);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Coin), std::numeric_limits<int32_t>::max());
}

TEST_F(SmallBehavioursTest, AClickPopsTheButtonUpAndBackAfterTheScenesOwnListeners) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* o = Off("Ok");
  o->transform()->SetParent(canvas->transform(), false);
  o->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
  o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  auto* click = o->AddComponent<AudioSource>();  // the listener the scene gave the button
  click->playOnAwake = false;
  ASSERT_TRUE(button->onClick.Add(o, TypeOf<AudioSource>(), "Play"));
  o->AddComponent<BTN>();
  o->SetActive(true);
  Frame();  // BTN joins at its first frame
  ASSERT_EQ(button->onClick.entries.size(), 2u);
  EXPECT_EQ(button->onClick.entries[0].method->name, "Play");
  EXPECT_EQ(button->onClick.entries[1].method->name, "Aim");
  EXPECT_EQ(o->transform()->localScale(), Vector3::One());

  ASSERT_EQ(Click("/Canvas/Ok"), "");
  Frames(6);  // 0.1 s: the enlarged scale, exactly
  EXPECT_EQ(o->transform()->localScale(), Vector3(1.2f, 1.2f, 1));
  Frames(3);
  EXPECT_LT(o->transform()->localScale().x, 1.2f);
  ASSERT_EQ(Click("/Canvas/Ok"), "");  // during the way back: a second pop on the same transform
  RunFor(0.5);
  EXPECT_EQ(o->transform()->localScale(), Vector3::One()) << "the last tween to end sets 1, 1, 1";
  EXPECT_EQ(Warnings(), 0) << LogText();
}

TEST_F(SmallBehavioursTest, ButtonPopWithoutAButtonIsOneLine) {
  GameObject* o = Off("Plain");
  o->AddComponent<BTN>();
  o->SetActive(true);
  Frames(2);
  o->GetComponent<BTN>()->Aim();  // still pops its own transform, harmlessly
  EXPECT_EQ(Log::Count("BTN: object \"Plain\" has no Button"), 1) << LogText();
  EXPECT_EQ(Warnings(), 1) << LogText();
}
// Bounce pads: a physics step per frame.
class ApplyForceTest : public SmallBehavioursTest {
 protected:
  void Step(int n) {
    for (int i = 0; i < n; ++i) rt().Frame(0.02);
  }
  static GameObject* Box(const std::string& name, Vector3 at, float mass, Vector3 size = {1, 1, 1}) {
    GameObject* b = GameObject::Create(name);
    b->transform()->SetPosition(at);
    b->AddComponent<BoxCollider>()->SetSize(size);
    if (mass > 0) b->AddComponent<Rigidbody>()->SetMass(mass);
    return b;
  }
  // The highest upward speed each body reaches over `steps` physics steps.
  std::vector<float> TopSpeeds(const std::vector<Rigidbody*>& bodies, int steps) {
    std::vector<float> top(bodies.size(), -1e9f);
    for (int s = 0; s < steps; ++s) {
      Step(1);
      for (size_t i = 0; i < bodies.size(); ++i) top[i] = std::max(top[i], bodies[i]->velocity().y);
    }
    return top;
  }
};

TEST_F(ApplyForceTest, EveryBodyThatLandsOnThePadGetsItsOwnImpulseUpwards) {
  GameObject* pad = Box("Pad", {0, -0.5f, 0}, 0, {20, 1, 20});
  pad->AddComponent<ApplyForce>();  // strength 10 unless the scene says otherwise
  // Same height, so both touch down in the same step.
  Rigidbody* light = Box("Light", {-3, 1, 0}, 1)->GetComponent<Rigidbody>();
  Rigidbody* heavy = Box("Heavy", {3, 1, 0}, 2)->GetComponent<Rigidbody>();
  const std::vector<float> top = TopSpeeds({light, heavy}, 40);
  // An impulse: a change of momentum, so the heavy body gets half the speed.
  EXPECT_NEAR(top[0], 10.0f, 1.0f);
  EXPECT_NEAR(top[1], 5.0f, 1.0f);
}

TEST_F(ApplyForceTest, ABodyWithAPadHittingStaticSceneryKicksNothing) {
  Box("Ground", {0, -0.5f, 0}, 0, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 1, 0}, 1);
  crate->AddComponent<ApplyForce>()->strength = 50;
  const std::vector<float> top = TopSpeeds({crate->GetComponent<Rigidbody>()}, 60);
  EXPECT_LT(top[0], 0.5f) << "the ground has no body, and the pad never kicks its own";
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "it came to rest";
}
}  // namespace
