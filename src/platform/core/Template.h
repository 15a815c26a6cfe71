#pragma once
// A template object in its ready form: a tree of prototype objects that never run.
// Instantiating one copies the tree into the current scene; no parsing happens then.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

class GameObject;
class Scene;
class Transform;

class Template : public Object {
 public:
  explicit Template(std::string name);
  ~Template() override;
  const std::string& name() const { return name_; }

  // Builds the prototype: the first object created is the root; a parent must be created
  // before its children.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* root() const { return objects_.empty() ? nullptr : objects_.front().get(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // A copy in the current scene at a world position and rotation, under `parent` if given.
  // Creation hooks run once the whole copy is built.
  GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
  // The same into a given scene: the scene loader places copies in a scene it is still building.
  GameObject* Instantiate(Scene& scene, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr) const;
  GameObject* Instantiate() const;  // at the prototype's own placement

 private:
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};
