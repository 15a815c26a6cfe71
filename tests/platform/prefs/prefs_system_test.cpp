// The saved data as the running game sees it: PlayerPrefs in behaviours, flushed by the frame
// loop, on scene changes and at exit.
#include "PrefsFixture.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsSystem.h"
#include "TestTypes.h"

namespace {
class CoinWriter : public Behaviour {
  COMPONENT(CoinWriter)
 public:
  int coins = 0;
  void Update() override { PlayerPrefs::SetInt("Coin", coins); }
  void OnDestroy() override { PlayerPrefs::SetString("Name", "written at teardown"); }
};
}  // namespace
REFLECT(CoinWriter, Behaviour) { c.Field("coins", &CoinWriter::coins); }
TEST_TYPE(CoinWriter);

namespace {
CoinWriter* g_writer = nullptr;

void RegisterScenes(Runtime& rt) {
  rt.RegisterScene("Menu", [](const std::string&, Scene& s) {
    g_writer = s.CreateObject("writer")->AddComponent<CoinWriter>();
    return true;
  });
  rt.RegisterScene("Gameplay", [](const std::string&, Scene&) { return true; });
}

TEST_F(PrefsTest, FrameEndFlushesOnlyFramesThatChangedSomething) {
  PrefsSystem system(dir.path());
  Runtime rt;
  rt.AddSystem(&system);
  RegisterScenes(rt);
  ASSERT_TRUE(rt.LoadSceneNow("Menu"));
  EXPECT_EQ(&PlayerPrefs::Store(), &system.store());

  g_writer->coins = 800;
  rt.Frame(1.0 / 60);
  EXPECT_EQ(system.store().commits(), 1u);
  EXPECT_EQ(Open()->GetInt("Coin"), 800);  // on disk, as another process sees it

  for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60);  // same value every frame
  EXPECT_EQ(system.store().commits(), 1u);

  g_writer->coins = 1600;
  rt.Frame(1.0 / 60);
  EXPECT_EQ(system.store().commits(), 2u);
  EXPECT_EQ(Open()->GetInt("Coin"), 1600);
  rt.RemoveSystem(&system);
}

TEST_F(PrefsTest, SceneChangeFlushesBeforeTheNextFrame) {
  PrefsSystem system(dir.path());
  Runtime rt;
  rt.AddSystem(&system);
  RegisterScenes(rt);
  ASSERT_TRUE(rt.LoadSceneNow("Menu"));
  PlayerPrefs::SetInt("Level2", 1);  // e.g. level completion right before leaving
  ASSERT_TRUE(rt.LoadSceneNow("Gameplay"));
  EXPECT_EQ(Open()->GetInt("Level2"), 1);
  rt.RemoveSystem(&system);
}

TEST_F(PrefsTest, PlatformKeepsWhatTheLastSceneWroteAtExit) {
  PrefsStore* used = nullptr;
  {
    PlatformConfig config;
    config.dataDir = (dir.path() / "data").string();
    Platform platform(config);
    RegisterScenes(platform.runtime());
    ASSERT_TRUE(platform.runtime().LoadSceneNow("Menu"));
    used = &PlayerPrefs::Store();
    PlayerPrefs::SetFloat("volum", 0.0f);  // written, no frame ends before exit
  }
  EXPECT_NE(&PlayerPrefs::Store(), used);  // back on the in-memory store of the process
  PrefsStore s;
  s.Open(dir.path() / "data");
  EXPECT_TRUE(s.Has("volum"));
  EXPECT_EQ(s.GetString("Name"), "written at teardown");
  EXPECT_TRUE(Log::Lines().empty());
}
}  // namespace
