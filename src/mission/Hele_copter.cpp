/*
 * Takes over once the helicopter touches a landing volume. The level index decides between OnFoot,
 * which finishes in one step and switches the helicopter off, and Closing, a sequence that needs
 * the helicopter to stay on until its wait is over. Both act on the objects and sounds held by the
 * manager. Apart from that, Feedback lets the rings and the finish play this helicopter's effect
 * and sound through Instance.
 */
#include "mission/Hele_copter.h"

#include <string>

#include "frontend/LevelSelection.h"
#include "frontend/SavedKeys.h"
#include "mission/GameManger.h"
#include "frontend/SceneLists.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr const char* kOwner = "Hele_copter";
constexpr const char* kLandingTag = "Last_triger";
constexpr double kClosingSeconds = 6;

void PauseArti(GameManger& manager) {
  if (manager.Hele_arti) manager.Hele_arti->Pause();
}
}  // namespace

REFLECT(Hele_copter, Behaviour) {
  c.Required("Parti", &Hele_copter::Parti);
  c.Required("chk", &Hele_copter::chk);
  c.Handler("Parti_Set", &Hele_copter::Parti_Set);
}

void Hele_copter::Parti_Set() {
  // The effect and the sound are independent: when one is missing the other still plays.
  if (ParticleSystem* effect = Parti ? Parti->GetComponent<ParticleSystem>() : nullptr)
    effect->Play();
  else
    Log::WarnOnce("Hele_copter.Parti", "Hele_copter: Parti carries no particle effect; none plays");
  if (chk) chk->Play();
}

void Hele_copter::Feedback(std::string_view caller) {
  if (Hele_copter* heli = Instance.Get()) {
    heli->Parti_Set();
    return;
  }
  const std::string who(caller);
  Log::WarnOnce(who + ".Hele_copter", who + ": no helicopter has started; no checkpoint feedback");
}

void Hele_copter::OnTriggerEnter(Collider& other) {
  // Tested at once: a landing volume counts whether or not the finish has landed the helicopter.
  GameObject* volume = other.gameObject();
  if (!volume || !volume->CompareTag(kLandingTag)) return;
  const int32_t level = LevelSelection::LevelNo;
  // Tested before the manager is looked up, so a contact on a level without a landing phase, such
  // as level 1, reports nothing.
  if (level != 0 && level != 2 && level != 3 && level != 4) return;
  GameManger* manager = GameManger::Running(kOwner);
  if (!manager) return;
  // Level 0 shows Aassets 2 and puts the player at jupos 0; level 2 uses 5 and 1. After the test
  // above, default can only be level 4. Level 3 leaves its cutscene showing behind the completion
  // panel, while level 4 switches it off first.
  switch (level) {
    case 0: OnFoot(*manager, 2, 0); break;
    case 2: OnFoot(*manager, 5, 1); break;
    case 3: StartSequence(Closing({5, false, false})); break;
    default: StartSequence(Closing({7, true, true})); break;
  }
}

void Hele_copter::OnFoot(GameManger& manager, int aassets, int jupos) {
  GameManger::Switch(manager.Ju, true, "Ju");
  GameManger::Switch(manager.Hud, true, "Hud");
  GameManger::Switch(manager.Aassets, aassets, true, "Aassets");
  manager.Hud_on();
  // The helicopter is done; what follows still runs to the end of this step.
  gameObject()->SetActive(false);
  // On these levels the finish has muted the music, and this brings it back for the fight.
  manager.SetMusicVolume(PlayerPrefs::GetFloat(SavedKeys::BGM));
  PauseArti(manager);
  GameObject* start = EntryAt(manager.jupos, jupos, "GameManger", "jupos");
  // If either the start point or the player is missing, the player stays where the scene has it.
  if (start && manager.juplayer) manager.juplayer->transform()->SetPosition(start->transform()->position());
}

Sequence Hele_copter::Closing(ClosingPlan plan) {
  GameManger* manager = GameManger::Running(kOwner);
  if (!manager) co_return;
  GameManger::Switch(manager->Cut_Seen, plan.cutscene, true, "Cut_Seen");
  // Kinematic, so that gravity and forces do not move the helicopter while the cutscene plays.
  if (auto* body = GetComponent<Rigidbody>())
    body->SetKinematic(true);
  else
    Log::WarnOnce("Hele_copter.body", "Hele_copter: \"" + gameObject()->name +
                                          "\" has no Rigidbody; it is not held still");
  PauseArti(*manager);
  // Only the child is hidden: switching off the helicopter itself would end this sequence before
  // it reaches Complete.
  if (plan.hideChild0) {
    if (transform()->childCount() > 0)
      transform()->GetChild(0)->gameObject()->SetActive(false);
    else
      Log::WarnOnce("Hele_copter.child", "Hele_copter: \"" + gameObject()->name +
                                             "\" has no child to hide; skipped");
  }
  co_await WaitSeconds{kClosingSeconds};
  // The manager may have gone with its scene during the wait, so the earlier pointer is not used
  // again.
  if (!(manager = GameManger::Running(kOwner))) co_return;
  if (plan.cutsceneOff) GameManger::Switch(manager->Cut_Seen, plan.cutscene, false, "Cut_Seen");
  // Has to stay last, because Complete switches off the helicopters in Players, this one among
  // them when it is listed there.
  manager->Complete();
}
