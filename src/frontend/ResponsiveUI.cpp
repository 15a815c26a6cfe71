#include "frontend/ResponsiveUI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

REFLECT(ResponsiveUI, Behaviour) {
  c.State("referenceResolution", &ResponsiveUI::referenceResolution);
  c.State("canvas", &ResponsiveUI::canvas);
  c.State("rectTransform", &ResponsiveUI::rectTransform);
  c.Handler("AdjustUI", &ResponsiveUI::AdjustUI);
}

void ResponsiveUI::Start() {
  canvas = Canvas::Of(gameObject());
  rectTransform = RectTransform::Of(gameObject());
  if (!canvas) return;  // not on a screen overlay: the scene's own scale stays
  AdjustUI();
}

void ResponsiveUI::Update() {
  if (canvas && canvas->hudFactor() != adjustedHud_) AdjustUI();
}

void ResponsiveUI::AdjustUI() {
  if (!rectTransform) rectTransform = RectTransform::Of(gameObject());  // called before Start
  if (!rectTransform) {
    Log::WarnOnce("ResponsiveUI " + gameObject()->name,
                  "ResponsiveUI: \"" + gameObject()->name + "\" has no RectTransform; nothing to scale");
    return;
  }
  const float w = static_cast<float>(Screen::width()) / referenceResolution.x;
  const float h = static_cast<float>(Screen::height()) / referenceResolution.y;
  // Sized to the screen, not to the HUD scale of its canvas: the options screen does not move
  // under the pointer while its HUD scale is stepped.
  const Canvas* c = canvas ? canvas.Get() : Canvas::Of(gameObject());
  adjustedHud_ = c ? c->hudFactor() : 1.0f;
  const float s = std::min(w, h) / adjustedHud_;
  rectTransform->SetLocalScale({s, s, 1});
}
