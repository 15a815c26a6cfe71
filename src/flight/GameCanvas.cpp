/*
 * Connects the overlay's buttons and slider to the flight code and shows or hides its groups of
 * widgets. Propeller_Height_Update carries the slider's value to the helicopter's motor, and
 * UpdateMotorSlider carries a power value back into the slider. Methods that touch widgets, the
 * settings manager or the helicopter check for them first and do nothing where one is absent.
 */
#include "flight/GameCanvas.h"

#include "flight/HelicopterController.h"
#include "flight/HelicopterSystemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

REFLECT(GameCanvas, Behaviour) {
  c.Required("button_Missile", &GameCanvas::button_Missile);
  c.Required("button_Machinegun", &GameCanvas::button_Machinegun);
  c.Required("joystick", &GameCanvas::joystick);
  c.Required("button_CameraChange", &GameCanvas::button_CameraChange);
  c.Field("isFiringUpdate", &GameCanvas::isFiringUpdate);
  c.Required("slider_Propeller", &GameCanvas::slider_Propeller);
  c.Required("Slider_CurrentFuel", &GameCanvas::Slider_CurrentFuel);
  c.Required("Text_CurrentFuel", &GameCanvas::Text_CurrentFuel);
  c.Required("Text_Ammo_Machinegun", &GameCanvas::Text_Ammo_Machinegun);
  c.Required("Text_Ammo_Missile", &GameCanvas::Text_Ammo_Missile);
  c.Required("GameUI", &GameCanvas::GameUI);
  c.Required("CockpitUI", &GameCanvas::CockpitUI);
  c.Required("RadarUI", &GameCanvas::RadarUI);
  c.Required("GasolineUI", &GameCanvas::GasolineUI);
  // Handlers are found by these strings, so a renamed method must keep its string, odd spelling
  // included, or whatever calls it by name loses it.
  c.Handler("Click_Button_MachineGun_Down", &GameCanvas::Click_Button_MachineGun_Down);
  c.Handler("Click_Button_Missle_Down", &GameCanvas::Click_Button_Missle_Down);
  c.Handler("Click_Button_Guns_Up", &GameCanvas::Click_Button_Guns_Up);
  c.Handler("Click_Button_CameraSwitch", &GameCanvas::Click_Button_CameraSwitch);
  c.Handler("Propeller_Height_Update", &GameCanvas::Propeller_Height_Update);
  c.Handler("Propeller_Height_Update0", &GameCanvas::Propeller_Height_Update0);
  c.Handler("Propeller_Height_Update1", &GameCanvas::Propeller_Height_Update1);
  c.Handler("UpdateMotorSlider", &GameCanvas::UpdateMotorSlider);
  c.Handler("Configure_For_Mobile", &GameCanvas::Configure_For_Mobile);
  c.Handler("Configure_For_PCConsole", &GameCanvas::Configure_For_PCConsole);
  c.Handler("Hide_GameUI", &GameCanvas::Hide_GameUI);
}

void GameCanvas::Start() {
  HelicopterSystemManager* settings = HelicopterSystemManager::Instance.Get();
  if (!settings) {
    Log::WarnOnce("flight-no-settings", "GameCanvas: no HelicopterSystemManager in the scene");
    return;
  }
  // Both settings are applied once, at Start; this class does not follow later changes to them.
  if (CockpitUI) CockpitUI->SetActive(settings->ShowCockpit);
  if (RadarUI) RadarUI->SetActive(settings->ShowRadar);
}

void GameCanvas::Click_Button_CameraSwitch() {
  // The check sits here, so a button that is not interactable blocks the switch for every caller,
  // not just for clicks.
  if (!button_CameraChange || !button_CameraChange->interactable) return;
  HelicopterSystemManager* settings = HelicopterSystemManager::Instance.Get();
  if (!settings) return;
  // The current view is read from cameraFPS itself rather than from a flag kept here, so it cannot
  // fall out of step. If that camera is absent or inactive, the cockpit view is requested, but
  // only when a cameraTPS exists.
  if (settings->cameraFPS && settings->cameraFPS->activeSelf())
    settings->UseCockpitCamera(false);
  else if (settings->cameraTPS)
    settings->UseCockpitCamera(true);
}

void GameCanvas::Propeller_Height_Update() {
  HelicopterController* heli = HelicopterController::Instance.Get();
  // The slider is read from the canvas in Instance, whichever canvas received the event.
  GameCanvas* canvas = Instance.Get();
  // The slider also moves while no helicopter flies (scene start, after an explosion).
  if (!heli || !canvas || !canvas->slider_Propeller) return;
  heli->MotorUpdate(canvas->slider_Propeller->value());
}

void GameCanvas::UpdateMotorSlider(float EnginePower) {
  // The power is written unscaled, and Propeller_Height_Update passes the slider's value on
  // unscaled too, so slider and motor must share one range.
  if (slider_Propeller) slider_Propeller->SetValue(EnginePower);
}

void GameCanvas::Configure_For_Mobile() {
  if (joystick) joystick->SetActive(true);
}

void GameCanvas::Configure_For_PCConsole() {
  if (joystick) joystick->SetActive(false);
  // Without a button, or a Text beneath it, only the label is skipped; the joystick is hidden
  // already.
  GameObject* button = button_CameraChange ? button_CameraChange->gameObject() : nullptr;
  // The overlay may still be switched off at the level start: its label is found all the same.
  if (Text* label = button ? button->GetComponentInChildren<Text>(true) : nullptr) label->text = "Camera (C)";
}

void GameCanvas::Hide_GameUI() {
  // Only this group's own active flag changes; those of CockpitUI and RadarUI are left alone.
  if (GameUI) GameUI->SetActive(false);
}
