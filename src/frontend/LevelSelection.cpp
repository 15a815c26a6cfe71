#include "frontend/LevelSelection.h"

#include "frontend/SavedKeys.h"
#include "frontend/SceneLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

REFLECT(LevelSelection, Behaviour) {
  c.Field("LevelButton", &LevelSelection::LevelButton);
  c.Field("SELECTEDIMG", &LevelSelection::SELECTEDIMG);
  c.Required("Loading", &LevelSelection::Loading);
  c.Field("levelNoForReward", &LevelSelection::levelNoForReward);
  c.Handler("Help_Start", &LevelSelection::Help_Start);
  c.Handler("Disableallselecters", &LevelSelection::Disableallselecters);
  c.Handler("SelectLevel", &LevelSelection::SelectLevel);
  c.Handler("Next_Scene", &LevelSelection::Next_Scene);
  c.Handler("showRewardedAd", &LevelSelection::showRewardedAd);
  c.Handler("UnlockLevelsByAd", &LevelSelection::UnlockLevelsByAd);
}

void LevelSelection::Start() {
  // A different live level selection keeps the slot.
  if (!instance || instance == this) instance = this;
  Time::SetTimeScale(1);  // a paused game left behind must not freeze the menu's delayed calls
  Help_Start();
}

namespace {
// Child `i` of a level button, or nullptr (reported once) when the scene gave it fewer.
GameObject* Marker(GameObject& button, int i) {
  if (Transform* t = button.transform()->GetChild(i)) return t->gameObject();
  Log::WarnOnce("LevelSelection.marker " + button.name + std::to_string(i),
                "LevelSelection: level button \"" + button.name + "\" has no child " +
                    std::to_string(i) + "; skipped");
  return nullptr;
}
}  // namespace

void LevelSelection::Help_Start() {
  for (int k = 0; k < static_cast<int>(LevelButton.size()); ++k) {
    if (PlayerPrefs::GetInt(SavedKeys::Level(k)) != 1) continue;
    GameObject* entry = EntryAt(LevelButton, k, "LevelSelection", "LevelButton");
    if (!entry) continue;
    if (auto* b = entry->GetComponent<Button>())
      b->interactable = true;
    else
      Log::WarnOnce("LevelSelection.button " + entry->name,
                    "LevelSelection: level button \"" + entry->name + "\" has no Button");
    if (GameObject* lock = Marker(*entry, 1)) lock->SetActive(false);
    Disableallselecters();
    if (GameObject* selected = Marker(*entry, 0)) selected->SetActive(true);
  }
}

void LevelSelection::Disableallselecters() {
  for (const Ref<GameObject>& marker : SELECTEDIMG)
    if (marker) marker->SetActive(false);
}

void LevelSelection::SelectLevel(int LevelS) {
  Time::SetTimeScale(1);
  if (Loading) Loading->SetActive(true);
  LevelNo = LevelS;
  Invoke("Next_Scene", 3);
}

void LevelSelection::Next_Scene() {
  // Two presses within 3 s scheduled two calls; the first one to come loads once.
  CancelInvoke("Next_Scene");
  SceneManager::LoadScene("Gameplay");
}

void LevelSelection::showRewardedAd(int number) {
  if (!Device::IsNetworkReachable()) return;
  PlayerPrefs::SetInt(SavedKeys::Levels, 1);
  levelNoForReward = number;
}

void LevelSelection::UnlockLevelsByAd() {
  // Grants whatever level was last remembered, also without an earlier request.
  PlayerPrefs::SetInt(SavedKeys::Level(levelNoForReward), 1);
  Help_Start();
}
