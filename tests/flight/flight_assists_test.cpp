// The flight assists and the fuel side of the difficulty on the flight fixture: hover hold,
// auto-level, and the flight model unchanged while they are off.
#include "FlightFixture.h"
#include "flight/Difficulty.h"
#include "flight/ViewAngleOption.h"
#include "platform/render/Camera.h"
#include "platform/data/PlayerSettings.h"

// Flies the fixture helicopter with the assists switched on and off and compares the outcomes, so
// each assist is measured against the plain flight model. Settings go in through the static
// PlayerSettings, input through the scripted keys and axes, and whole frames carry both into the
// physics step. The last two tests use the same settings path for the fuel burn per difficulty and
// for the camera's view angle.
class FlightAssistsTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Frames(1);
  }
  void TearDown() override {
    // The settings are static and outlive the fixture, so they are reopened here to keep one
    // test's assists or difficulty out of the next.
    PlayerSettings::Open({});
    FlightTest::TearDown();
  }
  static void Assists(bool hoverHold, bool autoLevel) {
    // Starts from default values and replaces the whole set, so anything set earlier goes back to
    // its default.
    SettingsValues v;
    v.assists.hoverHold = hoverHold;
    v.assists.autoLevel = autoLevel;
    PlayerSettings::Set(v);
  }
  // The method's name hides the enum inside the class, which is why the type is written ::Key.
  void Key(::Key k, bool down) { platform.input().script().SetKey(k, down); }
  void Steer(float horizontal, float vertical) {
    platform.input().script().SetAxis(Axis::Horizontal, horizontal);
    platform.input().script().SetAxis(Axis::Vertical, vertical);
  }
  // Climbs on the rotor key for a second, lets go, and returns the height at release and the
  // largest distance from it over the next 10 s with no input at all.
  std::pair<float, float> ClimbThenLetGo(HelicopterGameType type) {
    settings().gameType = type;
    Find("/Crate").SetActive(false);
    PlaceAt({0, 20, 0});
    // Sets ceiling 60 and force 15. In the plain model the rotor key then adds 1 to the slider per
    // step, so 50 steps bring it to about 110.
    propeller().SetValue(60);
    Key(::Key::Space, true);
    Frames(50);
    Key(::Key::Space, false);
    // One frame lets the key release reach the helicopter before the reference height is taken.
    Frames(1);
    const float released = model().position().y;
    float worst = 0;
    for (int i = 0; i < 500; ++i) {
      Frames(1);
      // The distance is absolute, so climbing away counts as much as sinking.
      worst = std::max(worst, std::fabs(model().position().y - released));
    }
    return {released, worst};
  }
};

TEST_F(FlightAssistsTest, HoverHoldKeepsTheHeightWithinOneUnitForTenSeconds) {
  for (HelicopterGameType type : {HelicopterGameType::Arcade, HelicopterGameType::Simulator}) {
    SCOPED_TRACE(type == HelicopterGameType::Arcade ? "Arcade" : "Simulator");
    Assists(true, false);
    const auto [released, worst] = ClimbThenLetGo(type);
    EXPECT_GT(released, 20.5f) << "the rotor key climbed";
    EXPECT_LT(worst, 1.0f);
    // Fuel is not refilled between the two game types, so this confirms that the hold was tested
    // on a running motor both times.
    EXPECT_GT(tank().CurrentFuel, 0);
  }
}

TEST_F(FlightAssistsTest, WithoutHoverHoldTheSameFlightDrifts) {
  for (HelicopterGameType type : {HelicopterGameType::Arcade, HelicopterGameType::Simulator}) {
    SCOPED_TRACE(type == HelicopterGameType::Arcade ? "Arcade" : "Simulator");
    Assists(false, false);
    const auto [released, worst] = ClimbThenLetGo(type);
    EXPECT_GT(worst, 1.0f) << "the fixture really tests the hold: the flight model alone moves the height";
  }
}

TEST_F(FlightAssistsTest, HoverHoldLetsTheRotorKeysClimbAndSinkAndNeverHoldsAnEmptyTank) {
  Assists(true, false);
  Find("/Crate").SetActive(false);
  PlaceAt({0, 40, 0});
  propeller().SetValue(60);
  Frames(5);
  const float held = model().position().y;
  Key(::Key::LeftShift, true);
  Frames(100);
  Key(::Key::LeftShift, false);
  EXPECT_LT(model().position().y, held - 0.5f) << "sinking on the rotor key";

  tank().CurrentFuel = 0;
  const float before = model().position().y;
  float lowest = before;
  // An empty tank explodes on contact and the helicopter is removed. model() throws once the
  // object is gone, so the loop checks the path before each read and the expectation below uses
  // only saved heights.
  for (int i = 0; i < 300 && rt.scene().FindByPath("/Helicopter"); ++i) {
    lowest = std::min(lowest, model().position().y);
    Frames(1);
  }
  EXPECT_LT(lowest, before - 1) << "an empty tank comes down";
}

