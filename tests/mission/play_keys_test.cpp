// The gameplay scene worked by keys and a controller alone: pause, resume, the panels' default
// buttons, the weapons and the camera, and the cursor that each of them leaves.
#include <algorithm>

#include "flight/GameCanvas.h"
#include "flight/HelicopterSystemManager.h"
#include "mission/GameManger.h"
#include "mission/PlayFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Image.h"

namespace {
TEST_F(PlayTest, EscapeAndPPauseAndResumeAndTheCursorIsFreeOnlyWhilePaused) {
  Fly();
  EXPECT_FALSE(Cursor::shownVisible()) << "flying: hidden and locked";
  EXPECT_EQ(Cursor::shownLockState(), CursorLockMode::Locked);
  struct Step {
    Key key;
    bool paused;
  };
  // The steps run in one flight and each starts from the state the last one left, so their order
  // matters. Escape and P each open and close the panel once. The last pair opens it with Escape
  // and closes it with Return, which goes through the panel's focused button instead of a pause
  // key.
  const Step steps[] = {{Key::Escape, true}, {Key::Escape, false}, {Key::P, true}, {Key::P, false},
                        {Key::Escape, true}, {Key::Return, false}};
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(On("/Canvas/PausePanel"), s.paused) << "after " << static_cast<int>(s.key);
    EXPECT_EQ(Cursor::shownVisible(), s.paused);
    EXPECT_EQ(Cursor::shownLockState(), s.paused ? CursorLockMode::None : CursorLockMode::Locked);
  }
  EXPECT_FALSE(On("/Canvas/Loading")) << "Return pressed Resume, not Restart";
  EXPECT_EQ(Log::Count("warning:"), 0);
}

TEST_F(PlayTest, TheControllerPausesAndItsBButtonResumes) {
  Fly();
  // Start opens the panel and a different button closes it, so the resume does not rest on Start
  // working as a toggle.
  PressPad(PadButton::Start);
  EXPECT_TRUE(On("/Canvas/PausePanel"));
  PressPad(PadButton::B);
  EXPECT_FALSE(On("/Canvas/PausePanel"));
}

TEST_F(PlayTest, ArrowKeysMoveTheFocusAndReturnPressesTheFocusedButton) {
  Fly();
  Press(Key::Escape);
  auto* panel = Obj("/Canvas/PausePanel")->GetComponent<FocusPanel>();
  ASSERT_NE(panel, nullptr);
  // Resume holds the focus before any arrow key is pressed, which is why Return straight after a
  // pause resumes.
  EXPECT_EQ(panel->focused()->gameObject()->name, "Resume");
  Press(Key::Down);
  EXPECT_EQ(panel->focused()->gameObject()->name, "Restart");
  Press(Key::Down);
  EXPECT_EQ(panel->focused()->gameObject()->name, "Home");
  Press(Key::Down);
  Press(Key::Down);  // nothing further down: it stays
  EXPECT_EQ(panel->focused()->gameObject()->name, "Options");
  // Two steps up from Options pass Home and end on Restart. Had the extra Down been counted past
  // the end, they would end on Home instead.
  Press(Key::Up);
  Press(Key::Up);
  EXPECT_EQ(panel->focused()->gameObject()->name, "Restart");
  Press(Key::Return);
  EXPECT_TRUE(On("/Canvas/Loading")) << "Restart pressed";
}

TEST_F(PlayTest, TheFailurePanelTakesReturnForRestartAndNoPause) {
  Fly();
  // The failure is called directly, so no crash has to be flown. The frame after it runs before
  // any key is pressed.
  rt().scene().FindByPath("/GameManager")->GetComponent<GameManger>()->Fail();
  Frame();
  EXPECT_TRUE(Cursor::shownVisible());
  Press(Key::Escape);  // no pause over a failure, and no way out but its buttons
  EXPECT_FALSE(On("/Canvas/PausePanel"));
  Press(Key::Return);
  EXPECT_TRUE(On("/Canvas/Loading")) << "Restart";
}

