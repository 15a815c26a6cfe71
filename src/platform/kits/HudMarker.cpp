/*
 * Each marker enters the current world's list when enabled and leaves it when disabled, which
 * gives a display its markers without a search of the scene.
 */
#include "platform/kits/HudMarker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/kits/CharacterHealth.h"

REFLECT(HudMarker, Behaviour) {
  c.Field("offset", &HudMarker::offset);
}

Vector3 HudMarker::point() const { return transform()->position() + offset; }

bool HudMarker::shown() const { return isActiveAndEnabled() && !(health_ && health_->dead()); }

void HudMarker::Awake() { health_ = GetComponent<CharacterHealth>(); }

// The search keeps a marker from being listed, and so drawn, twice.
void HudMarker::OnEnable() {
  if (std::find(Markers().begin(), Markers().end(), this) == Markers().end()) Markers().push_back(this);
}

void HudMarker::OnDisable() { std::erase(Markers(), this); }
