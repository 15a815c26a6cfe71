/*
 * At Start the control scheme decides which overlay controls are prepared and whether the mouse
 * cursor is captured. The starting camera then goes through UseCockpitCamera, which switches both
 * cameras and places the cockpit frame. Without a canvas the overlay steps are skipped, but the
 * cursor and cameras are still set.
 */
#include "flight/HelicopterSystemManager.h"

#include "flight/GameCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

REFLECT(HelicopterSystemManager, Behaviour) {
  c.Field("controllerType", &HelicopterSystemManager::controllerType);
  c.Field("cameraType", &HelicopterSystemManager::cameraType);
  c.Field("gameType", &HelicopterSystemManager::gameType);
  c.Field("ShowCockpit", &HelicopterSystemManager::ShowCockpit);
  c.Field("ShowRadar", &HelicopterSystemManager::ShowRadar);
  c.Required("cameraFPS", &HelicopterSystemManager::cameraFPS);
  c.Required("cameraTPS", &HelicopterSystemManager::cameraTPS);
}

void HelicopterSystemManager::Start() {
  GameCanvas* canvas = GameCanvas::Instance.Get();
  if (!canvas) Log::WarnOnce("flight-no-canvas", "HelicopterSystemManager: no GameCanvas in the scene");
  if (controllerType == ControllerType::Mobile) {
    if (canvas && canvas->joystick) canvas->joystick->SetActive(true);
  } else if (controllerType == ControllerType::KeyboardMouse) {
    if (canvas) canvas->Configure_For_PCConsole();
    Cursor::SetVisible(false);
    Cursor::SetLockState(CursorLockMode::Locked);
  }
  if (cameraType == CameraType::Outdoor_TPS)
    UseCockpitCamera(false);
  else if (cameraType == CameraType::Interior_FPS)
    UseCockpitCamera(true);
}

// Answers from the configured cameraType, not from which camera is active: after
// UseCockpitCamera(false) it still returns the cockpit camera if cameraType is Interior_FPS. The
// result is null when that camera is gone, so callers must check it.
Transform* HelicopterSystemManager::GetCamera() const {
  GameObject* cam = cameraType != CameraType::Interior_FPS ? cameraTPS.Get() : cameraFPS.Get();
  return cam ? cam->transform() : nullptr;
}

void HelicopterSystemManager::UseCockpitCamera(bool cockpit) {
  if (cameraFPS) cameraFPS->SetActive(cockpit);
  // The two flags are opposites, so with both cameras present exactly one is left switched on.
  if (cameraTPS) cameraTPS->SetActive(!cockpit);
  // The frame sits low in the cockpit view and is pushed up out of the way in the chase view.
  GameCanvas* canvas = GameCanvas::Instance.Get();
  if (RectTransform* frame = canvas ? RectTransform::Of(canvas->CockpitUI.Get()) : nullptr)
    frame->SetAnchoredPosition(cockpit ? Vector2{0, -50} : Vector2{0, 150});
}
