// The chase rig and the attitude indicator.
#include "FlightFixture.h"

// Checks how the chase rig follows the helicopter and how the attitude indicator shows its pitch
// and roll. A test poses the helicopter through model() and then usually calls one component's
// update directly, so neither physics nor the helicopter's own step can disturb the pose before it
// is read. The tests without a target run whole frames instead, to show that the normal loop
// leaves the object alone.
class CamerasTest : public FlightTest {
 protected:
  FollowTargetCamera& rig() { return Get<FollowTargetCamera>("/Rig"); }
  GyroscopeViewController& gyro() { return Get<GyroscopeViewController>("/Canvas/GameUI/Gyro"); }
  Transform& pitchScale() { return *Find("/Canvas/GameUI/Gyro/PitchScale").transform(); }
  Transform& horizonBar() { return *Find("/Canvas/GameUI/Gyro/HorizonBar").transform(); }
  std::string PitchText() { return Get<Text>("/Canvas/GameUI/Gyro/PitchText").text; }
  std::string RollText() { return Get<Text>("/Canvas/GameUI/Gyro/RollText").text; }
};

TEST_F(CamerasTest, RigClosesATenthOfTheWayEachStep) {
  model().SetPosition({10, 20, -30});
  model().SetRotation(Quaternion::Euler(0, 90, 0));
  rig().FixedUpdate();
  Transform& r = *Find("/Rig").transform();
  EXPECT_NEAR(r.position().x, 1, 1e-4);
  EXPECT_NEAR(r.position().y, 2, 1e-4);
  EXPECT_NEAR(r.position().z, -3, 1e-4);
  // From the origin and no turn, one step covers 10 of 100 percent: x goes 0 to 1, and 9 of the 90
  // degrees are turned with 81 left.
  EXPECT_NEAR(Quaternion::Angle(r.rotation(), Quaternion::Identity()), 9, 1e-2);
  EXPECT_NEAR(Quaternion::Angle(r.rotation(), Quaternion::Euler(0, 90, 0)), 81, 1e-2);
}

TEST_F(CamerasTest, RigFollowsTheHeadingOnly) {
  model().SetRotation(Quaternion::Euler(-25, 40, 15));  // nose up, rolled
  // A tenth per step leaves 0.9^300 of the 40 degrees, which is practically nothing, so any pitch
  // or roll taken over would show in the angle.
  for (int i = 0; i < 300; ++i) rig().FixedUpdate();
  Transform& r = *Find("/Rig").transform();
  EXPECT_NEAR(Quaternion::Angle(r.rotation(), Quaternion::Euler(0, 40, 0)), 0, 0.05);
}

TEST_F(CamerasTest, RigFacesWorldForwardWhenTheTargetPointsStraightDown) {
  Find("/Rig").transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  // The halves are exact in floating point, so forward has no sideways remainder; a heading taken
  // from a tiny remainder would be arbitrary.
  model().SetRotation(Quaternion{0.5f, -0.5f, 0.5f, 0.5f});  // forward exactly (0, -1, 0)
  ASSERT_EQ(model().forward().x, 0);
  ASSERT_EQ(model().forward().z, 0);
  rig().FixedUpdate();
  // 81 means the rig turned 9 of its 90 degrees toward world forward; keeping its old heading
  // would give 90.
  EXPECT_NEAR(Quaternion::Angle(Find("/Rig").transform()->rotation(), Quaternion::Identity()), 81, 1e-2);
}

TEST_F(CamerasTest, RigWithoutTargetStays) {
  rig().Target = nullptr;
  Find("/Rig").transform()->SetPosition({1, 2, 3});
  Frames(3);
  EXPECT_EQ(Find("/Rig").transform()->position(), (Vector3{1, 2, 3}));
}

TEST_F(CamerasTest, AttitudeIndicator) {
  struct Case {
    Vector3 euler;
    const char *pitch, *roll;
    float scaleHeight, barAngle;
  } cases[] = {
      {{0, 30, 0}, "0*", "0*", 0, 0},          // level, any heading
      {{-10, 0, 0}, "-10*", "0*", -15, 0},     // nose up
      {{0, 0, -20}, "0*", "20*", 0, -20},      // right side down
      {{12.7f, 0, 0}, "12*", "0*", 19.05f, 0}, // truncated, not rounded
      {{-12.7f, 0, 0}, "-12*", "0*", -19.05f, 0},
  };
  for (const Case& c : cases) {
    model().SetRotation(Quaternion::Euler(c.euler));
    gyro().Update();
    EXPECT_EQ(PitchText(), c.pitch) << c.euler.x;
    EXPECT_EQ(RollText(), c.roll) << c.euler.z;
    Vector3 scale = pitchScale().localPosition();
    EXPECT_NEAR(scale.y, c.scaleHeight, 1e-3) << c.euler.x;
    EXPECT_EQ(scale.x, 7);  // shares the horizon bar's x and z
    EXPECT_EQ(scale.z, 2);
    EXPECT_NEAR(Quaternion::Angle(horizonBar().localRotation(), Quaternion::AngleAxis(c.barAngle, {0, 0, 1})),
                0, 0.05)
        << c.euler.z;
  }
}

TEST_F(CamerasTest, AttitudeIndicatorWithoutTargetStays) {
  gyro().DeletePlayer(nullptr);
  model().SetRotation(Quaternion::Euler(-10, 0, 0));
  Frames(1);
  EXPECT_EQ(PitchText(), "");
  gyro().SetPlayer(&model());
  // The frame above also ran the helicopter's step, which writes its own tilt into the rotation,
  // so the pitch has to be set again.
  model().SetRotation(Quaternion::Euler(-10, 0, 0));
  gyro().Update();
  EXPECT_EQ(PitchText(), "-10*");
}
