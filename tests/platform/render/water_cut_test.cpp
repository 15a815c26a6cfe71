// A sheet of water under a field of ground is cut along the field's pieces, and the cells
// under ground above the water are left out for an eye over the field: which cells a cut
// makes, and in the picture, the water still showing where it can be seen (a lake, past the
// field's edge, under the ground's edge from beside the field) while the hidden part costs no
// fragment work.
#include <epoxy/gl.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/render/WaterCut.h"

namespace {
// A 2 × 2 field of 10 m pieces from (0, 0) to (20, 20): a basin in the first, high ground in the others.
std::vector<GroundPiece> Field(float basin = -1, float high = 5) {
  return {{{0, 0, 10, 10}, basin}, {{10, 0, 20, 10}, high}, {{0, 10, 10, 20}, high}, {{10, 10, 20, 20}, high}};
}
double Area(const FlatRect& r) { return static_cast<double>(r.x1 - r.x0) * static_cast<double>(r.z1 - r.z0); }

TEST(WaterCutTest, CellsCoverTheSheetOnceAndHideOnlyWhatHighGroundCovers) {
  struct Case {
    const char* what;
    FlatRect sheet;
    float height;
    std::vector<GroundPiece> pieces;
    size_t cells, hidden;
  } cases[] = {
      {"over the field", {0, 0, 20, 20}, 0, Field(), 4, 3},
      {"reaching past it on every side", {-5, -5, 25, 25}, 0, Field(), 16, 3},
      {"over part of it", {5, 5, 15, 15}, 0, Field(), 4, 3},
      {"above all the ground", {0, 0, 20, 20}, 10, Field(), 4, 0},
      {"level with the ground: not hidden", {0, 0, 20, 20}, 5, Field(), 4, 0},
      {"beside the field", {30, 0, 40, 20}, 0, Field(), 1, 0},
      {"pieces with a gap: kept whole", {0, 0, 20, 20}, 0, {Field()[0], Field()[1], Field()[2]}, 1, 0},
      {"no pieces", {0, 0, 20, 20}, 0, {}, 1, 0},
      {"an empty sheet", {5, 5, 5, 15}, 0, Field(), 0, 0},
      {"a NaN sheet", {NAN, 0, 20, 20}, 0, Field(), 0, 0},
  };
  WaterCut cut;
  for (const Case& c : cases) {
    cut.Cut(c.sheet, c.height, c.pieces);
    EXPECT_EQ(cut.cells().size(), c.cells) << c.what;
    size_t hidden = 0;
    double area = 0;
    for (const WaterCell& cell : cut.cells()) {
      hidden += cell.hidden;
      area += Area(cell.rect);
      EXPECT_FALSE(cell.rect.empty()) << c.what;
    }
    EXPECT_EQ(hidden, c.hidden) << c.what;
    if (c.cells > 0) {
      EXPECT_NEAR(area, Area(c.sheet), 1e-3) << c.what;
    }
  }
}

// Cells are placed from their corner and size: those must land exactly on the shared edges,
// wherever the pieces' edges fall, or slits open between neighbours.
TEST(WaterCutTest, CornerAndSizeMeetTheNeighboursEdgesExactly) {
  std::vector<GroundPiece> pieces;
  const float step = 400.0f / 3.0f, left = -1234.567f;
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x)
      pieces.push_back({{left + step * static_cast<float>(x), left + step * static_cast<float>(z),
                         left + step * static_cast<float>(x + 1), left + step * static_cast<float>(z + 1)},
                        (x + z) % 2 ? 5.0f : -5.0f});
  WaterCut cut;
  cut.Cut({left - 10.1f, left - 3.3f, left + 420.7f, left + 410.9f}, 0, pieces);
  ASSERT_EQ(cut.cells().size(), 25u);
  for (size_t i = 0; i < cut.cells().size(); ++i) {
    const FlatRect& r = cut.cells()[i].rect;
    EXPECT_EQ(r.x0 + (r.x1 - r.x0), r.x1) << i;
    EXPECT_EQ(r.z0 + (r.z1 - r.z0), r.z1) << i;
    if (i % 5 != 0) {
      EXPECT_EQ(cut.cells()[i - 1].rect.x1, r.x0) << i;
    }
    if (i >= 5) {
      EXPECT_EQ(cut.cells()[i - 5].rect.z1, r.z0) << i;
    }
  }
}

// A field 100 m across in 2 × 2 pieces, its ground 5 m up but for a basin at 0 in the quarter
// toward −x, −z; a red sheet of water at 2 m reaching 10 m past it on every side.
class WaterCutWindowTest : public RenderTest {
 protected:
  void Build() {
    field = MakeMesh(BuiltinMesh::Terrain, {0, 0, 0}, {0.2f, 0.7f, 0.2f, 1});
    field->terrainSize = {100, 10, 100};
    field->heightfieldResolution = 49;
    field->heights.assign(49 * 49, 0.5f);
    for (int z = 0; z < 24; ++z)
      for (int x = 0; x < 24; ++x) field->heights[static_cast<size_t>(z * 49 + x)] = 0;
    water = MakeMesh(BuiltinMesh::Plane, {0, 2, 0}, {0.9f, 0.1f, 0.1f, 1}, {12, 1, 12});
    water->material = MaterialKind::Water;
  }
  uint64_t FragmentsOfAFrame() {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
    Frame();
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 n = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &n);
    glDeleteQueries(1, &query);
    return n;
  }
  MeshRenderer* field = nullptr;
  MeshRenderer* water = nullptr;
};

TEST_F(WaterCutWindowTest, WaterShowsWhereItCanBeSeenAndCostsNothingWhereTheGroundHidesIt) {
  Build();
  Camera* cam = MakeCamera({0, 80, 0}, {90, 0, 0});
  cam->farClipPlane = 500;
  Frame();
  EXPECT_TRUE(Dominant(At(On(cam, {-25, 0, -25})), 0)) << "the lake in the basin";
  EXPECT_TRUE(Dominant(At(On(cam, {25, 5, 25})), 1)) << "the high ground";
  EXPECT_TRUE(Dominant(At(On(cam, {-55, 2, 20})), 0)) << "past the field's edge";
  int shown = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) shown += Dominant(At(x, y), 0);

  if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) GTEST_SKIP() << "no fragment counts to read";
  const uint64_t with = FragmentsOfAFrame();
  water->gameObject()->SetActive(false);
  const uint64_t without = FragmentsOfAFrame();
  // The sheet spreads over nearly the whole screen; what it adds is near what shows of it.
  EXPECT_LT(static_cast<double>(with - without), 1.5 * shown + 4000) << shown << " pixels of water in " << width * height;
}

// From beside the field, low, under the edge of its ground: the water under the high ground is
// in sight, and drawn.
TEST_F(WaterCutWindowTest, FromBesideTheFieldTheWaterUnderItsGroundStillShows) {
  Build();
  Camera* cam = MakeCamera({-70, 3, 30}, {0, 90, 0});
  const Vector2 under = On(cam, {-20, 2, 30});
  Frame();
  const Rgba seen = At(under);
  water->gameObject()->SetActive(false);
  Frame();
  EXPECT_GT(Difference(seen, At(under)), 20);
}
}  // namespace
