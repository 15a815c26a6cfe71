// Captions for important sounds: shown while the option is on, for the table's clips only,
// and gone after their time.
#include "platform/audio/AudioFixture.h"
#include "platform/data/PlayerSettings.h"
#include "platform/ui/CaptionText.h"
#include "platform/ui/Text.h"

namespace {
class CaptionsTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    GameObject* o = GameObject::Create("Captions");
    // Kept inactive until the label, table and time are set, so the display starts with them in
    // place.
    o->SetActive(false);
    captions = o->AddComponent<CaptionText>();
    label = o->AddComponent<Text>();
    captions->text = label;
    captions->captions = {{"warning", "[Fuel empty warning]"}, {"explosion", "[Explosion]"}};
    captions->seconds = 2;
    o->SetActive(true);
  }
  void TearDown() override {
    // Settings are shared by the whole process; an option left on would spoil the next test's
    // start from the default.
    PlayerSettings::Open({});
    AudioTest::TearDown();
  }
  static void CaptionsOn(bool on) {
    // Starts from default values rather than the current ones, so the other options are reset too.
    SettingsValues v;
    v.accessibility.captions = on;
    PlayerSettings::Set(v);
  }
  static std::shared_ptr<AudioClip> Named(const char* name) {
    // Captions are looked up by this name; the samples are silence.
    return std::make_shared<AudioClip>(name, 1, 1000, std::vector<int16_t>(5000));
  }
  CaptionText* captions = nullptr;
  Text* label = nullptr;
};

TEST_F(CaptionsTest, ImportantSoundsAreCaptionedOnlyWhileTheOptionIsOn) {
  AudioSource* tank = Source(Named("warning"));
  tank->Play();
  EXPECT_EQ(label->text, "") << "off by default";

  CaptionsOn(true);
  tank->Play();
  EXPECT_EQ(label->text, "[Fuel empty warning]");
  Source(Named("gun"))->Play();
  EXPECT_EQ(label->text, "[Fuel empty warning]") << "a clip not in the table says nothing";
  tank->PlayOneShot(Named("explosion"));
  EXPECT_EQ(label->text, "[Explosion]") << "one-shots count too";

  // 60 frames leave the caption up; the 61 that follow go just past its two seconds, at 121 frames
  // in all.
  Frames(60);  // one second
  EXPECT_EQ(label->text, "[Explosion]");
  Frames(61);
  EXPECT_EQ(label->text, "") << "gone after two seconds";

  tank->Play();
  // No frame has passed since the sound began, so it is the option that clears the caption and not
  // its time.
  CaptionsOn(false);
  Frames(1);
  EXPECT_EQ(label->text, "") << "switching the option off clears the caption";
}

TEST_F(CaptionsTest, ASwitchedOffDisplayHearsNothing) {
  CaptionsOn(true);
  captions->gameObject()->SetActive(false);
  // With the display off there is no watcher, so the sound below has nobody to report to.
  EXPECT_EQ(SoundWatcher::current(), nullptr);
  Source(Named("warning"))->Play();
  EXPECT_EQ(label->text, "");
  captions->gameObject()->SetActive(true);
  Source(Named("warning"))->Play();
  EXPECT_EQ(label->text, "[Fuel empty warning]");
}
}  // namespace
