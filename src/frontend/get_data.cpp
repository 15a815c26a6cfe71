/*
 * Mirrors the saved profile onto one card by reading the store each frame, so no other screen has
 * to notify it. The avatar goes through ShowOnly, the texts through Follow.
 */
#include "frontend/get_data.h"

#include "frontend/SavedKeys.h"
#include "frontend/SceneLists.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

REFLECT(get_data, Behaviour) {
  c.Field("Pic", &get_data::Pic);
  c.Field("Age", &get_data::Age);
  c.Required("Name", &get_data::Name);
  c.Field("age_ok", &get_data::age_ok);
}

namespace {
// Copies only on a change: the card is refreshed every frame.
void Follow(Text& text, const std::string& stored) {
  if (text.text != stored) text.text = stored;
}
}  // namespace

void get_data::Update() {
  // picWarned_ belongs to this card, so each card reports a bad avatar index once.
  ShowOnly(Pic, PlayerPrefs::GetInt(SavedKeys::PIc), "get_data.Pic", picWarned_);
  if (Name) Follow(*Name, PlayerPrefs::GetString(SavedKeys::Name));
  if (age_ok && Age) Follow(*Age, PlayerPrefs::GetString(SavedKeys::AGE));
}
