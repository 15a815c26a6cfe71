// What a camera's culling mask leaves out, the plainer stand-ins of models seen small, and the
// focus frame the painter draws round the focused widget of the open panel (blue round a
// field being typed in).
#include "platform/render/Model.h"
#include "platform/render/RenderFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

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

// A named model, and a round built-in mesh (a sphere scene data scales into a tree's crown).
TEST_F(RenderTest, AMeshSeenSmallDrawsItsStandInWhereItStands) {
  Camera* cam = MakeCamera({0, 5, 0});
  cam->farClipPlane = 3000;
  ASSERT_FALSE(Model::Find("tree_pine")->far().indices.empty());
  for (const bool model : {true, false}) {
    SCOPED_TRACE(model ? "tree_pine" : "sphere");
    auto make = [&](Vector3 at, float scale) {
      MeshRenderer* r = MakeMesh(model ? BuiltinMesh::Cube : BuiltinMesh::Sphere, at, {0.1f, 0.9f, 0.1f, 1}, {scale, scale, scale});
      if (model) r->model.name = "tree_pine", r->model.asset = Model::Find("tree_pine");
      return r;
    };
    const float middle = model ? -39 : 5;  // its middle level with the eye, dead ahead
    MeshRenderer* far = make({0, middle, 1500}, 40);
    MeshRenderer* near = make({-6, 0, 30}, 5);
    Frame();
    EXPECT_EQ(renderer().lastFrame().drawn, 2);
    EXPECT_EQ(renderer().lastFrame().standIns, 1);
    EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 1)) << "the far one shows, in its stand-in";
    far->transform()->SetPosition({0, middle, 300});  // near enough to be seen whole
    Frame();
    EXPECT_EQ(renderer().lastFrame().standIns, 0);
    EXPECT_TRUE(Dominant(At(kWidth / 2, kHeight / 2), 1));
    far->enabled = near->enabled = false;
  }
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

TEST_F(RenderTest, AFocusedSliderOrFieldIsFramedAndAFieldBeingTypedInFramedInBlue) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeWidget(canvas, {0, 0}, {kWidth, kHeight});
  GameObject* s = MakeWidget(panel, {40, 110}, {120, 20});
  GameObject* f = MakeWidget(panel, {200, 100}, {80, 40});
  Slider* slider = s->AddComponent<Slider>();
  slider->SetValue(1);  // its handle at the right end, clear of the frame's left side
  f->AddComponent<Image>();
  auto* field = f->AddComponent<InputField>();
  auto* focus = panel->AddComponent<FocusPanel>();
  focus->defaultFocus = slider;
  Frame();
  const Rgba onSlider = At(37, 120);  // just left of the slider
  EXPECT_TRUE(onSlider[0] > 200 && onSlider[1] > 150 && onSlider[2] < 120) << "yellow round the slider";
  EXPECT_TRUE(IsSky(At(198, 120))) << "the field has none";
  focus->Focus(field);
  Frame();
  const Rgba framed = At(198, 120);
  EXPECT_TRUE(framed[0] > 200 && framed[1] > 150 && framed[2] < 120) << "yellow: focused, not typed in";
  EXPECT_TRUE(IsSky(At(37, 120)));
  field->Edit();
  Frame();
  const Rgba typing = At(198, 120);
  EXPECT_TRUE(typing[2] > 200 && typing[0] < 120) << "blue: the keys go into it";
}
}  // namespace
