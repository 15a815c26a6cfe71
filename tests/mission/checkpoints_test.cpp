// Rings, the finish trigger and the landing volume on the fixture gameplay scene: the
// helicopters there carry Hele_copter, a "Player" root and skid and a "Helicopter" hull.
#include "MissionFixture.h"
#include "flight/HelicopterController.h"
#include "mission/Cp.h"
#include "mission/Finsh_cp.h"
#include "mission/Hele_copter.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/HudMarker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"

namespace {
constexpr Vector3 kRing0{0, 200, 0}, kFinish{0, 200, 60}, kLanding{0, 200, 90};

// Each test places the helicopter straight into a volume instead of flying it there, then checks
// what the contact set off. Begin loads the scene afresh, so pointers taken before a Begin,
// including flight, must not be used after it.
class CheckpointTest : public MissionTest {
 protected:
  // The level started with helicopter 0, which also flies: the landing step sets its ground flag.
  void Begin(int level) {
    StartLevel(level);
    flight = Obj("/Heli0")->AddComponent<HelicopterController>();
    ASSERT_EQ(HelicopterController::Instance.Get(), flight);
    // The instance is not set by loading alone, and the volumes reach the helicopter through it,
    // so no contact may be staged before these frames have run.
    Frames(2);  // the helicopter's first frame: Hele_copter.Instance
    ASSERT_EQ(Hele_copter::Instance.Get(), Get<Hele_copter>("/Heli0"));
  }
  Scheduler& scheduler() { return rt().scene().scheduler(); }
  // Puts the object at `p` and runs frames until a physics step has reported the contacts.
  void MoveInto(const std::string& path, Vector3 p, const Behaviour& hears) {
    // Stops in the frame in which the volume's coroutine first runs, so the caller sees the state
    // between the contact and the delayed reaction. It gives up silently after ten frames, and the
    // caller's own expectations then fail.
    Obj(path)->transform()->SetPosition(p);
    for (int i = 0; i < 10 && !scheduler().HasRunning(hears); ++i) Frame();
  }
  bool Feedback() {
    return Get<ParticleSystem>("/Heli0/Spark")->isPlaying() && Get<AudioSource>("/Heli0/Spark")->isPlaying();
  }
  Rigidbody& Body() { return *Get<Rigidbody>("/Heli0"); }
  float Music() { return Get<AudioSource>("/Music")->volume; }
  bool Arti() { return Get<AudioSource>("/Rotor")->isPlaying(); }
  bool Saved(int level) { return PlayerPrefs::GetInt(SavedKeys::Level(level)) == 1; }

