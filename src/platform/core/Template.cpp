/*
 * Holds a tree of prototype objects and copies it into a scene in three passes: objects with their
 * placement, then components, then field values. One map from prototype parts to their copies
 * links the passes: later objects find their parent's copy in it, and the field copiers are handed
 * it too. The root stays inactive until the last step.
 */
#include "platform/core/Template.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Template::Template(std::string name) : name_(std::move(name)) {}

Template::~Template() {
  // Child lists are raw pointers to other objects in this list; emptying them first leaves none
  // pointing at an object already destroyed.
  for (auto& o : objects_) o->transform_.children_.clear();
  objects_.clear();
}

GameObject* Template::CreateObject(std::string name, Transform* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* o = obj.get();
  if (parent && !objects_.empty()) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  }
  objects_.push_back(std::move(obj));
  return o;
}

GameObject* Template::Instantiate() const {
  if (!root()) return nullptr;
  // The root is created without a parent, so its local placement is also its world placement.
  const Transform* t = root()->transform();
  return Instantiate(t->localPosition(), t->localRotation());
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  Scene* scene = Scene::Current();
  return scene ? Instantiate(*scene, position, rotation, parent) : nullptr;
}

GameObject* Template::Instantiate(Scene& target, Vector3 position, Quaternion rotation,
                                  Transform* parent) const {
  Scene* scene = &target;
  if (objects_.empty()) return nullptr;
  RefRemap map;
  map.reserve(objects_.size() * 4);
  std::vector<GameObject*> copies;
  copies.reserve(objects_.size());
  // Objects first, root held inactive so no hook runs on a half-made copy.
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* src = objects_[i].get();
    // Parents come before children in objects_, so the parent's copy is already in the map; at()
    // throws if it is not.
    Transform* p = i == 0 ? parent
                          : static_cast<GameObject*>(map.at(src->transform_.parent()->gameObject()))
                                ->transform();
    GameObject* dst = scene->CreateObject(src->name, p);
    if (i == 0) dst->SetActive(false);
    else dst->activeSelf_ = src->activeSelf_;
    dst->layer = src->layer;
    dst->SetTag(src->tag_);
    dst->transform_.localPosition_ = src->transform_.localPosition_;
    dst->transform_.localRotation_ = src->transform_.localRotation_;
    dst->transform_.localScale_ = src->transform_.localScale_;
    map[src] = dst;
    map[&src->transform_] = &dst->transform_;
    copies.push_back(dst);
  }
  for (size_t i = 0; i < objects_.size(); ++i)
    for (const auto& c : objects_[i]->components_)
      if (Component* made = copies[i]->AddComponent(c->Type())) map[c.get()] = made;
  // Waits until the components are made, so a field that refers to one later in the tree can find
  // its copy in the map.
  for (size_t i = 0; i < objects_.size(); ++i)
    for (const auto& c : objects_[i]->components_) {
      auto it = map.find(c.get());
      if (it == map.end()) continue;
      auto* made = static_cast<Component*>(it->second);
      if (auto* b = dynamic_cast<Behaviour*>(made))
        b->enabled_ = static_cast<const Behaviour*>(c.get())->enabled_;
      for (const FieldInfo* f : c->Type().AllFields())
        if (f->copy) f->copy(*c, *made, map);
    }
  GameObject* root = copies.front();
  // Placing the root also marks the whole copy out of date, which the direct writes to the local
  // values above did not do.
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  root->SetActive(objects_.front()->activeSelf_);
  return root;
}
