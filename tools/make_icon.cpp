// Draws the game's icon (a helicopter on a rounded square) and writes it as a PNG: the
// desktop entry needs one, and the game's art is generated, never imported.
//   make_icon OUT.png [SIZE]
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Components run from 0 to 1. Shade returns straight alpha, while main reuses the type for sums of
// alpha-weighted colour.
struct Rgba {
  float r, g, b, a;
};

// Coverage tests in a 0..1 square, y down.
bool InRoundedSquare(float x, float y) {
  const float r = 0.18f;
  // Clamping gives the nearest point of the inner square, inset by r, so one distance test covers
  // both sides and corners. At (0.05, 0.05) that point is (0.18, 0.18) and the squared distance
  // 0.0338 exceeds 0.0324, so the corner is cut.
  const float cx = std::clamp(x, r, 1 - r), cy = std::clamp(y, r, 1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool InHelicopter(float x, float y) {
  return InEllipse(x, y, 0.44f, 0.56f, 0.22f, 0.12f) ||  // cabin
         InBox(x, y, 0.60f, 0.53f, 0.88f, 0.58f) ||       // tail boom
         InBox(x, y, 0.84f, 0.42f, 0.89f, 0.58f) ||       // tail fin
         InBox(x, y, 0.42f, 0.36f, 0.46f, 0.45f) ||       // mast
         InBox(x, y, 0.10f, 0.33f, 0.80f, 0.37f) ||       // main rotor
         InBox(x, y, 0.26f, 0.74f, 0.64f, 0.77f) ||       // skid
         InBox(x, y, 0.32f, 0.66f, 0.35f, 0.75f) || InBox(x, y, 0.53f, 0.66f, 0.56f, 0.75f);
}

bool InWindow(float x, float y) { return InEllipse(x, y, 0.34f, 0.53f, 0.08f, 0.06f); }

// The first match wins, so order is the layering: the window lies wholly inside the cabin ellipse
// and would vanish if the helicopter were tested first.
Rgba Shade(float x, float y) {
  if (!InRoundedSquare(x, y)) return {0, 0, 0, 0};
  if (InWindow(x, y)) return {0.55f, 0.80f, 0.95f, 1};
  if (InHelicopter(x, y)) return {0.95f, 0.95f, 0.92f, 1};
  // Sky fading to the horizon.
  return {0.10f + 0.15f * y, 0.25f + 0.25f * y, 0.45f + 0.2f * y, 1};
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
    return 2;
  }
  // atoi gives 0 for text that is not a number, which the range check below then rejects.
  const int size = argc > 2 ? std::atoi(argv[2]) : 128;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: size %d is outside 16..1024\n", size);
    return 2;
  }
  constexpr int kSamples = 4;  // per axis: smooth edges
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis, then scale to
          // the unit square.
          const Rgba c = Shade((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          // Weighting by alpha keeps the transparent black samples outside the square from
          // darkening its edge.
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      uint8_t* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
      const float a = sum.a / (kSamples * kSamples);
      // PNG stores straight alpha, so the weighting is divided out again. With 8 of 16 samples
      // opaque at red 0.2, 1.6 / 8 gives 51, and alpha becomes 128. Fully transparent pixels skip
      // the division by zero.
      const auto channel = [&](float premultiplied) {
        return static_cast<uint8_t>(std::lround(255 * (sum.a > 0 ? premultiplied / sum.a : 0)));
      };
      out[0] = channel(sum.r);
      out[1] = channel(sum.g);
      out[2] = channel(sum.b);
      out[3] = static_cast<uint8_t>(std::lround(255 * a));
    }
  // The last argument is the row stride in bytes; rows are packed without padding. A zero return
  // means failure.
  if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
