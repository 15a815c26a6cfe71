/*
 * Runs the menu as panels switched by index: Play, grage_Select and Mood_Next lead from panel 1
 * through 2 and 3 to 4, and each step has a handler that goes back. Sound levels pass between the
 * sliders, the saved preferences and the audio objects. Start stores a default where a key is
 * missing and then loads, while the change handlers update both the sound and the preference. The
 * coin texts are refreshed from the preferences every frame.
 */
#include "frontend/MainMenuManager.h"

#include <charconv>

#include "frontend/SavedKeys.h"
#include "frontend/SceneLists.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/device/Device.h"
#include "platform/device/GameSettings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

REFLECT(MainMenuManager, Behaviour) {
  c.Field("pnls", &MainMenuManager::pnls);
  c.Field("coins", &MainMenuManager::coins);
  c.Required("volumeslider", &MainMenuManager::volumeslider);
  c.Required("BGMlider", &MainMenuManager::BGMlider);
  c.Required("BGM", &MainMenuManager::BGM);
  c.Required("Env", &MainMenuManager::Env);
  c.Handler("Play", &MainMenuManager::Play);
  c.Handler("grage_Back", &MainMenuManager::grage_Back);
  c.Handler("grage_Select", &MainMenuManager::grage_Select);
  c.Handler("Mood_Back", &MainMenuManager::Mood_Back);
  c.Handler("Mood_Next", &MainMenuManager::Mood_Next);
  c.Handler("Level_Back", &MainMenuManager::Level_Back);
  c.Handler("Secting", &MainMenuManager::Secting);
  c.Handler("Secting_back", &MainMenuManager::Secting_back);
  c.Handler("Exit", &MainMenuManager::Exit);
  c.Handler("NO", &MainMenuManager::NO);
  c.Handler("yes", &MainMenuManager::yes);
  c.Handler("Profile", &MainMenuManager::Profile);
  c.Handler("Profile_Back", &MainMenuManager::Profile_Back);
  c.Handler("changevalum", &MainMenuManager::changevalum);
  c.Handler("save", &MainMenuManager::save);
  c.Handler("load", &MainMenuManager::load);
  c.Handler("changeBGM", &MainMenuManager::changeBGM);
  c.Handler("save_Bgm", &MainMenuManager::save_Bgm);
  c.Handler("load_Bgm", &MainMenuManager::load_Bgm);
  c.Handler("Rate_us", &MainMenuManager::Rate_us);
  c.Handler("More_game", &MainMenuManager::More_game);
  c.Handler("PPC", &MainMenuManager::PPC);
}

// Every panel switch of this class passes through here, so pnls is indexed in one place.
void MainMenuManager::Panel(int index, bool on) {
  SetEntryActive(pnls, index, on, "MainMenuManager", "pnls");
}

void MainMenuManager::Start() {
  // The new object is not kept, so nothing in this class moves or removes it later.
  if (Env) Env.tmpl->Instantiate();
  // Only the first start of a fresh install opens the profile; nothing is switched off here.
  Panel(PlayerPrefs::GetInt(SavedKeys::Profile) != 0 ? 1 : 0, true);
  // Presence, not value: a volume the player turned down to 0 stays 0.
  if (!PlayerPrefs::HasKey(SavedKeys::volum)) PlayerPrefs::SetFloat(SavedKeys::volum, 1.0f);
  // Must follow the default above: on a fresh install it then reads 1.0 instead of a missing key.
  // The same order holds for the music and its 0.5 below.
  load();
  if (!PlayerPrefs::HasKey(SavedKeys::BGM)) PlayerPrefs::SetFloat(SavedKeys::BGM, 0.5f);
  load_Bgm();
}

void MainMenuManager::Update() {
  char digits[16];
  for (const Ref<Text>& t : coins) {
    if (!t) continue;
    const int32_t coin = PlayerPrefs::GetInt(SavedKeys::Coin);
    // The longest int32_t, -2147483648, takes 11 characters, so 16 bytes are enough for any
    // amount. to_chars writes no closing zero, which is why the end pointer is passed on.
    const auto end = std::to_chars(digits, digits + sizeof digits, coin).ptr;
    t->text.assign(digits, end);  // short enough to stay in the string's own buffer
  }
}

void MainMenuManager::Play() {
  Panel(1, false);
  Panel(2, true);
}
void MainMenuManager::grage_Back() {
  Panel(2, false);
  Panel(1, true);
}
void MainMenuManager::grage_Select() {
  Panel(2, false);
  Panel(3, true);
}
void MainMenuManager::Mood_Back() {
  Panel(3, false);
  Panel(2, true);
}
void MainMenuManager::Mood_Next() {
  Panel(3, false);
  Panel(4, true);
}
void MainMenuManager::Level_Back() {
  Panel(4, false);
  Panel(3, true);
}
// Opens over whatever is showing and switches no other panel, so closing it has nothing to bring
// back.
void MainMenuManager::Secting() { Panel(6, true); }
void MainMenuManager::Secting_back() { Panel(6, false); }
// The confirmation takes the place of panel 1, and NO swaps them back.
void MainMenuManager::Exit() {
  Panel(5, true);
  Panel(1, false);
}
void MainMenuManager::NO() {
  Panel(1, true);
  Panel(5, false);
}
void MainMenuManager::yes() { Device::Quit(); }
void MainMenuManager::Profile() { Panel(0, true); }
void MainMenuManager::Profile_Back() {
  Panel(0, false);
  // This flag makes Start choose panel 1 instead of the profile.
  PlayerPrefs::SetInt(SavedKeys::Profile, 1);
}

// Applies and stores the value in one call, so no save is needed after it.
void MainMenuManager::changevalum() {
  if (!volumeslider) return;
  AudioListener::SetVolume(volumeslider->value());
  PlayerPrefs::SetFloat(SavedKeys::volum, volumeslider->value());
}
void MainMenuManager::save() {
  if (volumeslider) PlayerPrefs::SetFloat(SavedKeys::volum, volumeslider->value());
}
// The listener gets the stored value directly and not through the slider, so the saved volume
// applies even without one.
void MainMenuManager::load() {
  if (volumeslider) volumeslider->SetValue(PlayerPrefs::GetFloat(SavedKeys::volum));
  AudioListener::SetVolume(PlayerPrefs::GetFloat(SavedKeys::volum));
}

// Without a music source the value is still stored, and load_Bgm can apply it later.
void MainMenuManager::changeBGM() {
  if (!BGMlider) return;
  if (BGM) BGM->volume = BGMlider->value();
  PlayerPrefs::SetFloat(SavedKeys::BGM, BGMlider->value());
}
void MainMenuManager::save_Bgm() {
  if (BGMlider) PlayerPrefs::SetFloat(SavedKeys::BGM, BGMlider->value());
}
void MainMenuManager::load_Bgm() {
  if (BGMlider) BGMlider->SetValue(PlayerPrefs::GetFloat(SavedKeys::BGM));
  if (BGM) BGM->volume = PlayerPrefs::GetFloat(SavedKeys::BGM);
}

void MainMenuManager::Rate_us() { Device::OpenURL(GameSettings::Links().rateUs); }
void MainMenuManager::More_game() { Device::OpenURL(GameSettings::Links().developerPage); }
void MainMenuManager::PPC() { Device::OpenURL(GameSettings::Links().privacyPolicy); }
