#include "platform/ui/FocusPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

REFLECT(FocusPanel, Behaviour) {
  c.Field("defaultFocus", &FocusPanel::defaultFocus);
  c.Field("fallbackFocus", &FocusPanel::fallbackFocus);
  c.Field("cancelButton", &FocusPanel::cancelButton);
  c.Field("onLeft", &FocusPanel::onLeft);
  c.Field("onRight", &FocusPanel::onRight);
}

namespace {
bool Usable(const Selectable* w) { return w && w->isActiveAndEnabled(); }
Selectable* FirstUsable(const Transform* t) {
  if (!t->gameObject()->activeInHierarchy()) return nullptr;
  if (Selectable* w = t->gameObject()->GetComponent<Selectable>(); Usable(w)) return w;
  for (const Transform* c : t->children())
    if (Selectable* w = FirstUsable(c)) return w;
  return nullptr;
}
Vector2 CentreOf(const Selectable& b) {
  const RectTransform* rt = b.rectTransform();
  return rt ? rt->screenRect().center() : Vector2{};
}
}  // namespace

void FocusPanel::OnEnable() {
  Open().push_back(this);
  focused_ = nullptr;  // the default (or the fallback) until the player moves
}

void FocusPanel::OnDisable() { Open().erase(std::remove(Open().begin(), Open().end(), this), Open().end()); }

// With no panel open, or for a null object, nothing is blocked.
bool FocusPanel::Blocks(const GameObject* obj) {
  const FocusPanel* top = Top();
  return top && obj && !obj->transform()->IsChildOf(top->transform());
}

Selectable* FocusPanel::focused() const {
  Selectable* w = focused_.Get();
  if (Usable(w)) return w;
  // The default widget may have been switched on after the panel opened.
  if (Usable(defaultFocus.Get())) return defaultFocus.Get();
  if (Usable(fallbackFocus.Get())) return fallbackFocus.Get();
  return FirstWidget();
}

void FocusPanel::Focus(Selectable* w) {
  if (w && w->transform()->IsChildOf(transform())) focused_ = w;
}

// Depth first, without collecting: the painter asks for the focus every frame.
Selectable* FocusPanel::FirstWidget() const { return FirstUsable(transform()); }

const EventList* FocusPanel::ItemStep(Vector2 dir) const {
  const EventList& step = dir.x < 0 ? onLeft : onRight;
  if (dir.x == 0 || step.empty()) return nullptr;
  // Until the player moves the focus off the default (or the fallback) the arrows step.
  const Selectable* moved = focused_.Get();
  const bool elsewhere = Usable(moved) && moved != defaultFocus.Get() && moved != fallbackFocus.Get();
  return elsewhere ? nullptr : &step;
}

void FocusPanel::MoveFocus(Vector2 dir) {
  Selectable* from = focused();
  if (!from) return;
  const Vector2 at = CentreOf(*from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* b : gameObject()->GetComponentsInChildren<Selectable>()) {
    if (b == from || !Usable(b)) continue;
    const Vector2 d = CentreOf(*b) - at;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 0.5f) continue;  // not that way
    // Straight ahead wins over nearer but off to the side.
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = b;
  }
  if (best) focused_ = best;
}
