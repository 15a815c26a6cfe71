// The frame-rate counter shows frames per second of real time while its option is on.
#include "platform/core/CoreFixture.h"
#include "platform/data/PlayerSettings.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/Text.h"

namespace {
class FpsCounterTest : public CoreTest {
 protected:
  void TearDown() override {
    // Puts the shared settings back, so the counter is off when the next test starts.
    PlayerSettings::Open({});
    CoreTest::TearDown();
  }
  static void CounterOn(bool on) {
    SettingsValues v;
    v.display.fpsCounter = on;
    PlayerSettings::Set(v);
  }
};

TEST_F(FpsCounterTest, CountsRealFramesWhileTheOptionIsOn) {
  GameObject* o = GameObject::Create("Fps");
  auto* label = o->AddComponent<Text>();
  o->AddComponent<FpsCounter>()->text = label;
  Frames(60);
  EXPECT_EQ(label->text, "") << "off by default";
  CounterOn(true);
  // One frame more than a second's worth, so a full second has surely passed when the label is
  // read; the 31 frames at 30 a second do the same.
  Frames(61);
  EXPECT_EQ(label->text, "60 fps");
  Frames(31, 1.0 / 30.0);
  EXPECT_EQ(label->text, "30 fps");
  CounterOn(false);
  Frames(1);
  EXPECT_EQ(label->text, "");
}
}  // namespace
