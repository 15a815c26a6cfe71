/*
 * Steps an option on a copy of all settings: the key changes its own value in the copy, and the
 * whole set is handed back. Rows notice changes through the settings revision.
 */
#include "frontend/OptionRow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/PlayerSettings.h"
#include "platform/data/SettingsSchema.h"
#include "platform/ui/Text.h"

REFLECT(OptionRow, Behaviour) {
  c.Field("key", &OptionRow::key);
  c.Required("value", &OptionRow::value);
  c.Handler("Next", &OptionRow::Next);
  c.Handler("Previous", &OptionRow::Previous);
}

const SettingKey* OptionRow::Key() {
  // A found setting is reused until the key text changes; a failed lookup is repeated on the next
  // call.
  if (shownKey_ != key || !setting_) {
    shownKey_ = key;
    setting_ = SettingsSchema::Find(key);
    if (!setting_) Log::WarnOnce("option-row:" + key, "OptionRow: \"" + key + "\" is not an option; the row does nothing");
  }
  return setting_;
}

void OptionRow::Step(int direction) {
  const SettingKey* k = Key();
  if (!k) return;
  SettingsValues v = PlayerSettings::Current();
  k->Step(v, direction);
  PlayerSettings::Set(v);
  // Show also records the new revision, so Update does not repeat the work.
  Show();
}

void OptionRow::Update() {
  if (shownRevision_ != PlayerSettings::revision()) Show();
}

void OptionRow::Show() {
  shownRevision_ = PlayerSettings::revision();
  const SettingKey* k = Key();
  if (Text* t = value.Get(); k && t) t->text = k->Text(PlayerSettings::Current());
}
