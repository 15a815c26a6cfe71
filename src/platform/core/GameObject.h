#pragma once
// GameObject: name, tag, layer, its own active flag, a Transform and attached components.
// Active in the hierarchy = its own flag and every ancestor's.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject final : public Object {
 public:
  std::string name;
  int layer = 0;

  // Creates an object in the current scene (or a detached one when there is none).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Removal: the object and its children read as absent at once and are freed at frame end.
  static void Destroy(GameObject* obj);
  static void Destroy(GameObject* obj, float delaySeconds);
  static void Destroy(Component* c);
  // First active object with the tag, and all of them in a stable order (current scene).
  static GameObject* FindWithTag(std::string_view tag);
  static const std::vector<GameObject*>& FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  Scene* scene() const { return scene_; }

  template <typename T>
  T* AddComponent() {
    auto* c = new T();
    Attach(c);
    return c;
  }
  Component* AddComponent(const TypeInfo& type) { return type.create ? type.create(*this) : nullptr; }

  template <typename T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform_);
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
      return nullptr;
    }
  }
  Component* GetComponent(const TypeInfo& type) const;
  // Own object, then children depth-first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return dynamic_cast<T*>(GetComponentInChildren(TypeOf<T>(), includeInactive));
  }
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(includeInactive, [&out](Component* c) {
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Template;
  explicit GameObject(std::string n);
  void Attach(Component* c);
  template <typename F>
  void CollectInChildren(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (c->IsAlive()) f(c.get());
    for (Transform* ch : transform_.children())
      ch->gameObject()->CollectInChildren(includeInactive, f);
  }
  void UpdateActive(bool parentActive);

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Scene* scene_ = nullptr;
  int sceneIndex_ = -1;
  int tagIndex_ = -1;  // place in the scene's list of objects with this tag
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
