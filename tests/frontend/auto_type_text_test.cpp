/*
 * Checks a caption that types itself out letter by letter on game time whenever its object is
 * switched on, and is blanked when it is switched off. Build leaves the object inactive, so a test
 * can store its saved data first and then start the typing with SetActive.
 */
#include "FrontendFixture.h"
#include "frontend/AutoTypeText.h"
#include "frontend/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Text.h"

namespace {
class AutoTypeTextTest : public FrontendTest {
 protected:
  // A caption "Hé!" typed at 0.1 s a letter, with a click source; off until switched on.
  void Build() {
    Load("Menu", [this] {
      caption = Obj("Caption", nullptr, false);
      text = caption->AddComponent<Text>();
      // The middle letter takes two bytes in UTF-8, so typing by bytes would show half a letter
      // for one delay.
      text->text = "H\xC3\xA9!";
      auto* source = caption->AddComponent<AudioSource>();
      // Keeps the source silent by itself, so that a voice in use can only come from the typing.
      source->playOnAwake = false;
      auto* typer = caption->AddComponent<AutoTypeText>();
      typer->delay = 0.1f;
      typer->clickSound.name = "click";
      ASSERT_TRUE(typer->clickSound.Resolve());
      typer->source = source;
    });
  }
  GameObject* caption = nullptr;
  Text* text = nullptr;
};

TEST_F(AutoTypeTextTest, TypesOneCharacterAtATimeWithAClickAndClearsWhenSwitchedOff) {
  Build();
  caption->SetActive(true);
  // The first letter is there as soon as SetActive returns, before any frame. The others follow at
  // 0.1 s and 0.2 s, so 0.25 s is enough for the whole caption.
  EXPECT_EQ(text->text, "H");
  Frames(1);
  EXPECT_GT(AudioSystem::Instance()->voicesInUse(), 0);
  RunFor(0.1);
  EXPECT_EQ(text->text, "H\xC3\xA9");  // a two-byte letter comes whole
  RunFor(0.1);
  EXPECT_EQ(text->text, "H\xC3\xA9!");
  RunFor(1);
  EXPECT_EQ(text->text, "H\xC3\xA9!");

  caption->SetActive(false);
  EXPECT_EQ(text->text, "");
  // Shown again, the caption is typed again instead of staying empty.
  caption->SetActive(true);
  EXPECT_EQ(text->text, "H");
  RunFor(0.25);
  EXPECT_EQ(text->text, "H\xC3\xA9!");
}

TEST_F(AutoTypeTextTest, NoClickWhileMusicIsNotZero) {
  PlayerPrefs::SetInt(SavedKeys::Music, 1);
  Build();
  caption->SetActive(true);
  RunFor(0.25);
  EXPECT_EQ(text->text, "H\xC3\xA9!");
  EXPECT_EQ(AudioSystem::Instance()->voicesInUse(), 0);
}

TEST_F(AutoTypeTextTest, SwitchedOffMidwayItStopsTyping) {
  Build();
  caption->SetActive(true);
  // Stops between the first and second letters, with a step still pending that must not write into
  // the blanked text.
  RunFor(0.05);
  caption->SetActive(false);
  RunFor(0.5);
  EXPECT_EQ(text->text, "");
}
}  // namespace
