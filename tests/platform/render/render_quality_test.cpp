// Which preset the renderer draws with: the command line wins, then the player's option, and
// left to itself a software rasteriser gets the low preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/SettingsSchema.h"
#include "platform/render/RenderQuality.h"

namespace {
// Rows run from the weakest source to the strongest. With nothing asked and the option on Auto,
// the software flag decides: true gives Low, false gives High. It has no say once either of the
// others is set, as in the third row, where option High on a software rasteriser still draws High.
TEST(RenderQualityTest, TheCommandLineThenTheOptionThenTheDriverChooseThePreset) {
  struct Case {
    // Empty when the command line named no preset; the failure message prints -1 for it.
    std::optional<QualityPreset> asked;
    QualityLevel option;
    bool software;
    QualityPreset drawn;
  } cases[] = {
      {{}, QualityLevel::Auto, true, QualityPreset::Low},
      {{}, QualityLevel::Auto, false, QualityPreset::High},
      {{}, QualityLevel::High, true, QualityPreset::High},
      {{}, QualityLevel::Medium, false, QualityPreset::Medium},
      {{}, QualityLevel::Low, false, QualityPreset::Low},
      {QualityPreset::High, QualityLevel::Auto, true, QualityPreset::High},
      {QualityPreset::Medium, QualityLevel::Low, true, QualityPreset::Medium},
      {QualityPreset::Low, QualityLevel::High, false, QualityPreset::Low},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderQuality::Choose(c.asked, c.option, c.software), c.drawn)
        << "asked " << (c.asked ? static_cast<int>(*c.asked) : -1) << ", option " << static_cast<int>(c.option)
        << ", software " << c.software;
}

TEST(RenderQualityTest, TheOptionIsAutoUnlessThePlayerChoseAndAutoIsWrittenByName) {
  EXPECT_EQ(SettingsValues{}.display.quality, QualityLevel::Auto);
  SettingsValues v;
  v.display.quality = QualityLevel::Low;
  // The text is searched for the name as well as read back: a level written as a number could
  // survive the round trip and still be wrong in the file.
  const std::string low = SettingsSchema::Format(v);
  EXPECT_NE(low.find("\"low\""), std::string::npos) << low;
  const std::string automatic = SettingsSchema::Format(SettingsValues{});
  EXPECT_NE(automatic.find("\"auto\""), std::string::npos) << automatic;
  // Both parses add to this one list, so the last check covers either text.
  std::vector<std::string> warnings;
  EXPECT_EQ(SettingsSchema::Parse(low, "settings.json", warnings).display.quality, QualityLevel::Low);
  EXPECT_EQ(SettingsSchema::Parse(automatic, "settings.json", warnings).display.quality, QualityLevel::Auto);
  EXPECT_TRUE(warnings.empty());
}
}  // namespace
