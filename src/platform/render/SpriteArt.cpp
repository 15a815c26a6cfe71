/*
 * Paints small pictures from signed-distance shapes. PaintSprite looks a name up in a table of
 * functions, and the one it finds makes a Canvas, fills it with shapes or by direct writes to its
 * pixels, and returns it as bytes through Done. A shape maps a point to a distance in pixels, with
 * y growing downwards, and knows nothing of colour or canvas size. Draws blend over what is
 * already there, so the order of the calls in a painter is part of the picture. Each call starts
 * from a fresh, clear canvas, so painters share no pixels.
 */
#include "platform/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/MathTypes.h"

namespace {
// Shapes are signed distances in pixels (negative inside); coverage is one pixel of smooth
// edge, so every picture has clean antialiased outlines at its own size.
using Shape = std::function<float(float x, float y)>;

struct Canvas {
  int w, h;
  std::vector<float> px;  // straight RGBA, 0..1
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0.0f) {}

  void Draw(const Shape& s, Color c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Sampled at the pixel's centre: a distance of -0.5 or less gives full coverage, 0 gives
        // half, and 0.5 or more gives none.
        const float d = s(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float a = Mathf::Clamp01(0.5f - d) * c.a;
        if (a <= 0) continue;
        float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        // Source-over blending for colour that is not multiplied by alpha, hence the division by
        // outA. White at half coverage over a clear pixel gives (1 * 0.5 + 0) / 0.5 = 1, so a soft
        // edge keeps its full colour and only its alpha drops.
        const float outA = a + p[3] * (1 - a);
        for (int k = 0; k < 3; ++k) {
          const float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
          p[k] = outA > 0 ? (src * a + p[k] * p[3] * (1 - a)) / outA : 0;
        }
        // Written last, because the colour blend above still needs the old alpha.
        p[3] = outA;
      }
  }
  // Cuts the shape out of what is painted.
  void Erase(const Shape& s) {
    // Only alpha is scaled, by one minus the coverage; the colour stays behind in the cleared
    // pixels.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[(static_cast<size_t>(y) * w + x) * 4 + 3] *=
            1 - Mathf::Clamp01(0.5f - s(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
  }
  SpriteImage Done() const {
    SpriteImage img{w, h, std::vector<uint8_t>(px.size())};
    // Clamped before scaling so the cast cannot wrap, and rounded to the nearest: 0.5 becomes 128.
    for (size_t i = 0; i < px.size(); ++i) img.rgba[i] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(px[i]) * 255));
    return img;
  }
};

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Shape Ring(float cx, float cy, float r, float thick) {
  // The band is centred on r: a radius of 11 and a thickness of 6 paint from 8 to 14 pixels out.
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thick * 0.5f; };
}
Shape RoundRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // The box is shrunk by r and the distance to that smaller box is then reduced by r, which
    // rounds the corners; r = 0 leaves them square. For (1, 1)-(63, 63) with r = 15 the half size
    // is 16, so the point (1, 1) has q = (15, 15) and lies 21.2 - 15 = 6.2 pixels outside.
    const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    // The first term is the distance outside the shrunk box, the second the negative depth inside
    // it; one of them is zero at any point.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}
// How far (x, y) lies from the segment a–b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Clamping t keeps the nearest point between the two ends. The floor under the divisor covers a
  // segment of no length, where t becomes 0 and the result is the distance to a.
  const float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t);
}
Shape Segment(float ax, float ay, float bx, float by, float thick) {
  // Points past an end are measured to that end, so strokes have round caps that reach half the
  // thickness beyond it.
  return [=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) - thick * 0.5f; };
}
// A polygon, corners in either turning order, convex or not (arrows and chevrons are not): the
// distance to its nearest edge, negative inside (by the crossings of a ray to the right).
Shape Polygon(std::vector<Vector2> pts) {
  // The corners are captured by value, so the shape can outlive the caller's list.
  return [pts](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
      const Vector2 a = pts[i], b = pts[(i + 1) % n];
      d = std::min(d, SegmentDistance(x, y, a.x, a.y, b.x, b.y));
      // Comparing both ends with the same strict test counts a corner at the ray's height once,
      // not twice, and skips level edges, so the division by b.y - a.y is never by zero.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -d : d;
  };
}
// Its tips at `outer`, the corners between them at `inner`.
Shape Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vector2> corners;
  for (int i = 0; i < 2 * points; ++i) {
    // Starts straight up, since y grows downwards, and steps half a tip at a time: five points
    // give ten corners 36 degrees apart, the even ones at `outer`.
    const float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 ? inner : outer;
    corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Polygon(std::move(corners));
}

