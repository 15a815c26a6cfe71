/*
 * Matches the models' visibility to the panel's and, only while it is open, places this object
 * relative to the main camera and turns it.
 */
#include "frontend/GarageStage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

REFLECT(GarageStage, Behaviour) {
  c.Required("panel", &GarageStage::panel);
  c.Required("models", &GarageStage::models);
  c.Field("offset", &GarageStage::offset);
  c.Field("degreesPerSecond", &GarageStage::degreesPerSecond);
}

void GarageStage::LateUpdate() {
  if (!models) return;
  const bool open = panel && panel->activeInHierarchy();
  if (models->activeSelf() != open) models->SetActive(open);
  if (!open) return;
  // Follows the camera, which the menu's runner keeps moving.
  if (const Camera* cam = Camera::main()) {
    const Transform* view = cam->transform();
    // The offset is turned by the camera's rotation first, so it holds whichever way the camera
    // looks.
    transform()->SetPosition(view->position() + view->rotation() * offset);
  }
  // Unscaled time keeps the turn going at time scale 0.
  angle_ = Mathf::Repeat360(angle_ + degreesPerSecond * Time::unscaledDeltaTime());
  transform()->SetRotation(Quaternion::Euler(0, angle_, 0));
}
