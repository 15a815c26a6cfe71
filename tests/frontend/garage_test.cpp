/*
 * Checks the garage screen: stepping through the helicopters, buying them, and the messages that
 * follow. Tests store any coins first, then call Build, then call the button handlers directly and
 * compare the whole screen through the one string from View. The chosen index is a static that
 * outlives each scene, while purchases live in the saved data. Messages close by the real clock,
 * so the tests wait with RunRealFor and not with game time.
 */
#include "FrontendFixture.h"
#include "frontend/SavedKeys.h"
#include "frontend/VehicleSelection.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"

namespace {
class GarageTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    VehicleSelection::_index = 2;  // left over from an earlier visit
    // Like the index, this starts at a value the garage must change, so the first test can tell
    // that opening it did so.
    Device::SetSleepTimeout(Device::SystemSetting);
  }
  // Three helicopters priced 0, 100 and 250, with their cards, both message panels, the
  // buttons and the two texts.
  void Build(int helicopters = 3) {
    Load("Menu", [this, helicopters] {
      GameObject* host = Obj("Garage", nullptr, false);
      panels = Objs("Message", 2, nullptr, false);
      models = Objs("Heli", helicopters);
      specs = Objs("Spec", helicopters);
      buyButton = Obj("Buy");
      selectButton = Obj("Select");
      loading = Obj("Loading", nullptr, false);
      purse = Obj("Purse")->AddComponent<Text>();
      price = Obj("Price")->AddComponent<Text>();
      garage = host->AddComponent<VehicleSelection>();
      garage->Panel = panels;
      garage->Vehicle = models;
      garage->Spec = specs;
      // The list keeps three prices whatever number of helicopters is asked for.
      garage->VehiclePrice = {0, 100, 250};
      garage->buyButton = buyButton;
      garage->selectButton = selectButton;
      garage->Loading = loading;
      garage->totalCoins = purse;
      garage->price = price;
      // Comes last because switching the object on creates the component, which needs its fields
      // filled by then.
      host->SetActive(true);
    });
    Frames(1);
  }
  // Shown model, shown card, price text, buy and select buttons, purse text.
  std::string View() const {
    // "010 010 price 100 buy on select off purse 0" means that the second helicopter is shown, is
    // not owned, and costs more than the purse holds.
    return Shown(models) + " " + Shown(specs) + " price " + price->text + " buy " +
           (buyButton->activeSelf() ? "on" : "off") + " select " + (selectButton->activeSelf() ? "on" : "off") +
           " purse " + purse->text;
  }

  std::vector<Ref<GameObject>> panels, models, specs;
  GameObject *buyButton = nullptr, *selectButton = nullptr, *loading = nullptr;
  Text *purse = nullptr, *price = nullptr;
  VehicleSelection* garage = nullptr;
};

TEST_F(GarageTest, FreshInstallShowsTheFirstHelicopterOwned) {
  Build();
  EXPECT_EQ(VehicleSelection::_index, 0);
  EXPECT_EQ(VehicleSelection::Instance.Get(), garage);
  EXPECT_EQ(View(), "100 100 price 0 buy off select on purse 0");
  // The free helicopter is recorded as owned without a purchase.
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Vehicle(0)), 1);
  EXPECT_EQ(Device::sleepTimeout(), Device::NeverSleep);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GarageTest, LeftAndRightStepRoundTheRing) {
  Build();
  // Stepping wraps both ways: 0 - 1 becomes 2, and 2 + 1 becomes 0.
  garage->Left();  // from the first to the last
  EXPECT_EQ(VehicleSelection::_index, 2);
  EXPECT_EQ(View(), "001 001 price 250 buy on select off purse 0");
  garage->Right();  // from the last to the first
  EXPECT_EQ(VehicleSelection::_index, 0);
  garage->Right();
  EXPECT_EQ(View(), "010 010 price 100 buy on select off purse 0");
  garage->Left();
  EXPECT_EQ(VehicleSelection::_index, 0);
}

TEST_F(GarageTest, AnEmptyPurseShowsNotEnoughCoinsForOneAndAHalfRealSecondsAndWritesNothing) {
  Build();
  garage->Right();
  garage->Buy();
  EXPECT_EQ(Shown(panels), "10");
  // 1.45 s and then 0.1 s more lie on either side of the 1.5 s for which the message stays.
  RunRealFor(1.45);
  EXPECT_EQ(Shown(panels), "10");
  RunRealFor(0.1);
  EXPECT_EQ(Shown(panels), "00");
  // Asks whether the keys exist, since GetInt reads a missing key as 0 and would hide a stray
  // write.
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::TotalCoins));
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::Vehicle(1)));
  EXPECT_EQ(View(), "010 010 price 100 buy on select off purse 0");
}