Color Hex(uint32_t rgb, float a = 1) {
  // Red is in the high byte: 0xFF4030 gives 1, 64/255 and 48/255.
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, a};
}
constexpr Color kWhite{1, 1, 1, 1};

// Icons are white on clear so a widget's colour tints them.
SpriteImage Icon(const std::function<void(Canvas&)>& paint) {
  Canvas c(64, 64);
  paint(c);
  return c.Done();
}

SpriteImage Avatar(uint32_t background, uint32_t skin, uint32_t hair, bool helmet) {
  Canvas c(64, 64);
  // Painted from back to front: the head covers the top of the shoulders, and the face goes on
  // last so that the eyes stay visible over a visor.
  c.Draw(Circle(32, 32, 31), Hex(background));
  c.Draw(Polygon({{12, 64}, {52, 64}, {48, 48}, {16, 48}}), Hex(0x2C3E50));  // shoulders
  c.Draw(RoundRect(14, 46, 50, 66, 12), Hex(0x34495E));
  c.Draw(Circle(32, 30, 13), Hex(skin));
  if (helmet) {
    // With a helmet, `hair` is the colour of the shell instead.
    c.Draw(RoundRect(17, 12, 47, 30, 12), Hex(hair));
    c.Draw(RoundRect(19, 24, 45, 31, 3), Hex(0x1A2530, 0.85f));  // visor
  } else {
    c.Draw(RoundRect(18, 14, 46, 25, 7), Hex(hair));
  }
  c.Draw(Circle(27, 31, 1.6f), Hex(0x202020));
  c.Draw(Circle(37, 31, 1.6f), Hex(0x202020));
  c.Draw(Segment(28, 37, 36, 37, 1.6f), Hex(0x803030));
  return c.Done();
}

// Made-up flags in three bands or with an emblem: a player picks a colour scheme they like.
SpriteImage Flag(uint32_t a, uint32_t b, uint32_t c3, bool vertical, int emblem) {
  Canvas c(64, 42);
  const uint32_t band[3] = {a, b, c3};
  for (int i = 0; i < 3; ++i) {
    // Each band reaches one pixel past its third on both sides. Thirds of 64 fall between pixels,
    // and two partly covered edges meeting there would leave a see-through seam; with the overlap,
    // the earlier band is solid under the later one's soft edge. Level bands run from -1 to 15, 13
    // to 29 and 27 to 43.
    const float f0 = static_cast<float>(i) / 3, f1 = static_cast<float>(i + 1) / 3;
    if (vertical) c.Draw(RoundRect(64 * f0 - 1, 0, 64 * f1 + 1, 42, 0), Hex(band[i]));
    else c.Draw(RoundRect(0, 42 * f0 - 1, 64, 42 * f1 + 1, 0), Hex(band[i]));
  }
  // Any other number, such as 0, leaves the bands plain.
  if (emblem == 1) c.Draw(Star(32, 21, 9, 4, 5), kWhite);
  if (emblem == 2) c.Draw(Circle(32, 21, 8), Hex(0xF1C40F));
  if (emblem == 3) c.Draw(Polygon({{0, 0}, {24, 21}, {0, 42}}), Hex(0x1B2631));
  return c.Done();
}

