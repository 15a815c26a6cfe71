/*
 * Steps through a ring of helicopters, shows the one at _index and sells it for saved coins.
 * Ownership and the purse live in PlayerPrefs rather than in fields, so a change is written there
 * first and SetVehicle then redraws the garage from the saved values. Stepping, a completed
 * purchase and the advert reward finish with that redraw. Buy only starts the buy sequence, which
 * stays alive after the click while a message panel is up.
 */
#include "frontend/VehicleSelection.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "frontend/SavedKeys.h"
#include "frontend/SceneLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

REFLECT(VehicleSelection, Behaviour) {
  c.Field("Panel", &VehicleSelection::Panel);
  c.Field("Vehicle", &VehicleSelection::Vehicle);
  c.Field("Spec", &VehicleSelection::Spec);
  c.Field("VehiclePrice", &VehicleSelection::VehiclePrice);
  c.Required("buyButton", &VehicleSelection::buyButton);
  c.Required("selectButton", &VehicleSelection::selectButton);
  c.Required("Loading", &VehicleSelection::Loading);
  c.Required("totalCoins", &VehicleSelection::totalCoins);
  c.Required("price", &VehicleSelection::price);
  c.Field("currentRotation", &VehicleSelection::currentRotation);
  c.Handler("Left", &VehicleSelection::Left);
  c.Handler("Right", &VehicleSelection::Right);
  c.Handler("Buy", &VehicleSelection::Buy);
  c.Handler("Ok", &VehicleSelection::Ok);
  c.Handler("SelectVehicle", &VehicleSelection::SelectVehicle);
  // Coming back to the garage from the mode panel: Select hid its own button on the way out.
  c.Handler("SetVehicle", &VehicleSelection::SetVehicle);
  c.Handler("WatchAd", &VehicleSelection::WatchAd);
  c.Handler("NetworkEror", &VehicleSelection::NetworkEror);
  c.Handler("Back", &VehicleSelection::Back);
  c.Handler("Rim", &VehicleSelection::Rim);
  c.Sequence("buy", &VehicleSelection::buy);
}

namespace {
// The price of helicopter k, or nullptr (reported once) when the scene's list is too short.
const int32_t* PriceOf(const std::vector<int32_t>& prices, int k) {
  if (k >= 0 && static_cast<size_t>(k) < prices.size()) return &prices[static_cast<size_t>(k)];
  Log::WarnOnce("VehicleSelection.VehiclePrice" + std::to_string(k),
                "VehicleSelection.VehiclePrice[" + std::to_string(k) + "]: no price there (the list has " +
                    std::to_string(prices.size()) + " entries); skipped");
  return nullptr;
}
}  // namespace

// _index outlives this object, so setting it to 0 drops a choice left from an earlier visit.
// Helicopter 0 is marked as owned before SetVehicle reads the flag; otherwise a new save would
// offer it for sale.
void VehicleSelection::Start() {
  Instance = this;
  Time::SetTimeScale(1);
  _index = 0;
  Device::SetSleepTimeout(Device::NeverSleep);
  PlayerPrefs::SetInt(SavedKeys::Vehicle(0), 1);  // the first helicopter is always owned
  SetVehicle();
}

bool VehicleSelection::Owned(int k) const { return PlayerPrefs::GetInt(SavedKeys::Vehicle(k)) == 1; }

void VehicleSelection::Show(const Ref<GameObject>& obj, bool on) const {
  if (obj) obj->SetActive(on);
}

void VehicleSelection::SetText(const Ref<Text>& text, int32_t value) const {
  if (!text) return;
  // Sixteen characters hold any int32_t: the longest, -2147483648, takes 11. to_chars writes no
  // terminator, so the end pointer marks the length.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text->text.assign(digits, end);
}

void VehicleSelection::SetVehicle() {
  const int k = _index;
  if (Owned(k)) {
    if (price) price->text = "0";
    Show(buyButton, false);
    Show(selectButton, true);
  } else {
    if (const int32_t* p = PriceOf(VehiclePrice, k)) SetText(price, *p);
    Show(buyButton, true);
    Show(selectButton, false);
  }
  SetText(totalCoins, PlayerPrefs::GetInt(SavedKeys::TotalCoins));
  // Hiding everything first means the previous helicopter need not be remembered. In the reverse
  // order the chosen one would be hidden too.
  DisableAllVehicles();
  SetEntryActive(Vehicle, k, true, "VehicleSelection", "Vehicle");
  SetEntryActive(Spec, k, true, "VehicleSelection", "Spec");
}

