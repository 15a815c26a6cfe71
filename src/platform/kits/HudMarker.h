#pragma once
// HUD marker kit: the marker of one on-foot enemy. Enabled, it shows on the marker display;
// the drawing comes later, the game only switches it on.
#include "platform/core/Behaviour.h"

class HudMarker final : public Behaviour {
  COMPONENT(HudMarker)
};
