#pragma once
// Turns a screen overlay's widgets into coloured, textured triangles in screen pixels, in
// drawing order: parents before children, earlier siblings before later ones (the order in
// which presses find them, reversed). Images (with their fill), buttons (tinting their image
// by state), sliders (track, fill, handle), input fields (box, text, caret) and text.
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/Matrix4.h"

class FontAtlas;
class GameObject;
class Transform;
struct Rect;

struct UiVertex {
  float x, y, u, v;
  Color color;
};

class UiPainter {
 public:
  explicit UiPainter(const FontAtlas& font) : font_(font) {}

  // Appends the widgets below (and on) a root canvas placed by `world`.
  void PaintCanvas(Transform* canvas, const Matrix4& world, std::vector<UiVertex>& out);

 private:
  void Paint(Transform* t, const Matrix4& world);
  void PaintObject(GameObject* go, const Matrix4& world);
  // A rectangle in the widget's own units, flat colour.
  void Fill(const Matrix4& world, float x0, float y0, float x1, float y1, Color c);
  void Glyphs(const Matrix4& world, std::string_view text, float size, float left, float baseline, Color c);
  void TextIn(const Matrix4& world, const Rect& r, std::string_view text, float size, int alignment, Color c);

  const FontAtlas& font_;
  std::vector<UiVertex>* out_ = nullptr;
};
