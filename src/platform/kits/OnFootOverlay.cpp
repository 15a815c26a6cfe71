/*
 * Polls the character's health and the rifle every frame and copies them into the UI. The shown
 * values remember what was last written, so a text is touched only on a difference; the crosshair
 * colour is set each frame. The objective is written once, in Start. Each part works alone, and a
 * missing reference just leaves it out.
 */
#include "platform/kits/OnFootOverlay.h"

#include <charconv>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/Rifle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

REFLECT(OnFootOverlay, Behaviour) {
  c.Field("health", &OnFootOverlay::health);
  c.Field("rifle", &OnFootOverlay::rifle);
  c.Field("healthText", &OnFootOverlay::healthText);
  c.Field("ammoText", &OnFootOverlay::ammoText);
  c.Field("objectiveText", &OnFootOverlay::objectiveText);
  c.Field("crosshair", &OnFootOverlay::crosshair);
  c.Field("objective", &OnFootOverlay::objective);
  c.Field("crosshairColor", &OnFootOverlay::crosshairColor);
  c.Field("hitColor", &OnFootOverlay::hitColor);
  c.Field("hitFlashSeconds", &OnFootOverlay::hitFlashSeconds);
}

namespace {
// "<prefix><n>" or "<prefix><a> / <b>" into the text, within the capacity it already has.
void Write(Text& t, const char* prefix, int32_t a, int32_t b = -1) {
  // The buffer cannot overflow: at most 32 characters of prefix, 11 for the first number, 3 for
  // the separator and 10 for the second make 56.
  char buf[64];
  char* const end = buf + sizeof buf;
  char* p = buf;
  for (const char* c = prefix; *c && p < buf + 32; ++c) *p++ = *c;
  p = std::to_chars(p, end, a).ptr;
  // A negative second number means there is none: 12 and 90 give "Ammo 12 / 90", 12 and -1 give
  // "Ammo 12".
  if (b >= 0) {
    for (char c : {' ', '/', ' '})
      if (p < end) *p++ = c;
    p = std::to_chars(p, end, b).ptr;
  }
  t.text.assign(buf, p);
}
}  // namespace

void OnFootOverlay::Start() {
  if (objectiveText) objectiveText->text = objective;
}

void OnFootOverlay::Update() {
  if (health && healthText) {
    // Rounded up, so a character with 0.4 health left reads 1 and not 0.
    const auto h = static_cast<int32_t>(std::ceil(health->health()));
    if (h != shownHealth_) Write(*healthText, "Health ", shownHealth_ = h);
  }
  if (rifle && ammoText) {
    const int32_t ammo = rifle->ammo(), reserve = rifle->reserve;
    const bool reloading = rifle->reloading();
    // The reloading flag is compared as well, so the count comes back when a reload ends even if
    // the numbers are the same.
    if (ammo != shownAmmo_ || reserve != shownReserve_ || reloading != shownReloading_) {
      shownAmmo_ = ammo, shownReserve_ = reserve, shownReloading_ = reloading;
      if (reloading) ammoText->text = "Reloading";
      else Write(*ammoText, "Ammo ", ammo, reserve);
    }
  }
  if (crosshair) {
    const bool hit = rifle && Time::time() - rifle->lastHitTime() < hitFlashSeconds;
    crosshair->color = hit ? hitColor : crosshairColor;
  }
}
