#include "FrontendFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/SavedKeys.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"

namespace {
class LevelSelectionTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    LevelSelection::LevelNo = 0;
    LevelSelection::instance = nullptr;
    rt().RegisterScene("Gameplay", [this](const std::string&, Scene&) {
      ++gameplayLoads;
      return true;
    });
  }
  void TearDown() override {
    Device::SetSimulatedReachability(false);
    FrontendTest::TearDown();
  }
  // Three level buttons, not interactable, each with a hidden selection marker and a shown
  // lock; SELECTEDIMG holds the three markers and one more, shown.
  void Build() {
    Load("Menu", [this] {
      GameObject* host = Obj("Levels", nullptr, false);
      entries = Objs("Level", 3);
      for (auto& e : entries) {
        e->AddComponent<Button>()->interactable = false;
        Obj("Selected", e.Get(), false);
        Obj("Lock", e.Get(), true);
      }
      extra = Obj("Marker");
      loading = Obj("Loading", nullptr, false);
      levels = host->AddComponent<LevelSelection>();
      levels->LevelButton = entries;
      for (auto& e : entries) levels->SELECTEDIMG.emplace_back(Child(e, 0));
      levels->SELECTEDIMG.emplace_back(extra);
      levels->Loading = loading;
      host->SetActive(true);
    });
    Frames(1);
  }
  static GameObject* Child(const Ref<GameObject>& o, int i) { return o->transform()->GetChild(i)->gameObject(); }
  // Per entry: interactable, selection marker, lock marker ("001" = locked, as the scene has it).
  std::string State(int k) const {
    std::string s;
    s += entries[k]->GetComponent<Button>()->interactable ? '1' : '0';
    s += Child(entries[k], 0)->activeSelf() ? '1' : '0';
    s += Child(entries[k], 1)->activeSelf() ? '1' : '0';
    return s;
  }

  std::vector<Ref<GameObject>> entries;
  GameObject* extra = nullptr;
  GameObject* loading = nullptr;
  LevelSelection* levels = nullptr;
  int gameplayLoads = 0;
};

TEST_F(LevelSelectionTest, ButtonsFollowTheProgressFlags) {
  const struct {
    std::vector<int> flags;  // "Level" + k set to 1
    int other;               // a flag value that is not 1
    std::string want[3];
    bool extraShown;
  } cases[] = {
      {{}, 0, {"001", "001", "001"}, true},  // fresh install: the scene's state stays
      {{1}, 0, {"001", "110", "001"}, false},
      // Every enabled entry hides all markers first, so only the last one keeps its own.
      {{0, 2}, 0, {"100", "001", "110"}, false},
      {{}, 2, {"001", "001", "001"}, true},  // only exactly 1 enables
      {{5}, 0, {"001", "001", "001"}, true},  // flags past the list have no effect
  };
  int install = 0;
  for (const auto& c : cases) {
    Start("install" + std::to_string(install++));
    for (int k : c.flags) PlayerPrefs::SetInt(SavedKeys::Level(k), 1);
    if (c.other) PlayerPrefs::SetInt(SavedKeys::Level(0), c.other);
    Build();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(State(k), c.want[k]) << "case " << install << ", entry " << k;
    EXPECT_EQ(extra->activeSelf(), c.extraShown);
  }
}

TEST_F(LevelSelectionTest, TwoPressesWithinThreeSecondsLoadOnceWithTheSecondChoice) {
  Build();
  levels->SelectLevel(1);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(LevelSelection::LevelNo, 1);
  const double first = Time::time();
  RunFor(1);
  levels->SelectLevel(3);
  EXPECT_EQ(LevelSelection::LevelNo, 3);
  while (Time::time() < first + 2.95) Frames(1);
  EXPECT_EQ(gameplayLoads, 0);
  RunFor(0.1);  // 3 s after the first press
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
  RunFor(3);
  EXPECT_EQ(gameplayLoads, 1);
  EXPECT_EQ(LevelSelection::LevelNo, 3);
}

TEST_F(LevelSelectionTest, ATimeScaleOfZeroLeftBehindDoesNotFreezeTheLoad) {
  Time::SetTimeScale(0);
  Build();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Time::SetTimeScale(0);
  levels->SelectLevel(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  RunFor(3.05);
  EXPECT_EQ(gameplayLoads, 1);
}

TEST_F(LevelSelectionTest, TheAdvertRewardGrantsTheRememberedLevel) {
  Build();
  levels->UnlockLevelsByAd();  // nothing requested: the start value 0
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Level(0)), 1);
  EXPECT_EQ(State(0), "110");

  levels->showRewardedAd(2);  // headless: no network, so nothing is remembered
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::Levels));
  EXPECT_EQ(levels->levelNoForReward, 0);

  Device::SetSimulatedReachability(true);
  levels->showRewardedAd(2);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Levels), 1);
  levels->UnlockLevelsByAd();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Level(2)), 1);
  EXPECT_EQ(State(2), "110");
  EXPECT_EQ(State(0), "100");  // its marker hidden by the later refresh
}

TEST_F(LevelSelectionTest, TheSlotKeepsTheFirstLiveLevelSelection) {
  Build();
  EXPECT_EQ(LevelSelection::instance.Get(), levels);
  GameObject* second = Obj("Second", nullptr, false);
  auto* other = second->AddComponent<LevelSelection>();
  other->Loading = loading;
  second->SetActive(true);
  Frames(1);
  EXPECT_EQ(LevelSelection::instance.Get(), levels);
  GameObject::Destroy(levels->gameObject());
  Frames(1);
  EXPECT_FALSE(LevelSelection::instance);  // gone with its object
}

TEST_F(LevelSelectionTest, AnEntryWithoutMarkersOrButtonIsReportedAndTheRestStillRefreshes) {
  PlayerPrefs::SetInt(SavedKeys::Level(0), 1);
  PlayerPrefs::SetInt(SavedKeys::Level(1), 1);
  Load("Menu", [this] {
    GameObject* host = Obj("Levels", nullptr, false);
    levels = host->AddComponent<LevelSelection>();
    levels->LevelButton = {Ref<GameObject>(Obj("Bare")), Ref<GameObject>(nullptr)};
    host->SetActive(true);
  });
  Frames(2);
  EXPECT_EQ(Log::Count("has no Button"), 1);
  EXPECT_EQ(Log::Count("has no child 1"), 1);
  EXPECT_EQ(Log::Count("LevelSelection.LevelButton[1]"), 1);
}
}  // namespace
