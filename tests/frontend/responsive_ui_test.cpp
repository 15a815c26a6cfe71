/*
 * Checks that a layout element is scaled to the screen by the smaller of width / 1920 and height /
 * 1080. The screen size is set before Build(), because the scale is worked out when the component
 * starts under a canvas; after that it changes through AdjustUI().
 */
#include "FrontendFixture.h"
#include "frontend/ResponsiveUI.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
class ResponsiveUITest : public FrontendTest {
 protected:
  void TearDown() override {
    // The screen size is static, so it is put back for the tests that follow.
    Screen::SetSize(1920, 1080);
    FrontendTest::TearDown();
  }
  // A layout element under a canvas (or not), scaled 2 by the scene.
  RectTransform* Build(bool underCanvas) {
    RectTransform* element = nullptr;
    Load("Menu", [&] {
      GameObject* root = Obj("Root");
      if (underCanvas) root->AddComponent<Canvas>();
      GameObject* o = Obj("Panel", root, false);
      element = o->AddComponent<RectTransform>();
      // No case expects a scale of 2, so a 2 found later means the element was left alone.
      element->SetLocalScale({2, 2, 2});
      ui = o->AddComponent<ResponsiveUI>();
      o->SetActive(true);
    });
    Frames(1);
    return element;
  }
  ResponsiveUI* ui = nullptr;
};

TEST_F(ResponsiveUITest, TheSmallerRatioScalesBothAxes) {
  // At 1024x768 the ratios are 0.533 and 0.711, so 0.533 wins; at 2400x1080 they are 1.25 and 1,
  // so the scale stays 1.
  const struct {
    int w, h;
    float scale;
  } cases[] = {{1920, 1080, 1.0f}, {1280, 720, 0.6666667f}, {2400, 1080, 1.0f},
               {1024, 768, 0.5333333f}, {1080, 1920, 0.5625f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Screen::SetSize(c.w, c.h));
    RectTransform* element = Build(true);
    const Vector3 s = element->localScale();
    EXPECT_NEAR(s.x, c.scale, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(s.y, c.scale, 1e-5) << c.w << "x" << c.h;
    EXPECT_EQ(s.z, 1.0f);
  }
}

TEST_F(ResponsiveUITest, AnElementWithoutACanvasKeepsItsScaleUntilAdjustUI) {
  Screen::SetSize(1280, 720);
  RectTransform* element = Build(false);
  EXPECT_EQ(element->localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(ui->canvas);
  // The result is 1280 / 1920 = 0.667, not 1.333: the new scale replaces the scene's 2 and is not
  // multiplied into it.
  ui->AdjustUI();
  EXPECT_NEAR(element->localScale().x, 0.6666667f, 1e-5);
  // Applied once: a later change of screen is followed only when asked.
  Screen::SetSize(1920, 1080);
  Frames(1);
  EXPECT_NEAR(element->localScale().x, 0.6666667f, 1e-5);
  ui->AdjustUI();
  EXPECT_EQ(element->localScale(), Vector3(1, 1, 1));
}

TEST_F(ResponsiveUITest, AnObjectWithoutALayoutRectangleIsReported) {
  Load("Menu", [this] {
    GameObject* root = Obj("Root");
    root->AddComponent<Canvas>();
    ui = Obj("Plain", root)->AddComponent<ResponsiveUI>();
  });
  Frames(2);
  ui->AdjustUI();
  EXPECT_EQ(Log::Count("\"Plain\" has no RectTransform"), 1);
}
}  // namespace
