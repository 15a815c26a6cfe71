#pragma once
// Handlers run whenever the screen (the window) changes size, after the canvases are laid over
// it again: what layout elements that scale once (ResponsiveUI) need to follow a resize.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"

class ScreenSizeEvents final : public Behaviour {
  COMPONENT(ScreenSizeEvents)
 public:
  EventList onResize;

  void OnEnable() override;
  void OnDisable() override;
  // Runs every enabled list (the widget service calls it on a change of size).
  static void Resized();

 private:
  struct Enabled : std::vector<ScreenSizeEvents*> {};  // the current world's
  static Enabled& All() { return World::Current().Part<Enabled>(); }
};
