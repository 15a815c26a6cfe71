#pragma once
// HUD marker kit: the marker of one on-foot enemy. Enabled, it is drawn by the marker display
// (HudMarkerDisplay) while its object is active and its character, if it has a health, lives.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/World.h"

class CharacterHealth;

class HudMarker final : public Behaviour {
  COMPONENT(HudMarker)
 public:
  Vector3 offset{0, 2.3f, 0};  // the marked point, above the object

  Vector3 point() const;
  // Worth a marker now: active, enabled, not dead.
  bool shown() const;
  // Every enabled marker on an active object, in the order they were enabled.
  static const std::vector<HudMarker*>& All() { return Markers(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const CharacterHealth* health_ = nullptr;
  struct Registry : std::vector<HudMarker*> {};  // the current world's markers
  static Registry& Markers() { return World::Current().Part<Registry>(); }
};
