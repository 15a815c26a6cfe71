/*
 * Grants earned helicopters by pointing the garage's shared selection index at each one in turn
 * and calling its reward entry point, then puts the player's selection back. Each frame the index
 * and its ownership are compared with the last pair shown, and the note is rewritten only when
 * they differ.
 */
#include "frontend/CampaignRewards.h"

#include <string>

#include "frontend/SavedKeys.h"
#include "frontend/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

REFLECT(CampaignRewards, Behaviour) {
  c.Required("garage", &CampaignRewards::garage);
  c.Field("rewardLevel", &CampaignRewards::rewardLevel);
  c.Field("note", &CampaignRewards::note);
  c.Handler("GrantEarned", &CampaignRewards::GrantEarned);
}

void CampaignRewards::Start() { GrantEarned(); }

void CampaignRewards::GrantEarned() {
  if (!garage) return;
  const int32_t shown = VehicleSelection::_index;
  bool granted = false;
  for (size_t k = 0; k < rewardLevel.size() && k < garage->Vehicle.size(); ++k) {
    const int32_t level = rewardLevel[k];
    if (level < 0 || PlayerPrefs::GetInt(SavedKeys::Level(level)) != 1) continue;
    if (PlayerPrefs::GetInt(SavedKeys::Vehicle(static_cast<int>(k))) == 1) continue;
    // The reward entry point grants the helicopter it shows.
    VehicleSelection::_index = static_cast<int32_t>(k);
    garage->WatchAd();
    granted = true;
  }
  // Put back before SetVehicle, so that call finds the player's selection and not the last index
  // granted.
  VehicleSelection::_index = shown;
  if (granted) garage->SetVehicle();
}

void CampaignRewards::Update() {
  if (!note) return;
  const int k = VehicleSelection::_index;
  const bool owned = PlayerPrefs::GetInt(SavedKeys::Vehicle(k)) == 1;
  if (k == shownIndex_ && owned == shownOwned_) return;
  shownIndex_ = k, shownOwned_ = owned;
  // An index outside the list counts as -1, like a helicopter without a reward level. A stored
  // level 2 reads "Level 3" in the note.
  const int32_t level = k >= 0 && static_cast<size_t>(k) < rewardLevel.size() ? rewardLevel[static_cast<size_t>(k)] : -1;
  if (level < 0)
    note->text = owned ? "" : "Buy it with coins";
  else
    note->text = std::string(owned ? "Earned by finishing Level " : "Finish Level ") + std::to_string(level + 1) +
                 (owned ? "" : " to earn it, or buy it");
}
