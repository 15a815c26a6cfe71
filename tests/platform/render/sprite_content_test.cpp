// What of a picture is drawn: the part that is not clear, with a texel round it for the
// filtered edge; nothing of a picture that is all clear.
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteArt.h"

namespace {
// A w × h picture, clear but for the texels listed (x, y from the top).
Sprite Picture(int w, int h, std::vector<std::pair<int, int>> solid) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4, 0);
  for (auto [x, y] : solid) rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] = 255;
  return Sprite("test", w, h, std::move(rgba));
}

TEST(SpriteContent, IsTheBoxOfWhatIsNotClearAndATexelRoundIt) {
  struct Case {
    const char* what;
    Sprite picture;
    Sprite::Box expected;
  };
  std::vector<std::pair<int, int>> all;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) all.push_back({x, y});
  const Case cases[] = {
      {"solid", Picture(8, 4, all), {0, 0, 1, 1}},
      {"a dot inside", Picture(10, 10, {{4, 5}}), {0.3f, 0.4f, 0.6f, 0.7f}},
      {"two dots span", Picture(10, 10, {{2, 1}, {7, 8}}), {0.1f, 0, 0.9f, 1}},
      {"at the edges, kept inside", Picture(10, 10, {{0, 0}, {9, 9}}), {0, 0, 1, 1}},
      {"the bottom rows clear", Picture(4, 8, {{0, 0}, {3, 3}}), {0, 0, 1, 0.625f}},
  };
  for (const Case& c : cases) {
    const Sprite::Box& b = c.picture.content();
    EXPECT_FLOAT_EQ(b.x0, c.expected.x0) << c.what;
    EXPECT_FLOAT_EQ(b.y0, c.expected.y0) << c.what;
    EXPECT_FLOAT_EQ(b.x1, c.expected.x1) << c.what;
    EXPECT_FLOAT_EQ(b.y1, c.expected.y1) << c.what;
  }
  const Sprite clear = Picture(6, 6, {});
  EXPECT_LE(clear.content().x1, clear.content().x0) << "nothing to draw";
}

// The canopy's bow leaves its lowest quarter clear: the chase view keeps only that part on
// screen, and then draws none of it.
TEST(SpriteContent, TheCanopysClearFootIsLeftOut) {
  const auto canopy = Sprite::Find("cockpit_frame");
  ASSERT_NE(canopy, nullptr);
  EXPECT_LT(canopy->content().y1, 0.8f);
  EXPECT_FLOAT_EQ(canopy->content().y0, 0);
}

// Shapes that are not convex are painted whole: a chevron's two arms and a radar arrow's two
// wings, with the notch between them clear (a fill that took every shape as convex left only a
// dot where all their edges agree).
TEST(SpriteContent, ShapesThatAreNotConvexArePaintedWhole) {
  struct Case {
    const char* sprite;
    int x, y;  // texel, rows from the top
    bool solid;
  };
  const Case cases[] = {
      {"icon_next", 26, 18, true},    {"icon_next", 26, 46, true},    {"icon_next", 40, 32, true},
      {"icon_next", 20, 32, false},   {"icon_back", 38, 18, true},    {"icon_back", 44, 32, false},
      {"radar_player", 18, 50, true}, {"radar_player", 46, 50, true}, {"radar_player", 32, 53, false},
  };
  for (const Case& c : cases) {
    const SpriteImage image = PaintSprite(c.sprite);
    ASSERT_EQ(image.width, 64) << c.sprite;
    const int alpha = image.rgba[(static_cast<size_t>(c.y) * 64 + static_cast<size_t>(c.x)) * 4 + 3];
    if (c.solid) EXPECT_GT(alpha, 200) << c.sprite << " at " << c.x << ", " << c.y;
    else EXPECT_LT(alpha, 30) << c.sprite << " at " << c.x << ", " << c.y;
  }
}
}  // namespace
