/*
 * Holds the dimensions of three simple colliders and turns them into shape requests. A setter
 * drops an unchanged value, refuses a bad one with a warning, and otherwise stores it and calls
 * ShapeChanged. Stored dimensions stay unscaled; BuildShape applies the scale it is handed, so a
 * new scale needs no change to the fields.
 */
#include "platform/physics/PrimitiveColliders.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Zero passes, while NaN, infinities and negatives fail.
bool Usable(float v) { return std::isfinite(v) && v >= 0; }
}  // namespace

void BoxCollider::SetSize(Vector3 s) {
  if (s == size_) return;
  if (!Usable(s.x) || !Usable(s.y) || !Usable(s.z)) {
    Log::Warn("BoxCollider: size must be finite and not negative; kept the old one");
    return;
  }
  size_ = s;
  ShapeChanged();
}

void BoxCollider::BuildShape(ShapeBuilder& b, Vector3 scale) const {
  // Box takes half extents: size (2, 1, 1) at scale (3, 1, 1) gives (3, 0.5, 0.5).
  b.Box(Vector3::Scale(size_, scale) * 0.5f);
}

void SphereCollider::SetRadius(float r) {
  if (r == radius_) return;
  if (!Usable(r)) {
    Log::Warn("SphereCollider: radius must be finite and not negative; kept the old one");
    return;
  }
  radius_ = r;
  ShapeChanged();
}

void SphereCollider::BuildShape(ShapeBuilder& b, Vector3 scale) const {
  // A sphere can't be stretched, so the largest scale wins: radius 0.5 at scale (1, 2, 3) becomes
  // 1.5.
  b.Sphere(radius_ * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::SetRadius(float r) {
  if (r == radius_) return;
  if (!Usable(r)) {
    Log::Warn("CapsuleCollider: radius must be finite and not negative; kept the old one");
    return;
  }
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (h == height_) return;
  if (!Usable(h)) {
    Log::Warn("CapsuleCollider: height must be finite and not negative; kept the old one");
    return;
  }
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis == direction_) return;
  // BuildShape indexes a three-element array with direction_, so nothing outside 0 to 2 may be
  // stored.
  if (axis < 0 || axis > 2) {
    Log::Warn("CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z); kept the old one");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::BuildShape(ShapeBuilder& b, Vector3 scale) const {
  const float along[3] = {scale.x, scale.y, scale.z};
  // The radius follows the larger scale of the two axes across the capsule, the height the scale
  // along it. With direction 1, radius 0.5, height 2 and scale (2, 3, 1), the result is radius 1
  // and height 6.
  const float across = direction_ == 0 ? std::max(scale.y, scale.z)
                       : direction_ == 1 ? std::max(scale.x, scale.z)
                                         : std::max(scale.x, scale.y);
  b.Capsule(radius_ * across, height_ * along[direction_], direction_);
}

REFLECT(BoxCollider, Collider) { c.Property("size", &BoxCollider::size, &BoxCollider::SetSize); }

REFLECT(SphereCollider, Collider) {
  c.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

REFLECT(CapsuleCollider, Collider) {
  c.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
  c.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
  c.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}
