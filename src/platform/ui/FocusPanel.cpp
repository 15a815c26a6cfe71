/*
 * Keeps a stack of open panels and works out which button of a panel has the focus. Enabling
 * pushes a panel and disabling removes it from wherever it stands, so the top is the one opened
 * last among those still open. The stored focus is only a preference: focused() checks it on each
 * call and falls back when that button is hidden.
 */
#include "platform/ui/FocusPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

REFLECT(FocusPanel, Behaviour) {
  c.Field("defaultButton", &FocusPanel::defaultButton);
  c.Field("fallbackButton", &FocusPanel::fallbackButton);
  c.Field("cancelButton", &FocusPanel::cancelButton);
  c.Field("onLeft", &FocusPanel::onLeft);
  c.Field("onRight", &FocusPanel::onRight);
}

namespace {
// Interactable is left out on purpose here: locked buttons can hold the focus.
bool Usable(const Button* b) { return b && b->isActiveAndEnabled(); }
Button* FirstUsable(const Transform* t) {
  if (!t->gameObject()->activeInHierarchy()) return nullptr;
  if (Button* b = t->gameObject()->GetComponent<Button>(); Usable(b)) return b;
  for (const Transform* c : t->children())
    if (Button* b = FirstUsable(c)) return b;
  return nullptr;
}
Vector2 CentreOf(const Button& b) {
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

Button* FocusPanel::focused() const {
  // A hidden button is passed over but not forgotten, so it has the focus again once it is shown,
  // unless the focus moved meanwhile.
  Button* b = focused_.Get();
  if (Usable(b)) return b;
  // The default button may have been switched on after the panel opened.
  if (Usable(defaultButton.Get())) return defaultButton.Get();
  if (Usable(fallbackButton.Get())) return fallbackButton.Get();
  return FirstButton();
}

void FocusPanel::Focus(Button* b) {
  // Null and buttons outside this panel are ignored, and the focus stays where it was.
  if (b && b->transform()->IsChildOf(transform())) focused_ = b;
}

// Depth first, without collecting: the painter asks for the focus every frame.
Button* FocusPanel::FirstButton() const { return FirstUsable(transform()); }

void FocusPanel::MoveFocus(Vector2 dir) {
  Button* from = focused();
  if (!from) return;
  const Vector2 at = CentreOf(*from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : gameObject()->GetComponentsInChildren<Button>()) {
    if (b == from || !Usable(b)) continue;
    const Vector2 d = CentreOf(*b) - at;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 0.5f) continue;  // not that way
    // Straight ahead wins over nearer but off to the side.
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Distance ahead plus twice the distance aside; the lowest wins. Moving right, a button at
    // (100, 0) scores 100 and one at (40, 50) scores 40 + 2 * 50 = 140, so the first is taken. On
    // a tie the one found first stays.
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = b;
  }
  if (best) focused_ = best;
}
