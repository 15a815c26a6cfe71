/*
 * Checks vectors, quaternions and interpolation against values worked out by hand, which fixes the
 * conventions: z is forward, y is up, and positive yaw turns forward towards +x. Rotations are
 * mostly compared by what they do to a direction or by the angle between them, because different
 * numbers can describe the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/MathTypes.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, SingleAxesTurnForwardTheLeftHandedWay) {
  struct Case {
    Vector3 euler, forward;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}},     // yaw right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},    // pitch down
      {{0, 0, 90}, {0, 0, 1}},     // roll keeps forward
      {{0, 180, 0}, {0, 0, -1}},
  };
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * Vector3::Forward(), c.forward);
  // Roll by 90 turns the right axis up.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), {0, 1, 0});
}

// A quaternion product applies its rightmost factor first, so roll about z comes first and yaw
// about y last.
TEST(Euler, ComposesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 60, 45);
  Quaternion manual = Quaternion::AngleAxis(60, Vector3::Up()) *
                      Quaternion::AngleAxis(30, Vector3::Right()) *
                      Quaternion::AngleAxis(45, Vector3::Forward());
  // A quaternion and its negative are the same rotation and have a dot product of -1, hence the
  // absolute value.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(q, manual)), 1.0f, 1e-6f);
}

// Compares the rotations rather than the triples, since another set of angles may describe the
// same turn. The last check uses angles well inside the range, where the same triple must come
// back.
TEST(Euler, RoundTripsThroughEulerAngles) {
  const Vector3 angles[] = {{10, 20, 30}, {350, 5, 270}, {0, 0, 0}, {45, 300, 10}, {89, 10, 0}};
  for (Vector3 e : angles) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    float d = Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e));
    EXPECT_LT(d, 0.05f) << e.x << "," << e.y << "," << e.z;
    EXPECT_GE(back.x, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(LookRotation, PointsForwardAlongTheDirection) {
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
  ExpectNear(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}, 1e-3f);
  ExpectNear(Quaternion::LookRotation({0, 0, -1}).EulerAngles(), {0, 180, 0}, 1e-3f);
  Quaternion down = Quaternion::LookRotation({0, -1, 0});  // parallel to up: still valid
  ExpectNear(down * Vector3::Forward(), {0, -1, 0});
  EXPECT_TRUE(down.IsFinite());
  // A zero vector has no direction, so the result is the identity instead of a division by zero
  // length.
  EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(Angles, BetweenDirections) {
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-4f);
  // The inputs need not have unit length: here the cosine is 1 / sqrt(2), giving 45 degrees. A
  // zero vector gives 0.
  EXPECT_NEAR(Vector3::Angle({1, 1, 0}, {1, 0, 0}), 45.0f, 1e-3f);
  EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
}

TEST(Interpolation, ClampsT) {
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
  // NaN fails every ordered comparison, so a clamp has to handle it deliberately to return 0.
  EXPECT_EQ(Mathf::Clamp01(std::nanf("")), 0.0f);
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 5), Vector3(2, 4, 6));
  Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 3), b), 0, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, -3), a), 0, 0.05f);
}
}  // namespace