TEST_F(GarageTest, APurseEqualToThePriceBuysAndLeavesZero) {
  PlayerPrefs::SetInt(SavedKeys::TotalCoins, 100);
  Build();
  garage->Right();
  EXPECT_EQ(View(), "010 010 price 100 buy on select off purse 100");
  garage->Buy();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::TotalCoins), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Vehicle(1)), 1);
  EXPECT_EQ(Shown(panels), "01");
  EXPECT_FALSE(buyButton->activeSelf());
  EXPECT_TRUE(selectButton->activeSelf());
  // The helicopter is owned by now, so nothing is charged again and the purse cannot go below 0.
  garage->Buy();  // a second press while the message is up only refreshes
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::TotalCoins), 0);
  RunRealFor(1.55);
  EXPECT_EQ(Shown(panels), "00");
  // An owned helicopter shows price 0 in place of its list price.
  EXPECT_EQ(View(), "010 010 price 0 buy off select on purse 0");
  garage->SelectVehicle();
  EXPECT_FALSE(selectButton->activeSelf());
  EXPECT_EQ(VehicleSelection::_index, 1);  // the choice is the shown helicopter
}

TEST_F(GarageTest, BuyingAnOwnedHelicopterRefreshesAtOnceWithoutAMessage) {
  Build();
  // The text already reads "0" after Build, so a marker is needed to see that Buy writes it again.
  price->text = "stale";
  garage->Buy();
  EXPECT_EQ(Shown(panels), "00");
  EXPECT_EQ(price->text, "0");
}

TEST_F(GarageTest, MessagesCloseAfterRealSecondsAtTimeScaleZero) {
  PlayerPrefs::SetInt(SavedKeys::TotalCoins, 500);
  Build();
  // One step left from the first helicopter reaches the last, at 250, which leaves 500 - 250 = 250
  // coins.
  garage->Left();
  Time::SetTimeScale(0);
  garage->Buy();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::TotalCoins), 250);
  EXPECT_EQ(Shown(panels), "01");
  const double gameTime = Time::time();
  RunRealFor(1.55);
  EXPECT_EQ(Time::time(), gameTime);  // the game stood still meanwhile
  EXPECT_EQ(Shown(panels), "00");
  EXPECT_EQ(View(), "001 001 price 0 buy off select on purse 250");
}

TEST_F(GarageTest, OkClosesEitherMessageEarly) {
  Build();
  garage->Right();
  garage->Buy();
  garage->Ok();
  EXPECT_EQ(Shown(panels), "00");
  // Waits beyond the 1.5 s, so the rest of the message sequence runs after the early close and
  // must not bring a panel back.
  RunRealFor(2);  // the sequence still ends as it would
  EXPECT_EQ(Shown(panels), "00");
}

TEST_F(GarageTest, AdvertAndBookkeepingEntryPoints) {
  Build();
  garage->WatchAd();  // owned already: no flag changes, still refreshed
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::koivi), 0);
  // Shows that the 0 was really stored, because a missing key would read as 0 too.
  EXPECT_TRUE(PlayerPrefs::HasKey(SavedKeys::koivi));
  garage->Right();
  garage->Right();
  garage->WatchAd();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::Vehicle(2)), 1);
  // The advert makes the helicopter owned without using coins: the purse was 0 and stays 0.
  EXPECT_EQ(View(), "001 001 price 0 buy off select on purse 0");
  garage->NetworkEror();
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::koivi), 1);
  garage->Back();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::panel), 1);
  garage->Rim(4);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::RIM_iNDEX), 4);
  EXPECT_EQ(VehicleSelection::_index, 2);  // neither moves the choice
}

TEST_F(GarageTest, AnEmptyRingStaysPutAndAShortPriceListIsReported) {
  // With no helicopters there is nothing to wrap round, and a remainder by the count would divide
  // by zero.
  Build(0);
  garage->Left();
  garage->Right();
  EXPECT_EQ(VehicleSelection::_index, 0);
  Start("other");
  // A new data folder clears the purchases but not this static, so it is set back by hand.
  VehicleSelection::_index = 0;
  Build();
  // Leaves index 1 without a price. Buying it must show no message, and the gap is logged once
  // over both the step and the press.
  garage->VehiclePrice = {0};
  garage->Right();
  garage->Buy();
  EXPECT_EQ(Shown(panels), "00");
  EXPECT_EQ(Log::Count("VehicleSelection.VehiclePrice[1]"), 1);
}
}  // namespace
