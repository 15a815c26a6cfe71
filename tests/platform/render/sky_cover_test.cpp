// The sky is left out where the ground surely covers it: how steeply a ray must fall to meet a
// field, which cells of the sky's grid that leaves out, and in the picture, the sky still
// showing past a field's edge and past the view's reach.
#include <cmath>
#include <limits>

#include "RenderFixture.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/SkyCover.h"

namespace {
constexpr float kNone = std::numeric_limits<float>::infinity();

TEST(SkyCoverTest, TheSlopeToMeetTheGroundFollowsTheEdgeAndTheReach) {
  struct Case {
    const char* what;
    float height, edge, reach, slope;
  } cases[] = {
      {"the edge nearer than the reach", 10, 100, 1000, 0.1f},
      {"the reach nearer: across what it leaves at that depth", 30, 1000, 50, 0.75f},
      {"on the edge", 10, 0, 1000, kNone},
      {"outside the field", 10, -5, 1000, kNone},
      {"a reach short of the ground", 10, 100, 10, kNone},
      {"below the lowest point", -1, 100, 1000, kNone},
      {"a NaN height", NAN, 100, 1000, kNone},
      {"an infinite reach", 10, 100, kNone, kNone},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SkyCover::GroundSlope(c.height, c.edge, c.reach), c.slope) << c.what;
}

TEST(SkyCoverTest, RowsAreDrawnFromTheirFirstCellThatCanShowToTheirLast) {
  const float tanY = std::tan(30 * Mathf::Deg2Rad), tanX = tanY * 4 / 3;
  constexpr int rows = SkyCover::kRows, columns = SkyCover::kColumns;
  SkyCover cover;

  // Level: the bottom rows look down past 0.3 everywhere and are left out; from the horizon up
  // every cell is drawn, and so is the row just under it.
  cover.Find({0, 0, 1}, {tanX, 0, 0}, {0, tanY, 0}, 0.3f);
  EXPECT_EQ(cover.count(0), 0);
  EXPECT_EQ(cover.count(rows / 2 - 1), columns);
  for (int y = rows / 2; y < rows; ++y) EXPECT_EQ(cover.count(y), columns) << y;
  // A row covered in its middle (the ray straight down is the steepest) but not at its ends.
  bool partly = false;
  for (int y = 0; y < rows / 2; ++y) {
    EXPECT_GE(cover.first(y), 0);
    EXPECT_LE(cover.first(y) + cover.count(y), columns);
    partly = partly || (cover.count(y) > 0 && cover.count(y) < columns);
  }
  EXPECT_FALSE(partly) << "level, a row is covered at its ends last: all of it is drawn or none";

  // Rolled on its side, the ground fills the left of every row: each row keeps its right.
  cover.Find({0, 0, 1}, {0, tanX, 0}, {-tanY, 0, 0}, 0.3f);
  for (int y = 0; y < rows; ++y) {
    EXPECT_GT(cover.first(y), 0) << y;
    EXPECT_EQ(cover.first(y) + cover.count(y), columns) << y;
  }

  // Straight down over a wide field nothing is drawn; looking up, or with nothing sure, all.
  cover.Find({0, -1, 0}, {tanX, 0, 0}, {0, 0, tanY}, 0.5f);
  for (int y = 0; y < rows; ++y) EXPECT_EQ(cover.count(y), 0) << y;
  for (float slope : {kNone, NAN}) {
    cover.Find({0, -1, 0}, {tanX, 0, 0}, {0, 0, tanY}, slope);
    for (int y = 0; y < rows; ++y) EXPECT_TRUE(cover.first(y) == 0 && cover.count(y) == columns) << y;
  }
  cover.Find({0, 1, 0}, {tanX, 0, 0}, {0, 0, tanY}, 0.5f);
  for (int y = 0; y < rows; ++y) EXPECT_EQ(cover.count(y), columns) << y;
}

// A flat field at height 0 and an eye 12 m above it. Along a ray that misses the field the sky
// shows, as it does with no field at all; where a ray meets it, the field shows.
TEST_F(RenderTest, TheSkyStillShowsPastAFieldsEdgeAndPastTheViewsReach) {
  GameObject::Create("Air")->AddComponent<Atmosphere>()->timeOfDay = TimeOfDay::Noon;
  struct Case {
    const char* what;
    float side, eyeZ, pitch, farClip;
    float skyBelow, groundBelow;  // degrees below level of a ray that misses it, and one that meets it
  } cases[] = {
      // The near edge is 10 m ahead: rays falling less than 50° pass over it, though the far
      // edge (30 m behind) would let 22° meet the ground.
      {"past the edge ahead", 40, 10, 50, 1000, 38, 62},
      // A far plane 60 m away: a ray falling 6° meets the ground 114 m ahead, past it, though
      // the field's edge alone would let one falling 1° meet it.
      {"past the far plane", 2000, 0, 0, 60, 6, 25},
  };
  for (const Case& c : cases) {
    Camera* cam = MakeCamera({0, 12, c.eyeZ}, {c.pitch, 0, 0});
    cam->farClipPlane = c.farClip;
    auto along = [&](float below) {
      const float a = below * Mathf::Deg2Rad;
      return On(cam, cam->transform()->position() + Vector3{0, -std::sin(a), std::cos(a)} * 5);
    };
    Frame();
    const Rgba skyAlone = At(along(c.skyBelow)), lowSkyAlone = At(along(c.groundBelow));
    MeshRenderer* field = MakeMesh(BuiltinMesh::Terrain, {0, 0, 0}, {0.2f, 0.7f, 0.2f, 1});
    field->terrainSize = {c.side, 10, c.side};
    field->heightfieldResolution = 5;
    field->heights.assign(25, 0);
    Frame();
    EXPECT_LE(Difference(At(along(c.skyBelow)), skyAlone), 3) << c.what;
    EXPECT_GT(Difference(At(along(c.groundBelow)), lowSkyAlone), 60) << c.what << ": the field";
    field->gameObject()->SetActive(false);
    cam->gameObject()->SetActive(false);
  }
}
}  // namespace
