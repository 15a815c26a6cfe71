/*
 * Compares a stored settings revision with the current one each frame, so the camera is written
 * again only after some option has changed.
 */
#include "flight/ViewAngleOption.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/Camera.h"

REFLECT(ViewAngleOption, Behaviour) { c.Field("offset", &ViewAngleOption::offset); }

void ViewAngleOption::Update() {
  if (applied_ != PlayerSettings::revision()) Apply();
}

void ViewAngleOption::Apply() {
  // Recorded before the camera check, so an object without a Camera waits for the next revision.
  applied_ = PlayerSettings::revision();
  Camera* camera = gameObject()->GetComponent<Camera>();
  if (!camera) {
    Log::WarnOnce("view-angle-no-camera:" + gameObject()->name,
                  "ViewAngleOption on \"" + gameObject()->name + "\": no Camera; the option is not applied");
    return;
  }
  camera->fieldOfView = PlayerSettings::Current().display.fieldOfView + offset;
}