TEST_F(FlightAssistsTest, AutoLevelSettlesPitchRollAndTurnOnceTheStickIsReleased) {
  struct Result {
    Vector2 tilt;
    float yawRate;
  };
  // Three seconds of full stick build up tilt and turn, then one second passes without input.
  // Gravity is off so that the flight does not end on the ground before the reading.
  auto flyThenRelease = [&](bool autoLevel) {
    Assists(false, autoLevel);
    Find("/Crate").SetActive(false);
    PlaceAt({0, 40, 0});
    body().SetUseGravity(false);
    propeller().SetValue(60);
    Steer(1, 1);
    Frames(150);
    Steer(0, 0);
    Frames(50);  // one second after letting go
    return Result{HeliVector("hTilt"), std::fabs(body().angularVelocity().y)};
  };
  const Result plain = flyThenRelease(false);
  const Result level = flyThenRelease(true);
  EXPECT_GT(std::fabs(plain.tilt.y), 3.0f) << "the model alone levels slowly";
  EXPECT_GT(std::fabs(plain.tilt.x), 3.0f);
  EXPECT_LT(std::fabs(level.tilt.x), 0.5f);
  EXPECT_LT(std::fabs(level.tilt.y), 0.5f);
  // The turn rate is compared with the plain run rather than with a fixed limit: the assist must
  // at least halve what the model leaves after the same second.
  EXPECT_LT(level.yawRate, plain.yawRate * 0.5f);
}

TEST_F(FlightAssistsTest, AutoLevelLeavesAHeldStickAlone) {
  auto tiltAfter = [&](bool autoLevel) {
    Assists(false, autoLevel);
    PlaceAt({0, 40, 0});
    body().SetUseGravity(false);
    Steer(1, 0.5f);
    Frames(20);
    return HeliVector("hTilt");
  };
  const Vector2 plain = tiltAfter(false);
  // PlaceAt resets position and velocities but not tilt or rotation, so the second run would start
  // from the first one's attitude. The exact comparison below needs identical starts.
  FlightTest::SetUp();  // a fresh scene: the same flight from the start
  Frames(1);
  const Vector2 level = tiltAfter(true);
  // Exact equality, not a tolerance: while the stick is held the assist may not alter the tilt by
  // even a rounding step.
  EXPECT_EQ(plain.x, level.x);
  EXPECT_EQ(plain.y, level.y);
}

TEST_F(FlightAssistsTest, FuelBurnFollowsTheDifficulty) {
  struct Case {
    DifficultyLevel level;
    float burnt;  // force 25 for one step at the default rate 0.05: 0.025 at normal
  };
  // Easy burns three quarters of normal, 0.01875, and hard one and a quarter, 0.03125.
  const Case cases[] = {{DifficultyLevel::Easy, 0.025f * 0.75f},
                        {DifficultyLevel::Normal, 25 * 0.02f * 0.05f},
                        {DifficultyLevel::Hard, 0.025f * 1.25f}};
  for (const Case& c : cases) {
    SettingsValues v;
    v.gameplay.difficulty = c.level;
    PlayerSettings::Set(v);
    tank().CurrentFuel = 100;
    heli().SetEngineForce(25);
    // Called directly for a single burn; a whole frame would also run the rest of the flight step.
    heli().ConsumeFuel();
    EXPECT_NEAR(100 - tank().CurrentFuel, c.burnt, 1e-5) << static_cast<int>(c.level);
  }
  // Normal is the flight model's own figure to the last bit.
  PlayerSettings::Set(SettingsValues{});
  tank().CurrentFuel = 100;
  heli().ConsumeFuel();
  // The force is still 25 from the loop, since burning from a filled tank leaves it alone.
  EXPECT_EQ(tank().CurrentFuel, 100 - 25 * 0.02f * tank().FuelConsumptionRate);
}

TEST_F(FlightAssistsTest, TheViewAngleFollowsTheOptionWithTheCameraOwnOffset) {
  GameObject* chase = GameObject::Create("Chase");
  auto* chaseCamera = chase->AddComponent<Camera>();
  chase->AddComponent<ViewAngleOption>();
  GameObject* cockpit = GameObject::Create("Cockpit");
  // Kept inactive while the parts are added, so the offset is already set when the object comes to
  // life.
  cockpit->SetActive(false);
  auto* cockpitCamera = cockpit->AddComponent<Camera>();
  cockpit->AddComponent<ViewAngleOption>()->offset = 10;
  cockpit->SetActive(true);
  Frames(1);
  EXPECT_EQ(chaseCamera->fieldOfView, 60) << "the default is the scene's own angle";
  // The offset is added to the chosen angle: 60 + 10 here, and 85 + 10 = 95 after the change.
  EXPECT_EQ(cockpitCamera->fieldOfView, 70);
  SettingsValues v;
  v.display.fieldOfView = 85;
  PlayerSettings::Set(v);
  Frames(1);
  EXPECT_EQ(chaseCamera->fieldOfView, 85);
  EXPECT_EQ(cockpitCamera->fieldOfView, 95);
}
