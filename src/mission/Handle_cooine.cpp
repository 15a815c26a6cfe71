/*
 * Pays first, then reads the saved balance back for the label: 200 coins become 1000 and 1000 is
 * shown. Without a label the reward is still paid.
 */
#include "mission/Handle_cooine.h"

#include <string>

#include "frontend/SavedKeys.h"
#include "frontend/SceneLists.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr int32_t kReward = 800;
}

REFLECT(Handle_cooine, Behaviour) { c.Required("coin", &Handle_cooine::coin); }

void Handle_cooine::OnEnable() {
  PlayerPrefs::SetInt(SavedKeys::Coin, Mathf::AddCapped(PlayerPrefs::GetInt(SavedKeys::Coin), kReward));
  if (coin) coin->text = std::to_string(PlayerPrefs::GetInt(SavedKeys::Coin));
}
