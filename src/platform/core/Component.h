#pragma once
// Component: something attached to a GameObject. Behaviour (Behaviour.h) adds hooks.
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o) {}  // copies belong to no object until attached
  ~Component() override = default;

  static const TypeInfo& StaticType();
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  virtual const TypeInfo& Type() const = 0;

  template <typename T>
  T* GetComponent() const;

 protected:
  friend class GameObject;
  friend class Scene;
  // Called when the component is removed (or its object is).
  virtual void Removed() {}

 private:
  GameObject* gameObject_ = nullptr;
};

// Declares the reflection hook in a class body; pair with REFLECT in the .cpp.
#define COMPONENT(T)                   \
 public:                               \
  static const TypeInfo& StaticType(); \
  const TypeInfo& Type() const override { return StaticType(); }
