// Which preset the renderer draws with: the command line wins, then the player's option, and
// left to itself a software rasteriser gets the low preset; the first start's measurement
// turns a time into a preset.
#include <gtest/gtest.h>

#include <cmath>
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

TEST(RenderQualityTest, TheFirstStartsProbeTimePicksThePreset) {
  struct Case {
    double ms;
    QualityPreset chosen;
  } cases[] = {
      {4, QualityPreset::High},
      {RenderQuality::kProbeHighMs, QualityPreset::High},       // a limit belongs to the better preset
      {RenderQuality::kProbeHighMs + 0.1, QualityPreset::Medium},
      {RenderQuality::kProbeMediumMs, QualityPreset::Medium},
      {RenderQuality::kProbeMediumMs + 0.1, QualityPreset::Low},
      {400, QualityPreset::Low},
      {0, QualityPreset::Low},  // nothing measured
      {-3, QualityPreset::Low},
      {std::nan(""), QualityPreset::Low},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderQuality::FromProbe(c.ms), c.chosen) << c.ms << " ms";
  // Drawing on the processor, medium costs nearly what high does: a time that would pick it
  // picks low, and one that fits high still picks high.
  EXPECT_EQ(RenderQuality::FromProbe(RenderQuality::kProbeMediumMs, true), QualityPreset::Low);
  EXPECT_EQ(RenderQuality::FromProbe(RenderQuality::kProbeHighMs, true), QualityPreset::High);
  // The presets differ in cost the way the choice assumes: each lower one draws no more
  // pixels, samples and shadow texels, and none farther.
  const RenderQuality low = RenderQuality::Of(QualityPreset::Low), medium = RenderQuality::Of(QualityPreset::Medium),
                      high = RenderQuality::Of(QualityPreset::High);
  EXPECT_LT(low.renderScale, medium.renderScale);
  EXPECT_LE(medium.renderScale, high.renderScale);
  EXPECT_LE(low.msaaSamples, medium.msaaSamples);
  EXPECT_LT(medium.msaaSamples, high.msaaSamples);
  EXPECT_LE(low.shadowSize, medium.shadowSize);
  EXPECT_LT(medium.shadowSize, high.shadowSize);
  EXPECT_LT(low.drawDistance, medium.drawDistance);
  EXPECT_LT(medium.drawDistance, high.drawDistance);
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