  HelicopterController* flight = nullptr;
};

TEST_F(CheckpointTest, OnlyAPlayerTaggedColliderPassesARingAndSeveralContactsPassItOnce) {
  Begin(0);
  Cp& ring = *Get<Cp>("/Chain/Ring0");
  // The crate comes first, while the ring is untouched: it shows that contact alone is not enough.
  // It is moved far below afterwards so that only the helicopter is in the ring when the
  // coroutines are counted.
  Obj("/Crate")->transform()->SetPosition(kRing0);
  Frames(6);
  EXPECT_TRUE(On("/Chain/Ring0")) << "an untagged body leaves the ring standing";
  EXPECT_FALSE(On("/Chain/Ring1"));
  EXPECT_FALSE(Get<AudioSource>("/Heli0/Spark")->isPlaying());
  Obj("/Crate")->transform()->SetPosition({0, -100, 0});

  // Root and skid ("Player") and hull ("Helicopter") all enter in the same physics step.
  const int before = scheduler().RunningCount();
  // MoveInto returns while the three coroutines still wait. The next Frame lets one of them pass
  // the ring, and that one must end the other two, or the chain would advance once per contact.
  MoveInto("/Heli0", kRing0, ring);
  ASSERT_TRUE(scheduler().HasRunning(ring));
  EXPECT_EQ(scheduler().RunningCount() - before, 3) << "one waiting copy per contact";
  EXPECT_TRUE(On("/Chain/Ring0")) << "one frame passes before the ring reacts";
  Frame();
  EXPECT_FALSE(scheduler().HasRunning(ring)) << "the copy that passed ended the others";
  EXPECT_FALSE(On("/Chain/Ring0"));
  EXPECT_TRUE(On("/Chain/Ring1"));
  EXPECT_FALSE(On("/Chain/Finish")) << "one ring further, not two";
  EXPECT_TRUE(Feedback());
  EXPECT_EQ(Warnings(), 0) << LogText();
}

// Level 1 is left out because its finish plays a cutscene instead of landing the helicopter.
TEST_F(CheckpointTest, LandingStopsTheTravelButKeepsTheSpinAndTheAttitude) {
  for (int level : {0, 2, 3, 4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayerPrefs::SetFloat(SavedKeys::BGM, 0.5f);
    Begin(level);
    // The finish is normally off until the rings before it are passed, so it is switched on by
    // hand.
    Obj("/Chain/Finish")->SetActive(true);
    // A tilted attitude, a forward speed and a spin give the landing step something to stop or to
    // keep, and each can be told apart afterwards.
    const Quaternion attitude = Quaternion::Euler(10, 30, 5);
    Obj("/Heli0")->transform()->SetRotation(attitude);
    Body().SetVelocity({0, 0, 8});
    Body().SetAngularVelocity({0, 0.5f, 0});
    MoveInto("/Heli0", kFinish, *Get<Finsh_cp>("/Chain/Finish"));
    // Read after the contact, because the spin has already turned the body away from the attitude
    // set above. In the one frame that follows, 0.5 rad/s turns it by about 0.008 rad, which
    // lowers the dot product by about 0.00001, well within the 1e-4 allowed.
    const Quaternion arrived = Obj("/Heli0")->transform()->rotation();
    Frame();

    EXPECT_EQ(Body().velocity(), Vector3{});
    EXPECT_NEAR(Body().angularVelocity().y, 0.5f, 0.01f) << "the spin goes on";
    const Quaternion now = Obj("/Heli0")->transform()->rotation();
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(now, arrived)), 1.0f, 1e-4f) << "not turned to the marker";
    // A dot product below 0.99 means more than about 16 degrees between the two, so the helicopter
    // took the marker's position but not its rotation.
    EXPECT_LT(std::fabs(Quaternion::Dot(now, Obj("/Start/S" + std::to_string(level))->transform()->rotation())), 0.99f);
    const Vector3 marker = Obj("/Start/S" + std::to_string(level))->transform()->position();
    EXPECT_LT(Vector3::Distance(Obj("/Heli0")->transform()->position(), marker), 1e-3f);
    EXPECT_TRUE(flight->IsOnGround);
    EXPECT_FLOAT_EQ(Get<Slider>("/UI/HeleUi/Power")->value(), 52);
    EXPECT_FALSE(On("/UI/HeleUi"));
    EXPECT_FALSE(On("/Chain/Finish"));
    EXPECT_TRUE(Feedback());
    EXPECT_TRUE(Arti());
    EXPECT_FLOAT_EQ(Music(), level <= 2 ? 0.0f : 0.5f) << "levels 0 and 2 silence the music";
    EXPECT_EQ(Warnings(), 0) << LogText();
  }
}

TEST_F(CheckpointTest, LevelOneClosesWithItsCutsceneAndTheFinishStaysOn) {
  PlayerPrefs::SetFloat(SavedKeys::BGM, 0.7f);
  Begin(1);
  RunFor(23);  // past the intro: the music is back at 0.7
  Obj("/Chain/Finish")->SetActive(true);
  // Makes sure the object is on, so that finding it off after the contact proves the finish did
  // it.
  Obj("/Hele")->SetActive(true);
  MoveInto("/Heli0", kFinish, *Get<Finsh_cp>("/Chain/Finish"));
  // At once, in the contact's own step.
  EXPECT_TRUE(On("/Chain/Finish"));
  EXPECT_FALSE(On("/Chain/Finish/Arrow"));
  EXPECT_FALSE(On("/Chain/Finish/Flag"));
  EXPECT_TRUE(On("/Chain/Finish/Base"));
  EXPECT_FALSE(Get<SpriteRenderer>("/Chain/Finish")->enabled);
  EXPECT_FALSE(On("/Hele"));
  EXPECT_TRUE(Arti());
  EXPECT_FLOAT_EQ(Music(), 0);
  EXPECT_TRUE(On("/Cut/C2"));
  EXPECT_TRUE(Feedback());
  EXPECT_FALSE(flight->IsOnGround) << "no landing on this level";
  EXPECT_TRUE(On("/UI/HeleUi"));

  // One frame short of the cutscene's 21 s, counted from the contact, because MoveInto returned in
  // the frame where the coroutine began. The two frames below then step over the end.
  RunFor(21 - kFrame);
  EXPECT_TRUE(On("/Cut/C2"));
  Frames(2);
  EXPECT_FALSE(On("/Cut/C2"));
  EXPECT_FALSE(Arti());
  EXPECT_FLOAT_EQ(Music(), 0.7f);
  EXPECT_TRUE(On("/UI/Vectory"));
  // The end of the cutscene shows the victory display but does not yet complete the level. The
  // saved mark and the completion panel follow within the next three seconds.
  EXPECT_FALSE(Saved(1));
  RunFor(3);
  EXPECT_TRUE(Saved(1));
  EXPECT_TRUE(On("/UI/Done"));
  EXPECT_TRUE(On("/UI/Vectory")) << "completion shows the victory display again";
  EXPECT_EQ(Warnings(), 0) << LogText();
}