// The table is built at the first call and lives until the program ends, so the reference stays
// good. It holds functions, not pictures: building it paints nothing. Names must differ, as a map
// keeps one entry per key.
const std::map<std::string, std::function<SpriteImage()>>& Painters() {
  static const std::map<std::string, std::function<SpriteImage()>> painters = {
      // Soft round spot: particles, glows.
      {"soft", [] {
         Canvas c(64, 64);
         for (int y = 0; y < 64; ++y)
           for (int x = 0; x < 64; ++x) {
             // Pixel indices run from 0 to 63, so 31.5 is the middle, and d reaches 1 at 32 pixels
             // from it. Halfway out the alpha is 0.5 to the power 1.6, about 0.33.
             const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32;
             float* p = &c.px[(static_cast<size_t>(y) * 64 + x) * 4];
             // White even where alpha is 0, so that linear filtering does not mix a dark colour
             // into the faint rim.
             p[0] = p[1] = p[2] = 1;
             p[3] = std::pow(Mathf::Clamp01(1 - d), 1.6f);
           }
         return c.Done();
       }},
      {"circle", [] { return Icon([](Canvas& c) { c.Draw(Circle(32, 32, 30), kWhite); }); }},
      // Nine-slice sources: white, tinted by the widget; corners 16 px.
      {"panel", [] { return Icon([](Canvas& c) { c.Draw(RoundRect(1, 1, 63, 63, 15), kWhite); }); }},
      {"panel_shadow", [] {
         Canvas c(64, 64);
         for (int y = 0; y < 64; ++y)
           for (int x = 0; x < 64; ++x) {
             // The casting box stops 16 pixels short of each side to leave room for the fade.
             const float d = RoundRect(16, 16, 48, 48, 8)(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
             float* p = &c.px[(static_cast<size_t>(y) * 64 + x) * 4];
             // Only alpha is written, so the shadow is black. It is a flat 0.6 inside the box, as
             // d is held at 0 there, and falls to about 0.21 at 8 pixels out.
             p[3] = 0.6f * std::exp(-std::max(d, 0.0f) * std::max(d, 0.0f) / 60.0f);
           }
         return c.Done();
       }},
      {"button", [] {
         Canvas c(64, 64);
         c.Draw(RoundRect(1, 1, 63, 63, 15), kWhite);
         // A lighter top half and a darker lip: a face that reads as pressable.
         c.Draw(RoundRect(3, 3, 61, 30, 13), Color{1, 1, 1, 0.22f});
         // Over opaque white this leaves 0.82 grey with alpha still 1, so the lip darkens the face
         // without making it see-through.
         c.Draw(RoundRect(1, 54, 63, 63, 8), Color{0, 0, 0, 0.18f});
         return c.Done();
       }},
      // The canopy's bow across the top of the cockpit view: deepest at the sides, where the
      // windscreen pillars (in the world, on the cockpit camera) rise behind it, with a lit rim,
      // an inner lip and a row of rivets. Drawn at twice the size it is laid out in (512 × 90),
      // for clean edges over a wide screen. Its lowest quarter is left clear: the chase view
      // pushes it up only just out of sight, and a screen squarer than the overlay's shows a
      // band above the overlay's top.
      {"cockpit_frame", [] {
         constexpr float kK = 2, kW = 512 * kK, kH = 90 * kK;
         Canvas c(static_cast<int>(kW), static_cast<int>(kH));
         auto edge = [](float x) {  // the bow's lower edge
           // u runs from -1 at the left side to 1 at the right. Its fourth power keeps the middle
           // almost flat: the edge is at 56 * 2 = 112 pixels in the centre and 64 * 2 = 128 at the
           // sides.
           const float u = 2 * x / kW - 1, u2 = u * u;
           return (56 + 8 * u2 * u2) * kK;
         };
         for (int y = 0; y < c.h; ++y)  // a soft shade just under it
           for (int x = 0; x < c.w; ++x) {
             const float below = (static_cast<float>(y) + 0.5f - edge(static_cast<float>(x) + 0.5f)) / kK;
             // This sets alpha instead of blending, so it has to come before the draws below. It
             // fades from 0.35 at the edge to 0 five layout units, or ten pixels, lower.
             if (below > 0 && below < 5) c.px[(static_cast<size_t>(y) * c.w + x) * 4 + 3] = 0.35f * (1 - below / 5);
           }
         const Color frame = Hex(0x1E2420, 0.96f), lip = Hex(0x121513, 0.96f);
         // A height difference rather than a true distance, which serves because the edge is
         // nearly level: it drops at most about one pixel in eight, so the soft edge stays close
         // to one pixel wide.
         c.Draw([&](float x, float y) { return y - edge(x); }, frame);
         c.Draw(Polygon({{0, 0}, {110 * kK, 0}, {0, 68 * kK}}), frame);  // the corners, over the pillars' heads
         c.Draw(Polygon({{kW, 0}, {kW - 110 * kK, 0}, {kW, 68 * kK}}), frame);
         // The absolute value turns the edge into a band that follows it: centred 3 pixels above,
         // 2.4 to either side. The rim below is made the same way, 10 pixels above the edge.
         c.Draw([&](float x, float y) { return std::fabs(y - edge(x) + 1.5f * kK) - 1.2f * kK; }, lip);
         c.Draw([&](float x, float y) { return std::fabs(y - edge(x) + 5 * kK) - 1.1f * kK; }, Hex(0x56615A));
         // From 1 to 15, so no rivet is cut in half by a side of the picture; they stand 64 pixels
         // apart.
         for (int i = 1; i < 16; ++i) {
           const float x = kW * static_cast<float>(i) / 16;
           c.Draw(Circle(x, edge(x) - 12 * kK, 1.7f * kK), Hex(0x6A756E));
         }
         return c.Done();
       }},
      {"finish", [] {
         Canvas c(64, 64);
         for (int y = 0; y < 4; ++y)
           for (int x = 0; x < 4; ++x)
             c.Draw(RoundRect(4 + 14 * x, 4 + 14 * y, 18 + 14 * x, 18 + 14 * y, 0), (x + y) % 2 ? Hex(0x111111) : kWhite);
         return c.Done();
       }},
      {"marker", [] {
         return Icon([](Canvas& c) {
           c.Draw(Polygon({{12, 10}, {52, 10}, {32, 54}}), Hex(0xFF4030));
           c.Draw(Polygon({{20, 15}, {44, 15}, {32, 42}}), Hex(0xFFD0C0));
         });
       }},
      {"radar_enemy", [] { return Icon([](Canvas& c) { c.Draw(Polygon({{32, 6}, {58, 54}, {6, 54}}), Hex(0xFF3B30)); }); }},
      {"radar_pickup", [] { return Icon([](Canvas& c) { c.Draw(RoundRect(10, 10, 54, 54, 10), Hex(0x34C759)); }); }},
      {"radar_rock", [] { return Icon([](Canvas& c) { c.Draw(Circle(32, 32, 16), Hex(0x9E9E9E)); }); }},
      {"radar_player", [] {
         // The corner at (32, 46) lies above the two tails at 58 and notches the arrow's back.
         return Icon([](Canvas& c) { c.Draw(Polygon({{32, 4}, {54, 58}, {32, 46}, {10, 58}}), Hex(0x5AC8FA)); });
       }},
      {"icon_fire", [] {  // a round of the machine gun
         return Icon([](Canvas& c) {
           c.Draw(RoundRect(24, 22, 40, 56, 3), kWhite);
           c.Draw(Polygon({{24, 24}, {40, 24}, {32, 6}}), kWhite);
           // As wide as the case, it rounds the shoulder where the tip meets it.
           c.Draw(Circle(32, 22, 8), kWhite);
         });
       }},
      {"icon_missile", [] {
         return Icon([](Canvas& c) {
           c.Draw(RoundRect(26, 14, 38, 50, 4), kWhite);
           c.Draw(Circle(32, 15, 6), kWhite);
           c.Draw(Polygon({{26, 40}, {16, 56}, {26, 52}}), kWhite);
           c.Draw(Polygon({{38, 40}, {48, 56}, {38, 52}}), kWhite);
         });
       }},
      {"icon_camera", [] {
         return Icon([](Canvas& c) {
           c.Draw(RoundRect(8, 18, 56, 52, 6), kWhite);
           c.Draw(RoundRect(22, 12, 40, 22, 3), kWhite);
           // Opaque black rather than an erased hole, so what is behind the icon does not show
           // through the lens.
           c.Draw(Circle(32, 35, 11), Color{0, 0, 0, 1});
           c.Draw(Circle(32, 35, 7), kWhite);
         });
       }},
      {"icon_pause", [] {
         return Icon([](Canvas& c) {
           c.Draw(RoundRect(16, 12, 28, 52, 4), kWhite);
           c.Draw(RoundRect(36, 12, 48, 52, 4), kWhite);
         });
       }},
      {"icon_play", [] { return Icon([](Canvas& c) { c.Draw(Polygon({{18, 10}, {54, 32}, {18, 54}}), kWhite); }); }},
      {"icon_next", [] {
         return Icon([](Canvas& c) { c.Draw(Polygon({{20, 10}, {46, 32}, {20, 54}, {14, 48}, {33, 32}, {14, 16}}), kWhite); });
       }},
      {"icon_back", [] {
         return Icon([](Canvas& c) { c.Draw(Polygon({{44, 10}, {18, 32}, {44, 54}, {50, 48}, {31, 32}, {50, 16}}), kWhite); });
       }},
      {"icon_fuel", [] {
         return Icon([](Canvas& c) {
           c.Draw(RoundRect(14, 14, 46, 56, 6), kWhite);
           c.Draw(Polygon({{40, 14}, {50, 6}, {54, 10}, {46, 18}}), kWhite);
           c.Draw(Segment(21, 24, 39, 46, 4), Color{0, 0, 0, 1});
           c.Draw(Segment(39, 24, 21, 46, 4), Color{0, 0, 0, 1});
         });
       }},
      {"icon_ammo", [] {
         return Icon([](Canvas& c) {
           for (int i = 0; i < 3; ++i) {
             // Rounds start at x = 14, 27 and 40, each 10 wide with a gap of 3.
             const float x = 14 + 13.0f * static_cast<float>(i);
             c.Draw(RoundRect(x, 26, x + 10, 56, 2), kWhite);
             c.Draw(Circle(x + 5, 24, 5), kWhite);
           }
         });
       }},
      {"icon_lock", [] {
         return Icon([](Canvas& c) {
           c.Draw(Ring(32, 24, 11, 6), kWhite);
           // Covers the lower part of the ring, leaving the upper part as the shackle.
           c.Draw(RoundRect(14, 28, 50, 58, 6), kWhite);
           c.Draw(Circle(32, 41, 4), Color{0, 0, 0, 1});
         });
       }},
      {"icon_check", [] {
         return Icon([](Canvas& c) {
           c.Draw(Segment(14, 34, 27, 47, 8), kWhite);
           // Starts where the first stroke ends, and the shared round cap fills the joint.
           c.Draw(Segment(27, 47, 51, 19, 8), kWhite);
         });
       }},
      {"icon_coin", [] {
         return Icon([](Canvas& c) {
           c.Draw(Circle(32, 32, 28), Hex(0xF5B700));
           c.Draw(Ring(32, 32, 21, 3), Hex(0xFFE066));
           c.Draw(Star(32, 32, 13, 6, 5), Hex(0xFFF3B0));
         });
       }},
      {"icon_star", [] { return Icon([](Canvas& c) { c.Draw(Star(32, 33, 29, 12, 5), kWhite); }); }},
      {"icon_settings", [] {
         return Icon([](Canvas& c) {
           // With the inner radius close to the outer, the star's eight tips read as the teeth of
           // a cog.
           c.Draw(Star(32, 32, 27, 20, 8), kWhite);
           c.Draw(Circle(32, 32, 9), Color{0, 0, 0, 1});
         });
       }},
      {"icon_garage", [] {
         return Icon([](Canvas& c) {
           c.Draw(Polygon({{6, 28}, {32, 8}, {58, 28}}), kWhite);
           c.Draw(RoundRect(12, 26, 52, 56, 2), kWhite);
           // Slats at 32 to 37, 40 to 45 and 48 to 53, with 3 white pixels between them.
           for (int i = 0; i < 3; ++i)
             c.Draw(RoundRect(18, 32 + 8.0f * static_cast<float>(i), 46, 37 + 8.0f * static_cast<float>(i), 1),
                    Color{0, 0, 0, 1});
         });
       }},
      {"icon_profile", [] {
         return Icon([](Canvas& c) {
           c.Draw(Circle(32, 22, 12), kWhite);
           // Runs to y = 70, so the canvas cuts it off at 64 and the shoulders end flat.
           c.Draw(RoundRect(10, 38, 54, 70, 16), kWhite);
         });
       }},
      {"icon_exit", [] {
         return Icon([](Canvas& c) {
           c.Draw(Segment(16, 16, 48, 48, 9), kWhite);
           c.Draw(Segment(48, 16, 16, 48, 9), kWhite);
         });
       }},
      {"icon_restart", [] {
         return Icon([](Canvas& c) {
           c.Draw(Ring(32, 34, 18, 7), kWhite);
           c.Draw(Polygon({{30, 4}, {46, 16}, {30, 26}}), kWhite);
           // Has to come last, since it cuts whatever is painted by then: it opens the ring at the
           // upper left and also trims the arrowhead left of x = 34.
           c.Erase(Polygon({{34, 12}, {18, 12}, {18, 26}, {34, 26}}));
         });
       }},
      {"icon_home", [] {
         return Icon([](Canvas& c) {
           c.Draw(Polygon({{6, 32}, {32, 8}, {58, 32}}), kWhite);
           c.Draw(RoundRect(14, 30, 50, 58, 2), kWhite);
           c.Draw(RoundRect(27, 40, 37, 58, 1), Color{0, 0, 0, 1});
         });
       }},
      {"icon_sound", [] {
         return Icon([](Canvas& c) {
           c.Draw(Polygon({{8, 24}, {20, 24}, {34, 10}, {34, 54}, {20, 40}, {8, 40}}), kWhite);
           c.Draw(Ring(34, 32, 13, 4), kWhite);
           c.Erase(RoundRect(14, 4, 36, 60, 0));
         });
       }},
      {"avatar0", [] { return Avatar(0x5DADE2, 0xF0C8A0, 0x5D4037, false); }},
      {"avatar1", [] { return Avatar(0xF5B041, 0xC68E60, 0x212121, false); }},
      {"avatar2", [] { return Avatar(0x58D68D, 0xF3D3B5, 0x556B2F, true); }},
      {"avatar3", [] { return Avatar(0xEC7063, 0x8D5A3B, 0x37474F, true); }},
      {"flag0", [] { return Flag(0x1F618D, 0xFDFEFE, 0xC0392B, false, 0); }},
      {"flag1", [] { return Flag(0x196F3D, 0xF7DC6F, 0x196F3D, true, 1); }},
      {"flag2", [] { return Flag(0xC0392B, 0xC0392B, 0xC0392B, false, 2); }},
      {"flag3", [] { return Flag(0x2E86C1, 0xF4F6F6, 0x2E86C1, false, 3); }},
      {"flag4", [] { return Flag(0x6C3483, 0xF39C12, 0x117A65, true, 0); }},
      {"flag5", [] { return Flag(0x212F3D, 0xE74C3C, 0xF4D03F, false, 1); }},
  };
  return painters;
}
}  // namespace

// Paints anew at each call and keeps nothing; Sprite::Find does the keeping, and takes the zero
// width of an unknown name as its sign to return nullptr.
SpriteImage PaintSprite(const std::string& name) {
  auto it = Painters().find(name);
  return it == Painters().end() ? SpriteImage{} : it->second();
}
