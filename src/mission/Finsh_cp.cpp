/*
 * Ends a level's flight in one of two ways, chosen by the level index. Landing stops the
 * helicopter, moves it to the marker and switches this trigger off, leaving the rest to
 * Hele_copter. Cutscene keeps the trigger on, because its sequence has to live through two waits,
 * and finishes by calling Complete on the manager. Both work on the manager's lists and sounds and
 * do nothing when no manager has started.
 */
#include "mission/Finsh_cp.h"

#include <string>

#include "flight/HelicopterController.h"
#include "frontend/LevelSelection.h"
#include "frontend/SavedKeys.h"
#include "mission/GameManger.h"
#include "mission/Hele_copter.h"
#include "frontend/SceneLists.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"

namespace {
constexpr const char* kOwner = "Finsh_cp";
constexpr float kLandedPower = 52;  // the propeller slider's value once landed
constexpr double kCutsceneSeconds = 21;
constexpr double kVictorySeconds = 3;
constexpr int kClosingCutscene = 2;

void PlayArti(GameManger& manager) {
  if (manager.Hele_arti) manager.Hele_arti->Play();
}
}  // namespace

REFLECT(Finsh_cp, Behaviour) {}

void Finsh_cp::OnTriggerEnter(Collider&) {
  // Levels 0 and 2 go on to the on-foot fight, where Hele_copter::OnFoot brings the muted music
  // back. On 3 and 4 the closing there never sets the volume, so the music must not be silenced
  // here.
  switch (LevelSelection::LevelNo) {
    case 0:
    case 2: StartSequence(Landing(true)); break;
    case 1: StartSequence(Cutscene()); break;
    case 3:
    case 4: StartSequence(Landing(false)); break;
    default: break;
  }
}

Sequence Finsh_cp::Landing(bool silenceMusic) {
  co_await WaitFrame{};
  GameManger* manager = GameManger::Running(kOwner);
  if (!manager) co_return;
  // Switches this trigger off: a second contact of the same frame never lands it again.
  LandingStep(*manager, LevelSelection::LevelNo);
  if (silenceMusic) manager->SetMusicVolume(0);
  // LandingStep has switched this object off by now, so no wait may follow: the sequence would not
  // be resumed after it.
  PlayArti(*manager);
}

void Finsh_cp::LandingStep(GameManger& manager, int level) {
  if (GameObject* heli = manager.ChosenHelicopter()) {
    // Only the travel stops: the spin and the attitude it arrives with stay.
    if (auto* body = heli->GetComponent<Rigidbody>())
      body->SetVelocity({});
    else
      Log::WarnOnce("Finsh_cp.body", "Finsh_cp: \"" + heli->name + "\" has no Rigidbody; it is not stopped");
    // Without a marker for this level the helicopter stays where it was stopped, and the rest of
    // the landing still happens.
    if (GameObject* marker = EntryAt(manager.last_pos, level, "GameManger", "last_pos"))
      heli->transform()->SetPosition(marker->transform()->position());
  }
  if (HelicopterController* flight = HelicopterController::Instance.Get())
    flight->IsOnGround = true;
  else
    Log::WarnOnce("Finsh_cp.flight", "Finsh_cp: no helicopter flies; it is not set on the ground");
  if (manager.Ctrl_slider) manager.Ctrl_slider->SetValue(kLandedPower);
  GameManger::Switch(manager.Hele_ui, false, "Hele_ui");
  Hele_copter::Feedback(kOwner);
  gameObject()->SetActive(false);
}

Sequence Finsh_cp::Cutscene() {
  GameManger* manager = GameManger::Running(kOwner);
  if (!manager) co_return;
  Hele_copter::Feedback(kOwner);
  // The trigger itself stays on so that this sequence runs on; only what shows it goes.
  for (int i = 0; i < 2; ++i) {
    if (Transform* child = transform()->GetChild(i))
      child->gameObject()->SetActive(false);
    else
      Log::WarnOnce("Finsh_cp.child#" + std::to_string(i),
                    "Finsh_cp: \"" + gameObject()->name + "\" has no child " + std::to_string(i) + "; skipped");
  }
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->enabled = false;
  GameManger::Switch(manager->Hele, false, "Hele");
  PlayArti(*manager);
  manager->SetMusicVolume(0);
  GameManger::Switch(manager->Cut_Seen, kClosingCutscene, true, "Cut_Seen");
  co_await WaitSeconds{kCutsceneSeconds};
  // Looked up afresh after each wait: the manager held before may have gone with its scene in
  // those 21 seconds.
  if (!(manager = GameManger::Running(kOwner))) co_return;
  if (manager->Hele_arti) manager->Hele_arti->Pause();
  GameManger::Switch(manager->Cut_Seen, kClosingCutscene, false, "Cut_Seen");
  // Back to the saved level, not to the volume heard before the cutscene, so a setting changed
  // meanwhile takes effect.
  manager->SetMusicVolume(PlayerPrefs::GetFloat(SavedKeys::BGM));
  GameManger::Switch(manager->Vectory, true, "Vectory");
  co_await WaitSeconds{kVictorySeconds};
  if (!(manager = GameManger::Running(kOwner))) co_return;
  // Complete switches Vectory on again through help_complet, which times its own showing.
  GameManger::Switch(manager->Vectory, false, "Vectory");
  manager->Complete();
}
