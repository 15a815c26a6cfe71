/*
 * Runs a level from its start to the change of scene. Start reads LevelSelection::LevelNo, sets
 * the scene up and starts that level's intro; from then on the handlers registered below do the
 * work, opening a panel at once and leaving what takes time to a sequence. Next, Restart and Home
 * go the same way: loading display, a wait, then the load. The level index lives outside the
 * manager, so it outlasts the scene and the next manager's Start reads it again.
 */
#include "mission/GameManger.h"

#include <charconv>
#include <string>

#include "frontend/LevelSelection.h"
#include "frontend/SavedKeys.h"
#include "frontend/VehicleSelection.h"
#include "frontend/SceneLists.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Template.h"
#include "platform/kits/HudMarker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr const char* kOwner = "GameManger";
constexpr const char* kGameplayScene = "Gameplay";
constexpr const char* kMenuScene = "MainMenu";
constexpr double kSceneChangeDelay = 3;  // the loading display shows this long first
// help_complet leaves Vectory on for this long before it shows the completion panel again.
constexpr double kVictorySeconds = 4;

// Signed on purpose: Size(levels) - 1 is -1 for an empty list, where an unsigned size would wrap
// round to a huge number and let NDly load a further level.
int64_t Size(const std::vector<Ref<GameObject>>& list) { return static_cast<int64_t>(list.size()); }
}  // namespace

// Lists and numbers are registered as Field, single references as Required. The code still checks
// the required ones before use, so a scene that lacks one loses that step and keeps the rest.
REFLECT(GameManger, Behaviour) {
  c.Field("panels", &GameManger::panels);
  c.Field("Players", &GameManger::Players);
  c.Field("levels", &GameManger::levels);
  c.Field("start_pos", &GameManger::start_pos);
  c.Field("last_pos", &GameManger::last_pos);
  c.Field("Cut_Seen", &GameManger::Cut_Seen);
  c.Field("Aassets", &GameManger::Aassets);
  c.Field("enimi", &GameManger::enimi);
  c.Field("jupos", &GameManger::jupos);
  c.Required("Vectory", &GameManger::Vectory);
  c.Required("loding", &GameManger::loding);
  c.Required("Hele", &GameManger::Hele);
  c.Required("Ju", &GameManger::Ju);
  c.Required("Hele_ui", &GameManger::Hele_ui);
  c.Required("Hud", &GameManger::Hud);
  c.Required("juui", &GameManger::juui);
  c.Required("juplayer", &GameManger::juplayer);
  c.Required("Env", &GameManger::Env);
  c.Field("COUNT", &GameManger::COUNT);
  c.Required("Ctrl_slider", &GameManger::Ctrl_slider);
  c.Required("BGM", &GameManger::BGM);
  c.Required("Hele_arti", &GameManger::Hele_arti);
  c.Field("mans", &GameManger::mans);
  c.Required("mans_text", &GameManger::mans_text);
  c.Required("countss", &GameManger::countss);
  c.Required("JUPARYI", &GameManger::JUPARYI);

  c.Handler("Fail", &GameManger::Fail);
  c.Handler("PlayerDown", &GameManger::PlayerDown);
  c.Handler("Pause", &GameManger::Pause);
  c.Handler("Resume", &GameManger::Resume);
  c.Handler("HAP", &GameManger::HAP);
  c.Handler("Complete", &GameManger::Complete);
  c.Handler("Next", &GameManger::Next);
  c.Handler("Restart", &GameManger::Restart);
  c.Handler("Home", &GameManger::Home);
  c.Handler("Hud_on", &GameManger::Hud_on);
  c.Handler("COMPLET_COUNT", &GameManger::COMPLET_COUNT);

  c.Sequence("help_complet", &GameManger::help_complet);
  c.Sequence("NDly", &GameManger::NDly);
  c.Sequence("RDlay", &GameManger::RDlay);
  // Home starts this sequence by its name, so the string here and the one in Home must stay the
  // same.
  c.Sequence("HDly", &GameManger::HDly);
  c.Sequence("L_1", &GameManger::L_1);
  c.Sequence("L_2", &GameManger::L_2);
  c.Sequence("L_3", &GameManger::L_3);
  c.Sequence("L_4", &GameManger::L_4);
  c.Sequence("L_5", &GameManger::L_5);
  c.Sequence("Pnl", &GameManger::Pnl);
}

