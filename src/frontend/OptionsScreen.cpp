/*
 * Shows one panel over another and remembers the one beneath in over_, so Update can close the
 * screen once that one goes inactive in the hierarchy. Close is also where the settings are saved
 * and the controls applied.
 */
#include "frontend/OptionsScreen.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/PlayerSettings.h"

REFLECT(OptionsScreen, Behaviour) {
  c.Required("panel", &OptionsScreen::panel);
  c.Handler("Open", &OptionsScreen::Open);
  c.Handler("Close", &OptionsScreen::Close);
  c.Handler("ResetDefaults", &OptionsScreen::ResetDefaults);
}

void OptionsScreen::Open(const std::string& over) {
  over_ = nullptr;
  if (!over.empty()) {
    over_ = gameObject()->scene()->FindByPath(over);
    if (!over_) Log::WarnOnce("options-over:" + over, "OptionsScreen: no panel at \"" + over + "\"; opened over nothing");
  }
  if (panel) panel->SetActive(true);
}

void OptionsScreen::Close() {
  over_ = nullptr;
  if (panel) panel->SetActive(false);
  PlayerSettings::Save();  // one warning line when it cannot; the options still hold this run
  PlayerSettings::ApplyControls();
}

void OptionsScreen::ResetDefaults() { PlayerSettings::Set(SettingsValues{}); }

void OptionsScreen::Update() {
  // With over_ null, as when opened over nothing, this does not fire. Close clears over_, so the
  // save runs once, not every frame.
  if (over_ && !over_->activeInHierarchy() && panel && panel->activeSelf()) Close();
}
