#pragma once
// Box, sphere and capsule colliders.
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
  COMPONENT(BoxCollider)
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s);

 private:
  void BuildShape(ShapeBuilder& b, Vector3 scale) const override;
  Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
  COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 private:
  void BuildShape(ShapeBuilder& b, Vector3 scale) const override;
  float radius_ = 0.5f;
};

// Height counts the two end caps; direction is the axis it lies along: 0 x, 1 y, 2 z.
class CapsuleCollider final : public Collider {
  COMPONENT(CapsuleCollider)
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  void BuildShape(ShapeBuilder& b, Vector3 scale) const override;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};
