// What a camera's culling mask leaves out, and the focus frame the painter draws round the
// focused button of the open panel.
#include "platform/render/RenderFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Image.h"

namespace {
TEST_F(RenderTest, ACameraLeavesOutTheLayersItsMaskDoesNotHold) {
  Camera* cam = MakeCamera({0, 0, -5});
  MeshRenderer* hull = MakeMesh(BuiltinMesh::Cube, {0, 0, 0}, {1, 0, 0, 1}, {2, 2, 2});
  hull->gameObject()->layer = 9;
  MakeMesh(BuiltinMesh::Cube, {0, 0, 6}, {0, 0, 1, 1}, {8, 8, 1});  // beyond it, layer 0
  Frame();
  EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 0)) << "all layers: the hull in front";
  cam->cullingMask = ~(1 << 9);
  Frame();
  EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 2)) << "the hull left out: what lies behind it";
}

TEST_F(RenderTest, TheFocusedButtonOfTheOpenPanelIsFramed) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeWidget(canvas, {0, 0}, {kWidth, kHeight});
  panel->SetActive(false);
  GameObject* a = MakeWidget(panel, {40, 100}, {80, 40});
  GameObject* b = MakeWidget(panel, {200, 100}, {80, 40});
  a->AddComponent<Image>();
  b->AddComponent<Image>();
  a->AddComponent<Button>();
  Button* second = b->AddComponent<Button>();
  panel->AddComponent<FocusPanel>()->defaultFocus = second;
  Frame();
  EXPECT_TRUE(IsSky(At(198, 120))) << "no panel open: no frame";
  panel->SetActive(true);
  Frame();
  const Rgba frame = At(198, 120);  // just left of the focused button
  EXPECT_TRUE(frame[0] > 200 && frame[1] > 150 && frame[2] < 120) << "a warm yellow frame";
  EXPECT_TRUE(IsSky(At(38, 120))) << "the other button has none";
}
}  // namespace
