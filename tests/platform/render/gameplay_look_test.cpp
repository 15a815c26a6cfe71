// The gameplay scene drawn offscreen, paused so that two frames in a row are the same picture:
// the radar's camera adds nothing to it (no light square behind the radar), and the cockpit
// frame darkens only the top of the cockpit view and its dash only the bottom, and neither
// anything of the chase view.
#include "RenderFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/VehicleSelection.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
class GameplayLookTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    LevelSelection::LevelNo = 0;
    VehicleSelection::_index = 0;
    ASSERT_TRUE(platform->runtime().LoadSceneNow("Gameplay"));
    renderer().SetQuality(RenderQuality::Of(QualityPreset::Low));
    Run(15.5);
    ASSERT_TRUE(Obj("/Hele")->activeInHierarchy()) << "in the helicopter phase";
    Time::SetTimeScale(0);  // from here every frame is the same picture
    Frame();
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    LevelSelection::LevelNo = 0;
    RenderTest::TearDown();
  }
  void Run(double seconds) {
    const double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) platform->runtime().Frame(1.0 / 60.0);
  }
  GameObject* Obj(const std::string& path) { return platform->runtime().scene().FindByPath(path); }
  std::vector<uint8_t> Picture() {
    Frame();
    return pixels;
  }
  // Summed brightness of a pixel row.
  long Row(const std::vector<uint8_t>& p, int y) const {
    long sum = 0;
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) sum += p[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + c];
    return sum;
  }
  // Which rows a part of the cockpit darkens: the top, the middle, the bottom.
  std::array<bool, 3> DarkenedRows(GameObject* frame) {
    EXPECT_NE(frame, nullptr);
    if (!frame) return {};
    const std::vector<uint8_t> framed = Picture();
    frame->SetActive(false);
    const std::vector<uint8_t> clear = Picture();
    frame->SetActive(true);
    std::array<bool, 3> darker{};
    const int rows[3] = {height - 2, height / 2, 1};  // bottom row first in the picture
    for (int i = 0; i < 3; ++i) darker[static_cast<size_t>(i)] = Row(framed, rows[i]) < Row(clear, rows[i]);
    return darker;
  }
};

TEST_F(GameplayLookTest, TheRadarCameraPaintsNothingOverTheView) {
  EXPECT_EQ(Picture(), Picture()) << "paused: the same picture twice";
  Camera* radar = Obj("/Hele/Hele_ui/Radar/RadarCamera")->GetComponent<Camera>();
  ASSERT_NE(radar, nullptr);
  const std::vector<uint8_t> with = Picture();
  radar->SetEnabled(false);
  EXPECT_EQ(Picture(), with) << "the radar's corner shows the world behind its panel, not a square of its own";
  radar->SetEnabled(true);
}

TEST_F(GameplayLookTest, TheCanopyBowAndTheDashFrameTheCockpitViewAndLeaveTheChaseViewClear) {
  GameObject* frame = Obj("/Hele/Hele_ui/CockpitFrame");
  EXPECT_EQ(DarkenedRows(frame), (std::array<bool, 3>{false, false, false})) << "chase view: nothing dulled";
  Time::SetTimeScale(1);
  platform->input().script().SetKey(Key::C, true);
  Run(0.05);
  platform->input().script().SetKey(Key::C, false);
  Run(0.05);
  Time::SetTimeScale(0);
  ASSERT_NE(Camera::main(), nullptr);
  ASSERT_EQ(Camera::main()->gameObject()->name, "CameraFPS") << "the cockpit view";
  EXPECT_EQ(DarkenedRows(frame), (std::array<bool, 3>{true, false, false})) << "cockpit view: the canopy's bow along the top";
  Transform* dash = Camera::main()->transform()->Find("Dash");
  ASSERT_NE(dash, nullptr);
  EXPECT_EQ(DarkenedRows(dash->gameObject()), (std::array<bool, 3>{false, false, true})) << "cockpit view: the dash along the bottom";
}
}  // namespace
