#pragma once
// Turns a screen overlay's widgets into coloured, textured triangles in screen pixels, in
// drawing order: parents before children, earlier siblings before later ones (the order in
// which presses find them, reversed). Images (their picture or a rounded face, with their
// fill; large ones cast a soft shadow), buttons (a rounded face tinted by state; one that
// cannot be used is greyed with a lock), sliders (track, fill, round handle), input fields
// (box, text, caret) and text.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Matrix4.h"

class FontAtlas;
class GameObject;
class Image;
class Selectable;
class Sprite;
class SpriteAtlas;
class Transform;
struct Rect;

struct UiVertex {
  float x, y, u, v;  // u from 2 up: the sprite atlas; below 0 (kPlainU): a flat fill
  Color color;
};
constexpr float kPlainU = -1;
// What a painted triangle reads, told by its first corner: each kind is drawn by its own program.
enum class UiKind { Text = 0, Picture = 1, Plain = 2 };
inline UiKind KindOf(const UiVertex& v) { return v.u >= 2 ? UiKind::Picture : v.u < 0 ? UiKind::Plain : UiKind::Text; }
// A corner of a flat fill that hides what is under it.
inline bool OpaqueFill(const UiVertex& v) { return KindOf(v) == UiKind::Plain && v.color.a >= 1; }

// The largest opaque flat fill among painted quads that lines up with the screen, in whole
// pixels it covers completely (x0, y0 inclusive, x1, y1 exclusive, from the lower left): what
// is under it need not be drawn. All zero when there is none.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
PixelRect OpaqueCover(const std::vector<UiVertex>& quads, int screenW, int screenH);

class UiPainter {
 public:
  UiPainter(const FontAtlas& font, SpriteAtlas& sprites);

  // Appends the widgets below (and on) a root canvas placed by `world`.
  void PaintCanvas(Transform* canvas, const Matrix4& world, std::vector<UiVertex>& out);

 private:
  void Paint(Transform* t, const Matrix4& world);
  void PaintObject(GameObject* go, const Matrix4& world);
  // A rectangle in the widget's own units, flat colour.
  void Fill(const Matrix4& world, float x0, float y0, float x1, float y1, Color c);
  // A picture stretched over a rectangle; `fill` keeps its left part.
  void Picture(const Matrix4& world, float x0, float y0, float x1, float y1, Sprite& s, Color c, float fill = 1);
  // A nine-slice of a rounded picture: corners of `radius` pixels, edges and middle stretched
  // (a flat fill where the picture's middle is one colour, which costs no texture reads).
  // Without `middle`, only the border: what a nearly opaque face will cover is not blended.
  void Slice(const Matrix4& world, float x0, float y0, float x1, float y1, Sprite& s, float radius, Color c,
             bool middle = true);
  void Quad(const Matrix4& world, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
  // The image's window of its sprite over the rectangle.
  void Window(const Matrix4& world, float x0, float y0, float x1, float y1, const Image& image, Color c);
  void Glyphs(const Matrix4& world, std::string_view text, float size, float left, float baseline, Color c);
  void TextIn(const Matrix4& world, const Rect& r, std::string_view text, float size, int alignment, Color c);
  // The size a text is drawn at: its own, or with the larger-text option up to a quarter more
  // as far as its box has room.
  float ShownSize(const Rect& r, std::string_view text, float size) const;
  static constexpr float kLargeText = 1.25f;

  const FontAtlas& font_;
  SpriteAtlas& sprites_;
  std::shared_ptr<Sprite> panel_, button_, shadow_, circle_, lock_;
  struct PlainMiddle {
    const Sprite* sprite;
    bool plain;
    Color color;  // of its middle, as the picture's pixels multiply a tint
  };
  PlainMiddle middles_[3];  // of the nine-slice sources
  std::vector<UiVertex>* out_ = nullptr;
  const Selectable* focus_ = nullptr;  // the open panel's focused widget, framed
};
