/*
 * Checks that the profile screen and the cards showing the same player agree through saved
 * preferences. The screen writes typed text and chosen indices to the keys, and the cards read
 * them back, so a test changes the screen, runs frames and then looks at both sides. Build() makes
 * one screen and two cards; cards[0] shows the age and cards[1] does not.
 */
#include "FrontendFixture.h"
#include "frontend/Profile.h"
#include "frontend/SavedKeys.h"
#include "frontend/get_data.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
class ProfileTest : public FrontendTest {
 protected:
  // The profile screen (four avatars, six flags, two fields) and two cards, one with the age.
  void Build() {
    Load("Menu", [this] {
      GameObject* screen = Obj("Profile", nullptr, false);
      avatars = Objs("Avatar", 4, screen);
      flags = Objs("Flag", 6, screen);
      name = Obj("Name", screen)->AddComponent<InputField>();
      age = Obj("Age", screen)->AddComponent<InputField>();
      profile = screen->AddComponent<Profile>();
      profile->picCharacter = avatars;
      profile->flagCountry = flags;
      profile->Name = name;
      profile->AGE = age;
      for (int i = 0; i < 2; ++i) {
        Card& c = cards[i];
        GameObject* host = Obj("Card" + std::to_string(i), nullptr, false);
        c.pics = Objs("Pic", 4, host);
        c.name = Obj("Name", host)->AddComponent<Text>();
        c.age = Obj("Age", host)->AddComponent<Text>();
        // A marker text: if it is still there later, the card has not written its age field.
        c.age->text = "scene text";
        c.card = host->AddComponent<get_data>();
        c.card->Pic = c.pics;
        c.card->Name = c.name;
        c.card->Age = c.age;
        c.card->age_ok = i == 0;
        host->SetActive(true);
      }
      screen->SetActive(true);
    });
    Frames(1);
  }
  struct Card {
    std::vector<Ref<GameObject>> pics;
    Text* name = nullptr;
    Text* age = nullptr;
    get_data* card = nullptr;
  };
  std::vector<Ref<GameObject>> avatars, flags;
  InputField *name = nullptr, *age = nullptr;
  Profile* profile = nullptr;
  Card cards[2];
};

TEST_F(ProfileTest, FreshInstallShowsEmptyFieldsAndTheFirstAvatarAndFlag) {
  Build();
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(age->text(), "");
  EXPECT_EQ(Shown(avatars), "1000");
  EXPECT_EQ(Shown(flags), "100000");
  EXPECT_EQ(Shown(cards[0].pics), "1000");
  EXPECT_EQ(cards[0].name->text, "");
  EXPECT_EQ(cards[0].age->text, "");
  EXPECT_EQ(cards[1].age->text, "scene text");
}

TEST_F(ProfileTest, TypingIsStoredEveryFrameAndEveryCardFollows) {
  Build();
  name->SetText("Mar");
  age->SetText("twelve");  // free text, stored as typed
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::Name), "Mar");
  EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::AGE), "twelve");
  Frames(1);  // the cards may run before the screen in a frame: by the next one they show it
  for (const Card& c : cards) EXPECT_EQ(c.name->text, "Mar");
  EXPECT_EQ(cards[0].age->text, "twelve");
  EXPECT_EQ(cards[1].age->text, "scene text");  // age_ok unset: never touched

  // The last valid indices of four avatars and six flags. The cards get one frame here, where
  // typed text was given two, so the saved index must be in place before they run in that frame.
  profile->Avatar(3);
  profile->Flagh(5);
  Frames(1);
  EXPECT_EQ(Shown(avatars), "0001");
  EXPECT_EQ(Shown(flags), "000001");
  for (const Card& c : cards) EXPECT_EQ(Shown(c.pics), "0001");
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::PIc), 3);
  // Key spelling counts: the index belongs under SavedKeys::PIc, and nothing may appear under
  // "Pic".
  EXPECT_FALSE(PlayerPrefs::HasKey("Pic"));
}

TEST_F(ProfileTest, TheLastTypedTextComesBackAfterARestart) {
  Build();
  name->SetText("Mara");
  age->SetText("31");
  Frames(1);
  Start();
  // The new fields start empty and are stored every frame, so they must be filled from the saved
  // text first; otherwise the restart would save "" over "Mara".
  Build();
  EXPECT_EQ(name->text(), "Mara");
  EXPECT_EQ(age->text(), "31");
}

TEST_F(ProfileTest, ASavedIndexOutsideItsListShowsEntryZeroAndIsLoggedOnce) {
  // One past the end (4 avatars, 6 flags), negative and far too large, then both limits of int.
  const struct {
    int pic, flag;
  } cases[] = {{4, 6}, {-1, 99}, {2147483647, -2147483647 - 1}};
  int install = 0;
  for (const auto& c : cases) {
    Start("install" + std::to_string(install++));
    Log::Clear();
    PlayerPrefs::SetInt(SavedKeys::PIc, c.pic);
    PlayerPrefs::SetInt(SavedKeys::Flag, c.flag);
    Build();
    // All four are switched on after the start, so "1000" below proves that the fallback is
    // applied again on later frames and not just once.
    for (auto& a : avatars) a->SetActive(true);
    Frames(5);
    EXPECT_EQ(Shown(avatars), "1000") << c.pic;
    EXPECT_EQ(Shown(flags), "100000") << c.flag;
    EXPECT_EQ(Shown(cards[1].pics), "1000") << c.pic;
    EXPECT_EQ(Log::Count("Profile.picCharacter: saved index " + std::to_string(c.pic)), 1);
    EXPECT_EQ(Log::Count("Profile.flagCountry: saved index " + std::to_string(c.flag)), 1);
    EXPECT_EQ(Log::Count("get_data.Pic: saved index"), 2);  // once per card
  }
}
}  // namespace
