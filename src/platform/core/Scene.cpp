/*
 * Owns the objects of one scene and runs the hooks of their behaviours. A scene is built while not
 * live, Activate fires the creation hooks, and the frame passes then walk the active list. Objects
 * and behaviours remember their own slot index, so removal just empties a slot, which the passes
 * skip. FlushRemovals later closes the gaps, rewrites the indices and frees what was removed, so
 * it must not run while a pass is walking the lists.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { EndAll(); }

Scene* Scene::Current() {
  Runtime* r = Runtime::Instance();
  return r ? &r->scene() : nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  // A parent from another scene is ignored and the object becomes a root here.
  if (parent && parent->gameObject()->scene() != this) parent = nullptr;
  auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* o = obj.get();
  o->scene_ = this;
  // Remove finds the owning slot through this index, so it must match the position in objects_;
  // FlushRemovals rewrites it when slots move.
  o->sceneIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(obj));
  AddTagged(o);
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  } else {
    roots_.push_back(&o->transform_);
  }
  o->activeInHierarchy_ = parent ? parent->gameObject()->activeInHierarchy() : true;
  return o;
}

void Scene::AddRoot(Transform* t) { roots_.push_back(t); }
void Scene::RemoveRoot(Transform* t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end()); }

// For "/Canvas/PausePanel" it looks for "Canvas" among the roots, then "PausePanel" among its
// children. Only the first live match on a level is entered: if two roots are named "Canvas", the
// second one's children are not searched. A path without a leading '/' gives nullptr.
GameObject* Scene::FindByPath(std::string_view path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  path.remove_prefix(1);
  const std::vector<Transform*>* level = &roots_;
  GameObject* found = nullptr;
  while (true) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    found = nullptr;
    for (Transform* t : *level)
      if (t->gameObject()->name == part && t->gameObject()->IsAlive()) {
        found = t->gameObject();
        break;
      }
    if (!found || slash == std::string_view::npos) return found;
    path.remove_prefix(slash + 1);
    level = &found->transform()->children();
  }
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  // Roots and children are pushed in reverse so that the first is popped first: roots A (children
  // A1, A2) and B come out as A, A1, A2, B. A dead object hides its whole subtree.
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (!t->gameObject()->IsAlive()) continue;
    out.push_back(t->gameObject());
    const auto& ch = t->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  auto it = tags_.find(tag);
  if (it == tags_.end()) return nullptr;
  for (GameObject* o : it->second.objects)
    if (o && o->activeInHierarchy()) return o;
  return nullptr;
}

const std::vector<GameObject*>& Scene::FindGameObjectsWithTag(std::string_view tag) const {
  // The returned list is one shared buffer that the next call overwrites; copy it to keep the
  // result.
  tagScratch_.clear();
  auto it = tags_.find(tag);
  if (it != tags_.end())
    for (GameObject* o : it->second.objects)
      if (o && o->activeInHierarchy()) tagScratch_.push_back(o);
  return tagScratch_;
}

void Scene::TagChanged(GameObject* obj, const std::string& oldTag) {
  // The object's tag_ must already hold the new tag, since AddTagged files it under that, while
  // oldTag locates the bucket holding its present slot.
  RemoveTagged(obj, oldTag);
  AddTagged(obj);
}

void Scene::AddTagged(GameObject* obj) {
  TagBucket& bucket = tags_[obj->tag_];
  auto& list = bucket.objects;
  // Trailing holes go first, so that back() is a real object for the age comparison below.
  while (!list.empty() && !list.back()) {
    list.pop_back();
    --bucket.holes;
  }
  auto older = [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); };
  // A new object is the newest: appended. Only a retagged older object goes in between, in
  // creation order so that searches stay stable.
  size_t at = list.size(), moved = at;  // from `moved` on, places have changed
  if (!list.empty() && older(obj, list.back())) {
    // The binary search reads every entry it probes, so no hole may remain. Retagging id 5 into 3,
    // 7, 9 gives position 1; closing holes may have shifted earlier entries too, so all indices
    // are rewritten.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    bucket.holes = 0;
    at = static_cast<size_t>(std::lower_bound(list.begin(), list.end(), obj, older) - list.begin());
    moved = 0;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), obj);
  for (size_t i = moved; i < list.size(); ++i)
    if (list[i]) list[i]->tagIndex_ = static_cast<int>(i);
}

void Scene::RemoveTagged(GameObject* obj, const std::string& tag) {
  if (obj->tagIndex_ < 0) return;
  auto it = tags_.find(tag);
  TagBucket& bucket = it->second;
  bucket.objects[static_cast<size_t>(obj->tagIndex_)] = nullptr;
  obj->tagIndex_ = -1;
  // A bucket of 100 entries is squeezed at its 66th hole (132 against 132). With fewer than 32
  // entries the limit is out of reach, so small buckets just keep their holes.
  if (++bucket.holes * 2 < bucket.objects.size() + 32) return;
  size_t w = 0;
  for (GameObject* o : bucket.objects)
    if (o) {
      o->tagIndex_ = static_cast<int>(w);
      bucket.objects[w++] = o;
    }
  bucket.objects.resize(w);
  bucket.holes = 0;
}

void Scene::Activate() {
  if (live_) return;
  live_ = true;
  // Every creation hook of the scene runs before any first-frame hook (Start is queued).
  std::vector<GameObject*> all = AllObjects();
  // CreateObject set these flags during the build; clearing them lets UpdateActive start from an
  // inactive tree.
  for (GameObject* o : all) o->activeInHierarchy_ = false;
  // Walks a copy, because the hooks may add or remove roots.
  for (Transform* t : std::vector<Transform*>(roots_)) t->gameObject()->UpdateActive(true);
}

// Awake runs once, even for a disabled behaviour. Only an enabled one then joins the active list,
// and it is queued for Start unless it has started or is already waiting.
void Scene::BehaviourActivated(Behaviour* b) {
  if (!b->awake_) {
    b->awake_ = true;
    b->Awake();
    // Awake may have removed the behaviour or deactivated its object.
    if (!b->IsAlive() || !b->gameObject()->activeInHierarchy()) return;
  }
  if (!b->enabled_ || b->activeIndex_ >= 0) return;
  b->activeIndex_ = static_cast<int>(active_.size());
  active_.push_back(b);
  if (!b->started_ && !b->inStartQueue_) {
    b->inStartQueue_ = true;
    startQueue_.push_back(b);
  }
  // Called last, when index and queue flag are settled, so the hook may disable the behaviour
  // again.
  b->OnEnable();
}

void Scene::BehaviourDeactivated(Behaviour* b) {
  if (b->activeIndex_ < 0) return;
  // Emptied rather than erased: a pass may be walking this list by index, and erasing would shift
  // the entries after it.
  active_[static_cast<size_t>(b->activeIndex_)] = nullptr;
  b->activeIndex_ = -1;
  activeHoles_ = true;
  b->OnDisable();
}

void Scene::RunFixedUpdate() {
  // The size is fixed up front, so behaviours activated during the pass wait for a later one.
  // Access is by index because the list may reallocate as it grows.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = active_[i];
    if (b && b->started_) b->FixedUpdate();
  }
}

void Scene::RunStart() {
  // By index: a Start may create behaviours that start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i];
    if (!b) continue;
    // Cleared before the check below, so that a behaviour disabled while waiting can be queued
    // again.
    b->inStartQueue_ = false;
    if (b->started_ || b->activeIndex_ < 0) continue;  // queued again when next enabled
    b->started_ = true;
    b->Start();
  }
  startQueue_.clear();
}

void Scene::RunUpdate() {
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = active_[i];
    if (b && b->started_) b->Update();
  }
}

void Scene::RunLateUpdate() {
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = active_[i];
    if (b && b->started_) b->LateUpdate();
  }
}

void Scene::EndBehaviour(Behaviour* b) {
  if (b->destroyed_) return;
  // Set before any hook runs, so that a removal requested from OnDisable or OnDestroy returns at
  // once.
  b->destroyed_ = true;
  if (b->activeIndex_ >= 0) BehaviourDeactivated(b);
  // Comes after OnDisable, so sequences and calls which that hook starts are ended as well.
  scheduler_.StopAll(*b);
  scheduler_.CancelInvokes(*b);
  // A behaviour that never had Awake gets no OnDestroy.
  if (b->awake_) b->OnDestroy();
  Unqueue(b);
}

void Scene::Remove(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) EndBehaviour(b);
  c->Removed();
  c->MarkDead();
  GameObject* o = c->gameObject();
  for (auto& slot : o->components_)
    if (slot.get() == c) {
      // Ownership is parked until FlushRemovals, so a component can remove itself and still finish
      // its running method.
      deadComponents_.push_back(std::move(slot));
      break;
    }
  o->components_.erase(std::remove(o->components_.begin(), o->components_.end(), nullptr),
                       o->components_.end());
}

void Scene::RemoveTree(GameObject* obj) {
  if (!obj->IsAlive()) return;
  // By index, since hooks of a child may change this list.
  for (size_t i = 0; i < obj->transform_.children_.size(); ++i)
    RemoveTree(obj->transform_.children_[i]->gameObject());
  for (auto& c : obj->components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) EndBehaviour(b);
  // A second loop, so that every behaviour's OnDestroy runs before any component of this object is
  // marked dead.
  for (auto& c : obj->components_) {
    c->Removed();
    c->MarkDead();
  }
  obj->transform_.MarkDead();
  obj->activeInHierarchy_ = false;
  obj->MarkDead();
  RemoveTagged(obj, obj->tag_);
}

void Scene::Unqueue(Behaviour* b) {
  if (!b->inStartQueue_) return;
  b->inStartQueue_ = false;
  // Replaced by null, not erased, because RunStart may be walking the queue by index.
  std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
}

void Scene::Remove(GameObject* obj) {
  if (!obj->IsAlive()) return;
  RemoveTree(obj);
  obj->transform_.Detach();
  // Free the whole tree at frame end; children stay linked under the dead root until then.
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{&obj->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(t->gameObject());
    for (Transform* c : t->children_) stack.push_back(c);
  }
  for (GameObject* g : tree) {
    auto& slot = objects_[static_cast<size_t>(g->sceneIndex_)];
    deadObjects_.push_back(std::move(slot));
    objectHoles_ = true;
  }
}

void Scene::FlushRemovals() {
  if (activeHoles_) {
    // Slides the remaining entries down in order: A, hole, C becomes A, C, and C's index changes
    // from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r)
      if (Behaviour* b = active_[r]) {
        b->activeIndex_ = static_cast<int>(w);
        active_[w++] = b;
      }
    active_.resize(w);
    activeHoles_ = false;
  }
  if (objectHoles_) {
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r)
      if (objects_[r]) {
        objects_[r]->sceneIndex_ = static_cast<int>(w);
        objects_[w++] = std::move(objects_[r]);
      }
    objects_.resize(w);
    objectHoles_ = false;
  }
  // Children of a removed root are freed together with it: unlink them first so that no
  // destructor walks a freed parent.
  for (auto& o : deadObjects_) o->transform_.children_.clear();
  // Components go before objects, so the owner of a removed component still exists when it is
  // freed.
  deadComponents_.clear();
  deadObjects_.clear();
}

void Scene::EndAll() {
  ending_ = true;
  // A scene that was never activated, such as one whose builder failed, ends without running
  // hooks.
  if (live_) {
    // Every behaviour disabled and removed, children before nothing in particular: tree order.
    for (Transform* t : std::vector<Transform*>(roots_))
      if (t->gameObject()->IsAlive()) RemoveTree(t->gameObject());
  }
  // Sequences are destroyed while the objects they may refer to still exist.
  scheduler_.Clear();
  for (auto& o : objects_)
    if (o) o->transform_.children_.clear();
  roots_.clear();
  active_.clear();
  startQueue_.clear();
  // RemoveTree leaves ownership in objects_, so this frees only what was removed earlier; the rest
  // goes with objects_.clear().
  FlushRemovals();
  objects_.clear();
  tags_.clear();
}

int Scene::behaviourCount() const {
  int n = 0;
  // Counted one by one, as the list's size includes holes until the next flush.
  for (Behaviour* b : active_)
    if (b) ++n;
  return n;
}