void GameManger::Start() {
  const int32_t level = LevelSelection::LevelNo;
  if (Env)
    Env.tmpl->Instantiate();
  else
    Log::WarnOnce("GameManger.Env", "GameManger: Env is missing; no environment is made");

  // A level index from elsewhere (say 5, after "next" on the last level) is one line here,
  // not a read past the lists; what does not need the index still happens.
  const bool known = level >= 0 && level < Size(levels) && level < Size(start_pos) &&
                     level < static_cast<int64_t>(mans.size());
  if (known)
    Switch(levels, level, true, "levels");
  else
    Log::Warn("GameManger: level index " + std::to_string(level) +
              " is outside the scene's level lists (levels " + std::to_string(levels.size()) +
              ", start_pos " + std::to_string(start_pos.size()) + ", mans " +
              std::to_string(mans.size()) + "): no level group, start marker, number or intro");

  if (GameObject* heli = ChosenHelicopter()) {
    // Without a start marker the helicopter still comes on, at the place it already has.
    if (GameObject* start = known ? EntryAt(start_pos, level, kOwner, "start_pos") : nullptr) {
      // Straight on the transform: the body follows before the next physics step.
      heli->transform()->SetPosition(start->transform()->position());
      heli->transform()->SetRotation(start->transform()->rotation());
    }
    // Switched on after it is placed, so whatever wakes with it already sees the start position.
    heli->SetActive(true);
  }

  // Only now: what the lines above switched on must not find this manager while it is made.
  instance = this;

  // The listener's volume scales everything heard, the BGM volume the music source alone. Pause
  // mutes with the first and an intro with the second, so neither disturbs the other's level.
  AudioListener::SetVolume(PlayerPrefs::GetFloat(SavedKeys::volum));
  SetMusicVolume(PlayerPrefs::GetFloat(SavedKeys::BGM));
  // The check for known covers mans too, so this plain index stays inside the list.
  if (known && mans_text) mans_text->text = std::to_string(mans[static_cast<size_t>(level)]);

  // Must follow the music volume above: the intros of levels 1 and 2 begin by setting it to 0, and
  // setting the saved level after that would bring the music back during the cutscene.
  switch (level) {
    case 0: StartSequence(L_1()); break;
    case 1: StartSequence(L_2()); break;
    case 2: StartSequence(L_3()); break;
    case 3: StartSequence(L_4()); break;
    case 4: StartSequence(L_5()); break;
    default: break;
  }
}

// Runs every frame, so the number is written into a buffer on the stack and the text is assigned
// only when it differs. Sixteen characters are enough for any 32-bit value, which needs at most 11
// with its sign.
void GameManger::Update() {
  if (!countss) return;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, COUNT).ptr;
  const std::string_view shown(digits, static_cast<size_t>(end - digits));
  if (countss->text != shown) countss->text.assign(shown);
}

GameObject* GameManger::ChosenHelicopter() const {
  return EntryAt(Players, VehicleSelection::_index, kOwner, "Players");
}

// The caller's name is part of the log key, so each caller that comes too early is reported once
// on its own. Callers must check the result for null.
GameManger* GameManger::Running(std::string_view caller) {
  GameManger* manager = instance.Get();
  if (!manager) {
    const std::string who(caller);
    Log::WarnOnce(who + ".manager", who + ": no game manager has started; skipped");
  }
  return manager;
}

void GameManger::Fail() { Switch(panels, 0, true, "panels"); }

// The game clock keeps running while paused: sequences, cutscenes and enemies go on.
void GameManger::Pause() {
  Switch(panels, 1, true, "panels");
  AudioListener::SetVolume(0);
  // A kinematic body is not moved by gravity or forces, which holds the helicopters in place
  // although the clock runs on.
  SetKinematicAll(true);
}

// Closes every panel, not just the pause one, and takes the volume from the saved setting, so a
// change saved during the pause is heard at once. Every helicopter body becomes non-kinematic,
// whatever it was before the pause.
void GameManger::Resume() {
  SwitchAll(panels, false);
  AudioListener::SetVolume(PlayerPrefs::GetFloat(SavedKeys::volum));
  SetKinematicAll(false);
}

// Closes the panels only: sound and bodies stay as the pause left them.
void GameManger::HAP() { SwitchAll(panels, false); }

