/*
 * Flips a saved flag from either button and redraws the label from the store.
 */
#include "frontend/HiddenFlagRow.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

REFLECT(HiddenFlagRow, Behaviour) {
  c.Field("key", &HiddenFlagRow::key);
  c.Required("value", &HiddenFlagRow::value);
  c.Handler("Next", &HiddenFlagRow::Flip);
  c.Handler("Previous", &HiddenFlagRow::Flip);
}

void HiddenFlagRow::Flip() {
  // Any value but 1 counts as 0, so a stored 5 flips to 1.
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) == 1 ? 0 : 1);
  Show();
}

void HiddenFlagRow::Show() {
  if (Text* t = value.Get()) t->text = PlayerPrefs::GetInt(key) == 1 ? "off" : "on";
}