// The enemies keep running through a pause, so a player can die while paused: the failure
// panel then lies over the pause panel (drawn later, opaque) and takes the keys.
TEST_F(PlayTest, AFailureWhilePausedShowsItsPanelInFrontAndTakesReturn) {
  Fly();
  Press(Key::P);
  ASSERT_TRUE(On("/Canvas/PausePanel"));
  rt().scene().FindByPath("/GameManager")->GetComponent<GameManger>()->Fail();
  Frame();
  const auto& layers = Obj("/Canvas")->transform()->children();
  // Gives a position among the canvas's children. Later siblings are drawn on top, so the greater
  // position is the panel in front.
  const auto at = [&](const char* name) {
    return std::find_if(layers.begin(), layers.end(), [&](const Transform* t) { return t->gameObject()->name == name; });
  };
  EXPECT_GT(at("FailPanel"), at("PausePanel")) << "drawn in front";
  EXPECT_EQ(Obj("/Canvas/FailPanel")->GetComponent<Image>()->color.a, 1.0f) << "hides the pause panel behind it";
  Press(Key::Return);
  EXPECT_TRUE(On("/Canvas/Loading")) << "Restart";
}

TEST_F(PlayTest, TheCompletionPanelTakesReturnForNext) {
  Fly();
  rt().scene().FindByPath("/GameManager")->GetComponent<GameManger>()->Complete();
  Frame();
  Press(Key::Return);
  EXPECT_TRUE(On("/Canvas/Loading"));
  RunFor(3.1);
  // Restart brings up the loading panel as well, so the level number is what tells the two buttons
  // apart.
  EXPECT_EQ(LevelSelection::LevelNo, 1) << "Next, not Restart or Home";
}

TEST_F(PlayTest, FireKeysHoldTheirWeaponAndCSwitchesTheCamera) {
  Fly();
  GameCanvas* canvas = GameCanvas::Instance.Get();
  ASSERT_NE(canvas, nullptr);
  struct Step {
    Key key;
    int firing;
  };
  // The sign tells the weapons apart: F gives 1, G gives -1, and 0 means neither is firing.
  for (const Step& s : {Step{Key::F, 1}, Step{Key::G, -1}}) {
    Hold(s.key, true);
    Frame();
    // The value is read on the second frame with the key still down, so a pulse of a single frame
    // would not pass.
    Frame();
    EXPECT_EQ(canvas->isFiringUpdate, s.firing);
    // The release must bring the value back to 0 within one frame, which also lets the next key
    // start from neutral.
    Hold(s.key, false);
    Frame();
    EXPECT_EQ(canvas->isFiringUpdate, 0);
  }
  GameObject* fps = HelicopterSystemManager::Instance->cameraFPS.Get();
  // The camera's state is compared with what it was at the start, so the test does not depend on
  // which view a flight opens with.
  const bool before = fps->activeSelf();
  Press(Key::C);
  EXPECT_NE(fps->activeSelf(), before);
  Press(Key::C);
  EXPECT_EQ(fps->activeSelf(), before);
}

TEST_F(PlayTest, AWeaponHeldWhenThePauseOpensIsLetGo) {
  Fly();
  Hold(Key::F, true);
  Frame();
  Frame();
  // The weapon must be firing first, or the 0 after the pause would prove nothing.
  ASSERT_EQ(GameCanvas::Instance->isFiringUpdate, 1);
  Press(Key::P);
  EXPECT_EQ(GameCanvas::Instance->isFiringUpdate, 0);
  // F is let go only after the check, so the 0 comes from the pause and not from the key's
  // release.
  Hold(Key::F, false);
}

TEST_F(PlayTest, ASceneChangeBringsTheCursorBack) {
  Fly();
  ASSERT_FALSE(Cursor::visible());
  // The scene is left straight from flight, with no pause to free the cursor first.
  ASSERT_TRUE(rt().LoadSceneNow("MainMenu"));
  Frame();
  EXPECT_TRUE(Cursor::visible());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::shownVisible());
}
}  // namespace
