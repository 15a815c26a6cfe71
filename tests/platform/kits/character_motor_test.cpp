// The character motor on a fixture with a ramp, steps and a wall; teleports and jumps.
#include <limits>

#include "platform/kits/CharacterKitFixture.h"

namespace {
class CharacterMotorTest : public CharacterKitTest {
 protected:
  // Walks toward `direction` for `seconds`, starting at rest on the ground.
  Vector3 WalkFor(CharacterMotor* m, Vector3 direction, double seconds, bool run = false) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      m->Move(direction, run);
      Frames(1);
    }
    m->Move({}, false);
    return m->transform()->position();
  }
  // Is the capsule inside anything (other than itself)?
  bool Overlapping(CharacterMotor* m) {
    Physics::Overlap o[4];
    auto* c = m->GetComponent<CapsuleCollider>();
    return Physics::CapsuleOverlaps(m->transform()->position() + c->center(), c->radius(), c->height(), o, 4,
                                    Physics::AllLayers, QueryTriggers::Ignore, c) > 0;
  }
};

TEST_F(CharacterMotorTest, WalksAndRunsAtItsSpeedsOnFlatGround) {
  Ground();
  CharacterMotor* m = Walker({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(m->isGrounded());
  const Vector3 walked = WalkFor(m, {0, 0, 1}, 2);
  // 3.5 u/s, less the short speed-up.
  EXPECT_NEAR(walked.z, 7.0f, 0.4f);
  EXPECT_NEAR(walked.y, 0.0f, 0.05f);
  const Vector3 ran = WalkFor(m, {0, 0, 1}, 1, true);
  EXPECT_NEAR(ran.z - walked.z, 6.5f, 0.6f);
}

TEST_F(CharacterMotorTest, AWallStopsItAndItSlidesAlongIt) {
  Ground();
  Block("Wall", {0, 1.5f, 5}, {20, 3, 1});  // near face at z = 4.5
  CharacterMotor* m = Walker({0, 0, 0});
  Frames(2);
  Vector3 p = WalkFor(m, {0, 0, 1}, 3, true);
  EXPECT_LT(p.z, 4.5f - 0.4f + 0.05f) << "never into the wall";
  EXPECT_GT(p.z, 4.5f - 0.4f - 0.1f) << "right up against it";
  EXPECT_FALSE(Overlapping(m));
  // Pushing diagonally into it slides sideways at a fraction of the speed.
  const float x0 = p.x;
  p = WalkFor(m, Vector3{1, 0, 1}.Normalized(), 1);
  EXPECT_GT(p.x - x0, 2.0f);
  EXPECT_LT(p.z, 4.5f - 0.4f + 0.05f);
  EXPECT_NEAR(p.y, 0.0f, 0.05f) << "a wall does not lift it";
}

TEST_F(CharacterMotorTest, WalksUpAWalkableRampButNotASteepOne) {
  Ground();
  // Two ramps 8 long, rising along +z: 25 degrees at x = -5, 60 degrees at x = 5.
  Block("Gentle", {-5, 0, 6}, {4, 0.4f, 8}, {-25, 0, 0});
  Block("Steep", {5, 0, 6}, {4, 0.4f, 8}, {-60, 0, 0});
  CharacterMotor* gentle = Walker({-5, 0, 0});
  Frames(2);
  const Vector3 up = WalkFor(gentle, {0, 0, 1}, 2.5);
  EXPECT_GT(up.y, 1.0f) << "climbed the 25 degree ramp";
  EXPECT_FALSE(Overlapping(gentle));

  gentle->transform()->SetPosition({5, 0, 0});
  Frames(2);
  const Vector3 blocked = WalkFor(gentle, {0, 0, 1}, 3);
  EXPECT_LT(blocked.y, 0.8f) << "the 60 degree ramp is a wall";
  EXPECT_LT(blocked.z, 6.0f);
}

TEST_F(CharacterMotorTest, StepsUpALowLedgeButNotAHighOne) {
  Ground();
  Block("Low", {-4, 0.15f, 6}, {3, 0.3f, 4});  // 0.3 high, under the step height of 0.4
  Block("High", {4, 0.35f, 6}, {3, 0.7f, 4});  // 0.7 high
  CharacterMotor* m = Walker({-4, 0, 0});
  Frames(2);
  Vector3 p = WalkFor(m, {0, 0, 1}, 2);
  EXPECT_NEAR(p.y, 0.3f, 0.05f);
  EXPECT_GT(p.z, 4.5f);
  m->transform()->SetPosition({4, 0, 0});
  Frames(2);
  p = WalkFor(m, {0, 0, 1}, 2);
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  EXPECT_LT(p.z, 4.0f - 0.4f + 0.05f);
}

TEST_F(CharacterMotorTest, JumpsAndLandsUnderGravity) {
  Ground();
  CharacterMotor* m = Walker({0, 0, 0});
  Frames(2);
  m->Jump();
  float top = 0;
  bool left = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    top = std::max(top, m->transform()->position().y);
    left = left || !m->isGrounded();
  }
  EXPECT_TRUE(left);
  // v^2 / 2g = 5.5^2 / 36
  EXPECT_NEAR(top, 0.84f, 0.08f);
  EXPECT_TRUE(m->isGrounded());
  EXPECT_NEAR(m->transform()->position().y, 0.0f, 0.05f);
  // A jump asked for in the air is not kept for later.
  m->transform()->SetPosition({0, 5, 0});
  Frames(1);
  m->Jump();
  RunFor(2);
  EXPECT_NEAR(m->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(CharacterMotorTest, ATeleportStartsAtRestAndOutOfAWallItWasPutInto) {
  Ground();
  Block("Wall", {0, 1.5f, 5}, {20, 3, 1});
  CharacterMotor* m = Walker({0, 0, -5});
  Frames(2);
  WalkFor(m, {0, 0, 1}, 0.5, true);
  // Into the wall, 0.3 deep.
  m->transform()->SetPosition({0, 0, 4.2f});
  Frames(1);
  EXPECT_FALSE(Overlapping(m));
  EXPECT_LE(m->transform()->position().z, 4.5f - 0.4f + 0.03f);
  EXPECT_NEAR(m->speed(), 0.0f, 0.5f);
  // Off the ground, it falls from where it was put.
  m->transform()->SetPosition({0, 3, 0});
  Frames(1);
  EXPECT_GT(m->transform()->position().y, 2.9f);
  RunFor(1.5);
  EXPECT_NEAR(m->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(CharacterMotorTest, NonFiniteInputStandsStillAndALightBodyIsPushed) {
  Ground();
  GameObject* crate = Block("Crate", {0, 0.4f, 2}, {0.8f, 0.8f, 0.8f});
  crate->AddComponent<Rigidbody>()->SetMass(5);
  CharacterMotor* m = Walker({0, 0, 0});
  Frames(2);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vector3 p = WalkFor(m, {nan, 0, 1}, 0.5);
  EXPECT_TRUE(p.IsFinite());
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  WalkFor(m, {0, 0, 1}, 3);
  EXPECT_GT(crate->transform()->position().z, 3.0f) << "the crate went ahead of it";
  EXPECT_FALSE(Overlapping(m));
}
}  // namespace
