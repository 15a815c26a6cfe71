#pragma once
// Placement of a GameObject: local position, rotation and scale under an optional parent,
// with ordered children. World placement is derived on demand and kept until this transform
// or one above it is written: a write marks the whole subtree out of date.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class Transform final : public Component {
  COMPONENT(Transform)
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
  void Translate(Vector3 d) { SetPosition(position() + d); }
  // Rotates by Euler angles about the object's own axes.
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
  void RotateWorld(Vector3 eulerDeg) { SetRotation(Quaternion::Euler(eulerDeg) * rotation()); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;  // nullptr outside the range
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct child by name
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  // Counts writes; the physics layer compares it to notice placements written by code.
  unsigned changeCount() const { return changeCount_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Template;
  void Detach();
  void Touched();
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned changeCount_ = 0;
  // World placement as last derived; each part is derived on its first query after a write,
  // by the same arithmetic as a walk up the parents, so cached and fresh values are equal.
  mutable Vector3 position_{};
  mutable Quaternion rotation_{};
  mutable Vector3 lossyScale_{1, 1, 1};
  mutable bool positionStale_ = true, rotationStale_ = true, lossyScaleStale_ = true;
};
