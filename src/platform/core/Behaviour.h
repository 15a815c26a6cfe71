#pragma once
// Behaviour: a component with an enabled flag and the hooks the frame loop calls.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

class Collider;
struct Collision;
struct PointerEvent;

class Behaviour : public Component {
  COMPONENT(Behaviour)

 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object active in the hierarchy, and created (awake).
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

  // Timed sequences and delayed calls (see Sequence.h).
  void StartSequence(Sequence seq);
  void StartSequence(std::string_view name);  // a sequence named in the reflection block
  void StopAllSequences();
  void Invoke(std::string_view method, float delay);  // a handler named in the reflection block
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

 private:
  friend class Scene;
  friend class GameObject;
  friend class Template;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool inStartQueue_ = false;
  bool destroyed_ = false;
  int activeIndex_ = -1;  // slot in the scene's list of running behaviours
};

template <typename T>
void TypeBuilder<T>::Sequence(std::string name, ::Sequence (T::*fn)()) {
  info_.sequences.push_back(
      {std::move(name), [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
}
