/*
 * Walks a canvas's transforms and appends triangles for their widgets to one vertex list, six
 * vertices to a rectangle. PaintCanvas sets the list and the focused widget that the other methods
 * read, Paint recurses from parent to child, and PaintObject breaks a widget down into rectangles,
 * pictures and glyphs. What is appended later lies on top, so the order of steps in PaintObject is
 * the order of the layers. The drawing methods place a sprite in the atlas before they read its
 * coordinates. OpaqueCover works on a finished list and relies on the corner order used here.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace {
constexpr Color kButtonFace{0.86f, 0.86f, 0.86f, 1};
constexpr Color kShadow{0, 0, 0, 0.55f};
constexpr Color kLockMark{1, 1, 1, 0.9f};
constexpr float kShadowFrom = 120;  // widgets at least this big both ways, and mostly opaque, are panels:
constexpr float kShadowOpacity = 0.5f;  // they cast a shadow; a see-through tint (the cockpit frame) casts none
// A face this opaque hides the middle of its shadow: the few hundredths of its darkness that
// would show through are not worth blending a panel's worth of pixels.
constexpr float kCoveringFace = 0.9f;
// MiddleIsPlain and Slice must share this width: the area tested for one colour is the area Slice
// then fills flat.
constexpr float kSliceCorner = 16;  // corner pixels of the rounded pictures
constexpr Color kFieldBorder{0.45f, 0.45f, 0.45f, 1};
constexpr Color kFieldFace{1, 1, 1, 1};
constexpr Color kFieldText{0.12f, 0.12f, 0.12f, 1};
constexpr Color kTrack{0.18f, 0.18f, 0.2f, 0.85f};
constexpr Color kTrackFill{0.3f, 0.6f, 1, 1};
constexpr Color kHandle{0.96f, 0.96f, 0.96f, 1};
constexpr Color kFocusFrame{1, 0.84f, 0.2f, 1};
constexpr Color kEditFrame{0.3f, 0.85f, 1, 1};
constexpr float kFocusWidth = 5;  // overlay units, drawn just outside the widget

Color Tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// Whether every pixel of a nine-slice source's middle, inside its corners, is one colour.
bool MiddleIsPlain(const Sprite& s, Color& color) {
  const int w = s.width(), h = s.height(), c = static_cast<int>(kSliceCorner);
  // With corners of 16, a picture 32 wide has no middle left to sample, so it counts as not plain.
  if (w <= 2 * c || h <= 2 * c) return false;
  // The pixel at (c, c) is the reference; the rest must equal it in all four bytes, so a change in
  // alpha alone also makes the middle not plain.
  const uint8_t* first = &s.rgba()[(static_cast<size_t>(c) * static_cast<size_t>(w) + static_cast<size_t>(c)) * 4];
  for (int y = c; y < h - c; ++y)
    for (int x = c; x < w - c; ++x)
      if (!std::equal(first, first + 4, &s.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]))
        return false;
  color = {first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, first[3] / 255.0f};
  return true;
}

// How a button shows its state on its image: dimmed while pressed, faded while it cannot be used.
Color ButtonTint(const Button* b) {
  if (!b) return Color::White();
  // Tested before the press, so a button that cannot be used never looks pressed.
  if (!b->interactable) return {0.5f, 0.5f, 0.52f, 0.85f};
  if (b->pressed()) return {0.78f, 0.78f, 0.78f, 1};
  return Color::White();
}
}  // namespace

// The pictures are looked up once and kept for the painter's life, which keeps the raw pointers in
// middles_ valid. The pixel scan also runs once here, so painting a nine-slice costs a pointer
// comparison instead of a pass over its pixels.
UiPainter::UiPainter(const FontAtlas& font, SpriteAtlas& sprites)
    : font_(font),
      sprites_(sprites),
      panel_(Sprite::Find("panel")),
      button_(Sprite::Find("button")),
      shadow_(Sprite::Find("panel_shadow")),
      circle_(Sprite::Find("circle")),
      lock_(Sprite::Find("icon_lock")) {
  const Sprite* sources[3] = {panel_.get(), button_.get(), shadow_.get()};
  for (int i = 0; i < 3; ++i) {
    middles_[i] = {sources[i], false, {}};
    if (sources[i]) middles_[i].plain = MiddleIsPlain(*sources[i], middles_[i].color);
  }
}

// Appends to `out` without clearing it, so several canvases can share one list. The pointer is
// held for the length of this call; the drawing methods write through it and must not run outside
// it.
void UiPainter::PaintCanvas(Transform* canvas, const Matrix4& world, std::vector<UiVertex>& out) {
  out_ = &out;
  focus_ = FocusPanel::FocusedWidget();
  Paint(canvas, world);
  out_ = nullptr;
}

// An inactive object or a disabled canvas returns before the loop over the children, so its whole
// subtree is left out.
void UiPainter::Paint(Transform* t, const Matrix4& world) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;  // a switched-off canvas hides its widgets
  PaintObject(go, world);
  // The child's local placement is multiplied on the right of its parent's matrix, so a moved,
  // turned or scaled parent carries its children along.
  for (Transform* child : t->children())
    Paint(child, world * Matrix4::TRS(child->localPosition(), child->localRotation(), child->localScale()));
}

// Gathers the object's components first, then paints in layers: face, lock, focus frame, field
// box, slider, field text, text. An object without a RectTransform has no rectangle and paints
// nothing itself, though Paint still visits its children.
void UiPainter::PaintObject(GameObject* go, const Matrix4& world) {
  RectTransform* rt = nullptr;
  const Image* image = nullptr;
  const Button* button = nullptr;
  const Slider* slider = nullptr;
  const InputField* field = nullptr;
  const Text* text = nullptr;
  // One pass by type description: this runs for every widget every frame.
  for (const auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    const TypeInfo& type = c->Type();
    // Types are compared by the address of their description, so this matches the exact type. Of
    // several images, buttons, sliders, fields or texts on one object the first is used, even if
    // it is disabled.
    if (&type == &TypeOf<RectTransform>()) rt = static_cast<RectTransform*>(c.get());
    else if (&type == &TypeOf<Image>()) image = image ? image : static_cast<const Image*>(c.get());
    else if (&type == &TypeOf<Button>()) button = button ? button : static_cast<const Button*>(c.get());
    else if (&type == &TypeOf<Slider>()) slider = slider ? slider : static_cast<const Slider*>(c.get());
    else if (&type == &TypeOf<InputField>()) field = field ? field : static_cast<const InputField*>(c.get());
    else if (&type == &TypeOf<Text>()) text = text ? text : static_cast<const Text*>(c.get());
  }
  if (!rt) return;
  auto on = [](const Behaviour* b) { return b && b->enabled(); };
  const Rect r = rt->rect();
  const Color tint = on(button) ? ButtonTint(button) : Color::White();

  const float x1 = r.x + r.width, y1 = r.y + r.height;
  // A quarter of the shorter side, at most 14: a 200 by 30 widget gets corners of 7.5, a 200 by
  // 100 one gets 14.
  const float radius = std::min(14.0f, std::min(r.width, r.height) * 0.25f);
  if (on(image) && image->sprite && image->showsWindow()) {
    Window(world, r.x, r.y, x1, y1, *image, Tint(image->color, tint));
  } else if (on(image) && image->sprite) {
    Picture(world, r.x, r.y, x1, y1, *image->sprite.Get(), Tint(image->color, tint), image->fillAmount());
  } else if (on(image) || on(button)) {
    // An enabled image's own colour wins over the default button face; the button's state still
    // tints it.
    const Color face = on(image) ? image->color : kButtonFace;
    // Filled from the left: a gauge at 0.3 shows its left 30 %.
    const float right = on(image) ? r.x + r.width * image->fillAmount() : x1;
    const Color shown = Tint(face, tint);
    // The untinted alpha decides, so a panel keeps its shadow when its button is disabled. An
    // opaque face then shows at 0.85, below kCoveringFace, and the shadow's middle is painted too;
    // the same goes for a partly filled face, whose empty right side leaves the shadow in view.
    // The shadow reaches 18 below but 4 above, as y grows upwards.
    if (r.width >= kShadowFrom && r.height >= kShadowFrom && face.a > kShadowOpacity)
      Slice(world, r.x - 10, r.y - 18, x1 + 10, y1 + 4, *shadow_, 28, kShadow, shown.a < kCoveringFace || right < x1);
    // A face too narrow for two corners is filled flat: 200 wide at a fill of 0.1 is 20, less than
    // 2 * 14. At a fill of 0 nothing is drawn.
    if (right - r.x >= 2 * radius) Slice(world, r.x, r.y, right, y1, on(button) ? *button_ : *panel_, radius, shown);
    else Fill(world, r.x, r.y, right, y1, shown);
  }
  if (on(button) && !button->interactable && std::min(r.width, r.height) >= 40) {
    // The lock takes 42 % of the height up to 36 units, so 25.2 on a button 60 high, and sits 6
    // units in from the upper right corner.
    const float s = std::min(r.height * 0.42f, 36.0f);
    Picture(world, x1 - s - 6, y1 - s - 6, x1 - 6, y1 - 6, *lock_, kLockMark);
  }
  const Selectable* widget = on(button) ? static_cast<const Selectable*>(button)
                             : on(slider) ? static_cast<const Selectable*>(slider)
                             : on(field)  ? static_cast<const Selectable*>(field)
                                          : nullptr;
  if (widget && widget == focus_) {
    // A field being typed in is framed in another colour: the keys go into it now.
    const Color frame = field && field->isFocused() ? kEditFrame : kFocusFrame;
    // These x1 and y1 hide the outer ones and mark the frame's outside. The bottom and top bars
    // run the full width and the side bars fit between them, so no corner is painted twice.
    const float w = kFocusWidth, x0 = r.x - w, y0 = r.y - w, x1 = r.x + r.width + w, y1 = r.y + r.height + w;
    Fill(world, x0, y0, x1, r.y, frame);
    Fill(world, x0, r.y + r.height, x1, y1, frame);
    Fill(world, x0, r.y, r.x, r.y + r.height, frame);
    Fill(world, r.x + r.width, r.y, x1, r.y + r.height, frame);
  }
  // An enabled image on the same object replaces this box. The face is inset by 2 with its radius
  // reduced by 2, which leaves an even border around it.
  if (on(field) && !on(image)) {
    Slice(world, r.x, r.y, x1, y1, *panel_, radius, kFieldBorder);
    Slice(world, r.x + 2, r.y + 2, x1 - 2, y1 - 2, *panel_, std::max(radius - 2, 0.0f), kFieldFace);
  }
  if (on(slider)) {
    const bool horizontal = slider->direction == SliderDirection::LeftToRight ||
                            slider->direction == SliderDirection::RightToLeft;
    const bool reversed = slider->direction == SliderDirection::RightToLeft ||
                          slider->direction == SliderDirection::TopToBottom;
    // Share of the way from the left or the bottom: a right-to-left slider at 0.25 has its handle
    // at 0.75 and its fill from there to the right edge.
    const float t = reversed ? 1 - slider->normalizedValue() : slider->normalizedValue();
    const Color dim = slider->interactable ? Color::White() : Color{0.7f, 0.7f, 0.7f, 0.6f};
    if (horizontal) {
      // The track is half as high as the widget, and `half` is also its corner radius, which makes
      // the ends round.
      const float cy = r.y + r.height * 0.5f, half = r.height * 0.25f, at = r.x + r.width * t;
      Slice(world, r.x, cy - half, r.x + r.width, cy + half, *panel_, half, Tint(kTrack, dim));
      const float f0 = reversed ? at : r.x, f1 = reversed ? r.x + r.width : at;
      // A fill shorter than its two round ends is skipped. For a widget 40 high that is under 20
      // units, which the handle, reaching 20 to either side, spans anyway.
      if (f1 - f0 >= 2 * half) Slice(world, f0, cy - half, f1, cy + half, *panel_, half, Tint(kTrackFill, dim));
      // The handle is as wide as the widget is high and centred on the value, so at either end
      // half of it reaches outside the rectangle.
      const float h = r.height * 0.5f;
      Picture(world, at - h, cy - h - 2, at + h, cy + h - 2, *circle_, Tint(kShadow, dim));
      Picture(world, at - h, cy - h, at + h, cy + h, *circle_, Tint(kHandle, dim));
    } else {
      // The same layout turned upright: y grows upwards, so an unreversed slider fills from the
      // bottom and a top-to-bottom one from the top.
      const float cx = r.x + r.width * 0.5f, half = r.width * 0.25f, at = r.y + r.height * t;
      Slice(world, cx - half, r.y, cx + half, r.y + r.height, *panel_, half, Tint(kTrack, dim));
      const float f0 = reversed ? at : r.y, f1 = reversed ? r.y + r.height : at;
      if (f1 - f0 >= 2 * half) Slice(world, cx - half, f0, cx + half, f1, *panel_, half, Tint(kTrackFill, dim));
      const float h = r.width * 0.5f;
      Picture(world, cx - h, at - h, cx + h, at + h, *circle_, Tint(kHandle, dim));
    }
  }
  if (on(field) && font_.baked()) {
    const float size = std::max(r.height * 0.55f, 1.0f), pad = 6;
    const float scale = size / FontAtlas::kBakedPixels;
    // Measured in the font's baked pixels, as Width is, so the loop compares without rescaling.
    const float room = (r.width - 2 * pad) / scale;
    // A text longer than the box shows its end, where the caret is.
    std::string_view shown = field->text();
    // Drops one whole code point from the front at a time, so a multi-byte character is never cut
    // in two.
    while (!shown.empty() && font_.Width(shown) > room) {
      size_t next = 0;
      NextCodepoint(shown, next);
      shown.remove_prefix(next);
    }
    // Sets the baseline below the box's middle. With an ascent of 30, a line height of 40 and a
    // scale of 0.5 it lies (15 - 6) * 0.5 = 4.5 units below.
    const float baseline = r.y + r.height * 0.5f - (font_.ascent() * 0.5f - font_.lineHeight() * 0.15f) * scale;
    Glyphs(world, shown, size, r.x + pad, baseline, kFieldText);
    // The caret shows during the first half of each second, just after the last visible character.
    if (field->isFocused() && std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.5) {
      const float x = r.x + pad + font_.Width(shown) * scale + 1;
      Fill(world, x, r.y + r.height * 0.2f, x + 2, r.y + r.height * 0.8f, kFieldText);
    }
  }
  // The size must be above 0 because TextIn divides by it.
  if (on(text) && font_.baked() && text->fontSize > 0 && !text->text.empty())
    TextIn(world, r, text->text, ShownSize(r, text->text, static_cast<float>(text->fontSize)), static_cast<int>(text->alignment),
           text->color);
}

void UiPainter::Fill(const Matrix4& world, float x0, float y0, float x1, float y1, Color c) {
  // Written as a negation so that a NaN corner is rejected along with an empty or reversed
  // rectangle.
  if (!(x1 > x0 && y1 > y0) || c.a <= 0) return;
  const float u = kPlainU;
  const Vector3 a = world.MultiplyPoint({x0, y0, 0}), b = world.MultiplyPoint({x1, y0, 0});
  const Vector3 d = world.MultiplyPoint({x0, y1, 0}), e = world.MultiplyPoint({x1, y1, 0});
  // Corners go lower left, lower right, upper right, then lower left, upper right, upper left.
  // OpaqueCover picks corners out of each six by position, so the other methods that append must
  // keep this order.
  out_->insert(out_->end(), {{a.x, a.y, u, 0, c}, {b.x, b.y, u, 0, c}, {e.x, e.y, u, 0, c},
                             {a.x, a.y, u, 0, c}, {e.x, e.y, u, 0, c}, {d.x, d.y, u, 0, c}});
}

// v0 is the top of the picture while y0 is the bottom of the rectangle, so the lower corners take
// v1. A u of 0.25 is stored as 2.25, which KindOf reads as a picture.
void UiPainter::Quad(const Matrix4& world, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     Color c) {
  if (!(x1 > x0 && y1 > y0) || c.a <= 0) return;
  // Sprite atlas coordinates are told apart from the font atlas's by an offset of 2.
  u0 += 2, u1 += 2;
  const Vector3 a = world.MultiplyPoint({x0, y0, 0}), b = world.MultiplyPoint({x1, y0, 0});
  const Vector3 d = world.MultiplyPoint({x0, y1, 0}), e = world.MultiplyPoint({x1, y1, 0});
  out_->insert(out_->end(), {{a.x, a.y, u0, v1, c}, {b.x, b.y, u1, v1, c}, {e.x, e.y, u1, v0, c},
                             {a.x, a.y, u0, v1, c}, {e.x, e.y, u1, v0, c}, {d.x, d.y, u0, v0, c}});
}

void UiPainter::Picture(const Matrix4& world, float x0, float y0, float x1, float y1, Sprite& s, Color c, float fill) {
  sprites_.Place(s);
  // Only the part with something in it, filled from the left: a clear margin would still be
  // blended pixel by pixel (the canopy's clear lower quarter stays on screen in the chase view).
  const Sprite::Box& in = s.content();
  // The content box is in shares of the picture, with y counted from its top. Content from 0.1 to
  // 0.9 at a fill of 0.5 is drawn from 0.1 to 0.5, with the same shares cut from the texture, so
  // the picture is cropped and not squeezed.
  const float right = std::min(in.x1, Mathf::Clamp01(fill));
  if (!(right > in.x0 && in.y1 > in.y0)) return;
  const float w = x1 - x0, h = y1 - y0, du = s.u1 - s.u0, dv = s.v1 - s.v0;
  Quad(world, x0 + w * in.x0, y1 - h * in.y1, x0 + w * right, y1 - h * in.y0, s.u0 + du * in.x0, s.v0 + dv * in.y0,
       s.u0 + du * right, s.v0 + dv * in.y1, c);
}

// Writes its own vertices because a turned window needs four independent texture corners, which
// Quad cannot express.
void UiPainter::Window(const Matrix4& world, float x0, float y0, float x1, float y1, const Image& image, Color c) {
  if (!(x1 > x0 && y1 > y0) || c.a <= 0) return;
  Sprite& s = *image.sprite.Get();
  sprites_.Place(s);
  const float a = image.uvAngle * Mathf::Deg2Rad, h = image.uvSize * 0.5f;
  // At angle 0 up is (0, h) and right is (h, 0); at 90 degrees up becomes (h, 0), so a growing
  // angle turns the window clockwise over the sprite.
  const Vector2 up{std::sin(a) * h, std::cos(a) * h}, right{up.y, -up.x};
  const Vector2 m = image.uvCenter;
  // Corners from the lower left, counter-clockwise, in shares of the sprite; then the atlas.
  Vector2 uv[4] = {m - right - up, m + right - up, m + right + up, m - right + up};
  // Clamping keeps the corners inside this sprite's part of the atlas, away from its neighbours: a
  // centre of 0.9 with a size of 0.4 reads from 0.7 to 1, not 1.1. The second coordinate is
  // flipped because v grows downwards.
  for (Vector2& p : uv)
    p = {s.u0 + (s.u1 - s.u0) * Mathf::Clamp01(p.x), s.v1 - (s.v1 - s.v0) * Mathf::Clamp01(p.y)};
  const Vector3 pa = world.MultiplyPoint({x0, y0, 0}), pb = world.MultiplyPoint({x1, y0, 0});
  const Vector3 pc = world.MultiplyPoint({x1, y1, 0}), pd = world.MultiplyPoint({x0, y1, 0});
  // Sprite atlas coordinates are told apart from the font atlas's by an offset of 2.
  const UiVertex va{pa.x, pa.y, uv[0].x + 2, uv[0].y, c}, vb{pb.x, pb.y, uv[1].x + 2, uv[1].y, c};
  const UiVertex vc{pc.x, pc.y, uv[2].x + 2, uv[2].y, c}, vd{pd.x, pd.y, uv[3].x + 2, uv[3].y, c};
  out_->insert(out_->end(), {va, vb, vc, va, vc, vd});
}

void UiPainter::Slice(const Matrix4& world, float x0, float y0, float x1, float y1, Sprite& s, float radius, Color c,
                      bool middle) {
  sprites_.Place(s);
  // Limited to half of each side so the corner columns and rows cannot cross: a box 20 by 10 asked
  // for 14 gets 5, and its middle row, now without height, is dropped by Quad.
  radius = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
  // Corner pixels as a share of the sprite's atlas span: for a picture 64 wide, a quarter of it.
  const float du = (s.u1 - s.u0) * kSliceCorner / static_cast<float>(s.width());
  const float dv = (s.v1 - s.v0) * kSliceCorner / static_cast<float>(s.height());
  const float xs[4] = {x0, x0 + radius, x1 - radius, x1}, ys[4] = {y0, y0 + radius, y1 - radius, y1};
  const float us[4] = {s.u0, s.u0 + du, s.u1 - du, s.u1};
  const float vs[4] = {s.v1, s.v1 - dv, s.v0 + dv, s.v0};  // from the bottom of the picture up
  // Stays null for a picture whose middle is not one colour, which then goes through the texture.
  // A plain middle becomes a flat fill tinted by that colour, and when fully opaque OpaqueCover
  // can use it.
  const PlainMiddle* plain = nullptr;
  for (const PlainMiddle& m : middles_)
    if (m.sprite == &s && m.plain) plain = &m;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i != 1 || j != 1) Quad(world, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], c);
      else if (middle && plain) Fill(world, xs[1], ys[1], xs[2], ys[2], Tint(c, plain->color));
      else if (middle) Quad(world, xs[1], ys[1], xs[2], ys[2], us[1], vs[2], us[2], vs[1], c);
    }
}

void UiPainter::Glyphs(const Matrix4& world, std::string_view text, float size, float left, float baseline, Color c) {
  const float s = size / FontAtlas::kBakedPixels;
  float pen = left;
  for (size_t i = 0; i < text.size();) {
    const Glyph& g = font_.Find(NextCodepoint(text, i));
    // A glyph without width, such as a space may be, adds no triangles but still moves the pen.
    if (g.x1 > g.x0) {
      const float x0 = pen + g.x0 * s, x1 = pen + g.x1 * s, y0 = baseline + g.y0 * s, y1 = baseline + g.y1 * s;
      const Vector3 a = world.MultiplyPoint({x0, y0, 0}), b = world.MultiplyPoint({x1, y0, 0});
      const Vector3 d = world.MultiplyPoint({x0, y1, 0}), e = world.MultiplyPoint({x1, y1, 0});
      out_->insert(out_->end(), {{a.x, a.y, g.u0, g.v1, c}, {b.x, b.y, g.u1, g.v1, c}, {e.x, e.y, g.u1, g.v0, c},
                                 {a.x, a.y, g.u0, g.v1, c}, {e.x, e.y, g.u1, g.v0, c}, {d.x, d.y, g.u0, g.v0, c}});
    }
    pen += g.advance * s;
  }
}

// Never shrinks a text. In a box 220 wide, a text 200 wide grows by 1.1 instead of 1.25, if the
// height allows; one 300 wide gives 0.73, which is raised to 1 and keeps its size.
float UiPainter::ShownSize(const Rect& r, std::string_view text, float size) const {
  if (!PlayerSettings::Current().accessibility.largeText) return size;
  // Larger, but never out of its box: a line as wide as the box, as many lines as it holds.
  const float s = size / FontAtlas::kBakedPixels;
  const float width = font_.Width(text) * s, line = font_.lineHeight() * s;
  float grow = kLargeText;
  if (width > 0) grow = std::min(grow, r.width / width);
  if (line > 0) grow = std::min(grow, r.height / line);
  return size * std::max(grow, 1.0f);
}

void UiPainter::TextIn(const Matrix4& world, const Rect& r, std::string_view text, float size, int alignment, Color c) {
  const float s = size / FontAtlas::kBakedPixels;
  const float room = std::max(r.width / s, 1.0f);
  // The lines are counted first, since middle and lower alignment need the total height. The
  // drawing loop below must break with the same `room`, or the block would sit wrongly.
  int lines = 0;
  for (size_t at = 0, next = 0; at < text.size() || lines == 0; at = next) {
    font_.LineEnd(text, at, room, next);
    ++lines;
    if (next >= text.size()) break;
  }
  const float lineHeight = font_.lineHeight() * s;
  const float height = lineHeight * static_cast<float>(lines);
  const int row = alignment / 3, column = alignment % 3;  // upper, middle, lower; left, centre, right
  // The top edge of the block of lines. In a box from 0 to 100 with 40 of text it is 100, 70 or
  // 40; an alignment of 5 gives row 1 and column 2, middle right.
  const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + height) * 0.5f : r.y + height;
  float baseline = top - font_.ascent() * s;
  // Light text gets a soft drop shadow, so it stays readable over snow, cloud and bright water.
  const bool light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.5f;
  const float drop = std::max(1.0f, size / 20.0f);
  const Color shade{0, 0, 0, c.a * 0.6f};
  for (size_t at = 0, next = 0; at < text.size(); at = next, baseline -= lineHeight) {
    // Trailing spaces go before the line is measured, so centred and right-aligned lines are
    // placed by their visible characters.
    std::string_view line = text.substr(at, font_.LineEnd(text, at, room, next) - at);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const float w = font_.Width(line) * s;
    const float left = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    if (light) Glyphs(world, line, size, left + drop, baseline - drop, shade);
    Glyphs(world, line, size, left, baseline, c);
    if (next >= text.size()) break;
  }
}

PixelRect OpaqueCover(const std::vector<UiVertex>& quads, int screenW, int screenH) {
  PixelRect best;
  long long bestArea = 0;
  // Every quad is six corners: a b e, a e d, with a the lower left and e the upper right.
  for (size_t q = 0; q + 5 < quads.size(); q += 6) {
    const UiVertex &a = quads[q], &b = quads[q + 1], &e = quads[q + 2], &d = quads[q + 5];
    // The first corner speaks for the quad, as Fill gives all six the same colour and u.
    if (!OpaqueFill(a)) continue;
    // Exact comparisons drop quads that are turned or skewed on screen; the last test drops
    // mirrored and empty ones.
    if (a.y != b.y || b.x != e.x || e.y != d.y || d.x != a.x || !(e.x > a.x && e.y > a.y)) continue;
    // Rounds inwards so partly covered pixels are left out: 10.2 to 50.7 becomes 11 to 50, the end
    // exclusive.
    PixelRect r{static_cast<int>(std::ceil(std::max(a.x, 0.0f))), static_cast<int>(std::ceil(std::max(a.y, 0.0f))),
                static_cast<int>(std::floor(std::min(e.x, static_cast<float>(screenW)))),
                static_cast<int>(std::floor(std::min(e.y, static_cast<float>(screenH))))};
    if (r.empty()) continue;
    const long long area = static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    // On equal areas the earlier quad stays; rectangles are not merged.
    if (area > bestArea) best = r, bestArea = area;
  }
  return best;
}
