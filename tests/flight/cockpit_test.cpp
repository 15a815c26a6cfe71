// The overlay and the system set-up: control scheme, cameras with the cockpit frame, fire
// buttons and the motor slider handlers.
#include "FlightFixture.h"
#include "platform/ui/EventSystem.h"

// Checks the start-up choices of the system settings and the overlay's handlers. Options are
// written to settings() before the first frame, because that frame runs every Start and the
// choices are made there. After that a test acts through the event system, through scripted
// pointer input or by calling a GameCanvas handler directly, and reads the result from active
// flags, widget positions and the helicopter.
class CockpitTest : public FlightTest {
 protected:
  Vector2 FrameAt() { return RectTransform::Of(&Find("/Canvas/GameUI/Cockpit"))->anchoredPosition(); }
  bool CockpitCamera() { return Find("/Helicopter/CameraFPS").activeSelf(); }
  bool ChaseCamera() { return Find("/Rig/CameraTPS").activeSelf(); }
  void ClickCamera() {
    platform.ui().events().Click(Find("/Canvas/GameUI/CameraButton"));
    Frames(1);
  }
  const std::string& CameraLabel() { return Get<Text>("/Canvas/GameUI/CameraButton/Label").text; }
  // A press or release of the primary pointer on the overlay, in pixels from the middle.
  void Pointer(PointerPhase phase, float dx, float dy) {
    // The middle is (960, 540), so an offset of (700, -300) lands at (1660, 240). The event is
    // only queued; the frame that follows delivers it.
    platform.input().script().QueuePointer({phase, {960 + dx, 540 + dy}});
    Frames(1);
  }
};

TEST_F(CockpitTest, KeyboardModeHidesTheStickAndLocksTheCursor) {
  // Switched on first, so that finding it off afterwards proves the set-up did it.
  Find("/Canvas/GameUI/Joystick").SetActive(true);
  Frames(1);
  EXPECT_FALSE(Find("/Canvas/GameUI/Joystick").activeSelf());
  EXPECT_EQ(CameraLabel(), "Camera (C)");
  EXPECT_FALSE(Cursor::visible());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST_F(CockpitTest, MobileModeShowsTheStickAndKeepsTheLabel) {
  settings().controllerType = ControllerType::Mobile;
  Frames(1);
  EXPECT_TRUE(Find("/Canvas/GameUI/Joystick").activeSelf());
  EXPECT_EQ(SimpleJoystick::Instance.Get(), &joystick());
  EXPECT_EQ(CameraLabel(), "Camera");
  EXPECT_TRUE(Cursor::visible());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(CockpitTest, StartingCameraAndFramePosition) {
  struct Case {
    CameraType type;
    bool cockpit;
    Vector2 frame;
  } cases[] = {{CameraType::Interior_FPS, true, {0, -50}}, {CameraType::Outdoor_TPS, false, {0, 150}}};
  for (const Case& c : cases) {
    // Start runs once per loaded scene, so each starting camera needs a fresh load.
    ASSERT_TRUE(rt.LoadSceneNow("Flight"));
    settings().cameraType = c.type;
    Frames(1);
    EXPECT_EQ(CockpitCamera(), c.cockpit);
    EXPECT_EQ(ChaseCamera(), !c.cockpit);
    EXPECT_EQ(FrameAt(), c.frame);
    // The transform handed out must belong to the camera that is switched on, not to a fixed one.
    EXPECT_EQ(settings().GetCamera(), Find(c.cockpit ? "/Helicopter/CameraFPS" : "/Rig/CameraTPS").transform());
  }
}

TEST_F(CockpitTest, CameraButtonTogglesAndLeavesTheConfiguredType) {
  Frames(1);
  ClickCamera();
  EXPECT_FALSE(CockpitCamera());
  EXPECT_TRUE(ChaseCamera());
  EXPECT_EQ(FrameAt(), (Vector2{0, 150}));
  ClickCamera();
  EXPECT_TRUE(CockpitCamera());
  EXPECT_FALSE(ChaseCamera());
  EXPECT_EQ(FrameAt(), (Vector2{0, -50}));
  // The toggle keeps its state elsewhere: cameraType still holds the starting choice even after a
  // switch there and back.
  EXPECT_EQ(settings().cameraType, CameraType::Interior_FPS);
}

TEST_F(CockpitTest, DisabledCameraButtonIgnoresClicks) {
  Frames(1);
  Get<Button>("/Canvas/GameUI/CameraButton").interactable = false;
  // Calling the handler directly bypasses the event system, so the handler itself has to respect
  // interactable.
  canvas().Click_Button_CameraSwitch();
  EXPECT_TRUE(CockpitCamera());
  EXPECT_EQ(FrameAt(), (Vector2{0, -50}));
}

TEST_F(CockpitTest, HiddenCockpitFrameStillMovesWithTheCamera) {
  settings().ShowCockpit = false;
  settings().ShowRadar = false;
  Frames(1);
  EXPECT_FALSE(Find("/Canvas/GameUI/Cockpit").activeSelf());
  EXPECT_FALSE(Find("/Canvas/GameUI/Radar").activeSelf());
  // The flight starts in the cockpit, so this switch goes to the chase view and its frame height
  // of 150, although the frame is inactive.
  canvas().Click_Button_CameraSwitch();
  EXPECT_EQ(FrameAt(), (Vector2{0, 150}));
}

TEST_F(CockpitTest, FireButtonsRecordTheHeldWeapon) {
  Frames(1);
  Pointer(PointerPhase::Down, 700, -300);  // missile
  // The held weapon is a signed number: -1 for the missile, 1 for the machine gun and 0 for none.
  EXPECT_EQ(canvas().isFiringUpdate, -1);
  Pointer(PointerPhase::Up, 700, -300);
  EXPECT_EQ(canvas().isFiringUpdate, 0);
  Pointer(PointerPhase::Down, 550, -300);  // machine gun
  EXPECT_EQ(canvas().isFiringUpdate, 1);
  // The pointer still holds the machine gun button here, so the last press wins without a release
  // in between.
  canvas().Click_Button_Missle_Down();  // the other button while one is held switches
  EXPECT_EQ(canvas().isFiringUpdate, -1);
  Pointer(PointerPhase::Up, 550, -300);  // any release stops
  EXPECT_EQ(canvas().isFiringUpdate, 0);
}

TEST_F(CockpitTest, MotorSliderHandlers) {
  Frames(1);
  canvas().UpdateMotorSlider(30);
  EXPECT_EQ(propeller().value(), 30);
  // A quarter of the slider value becomes engine force: 30 / 4 = 7.5.
  EXPECT_EQ(heli().EngineForce(), 7.5f);  // the change reaches the motor through the wiring
  canvas().Propeller_Height_Update0();
  canvas().Propeller_Height_Update1();
  EXPECT_EQ(heli().EffectiveHeight, 30);
  canvas().Hide_GameUI();
  EXPECT_FALSE(Find("/Canvas/GameUI").activeSelf());
}

TEST_F(CockpitTest, SliderMovesWithNoHelicopterAreHarmless) {
  Frames(1);
  GameObject::Destroy(&Find("/Helicopter"));
  // Gives the removal a frame to finish, so the slider then moves with its wired receiver gone.
  Frames(1);
  propeller().SetValue(80);
  EXPECT_EQ(propeller().value(), 80);
}
