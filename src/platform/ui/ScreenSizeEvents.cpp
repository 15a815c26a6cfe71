#include "platform/ui/ScreenSizeEvents.h"

#include <algorithm>

#include "platform/core/GameObject.h"

REFLECT(ScreenSizeEvents, Behaviour) { c.Field("onResize", &ScreenSizeEvents::onResize); }

void ScreenSizeEvents::OnEnable() { enabled_.push_back(this); }
void ScreenSizeEvents::OnDisable() {
  enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

void ScreenSizeEvents::Resized() {
  // A handler may switch objects on and off: run over a copy.
  const std::vector<ScreenSizeEvents*> lists = enabled_;
  for (ScreenSizeEvents* e : lists) e->onResize.Invoke();
}