// On levels 0 and 2 the landing volume ends the flight but not the level: the helicopter goes off,
// the walker takes the level's start marker and nothing is saved yet.
TEST_F(CheckpointTest, TheLandingVolumeHandsOverToTheOnFootFight) {
  struct Case {
    int level, assets;
    const char* start;
  };
  for (const Case& c : {Case{0, 2, "/Start/S0"}, Case{2, 5, "/Start/S2"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayerPrefs::SetFloat(SavedKeys::BGM, 0.6f);
    Begin(c.level);
    // This test skips the finish, so it sets up by hand what the finish leaves behind on these
    // levels: silent music and a playing rotor sound. The landing must undo both.
    Get<AudioSource>("/Music")->volume = 0;
    Get<AudioSource>("/Rotor")->Play();
    Obj("/Heli0")->transform()->SetPosition(kLanding);
    Frames(3);
    EXPECT_TRUE(On("/Ju"));
    EXPECT_TRUE(On("/UI/Hud"));
    EXPECT_TRUE(On("/Assets/A" + std::to_string(c.assets)));
    EXPECT_TRUE(Get<HudMarker>("/Ju/E3")->enabled());
    EXPECT_FALSE(Obj("/Heli0")->activeSelf());
    EXPECT_FLOAT_EQ(Music(), 0.6f);
    EXPECT_FALSE(Arti());
    EXPECT_EQ(Obj("/Ju/Walker")->transform()->position(), Obj(c.start)->transform()->position());
    EXPECT_FALSE(Saved(c.level));
    EXPECT_EQ(Warnings(), 0) << LogText();
  }
}

// Both levels are completed by the landing itself. They differ in what is left: level 3 keeps its
// cutscene and the helicopter model, level 4 switches both off.
TEST_F(CheckpointTest, TheLandingVolumePlaysTheClosingOfLevelsThreeAndFour) {
  struct Case {
    int level;
    const char* cutscene;
    bool cutsceneStays, modelStays;
  };
  for (const Case& c : {Case{3, "/Cut/C5", true, true}, Case{4, "/Cut/C7", false, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Begin(c.level);
    Get<AudioSource>("/Rotor")->Play();
    // No music volume is saved in this test, so the value from before the landing is the
    // reference.
    const float music = Music();
    Obj("/Heli0")->transform()->SetPosition(kLanding);
    Frames(3);
    EXPECT_TRUE(On(c.cutscene));
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_FALSE(Arti());
    EXPECT_EQ(Obj("/Heli0/Model")->activeSelf(), c.modelStays);
    EXPECT_FLOAT_EQ(Music(), music) << "the music plays on";
    // With the three frames above this is 5.85 s after the move, and the next 0.3 s lead to 6.15
    // s, so the level must be marked between those times.
    RunFor(5.8);
    EXPECT_FALSE(Saved(c.level));
    RunFor(0.3);
    EXPECT_TRUE(Saved(c.level));
    EXPECT_EQ(On(c.cutscene), c.cutsceneStays);
    EXPECT_EQ(Warnings(), 0) << LogText();
  }
}

TEST_F(CheckpointTest, TheLandingVolumeMeansNothingOnLevelOneAndOtherVolumesNothingAnywhere) {
  Begin(1);
  Obj("/Heli0")->transform()->SetPosition(kLanding);
  Frames(3);
  EXPECT_FALSE(On("/Ju"));
  EXPECT_TRUE(Obj("/Heli0")->activeSelf());
  EXPECT_FALSE(On("/Cut/C5"));

  Begin(3);
  // Level 3 does react to this volume in the test above, so with only the tag changed, the silence
  // shows that the tag is what selects it.
  Obj("/Chain/Landing")->SetTag("Untagged");
  Obj("/Heli0")->transform()->SetPosition(kLanding);
  Frames(3);
  EXPECT_FALSE(On("/Cut/C5"));
  EXPECT_FALSE(Body().isKinematic());
}

// Calls StartLevel instead of Begin so that no HelicopterController exists. Each missing piece
// must cost one log line and nothing more: the body still stops and the finish still goes off.
TEST_F(CheckpointTest, WithoutAFlyingHelicopterOrItsFeedbackTheChainStillMoves) {
  StartLevel(0);  // no HelicopterController here
  Frames(2);
  Get<Hele_copter>("/Heli0")->Parti = nullptr;
  Obj("/Chain/Finish")->SetActive(true);
  MoveInto("/Heli0", kFinish, *Get<Finsh_cp>("/Chain/Finish"));
  Frame();
  EXPECT_FALSE(On("/Chain/Finish"));
  EXPECT_EQ(Body().velocity(), Vector3{});
  EXPECT_EQ(Log::Count("no helicopter flies"), 1) << LogText();
  EXPECT_EQ(Log::Count("Parti carries no particle effect"), 1) << LogText();
}
}  // namespace
