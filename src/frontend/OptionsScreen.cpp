#include "frontend/OptionsScreen.h"

#include "platform/prefs/PlayerSettings.h"

REFLECT(OptionsScreen, Behaviour) {
  c.Required("panel", &OptionsScreen::panel);
  c.Handler("Open", &OptionsScreen::Open);
  c.Handler("Close", &OptionsScreen::Close);
  c.Handler("ResetDefaults", &OptionsScreen::ResetDefaults);
}

void OptionsScreen::Open() {
  if (panel) panel->SetActive(true);
}

void OptionsScreen::Close() {
  if (panel) panel->SetActive(false);
  PlayerSettings::Save();  // one warning line when it cannot; the options still hold this run
}

void OptionsScreen::ResetDefaults() { PlayerSettings::Set(SettingsValues{}); }
