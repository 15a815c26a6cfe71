// An image showing a window of its sprite: the part it is centred on fills the widget, and a
// window turned clockwise shows the picture turned the other way, as a heading-up map does.
#include "platform/render/RenderFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {
// Four quadrants: red lower left, green lower right, blue upper left, white upper right.
std::shared_ptr<Sprite> Quadrants() {
  std::vector<uint8_t> rgba(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)  // rows from the top
    for (int x = 0; x < 64; ++x) {
      const bool right = x >= 32, top = y < 32;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
      p[0] = (!top && !right) || (top && right) ? 255 : 0;
      p[1] = (!top && right) || (top && right) ? 255 : 0;
      p[2] = top ? 255 : 0;
      p[3] = 255;
    }
  return std::make_shared<Sprite>("quadrants", 64, 64, std::move(rgba));
}

TEST_F(RenderTest, AnImageShowsTheTurnedWindowOfItsSprite) {
  GameObject* canvas = MakeCanvas();
  auto* image = MakeWidget(canvas, {60, 20}, {200, 200})->AddComponent<Image>();
  image->sprite.asset = Quadrants();
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  // Corners of the widget, inset: lower left, lower right, upper left, upper right.
  const Vector2 corners[4] = {{80, 40}, {240, 40}, {80, 200}, {240, 200}};
  struct Case {
    Vector2 center;
    float size, angle;
    Rgba seen[4];
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, 1, 0, {red, green, blue, white}},
      {{0.75f, 0.25f}, 0.4f, 0, {green, green, green, green}},  // only the lower right
      // Turned 90° clockwise, it shows the sprite turned the other way: its upper right in
      // the widget's upper left.
      {{0.5f, 0.5f}, 1, 90, {blue, red, white, green}},
  };
  for (const Case& c : cases) {
    image->uvCenter = c.center;
    image->uvSize = c.size;
    image->uvAngle = c.angle;
    Frame();
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(Near(At(corners[i]), c.seen[i], 8)) << "angle " << c.angle << ", corner " << i;
  }
}
}  // namespace
