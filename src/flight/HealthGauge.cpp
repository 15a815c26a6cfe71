/*
 * Each frame the helicopter's health becomes a percentage of its starting health, and the widgets
 * are written only when the rounded percentage changes.
 */
#include "flight/HealthGauge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flight/HelicopterController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

REFLECT(HealthGauge, Behaviour) {
  c.Required("bar", &HealthGauge::bar);
  c.Field("text", &HealthGauge::text);
}

void HealthGauge::Update() {
  const HelicopterController* heli = HelicopterController::Instance.Get();
  // Gone means exploded: nothing left.
  const float full = heli ? heli->startHealth() : 1;
  const float health = heli ? heli->Health : 0;
  const float percent = full > 0 ? std::clamp(health / full * 100, 0.0f, 100.0f) : 0;
  // Rounding up keeps a sliver of health from reading as none: 0.4 of 100 shows 1%.
  const int whole = static_cast<int>(std::ceil(percent));
  // shown_ starts at -1, which no percentage equals, so the first Update gets past this check.
  if (whole == shown_) return;
  shown_ = whole;
  if (bar) bar->SetValue(percent);
  if (text) text->text = std::to_string(whole) + "%";
}
