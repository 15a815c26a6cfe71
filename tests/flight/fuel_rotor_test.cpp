// The fuel tank's gauge, text, refills and warning, and the rotor spin.
#include "FlightFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"

class FuelTest : public FlightTest {
 protected:
  // One frame is run here because the components do their first-frame work in it.
  // FirstFrameWritesTheText relies on that and runs no frame of its own.
  void SetUp() override {
    FlightTest::SetUp();
    Frames(1);
  }
  float Gauge() { return canvas().Slider_CurrentFuel->value(); }
  const std::string& FuelText() { return canvas().Text_CurrentFuel->text; }
};

// The indicators are updated by a direct call, so no frame passes and the fuel stays as the case
// set it. The gauge is a percentage but the text is the rounded amount: 50 in a tank of 200 gives
// gauge 25 and text "50". The case 2.5 pins halves rounding up to "3".
TEST_F(FuelTest, GaugeAndTextFollowTheTankEveryStep) {
  struct Case {
    float capacity, fuel, gauge;
    const char* text;
  } cases[] = {{100, -0.3f, 0, "0"}, {200, 50, 25, "50"}, {100, 99.6f, 99.6f, "100"},
               {100, 12.4f, 12.4f, "12"}, {100, 2.5f, 2.5f, "3"}};
  for (const Case& c : cases) {
    tank().FuelCapacity = c.capacity;
    tank().CurrentFuel = c.fuel;
    tank().UpdateGasolineIndicators();
    // A negative amount is corrected in the tank itself, not just in what is shown: -0.3 becomes
    // 0.
    EXPECT_EQ(tank().CurrentFuel, std::max(c.fuel, 0.0f));
    EXPECT_NEAR(Gauge(), c.gauge, 1e-4) << c.fuel;
    EXPECT_EQ(FuelText(), c.text) << c.fuel;
  }
}

TEST_F(FuelTest, FirstFrameWritesTheText) {
  EXPECT_EQ(FuelText(), "100");
}

TEST_F(FuelTest, RefillIsCappedAtCapacity) {
  // 90 + 30 would make 120, so the cap of 100 has to act.
  tank().CurrentFuel = 90;
  tank().Add_Gassoline(30, AudioClip::Find("pickup"));
  EXPECT_EQ(tank().CurrentFuel, 100);
  EXPECT_EQ(FuelText(), "100");
  EXPECT_EQ(Gauge(), 100);
}

TEST_F(FuelTest, EmptyTankWarnsAndTheWarningRestartsUntilARefill) {
  Find("/Ground").SetActive(false);  // an empty tank explodes at the first touch
  tank().CurrentFuel = 0;
  Frames(1);
  ASSERT_TRUE(warning().isPlaying());
  // The warning ends after 0.5 s and the next step starts it again from the top.
  double last = warning().time();
  bool restarted = false;
  // A step is 0.02 s, so 40 steps cover 0.8 s, longer than one pass of the warning. A play
  // position that moves backwards is the sign of a restart.
  for (int i = 0; i < 40 && !restarted; ++i) {
    Frames(1);
    ASSERT_TRUE(warning().isPlaying());
    restarted = warning().time() < last;
    last = warning().time();
  }
  EXPECT_TRUE(restarted);

  const int voices = AudioSystem::Instance()->voicesInUse();
  tank().Add_Gassoline(20, AudioClip::Find("pickup"));
  EXPECT_FALSE(warning().isPlaying());
  EXPECT_EQ(AudioSystem::Instance()->voicesInUse(), voices);  // the pickup took the warning's place
  // A further step with fuel in the tank must not start the warning again.
  Frames(1);
  EXPECT_FALSE(warning().isPlaying());
  EXPECT_EQ(FuelText(), "20");
}

class RotorTest : public FlightTest {};

// The range is 0 to 3000. NaN compares false with both bounds and is equal to nothing, so this
// check fails unless it is turned into 0.
TEST_F(RotorTest, SpeedIsClamped) {
  Frames(1);
  struct Case {
    float set, read;
  } cases[] = {{4000, 3000}, {-5, 0}, {1234, 1234}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    mainRotor().SetRotarSpeed(c.set);
    EXPECT_EQ(mainRotor().RotarSpeed(), c.read);
  }
}

// At 3000 degrees a second, a 0.02 s step adds 60 degrees. The third step reads 180, and the sixth
// reaches 360 and must read 0.
TEST_F(RotorTest, AngleWrapsAtAFullTurn) {
  Frames(1);
  tailRotor().SetRotarSpeed(3000);  // axis X, from (0, 0, 0)
  float angles[6];
  for (float& a : angles) {
    Frames(1);
    a = Dumped("/Helicopter/TailRotor", "HeliRotorController", "rotateDegree");
  }
  EXPECT_FLOAT_EQ(angles[0], 60);
  EXPECT_FLOAT_EQ(angles[2], 180);
  EXPECT_NEAR(angles[5], 0, 1e-3);
}

// Each step takes off 90 * 0.02 = 1.8 degrees, so 50 steps give -90. The second tolerance is wider
// because 300 float additions gather more rounding.
TEST_F(RotorTest, InverseSpinRunsNegative) {
  Frames(1);
  tailRotor().InverceRotate = true;
  tailRotor().SetRotarSpeed(90);
  Frames(50);
  EXPECT_NEAR(Dumped("/Helicopter/TailRotor", "HeliRotorController", "rotateDegree").get<float>(), -90, 1e-3);
  Frames(250);  // 5 s more: -540 wraps to -180, never below -360
  EXPECT_NEAR(Dumped("/Helicopter/TailRotor", "HeliRotorController", "rotateDegree").get<float>(), -180, 1e-2);
}

TEST_F(RotorTest, SpinReplacesOnlyItsOwnAxis) {
  Find("/Helicopter/MainRotor").transform()->SetLocalEulerAngles({10, 20, 30});
  Frames(1);  // first frame captures (10, 20, 30); axis Y
  // 2000 * 0.02 = 40 degrees in one step. The spin angle replaces the captured 20 on Y; adding to
  // it would give 60.
  mainRotor().SetRotarSpeed(2000);
  Frames(1);
  Vector3 e = Find("/Helicopter/MainRotor").transform()->localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(RotorTest, StandsStillWhileTimeIsStopped) {
  Frames(1);
  tailRotor().SetRotarSpeed(1000);
  Frames(1);
  Time::SetTimeScale(0);
  Frames(5);
  // The time scale is global, so it is put back before the check. One running step gave 1000 *
  // 0.02 = 20 degrees, and the five stopped ones must add nothing.
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(Dumped("/Helicopter/TailRotor", "HeliRotorController", "rotateDegree").get<float>(), 20);
}