void GameManger::Complete() {
  StartSequence(help_complet());
  // Saved under the level just played. NDly raises LevelNo later, so a write after that would mark
  // the wrong level.
  PlayerPrefs::SetInt(SavedKeys::Level(LevelSelection::LevelNo), 1);
  Switch(panels, 2, true, "panels");
  SwitchAll(Players, false);
}

Sequence GameManger::help_complet() {
  Switch(Vectory, true, "Vectory");
  co_await WaitSeconds{kVictorySeconds};
  Switch(Vectory, false, "Vectory");
  // Complete has already opened this panel; switching it on again brings it back if it was closed
  // while the banner was up.
  Switch(panels, 2, true, "panels");
}

void GameManger::Next() {
  ShowLoading();
  StartSequence(NDly());
}

// The old index is kept in k because LevelNo is raised before the test, and it must be raised
// before the load, since the next Start reads it. With five levels, k = 3 stores 4 and loads the
// gameplay scene again; k = 4 stores 5 and goes to the main menu.
Sequence GameManger::NDly() {
  co_await WaitSeconds{kSceneChangeDelay};
  const int32_t k = LevelSelection::LevelNo;
  LevelSelection::LevelNo = Mathf::AddCapped(k, 1);
  SceneManager::LoadScene(k < Size(levels) - 1 ? kGameplayScene : kMenuScene);
}

void GameManger::Restart() {
  ShowLoading();
  StartSequence(RDlay());
}

// LevelNo is left alone, so the reloaded scene starts the same level.
Sequence GameManger::RDlay() {
  co_await WaitSeconds{kSceneChangeDelay};
  SceneManager::ReloadScene();
}

void GameManger::Home() {
  ShowLoading();
  StartSequence("HDly");
}

Sequence GameManger::HDly() {
  co_await WaitSeconds{kSceneChangeDelay};
  SceneManager::LoadScene(kMenuScene);
}

void GameManger::Hud_on() {
  // Counted by index because the index goes into the log key: each enemy without a marker gets its
  // own report.
  for (size_t i = 0; i < enimi.size(); ++i) {
    GameObject* enemy = enimi[i].Get();
    if (!enemy) continue;  // already removed after its death
    if (auto* marker = enemy->GetComponent<HudMarker>())
      marker->SetEnabled(true);
    else
      Log::WarnOnce("GameManger.enimi.marker#" + std::to_string(i),
                    "GameManger: enimi[" + std::to_string(i) + "] \"" + enemy->name +
                        "\" has no HudMarker; it gets no marker");
  }
}

// Static, so other behaviours can use it without a manager. The field name serves only the report,
// and the string is built only when the object is missing.
void GameManger::Switch(const Ref<GameObject>& obj, bool on, std::string_view field) {
  if (obj) {
    obj->SetActive(on);
    return;
  }
  const std::string name(field);
  Log::WarnOnce("GameManger." + name, "GameManger: " + name + " is missing; it is not switched");
}

void GameManger::Switch(const std::vector<Ref<GameObject>>& list, int64_t index, bool on,
                        std::string_view field) {
  SetEntryActive(list, index, on, kOwner, field);
}

// Empty entries are passed over without a report, since objects may rightly be gone by then, such
// as enemies removed after their death.
void GameManger::SwitchAll(const std::vector<Ref<GameObject>>& list, bool on) {
  for (const auto& obj : list)
    if (obj) obj->SetActive(on);
}

void GameManger::SetMusicVolume(float volume) {
  if (BGM)
    BGM->volume = volume;
  else
    Log::WarnOnce("GameManger.BGM", "GameManger: BGM is missing; the music volume is not set");
}

// Goes through the whole garage list, not just the chosen helicopter, so pausing and resuming do
// not depend on the vehicle index.
void GameManger::SetKinematicAll(bool on) {
  for (size_t i = 0; i < Players.size(); ++i) {
    GameObject* heli = Players[i].Get();
    if (!heli) continue;
    if (auto* body = heli->GetComponent<Rigidbody>())
      body->SetKinematic(on);
    else
      Log::WarnOnce("GameManger.Players.body#" + std::to_string(i),
                    "GameManger: Players[" + std::to_string(i) + "] \"" + heli->name +
                        "\" has no Rigidbody; it is left as it is");
  }
}

void GameManger::ShowLoading() { Switch(loding, true, "loding"); }