void VehicleSelection::DisableAllVehicles() {
  for (int i = 0; i < static_cast<int>(Vehicle.size()); ++i) {
    Show(Vehicle[static_cast<size_t>(i)], false);
    // The loop runs to the length of Vehicle, which Spec may not reach; SetEntryActive skips such
    // an index instead of reading past the end.
    SetEntryActive(Spec, i, false, "VehicleSelection", "Spec");
  }
}

void VehicleSelection::Left() {
  if (Vehicle.empty()) return;  // no ring to step through
  // With 3 helicopters, 0 steps back to 2. An empty list would give -1 here, hence the check
  // above.
  _index = _index > 0 ? _index - 1 : static_cast<int32_t>(Vehicle.size()) - 1;
  SetVehicle();
}

void VehicleSelection::Right() {
  if (Vehicle.empty()) return;
  // With 3 helicopters, 1 goes to 2 and 2 wraps to 0.
  _index = _index < static_cast<int32_t>(Vehicle.size()) - 1 ? _index + 1 : 0;
  SetVehicle();
}

void VehicleSelection::Buy() { StartSequence(buy()); }

Sequence VehicleSelection::buy() {
  if (Owned(_index)) {
    SetVehicle();
    co_return;
  }
  // No listed price means no sale, unlike a price of 0, which any purse from 0 up can pay.
  const int32_t* cost = PriceOf(VehiclePrice, _index);
  if (!cost) co_return;
  const int32_t purse = PlayerPrefs::GetInt(SavedKeys::TotalCoins);
  if (purse >= *cost) {
    // Wide arithmetic: a negative price in the scene must not overflow the purse.
    const int64_t left = static_cast<int64_t>(purse) - *cost;
    // A purse of 2147483640 and a price of -10 leave 2147483650, stored as 2147483647. No lower
    // limit is needed, since the purse covers the cost in this branch.
    PlayerPrefs::SetInt(SavedKeys::TotalCoins,
                        static_cast<int32_t>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max())));
    // Payment and ownership are both stored before the wait, so the purchase stands even if the
    // sequence ends early.
    PlayerPrefs::SetInt(SavedKeys::Vehicle(_index), 1);
    Show(buyButton, false);
    Show(selectButton, true);
    SetEntryActive(Panel, 1, true, "VehicleSelection", "Panel");
    co_await WaitRealSeconds{1.5};  // closes also while the game is paused
    SetEntryActive(Panel, 1, false, "VehicleSelection", "Panel");
  } else {
    SetEntryActive(Panel, 0, true, "VehicleSelection", "Panel");
    co_await WaitRealSeconds{1.5};
    SetEntryActive(Panel, 0, false, "VehicleSelection", "Panel");
  }
  // _index is read afresh here: Left or Right may have moved it during the wait, and the redraw
  // then matches the helicopter now on show.
  SetVehicle();
}

void VehicleSelection::Ok() {
  SetEntryActive(Panel, 0, false, "VehicleSelection", "Panel");
  SetEntryActive(Panel, 1, false, "VehicleSelection", "Panel");
}

void VehicleSelection::SelectVehicle() { Show(selectButton, false); }

// Grants the helicopter at _index at the time of the call and leaves the purse alone. koivi
// becomes 0 here and 1 in NetworkEror, so it keeps the latest outcome.
void VehicleSelection::WatchAd() {
  if (!Owned(_index)) PlayerPrefs::SetInt(SavedKeys::Vehicle(_index), 1);
  SetVehicle();
  PlayerPrefs::SetInt(SavedKeys::koivi, 0);
}

void VehicleSelection::NetworkEror() { PlayerPrefs::SetInt(SavedKeys::koivi, 1); }

void VehicleSelection::Back() {
  Show(Loading, true);
  PlayerPrefs::SetInt(SavedKeys::panel, 1);
}

void VehicleSelection::Rim(int I) { PlayerPrefs::SetInt(SavedKeys::RIM_iNDEX, I); }
