/*
 * Loads the saved name and age into the input fields once, then copies the fields back and shows
 * the chosen picture and flag every frame. Avatar and Flagh only store an index; the display
 * follows at the next profile call.
 */
#include "frontend/Profile.h"

#include "frontend/SavedKeys.h"
#include "frontend/SceneLists.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/InputField.h"

REFLECT(Profile, Behaviour) {
  c.Field("flagCountry", &Profile::flagCountry);
  c.Field("picCharacter", &Profile::picCharacter);
  c.Required("Name", &Profile::Name);
  c.Required("AGE", &Profile::AGE);
  c.Handler("Avatar", &Profile::Avatar);
  c.Handler("Flagh", &Profile::Flagh);
  c.Handler("profile", &Profile::profile);
}

// Must run before the first profile call, which would otherwise store the fields' initial text
// over the saved name and age.
void Profile::Start() {
  if (Name) Name->SetText(PlayerPrefs::GetString(SavedKeys::Name));
  if (AGE) AGE->SetText(PlayerPrefs::GetString(SavedKeys::AGE));
}

void Profile::Avatar(int i) { PlayerPrefs::SetInt(SavedKeys::PIc, i); }
void Profile::Flagh(int i) { PlayerPrefs::SetInt(SavedKeys::Flag, i); }

void Profile::profile() {
  // The store makes writing an unchanged text free, so this costs nothing while nobody types.
  if (Name) PlayerPrefs::SetString(SavedKeys::Name, Name->text());
  if (AGE) PlayerPrefs::SetString(SavedKeys::AGE, AGE->text());
  ShowOnly(picCharacter, PlayerPrefs::GetInt(SavedKeys::PIc), "Profile.picCharacter", picWarned_);
  ShowOnly(flagCountry, PlayerPrefs::GetInt(SavedKeys::Flag), "Profile.flagCountry", flagWarned_);
}
