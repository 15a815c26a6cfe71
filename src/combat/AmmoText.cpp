/*
 * Finds the overlay's ammunition labels and writes counts and colours to them; Show and Paint skip
 * a null label, so callers pass on what Of returns unchecked.
 */
#include "combat/AmmoText.h"

#include <charconv>

#include "flight/GameCanvas.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace AmmoText {
Text* Of(bool machineGun) {
  GameCanvas* canvas = GameCanvas::Instance.Get();
  if (!canvas) {
    Log::WarnOnce("gun-no-canvas", "GunController: no GameCanvas in the scene; ammunition is not shown");
    return nullptr;
  }
  return machineGun ? canvas->Text_Ammo_Machinegun.Get() : canvas->Text_Ammo_Missile.Get();
}

void Show(Text* text, int32_t count) {
  if (!text) return;
  // The longest value, -2147483648, takes 11 characters, so 16 are enough.
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, count);
  if (ec == std::errc()) text->text.assign(buf, end);
}

void Paint(Text* text, Color colour) {
  if (text) text->color = colour;
}
}  // namespace AmmoText
