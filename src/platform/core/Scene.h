#pragma once
// A scene: the objects it owns, the behaviours it runs, its tag index and its scheduler.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Scheduler.h"

class Behaviour;
class Component;
class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();  // ends the scene: every behaviour disabled and removed

  const std::string& name() const { return name_; }
  // The scene the frame loop runs (nullptr before the runtime exists).
  static Scene* Current();

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<Transform*>& roots() const { return roots_; }
  // By path: "/Canvas/PausePanel" (names joined by '/'), inactive objects included.
  GameObject* FindByPath(std::string_view path) const;
  // Every live object, parents before children, in hierarchy order.
  std::vector<GameObject*> AllObjects() const;

  GameObject* FindWithTag(std::string_view tag) const;
  const std::vector<GameObject*>& FindGameObjectsWithTag(std::string_view tag) const;

  Scheduler& scheduler() { return scheduler_; }
  bool live() const { return live_; }
  // Creation hooks (Awake, OnEnable) for every active object, once the scene is built.
  void Activate();

  // Frame passes, called by the runtime.
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void FlushRemovals();

  int behaviourCount() const;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);
  void TagChanged(GameObject* obj, const std::string& oldTag);
  void AddTagged(GameObject* obj);
  void RemoveTagged(GameObject* obj, const std::string& tag);
  void BehaviourActivated(Behaviour* b);
  void BehaviourDeactivated(Behaviour* b);
  void Remove(GameObject* obj);
  void Remove(Component* c);
  void RemoveTree(GameObject* obj);
  void Unqueue(Behaviour* b);
  void EndBehaviour(Behaviour* b);  // disabled, sequences and calls ended, OnDestroy
  void EndAll();

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> active_;
  std::vector<Behaviour*> startQueue_;
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Objects of one tag in creation order. A removal leaves a hole (constant time, so tearing
  // down many same-tagged objects stays linear); holes are squeezed out once they are half.
  struct TagBucket {
    std::vector<GameObject*> objects;
    size_t holes = 0;
  };
  std::unordered_map<std::string, TagBucket, StringHash, std::equal_to<>> tags_;
  mutable std::vector<GameObject*> tagScratch_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  Scheduler scheduler_;
  bool live_ = false;
  bool ending_ = false;
  bool activeHoles_ = false;
  bool objectHoles_ = false;
};
