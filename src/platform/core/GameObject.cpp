/*
 * Handles the life of scene objects: creation, tags and removal are passed on to the scene, while
 * component lookup and the active state are worked out here. activeInHierarchy_ caches the
 * object's own flag combined with its parent's state; UpdateActive refreshes it from the changed
 * object downwards and tells a live scene which behaviours came on or went off. Those hooks may
 * change the object during the walk, so loops go by index and read the state again.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

GameObject::GameObject(std::string n) : name(std::move(n)) { transform_.gameObject_ = this; }

GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* s = Scene::Current();
  if (!s) return nullptr;
  return s->CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || !obj->IsAlive() || !obj->scene_) return;
  obj->scene_->Remove(obj);
}

void GameObject::Destroy(GameObject* obj, float delaySeconds) {
  if (!obj || !obj->IsAlive() || !obj->scene_) return;
  if (delaySeconds <= 0.0f) return Destroy(obj);
  obj->scene_->scheduler().DestroyLater(*obj, delaySeconds);
}

void GameObject::Destroy(Component* c) {
  if (!c || !c->IsAlive() || !c->gameObject()) return;
  // The Transform is a member of the object, not an entry in components_, so destroying it means
  // destroying the whole object.
  if (dynamic_cast<Transform*>(c)) return Destroy(c->gameObject());
  GameObject* o = c->gameObject();
  if (o->scene_) o->scene_->Remove(c);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Scene* s = Scene::Current();
  return s ? s->FindWithTag(tag) : nullptr;
}

const std::vector<GameObject*>& GameObject::FindGameObjectsWithTag(std::string_view tag) {
  static const std::vector<GameObject*> none;
  Scene* s = Scene::Current();
  return s ? s->FindGameObjectsWithTag(tag) : none;
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // The old tag is kept for the scene, which is told once tag_ holds the new one.
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  if (scene_) scene_->TagChanged(this, old);
}

void GameObject::SetActive(bool on) {
  if (on == activeSelf_ || !IsAlive()) return;
  activeSelf_ = on;
  Transform* p = transform_.parent();
  UpdateActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && IsAlive();
  // Children see only this value of their parent, so while it stays the same the subtree needs no
  // visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  bool hooks = scene_ && scene_->live() && !scene_->ending_;
  if (now) {
    for (size_t i = 0; i < components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(components_[i].get());
      if (!b || !b->IsAlive()) continue;
      if (hooks) scene_->BehaviourActivated(b);
      if (!activeInHierarchy_) return;  // a hook switched us off again
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(components_[i].get());
      if (!b || !b->IsAlive()) continue;
      if (hooks) {
        scene_->BehaviourDeactivated(b);
        scene_->scheduler().StopAll(*b);  // switching an object off ends its sequences
      }
    }
  }
  // By index: a hook may add or remove children.
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    // A hook that flipped this object ran a nested UpdateActive, which took the newer state to the
    // children, so this older walk stops.
    if (activeInHierarchy_ != now) return;
    transform_.children_[i]->gameObject()->UpdateActive(activeInHierarchy_);
  }
}

void GameObject::Attach(Component* c) {
  // The owner is set before the activation call, which thus receives a behaviour that already
  // knows its object.
  c->gameObject_ = this;
  components_.emplace_back(c);
  if (auto* b = dynamic_cast<Behaviour*>(c); b && activeInHierarchy_ && scene_ && scene_->live())
    scene_->BehaviourActivated(b);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  // The loop below would miss the Transform, as components_ does not hold it.
  if (&type == &TypeOf<Transform>()) return const_cast<Transform*>(&transform_);
  for (const auto& c : components_)
    if (c->IsAlive() && type.isInstance && type.isInstance(*c)) return c.get();
  return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  // An inactive object ends the search for its whole branch.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = GetComponent(type)) return c;
  for (Transform* ch : transform_.children())
    if (Component* c = ch->gameObject()->GetComponentInChildren(type, includeInactive)) return c;
  return nullptr;
}
