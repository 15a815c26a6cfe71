/*
 * Finds the widget under the pointer and carries one press from down to up. A position is tested
 * against the root canvases from the topmost down, the graphic hit is walked up to an object with
 * a live handler, and that object is kept in pressed_ until the release. All hooks go out through
 * Deliver, which checks the target's state again around every handler, since handlers may switch
 * objects off. A down, its moves and its up must reach the same instance in that order.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace {
// The first hit in reverse drawing order is the topmost.
Graphic* TopmostIn(Transform* t, Vector2 p) {
  // Children are searched before the object's own graphic because they are drawn above it. The
  // parent's rectangle is not consulted for them, so a child sticking out of its parent can still
  // be hit there.
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return nullptr;
  // One pass by type description: this runs for every widget on every press.
  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  for (const auto& c : go->components()) {
    const TypeInfo& type = c->Type();
    if (&type == &TypeOf<RectTransform>()) {
      rt = static_cast<RectTransform*>(c.get());
    } else if (&type == &TypeOf<Canvas>()) {
      // A disabled canvas takes its whole subtree out of the search, not just its own graphic.
      if (!static_cast<Canvas*>(c.get())->enabled()) return nullptr;
    } else if (!graphic && type.IsA(TypeOf<Graphic>())) {
      auto* g = static_cast<Graphic*>(c.get());
      if (g->raycastTarget && g->isActiveAndEnabled()) graphic = g;
    }
  }
  const auto& children = t->children();
  for (size_t i = children.size(); i-- > 0;)
    if (Graphic* g = TopmostIn(children[i], p)) return g;
  return graphic && rt && rt->ContainsScreenPoint(p, nullptr) ? graphic : nullptr;
}

// Gives null for a dead component, one that handles no pointer events, or a Behaviour that is
// switched off. A handler that is not a Behaviour has no such switch and counts while alive.
PointerHandler* ActiveHandler(Component* c) {
  if (!c->IsAlive()) return nullptr;
  auto* h = dynamic_cast<PointerHandler*>(c);
  if (!h) return nullptr;
  auto* b = dynamic_cast<Behaviour*>(c);
  return !b || b->isActiveAndEnabled() ? h : nullptr;
}

bool HasHandler(const GameObject* go) {
  for (const auto& c : go->components())
    if (ActiveHandler(c.get())) return true;
  return false;
}

// Sibling indices from the scene root down: the drawing order of two objects.
void PathOf(const Transform* t, std::vector<int>& out) {
  out.clear();
  for (; t; t = t->parent()) {
    const Scene* s = t->gameObject()->scene();
    // An object without a parent is placed among the scene's roots; with no scene either, its
    // index is 0.
    const std::vector<Transform*>* sib = t->parent() ? &t->parent()->children() : s ? &s->roots() : nullptr;
    int index = 0;
    if (sib) index = static_cast<int>(std::find(sib->begin(), sib->end(), t) - sib->begin());
    out.push_back(index);
  }
  std::reverse(out.begin(), out.end());
}
}  // namespace

void EventSystem::SortedRootCanvases() {
  roots_.clear();
  for (Canvas* c : Canvas::Enabled())
    if (c->IsAlive() && c->gameObject()->activeInHierarchy() && c->isRootCanvas()) roots_.push_back(c);
  if (roots_.size() < 2) return;
  // The paths compare as vectors do, element by element and with a prefix first: {0,2} comes
  // before {0,2,1}, and that before {1}. An ancestor therefore sorts below its descendants.
  std::sort(roots_.begin(), roots_.end(), [this](Canvas* a, Canvas* b) {
    PathOf(a->transform(), pathA_);
    PathOf(b->transform(), pathB_);
    return pathA_ < pathB_;
  });
}

Graphic* EventSystem::RaycastAt(Vector2 screen) {
  SortedRootCanvases();
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    if (Graphic* g = TopmostIn((*it)->transform(), screen)) return g;
  return nullptr;
}

GameObject* EventSystem::HandlerAt(Vector2 screen) {
  Graphic* hit = RaycastAt(screen);
  // A hit that nothing handles still blocks what lies below it.
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (HasHandler(t->gameObject())) return t->gameObject();
  return nullptr;
}

// The result says whether the target was alive and active at the start, not whether a handler ran.
bool EventSystem::Deliver(GameObject* target, Hook hook, const PointerEvent& e) {
  if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
  // By index: a handler may add components; an object switched off by one stops the rest.
  const auto& comps = target->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (PointerHandler* h = ActiveHandler(comps[i].get())) (h->*hook)(e);
    if (!target->IsAlive() || !target->activeInHierarchy()) break;
  }
  return true;
}

PointerEvent EventSystem::MakeEvent(Vector2 screen, Vector2 delta) const {
  PointerEvent e;
  e.position = screen;
  e.pressPosition = pressPosition_;
  e.delta = delta;
  e.camera = nullptr;  // only screen overlays so far
  return e;
}

void EventSystem::Process(const PointerChange& change) {
  switch (change.phase) {
    case PointerPhase::Down: PointerDown(change.position); break;
    case PointerPhase::Move: PointerMove(change.position); break;
    case PointerPhase::Up: PointerUp(change.position); break;
  }
}

void EventSystem::PointerDown(Vector2 screen) {
  // A second down without an up between them counts as a move of the same press, so the first
  // target still gets its release.
  if (down_) return PointerMove(screen);
  down_ = true;
  pressPosition_ = lastPosition_ = screen;
  pressed_ = HandlerAt(screen);
  InputField::ClearFocus();  // the field pressed, if any, takes it again
  Deliver(pressed_.Get(), &PointerHandler::OnPointerDown, MakeEvent(screen, {}));
}

void EventSystem::PointerMove(Vector2 screen) {
  // The last position is kept up to date without a press too; only a real movement during a press
  // becomes a drag.
  Vector2 delta = screen - lastPosition_;
  lastPosition_ = screen;
  if (!down_ || delta == Vector2{}) return;
  Deliver(pressed_.Get(), &PointerHandler::OnDrag, MakeEvent(screen, delta));
}

void EventSystem::PointerUp(Vector2 screen) {
  if (!down_) return;
  down_ = false;
  Vector2 delta = screen - lastPosition_;
  lastPosition_ = screen;
  GameObject* target = pressed_.Get();
  // Cleared before the handlers run, so pressed() already gives null inside them and the local
  // pointer carries the target on.
  pressed_ = nullptr;
  if (!target) return;
  PointerEvent e = MakeEvent(screen, delta);
  Deliver(target, &PointerHandler::OnPointerUp, e);
  // The position is looked up again after the release handlers have run: if they hid or covered
  // the target, no click follows.
  if (target->IsAlive() && HandlerAt(screen) == target) Deliver(target, &PointerHandler::OnPointerClick, e);
}

// Goes straight to the target without a raycast, so a covered widget is reached too. Each step
// needs the one before it to have been delivered. The press position is swapped for the target's
// centre and put back, which leaves a real press in progress undisturbed.
void EventSystem::Click(GameObject& target) {
  RectTransform* rt = RectTransform::Of(&target);
  Vector2 at = rt ? rt->screenRect().center() : Vector2{};
  Vector2 keepPress = pressPosition_;
  pressPosition_ = at;
  PointerEvent e = MakeEvent(at, {});
  if (Deliver(&target, &PointerHandler::OnPointerDown, e) &&
      Deliver(&target, &PointerHandler::OnPointerUp, e))
    Deliver(&target, &PointerHandler::OnPointerClick, e);
  pressPosition_ = keepPress;
}

void EventSystem::Reset() {
  // No release is sent to the pressed object. An up arriving later is ignored because down_ is
  // false.
  pressed_ = nullptr;
  down_ = false;
}
