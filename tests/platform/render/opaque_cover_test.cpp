// The overlay's largest opaque flat fill, whose pixels the stretched world is not copied under:
// only whole pixels it covers, only flat opaque fills that line up with the screen.
#include <gtest/gtest.h>

#include "platform/render/UiPainter.h"

namespace {
std::vector<UiVertex> QuadOf(float x0, float y0, float x1, float y1, float u, float alpha) {
  const Color c{0.2f, 0.3f, 0.4f, alpha};
  const UiVertex a{x0, y0, u, 0, c}, b{x1, y0, u, 0, c}, e{x1, y1, u, 0, c}, d{x0, y1, u, 0, c};
  return {a, b, e, a, e, d};
}

TEST(OpaqueCover, TakesTheLargestOpaqueFlatFillInTheWholePixelsItCovers) {
  struct Case {
    const char* what;
    std::vector<UiVertex> quads;
    PixelRect expected;
  };
  std::vector<UiVertex> two = QuadOf(10, 10, 20, 20, kPlainU, 1);
  for (const UiVertex& v : QuadOf(100, 50, 300, 150, kPlainU, 1)) two.push_back(v);
  for (const UiVertex& v : QuadOf(0, 0, 320, 240, kPlainU, 0.99f)) two.push_back(v);  // larger, see-through
  std::vector<UiVertex> turned = QuadOf(100, 50, 300, 150, kPlainU, 1);
  turned[1].y += 5;  // not lined up with the screen
  const Case cases[] = {
      {"an opaque fill", QuadOf(100, 50, 300, 150, kPlainU, 1), {100, 50, 300, 150}},
      {"part pixels left out", QuadOf(10.4f, 20.6f, 99.5f, 80.2f, kPlainU, 1), {11, 21, 99, 80}},
      {"kept on the screen", QuadOf(-50, -20, 400, 100, kPlainU, 1), {0, 0, 320, 100}},
      {"the largest of several", two, {100, 50, 300, 150}},
      {"see-through", QuadOf(100, 50, 300, 150, kPlainU, 0.5f), {}},
      {"a picture", QuadOf(100, 50, 300, 150, 2.5f, 1), {}},
      {"text", QuadOf(100, 50, 300, 150, 0.5f, 1), {}},
      {"turned", turned, {}},
      {"thinner than a pixel", QuadOf(10.2f, 10, 10.8f, 50, kPlainU, 1), {}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    const PixelRect r = OpaqueCover(c.quads, 320, 240);
    EXPECT_EQ(r.empty(), c.expected.empty()) << c.what;
    if (c.expected.empty()) continue;
    EXPECT_TRUE(r.x0 == c.expected.x0 && r.y0 == c.expected.y0 && r.x1 == c.expected.x1 && r.y1 == c.expected.y1)
        << c.what << ": " << r.x0 << "," << r.y0 << " " << r.x1 << "," << r.y1;
  }
}
}  // namespace
