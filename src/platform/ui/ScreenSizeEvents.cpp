#include "platform/ui/ScreenSizeEvents.h"

#include <algorithm>

#include "platform/core/GameObject.h"

REFLECT(ScreenSizeEvents, Behaviour) { c.Field("onResize", &ScreenSizeEvents::onResize); }

void ScreenSizeEvents::OnEnable() { All().push_back(this); }
void ScreenSizeEvents::OnDisable() {
  All().erase(std::remove(All().begin(), All().end(), this), All().end());
}

void ScreenSizeEvents::Resized() {
  // A handler may switch objects on and off: run over a copy.
  const std::vector<ScreenSizeEvents*> lists = All();
  for (ScreenSizeEvents* e : lists) e->onResize.Invoke();
}
