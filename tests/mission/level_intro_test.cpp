// Level start and the intro of each level, on the fixture gameplay scene.
#include "MissionFixture.h"

namespace {
class LevelIntroTest : public MissionTest {
 protected:
  float Music() { return Get<AudioSource>("/Music")->volume; }
  // For optional paths of a case table: "" is no object.
  void ExpectOn(const char* path, bool on) {
    if (*path) {
      EXPECT_EQ(On(path), on) << path;
    }
  }
};

struct IntroCase {
  int level;
  const char* cutscene;
  double seconds;
  bool silencesMusic;
  const char* assetWith;   // on with the cutscene, off after it; "" none
  const char* assetAfter;  // on when the helicopter phase begins; "" none
};

TEST_F(LevelIntroTest, EachLevelPlaysItsCutsceneForItsTimeThenStartsTheHelicopterPhase) {
  const IntroCase cases[] = {
      {0, "/Cut/C0", 15, false, "/Assets/A0", "/Assets/A1"},
      {1, "/Cut/C1", 22, true, "", ""},
      {2, "/Cut/C3", 22, true, "", "/Assets/A4"},
      {3, "/Cut/C4", 15.22, false, "", ""},
      {4, "/Cut/C6", 6.42, false, "", ""},
  };
  for (const IntroCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayerPrefs::SetFloat(SavedKeys::volum, 0.8f);
    PlayerPrefs::SetFloat(SavedKeys::BGM, 0.5f);
    StartLevel(c.level);
    const std::string level = "/Levels/L" + std::to_string(c.level);
    EXPECT_TRUE(On(level));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
    // The first step ran inside the level start: only the music, nothing shown yet.
    EXPECT_FLOAT_EQ(Music(), c.silencesMusic ? 0.0f : 0.5f);
    EXPECT_FALSE(On(c.cutscene));
    EXPECT_EQ(Get<Text>("/UI/Mans")->text, std::to_string(11 + c.level));

    Frame();
    const double shownAt = Time::time();
    EXPECT_TRUE(On(c.cutscene));
    ExpectOn(c.assetWith, true);
    ExpectOn(c.assetAfter, false);

    // The saved music level may change during the cutscene: the closing reads it then.
    PlayerPrefs::SetFloat(SavedKeys::BGM, 0.3f);
    RunFor(c.seconds - 2 * kFrame);
    EXPECT_TRUE(On(c.cutscene));
    EXPECT_FALSE(On("/Hele"));
    EXPECT_FLOAT_EQ(Music(), c.silencesMusic ? 0.0f : 0.5f);

    while (!On("/Hele") && Time::time() < shownAt + c.seconds + 1) Frame();
    EXPECT_NEAR(Time::time() - shownAt, c.seconds, kFrame + 1e-6) << "the helicopter phase on time";
    EXPECT_GE(Time::time() - shownAt + 1e-6, c.seconds);
    EXPECT_FALSE(On(c.cutscene));
    ExpectOn(c.assetWith, false);
    ExpectOn(c.assetAfter, true);
    EXPECT_FLOAT_EQ(Music(), c.silencesMusic ? 0.3f : 0.5f);
    // Every other cutscene stays off: the closing ones belong to the end of the level.
    for (int i = 0; i < 8; ++i) {
      const std::string cut = "/Cut/C" + std::to_string(i);
      if (cut != c.cutscene) {
        EXPECT_FALSE(On(cut)) << cut;
      }
    }
    EXPECT_EQ(Warnings(), 0) << LogText();
  }
}

TEST_F(LevelIntroTest, TheChosenHelicopterStandsOnTheLevelsStartMarkerAndTheOthersStayOff) {
  StartLevel(2, 1);
  GameObject* heli = Obj("/Heli1");
  GameObject* marker = Obj("/Start/S2");
  EXPECT_TRUE(heli->activeSelf());
  EXPECT_FALSE(Obj("/Heli0")->activeSelf());
  EXPECT_EQ(heli->transform()->position(), marker->transform()->position());
  const Quaternion q = heli->transform()->rotation(), m = marker->transform()->rotation();
  EXPECT_NEAR(std::abs(q.x * m.x + q.y * m.y + q.z * m.z + q.w * m.w), 1.0f, 1e-5f);
  Frames(5);  // the body takes the placement over and keeps it (no gravity in the fixture)
  EXPECT_EQ(heli->transform()->position(), marker->transform()->position());
  EXPECT_EQ(Manager()->gameObject(), Obj("/Manager"));
  EXPECT_NE(Obj("/Env"), nullptr) << "the environment is made at level start";
}

TEST_F(LevelIntroTest, PauseDoesNotHoldTheIntro) {
  StartLevel(4);
  Manager()->Pause();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  RunFor(6.42 + 2 * kFrame);
  EXPECT_TRUE(On("/Hele"));
  EXPECT_TRUE(On("/UI/Pause"));
}

struct OutsideCase {
  const char* what;
  int level, helicopter;
  const char* line;  // the one warning the level start gives
};

TEST_F(LevelIntroTest, AnIndexOutsideTheScenesListsIsOneLineAndStartsNothingItCannot) {
  const OutsideCase cases[] = {
      {"level after the last", 5, 0, "level index 5 is outside the scene's level lists"},
      {"negative level", -1, 0, "level index -1 is outside the scene's level lists"},
      {"helicopter beyond Players", 1, 2, "Players has no element 2 (the scene gives 2)"},
      {"negative helicopter", 1, -3, "Players has no element -3"},
  };
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(c.what);
    Log::Clear();
    PlayerPrefs::SetFloat(SavedKeys::volum, 0.6f);
    PlayerPrefs::SetFloat(SavedKeys::BGM, 0.2f);
    StartLevel(c.level, c.helicopter);
    EXPECT_EQ(Warnings(), 1) << LogText();
    EXPECT_EQ(Log::Count(c.line), 1) << LogText();
    // What needs no index still happens.
    EXPECT_EQ(Manager()->gameObject(), Obj("/Manager"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    EXPECT_NE(Obj("/Env"), nullptr);
    const bool levelKnown = c.level >= 0 && c.level < 5;
    if (levelKnown) {
      EXPECT_FALSE(Obj("/Heli0")->activeSelf());
      EXPECT_FALSE(Obj("/Heli1")->activeSelf());
      RunFor(22.1);  // the intro runs without a helicopter
      EXPECT_TRUE(On("/Hele"));
    } else {
      for (int i = 0; i < 5; ++i) EXPECT_FALSE(On("/Levels/L" + std::to_string(i)));
      // The helicopter comes on where the scene put it: there is no marker to put it on.
      EXPECT_TRUE(Obj("/Heli0")->activeSelf());
      EXPECT_EQ(Obj("/Heli0")->transform()->position(), Vector3(0, 0, 0));
      EXPECT_EQ(Get<Text>("/UI/Mans")->text, "");
      EXPECT_FLOAT_EQ(Get<AudioSource>("/Music")->volume, 0.2f);
      RunFor(25);
      EXPECT_FALSE(On("/Hele")) << "no intro, so no helicopter phase";
      for (int i = 0; i < 8; ++i) EXPECT_FALSE(On("/Cut/C" + std::to_string(i)));
    }
    EXPECT_EQ(Warnings(), 1) << LogText();
  }
}
}  // namespace
