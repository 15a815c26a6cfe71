/*
 * Works out a widget's rectangle from its parent's, its anchors, pivot and size, and maps screen
 * points onto it. Only anchors, pivot and size are stored here; the place is the Transform's local
 * position, and the anchored position is derived from it on each call. Rectangles resolve upwards,
 * so changing one shifts the anchor points of those below, and the four layout setters go through
 * ChangeLayout to put the positions back. Hit tests go from screen to world to local units.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

REFLECT(RectTransform, Component) {
  // Anchors, pivot and size before the position: the position is relative to them.
  c.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  c.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  c.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  c.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  c.Property("anchoredPosition", &RectTransform::anchoredPosition,
             &RectTransform::SetAnchoredPosition);
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Looks at the direct parent only: a plain object in between ends the chain, and ParentRect then
// gives an empty rectangle at the origin.
RectTransform* ParentRectTransform(const Transform* t) {
  Transform* p = t ? t->parent() : nullptr;
  return p ? RectTransform::Of(p->gameObject()) : nullptr;
}

// Goes on through objects without a RectTransform, so rectangles below them are recorded too.
void CollectLayout(Transform* t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  for (Transform* c : t->children()) {
    if (auto* rt = RectTransform::Of(c->gameObject()))
      out.emplace_back(rt, rt->anchoredPosition());
    CollectLayout(c, out);
  }
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject* obj) {
  if (!obj) return nullptr;
  // An exact type match is enough because the class is final, and it makes the static_cast valid.
  for (const auto& c : obj->components())
    if (&c->Type() == &StaticType() && c->IsAlive()) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

Rect RectTransform::ParentRect() const {
  const RectTransform* p = ParentRectTransform(transform());
  return p ? p->rect() : Rect{};
}

// With equal anchors the parent's part is zero and the size is sizeDelta. With anchors (0,0) to
// (1,1), an 800x600 parent and sizeDelta (-20,-20), the size is 780x580; a centred pivot puts the
// lower-left corner at (-390,-290).
Rect RectTransform::rect() const {
  Vector2 size = Mul(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
  Vector2 min = -Mul(pivot_, size);
  return {min.x, min.y, size.x, size.y};
}

// The point in the parent's local space from which the anchored position counts. For a parent 800
// wide with a centred pivot, its left edge is -400: both anchors at x 0 give -400, while anchors 0
// and 1 with pivot 0.5 give 0.
Vector2 RectTransform::AnchorReference() const {
  Rect p = ParentRect();
  return p.min() + Mul(p.size(), LerpUnclamped(anchorMin_, anchorMax_, pivot_));
}

Vector2 RectTransform::anchoredPosition() const {
  if (!transform()) return {};
  Vector3 lp = transform()->localPosition();
  return Vector2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  if (!transform() || !Finite(p)) return;
  Vector3 lp = transform()->localPosition();
  Vector2 at = AnchorReference() + p;
  // The layout is flat, so the depth set on the Transform is kept.
  transform()->SetLocalPosition({at.x, at.y, lp.z});
}

template <typename F>
void RectTransform::ChangeLayout(F&& change) {
  if (!transform()) {
    change();
    return;
  }
  // The rectangle moves its children's anchor points: keep every anchored position below it.
  std::vector<std::pair<RectTransform*, Vector2>> kept;
  // Read before change(), since the anchored position is computed from the current layout. If a
  // centred parent grows from 100 to 200 wide, a child anchored to its right edge at -10 moves
  // from local x 40 to 90.
  kept.emplace_back(this, anchoredPosition());
  CollectLayout(transform(), kept);
  change();
  for (auto& [rt, p] : kept) rt->SetAnchoredPosition(p);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (Finite(v) && !(v == anchorMin_)) ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (Finite(v) && !(v == anchorMax_)) ChangeLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
  if (Finite(v) && !(v == pivot_)) ChangeLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (Finite(v) && !(v == sizeDelta_)) ChangeLayout([&] { sizeDelta_ = v; });
}

Rect RectTransform::screenRect() const {
  Rect r = rect();
  if (!transform()) return r;
  // Inverted infinities let the first corner set both bounds.
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (Vector2 c : {r.min(), r.max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
    Vector3 w = transform()->TransformPoint({c.x, c.y, 0});
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector3 RectTransform::position() const { return transform() ? transform()->position() : Vector3{}; }
void RectTransform::SetPosition(Vector3 world) {
  if (transform() && world.IsFinite()) transform()->SetPosition(world);
}
Vector3 RectTransform::localScale() const {
  return transform() ? transform()->localScale() : Vector3::One();
}
void RectTransform::SetLocalScale(Vector3 s) {
  if (transform() && s.IsFinite()) transform()->SetLocalScale(s);
}

Canvas* RectTransform::canvas() const { return Canvas::Of(gameObject()); }

bool RectTransform::ScreenPointToWorldPoint(Vector2 screen, const Camera* camera,
                                            Vector3& world) const {
  if (!transform() || !Finite(screen)) return false;
  Vector3 origin{screen.x, screen.y, 0}, dir = Vector3::Forward();  // an overlay looks along +z
  // With a camera, the hook must be installed and must succeed; otherwise there is no ray and the
  // call fails.
  if (camera && !(cameraRay && cameraRay(*camera, screen, origin, dir))) return false;
  Vector3 normal = transform()->forward();
  float denom = Vector3::Dot(dir, normal);
  if (std::fabs(denom) < 1e-6f) return false;
  // Distance along the ray to the plane through the pivot. It may be negative, so an overlay
  // widget with z below 0 is still found.
  float t = Vector3::Dot(transform()->position() - origin, normal) / denom;
  world = origin + dir * t;
  return world.IsFinite();
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const Camera* camera,
                                            Vector2& local) const {
  Vector3 world;
  if (!ScreenPointToWorldPoint(screen, camera, world)) return false;
  Vector3 l = transform()->InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const Camera* camera) const {
  if (!transform()) return false;
  Vector3 s = transform()->lossyScale();
  if (s.x == 0 || s.y == 0) return false;  // shrunk to nothing: nothing to hit
  Vector2 local;
  return ScreenPointToLocalPoint(screen, camera, local) && rect().Contains(local);
}
