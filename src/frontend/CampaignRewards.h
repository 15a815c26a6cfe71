#pragma once
// The campaign is the garage's reward service: finishing a level earns a helicopter, granted
// through the garage's own reward entry point (VehicleSelection.WatchAd) when the garage opens.
// No adverts. A note in the garage says which level earns the helicopter shown.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;
class VehicleSelection;

class CampaignRewards final : public Behaviour {
  COMPONENT(CampaignRewards)
 public:
  Ref<VehicleSelection> garage;
  // Per garage index, the 0-based level whose completion earns that helicopter; -1: none (bought
  // with coins, or owned from the start).
  std::vector<int32_t> rewardLevel;
  Ref<Text> note;

  void Start() override;
  void Update() override;
  // Grants every helicopter whose level is finished and which is not owned yet.
  void GrantEarned();

 private:
  int shownIndex_ = -1;
  bool shownOwned_ = false;
};
