/*
 * Derives world placement from local values and the parent chain, caching each part until a write.
 * The local setters end in Touched, which marks the subtree stale, and the world setters convert
 * their input and go through the local ones. A transform is listed either among its parent's
 * children or, without a parent, among its scene's roots; SetParent moves it between those lists.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

// Recurses because the world placement of each descendant depends on this one. Their counts rise
// too, so a child of a moved parent also counts as written.
void Transform::Touched() {
  ++changeCount_;
  positionStale_ = rotationStale_ = lossyScaleStale_ = true;
  for (Transform* c : children_) c->Touched();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touched();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  Touched();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touched();
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (positionStale_) {
    position_ = parent_->TransformPoint(localPosition_);
    positionStale_ = false;
  }
  return position_;
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (rotationStale_) {
    rotation_ = parent_->rotation() * localRotation_;
    rotationStale_ = false;
  }
  return rotation_;
}

// Multiplies axis by axis and ignores rotation: parent (2, 1, 1) and local (3, 1, 1) give (6, 1,
// 1).
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (lossyScaleStale_) {
    lossyScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
    lossyScaleStale_ = false;
  }
  return lossyScale_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. Without parent or rotation,
// local position x 1 and scale 2 turn world x 5 into (5 - 1) / 2 = 2; an axis scaled to 0 gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation_.Inverse() * (p - localPosition_);
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - position();
  // A target at almost the same position gives no direction, so the rotation is kept.
  if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(std::string_view n) const {
  for (Transform* c : children_)
    if (c->gameObject()->name == n) return c;
  return nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse it as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::Detach() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else if (Scene* s = gameObject()->scene()) {
    s->RemoveRoot(this);
  }
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || (p && p->IsChildOf(this))) return;  // no cycles
  if (p && p->gameObject()->scene() != gameObject()->scene()) return;
  // Read before Detach, after which the old parent no longer contributes.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Detach();
  parent_ = p;
  positionStale_ = rotationStale_ = lossyScaleStale_ = true;
  if (p)
    p->children_.push_back(this);
  else if (Scene* s = gameObject()->scene())
    s->AddRoot(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3::One();
    // World scale 2 under a parent scale of 4 becomes local 0.5; under 0 the world value is used
    // as it is.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  } else {
    Touched();
  }
  GameObject* go = gameObject();
  go->UpdateActive(p ? p->gameObject()->activeInHierarchy() : true);
}
