#include "platform/ui/FpsCounter.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerSettings.h"
#include "platform/ui/Text.h"

REFLECT(FpsCounter, Behaviour) { c.Required("text", &FpsCounter::text); }

void FpsCounter::Update() {
  Text* t = text.Get();
  if (!t) return;
  const double now = Time::realtimeSinceStartup();
  if (!PlayerSettings::Current().display.fpsCounter) {
    if (since_ >= 0) t->text.clear(), since_ = -1;
    return;
  }
  if (since_ < 0) {  // this frame marks the start; the frames after it are counted
    since_ = now;
    frames_ = 0;
    return;
  }
  ++frames_;
  if (now - since_ < kWindow) return;
  // Written twice a second, not every frame.
  t->text = std::to_string(static_cast<int>(std::lround(frames_ / (now - since_)))) + " fps";
  since_ = now;
  frames_ = 0;
}
