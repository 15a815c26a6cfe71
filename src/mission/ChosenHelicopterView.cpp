/*
 * Points the cockpit camera, the chase camera and the attitude view at the helicopter the manager
 * reports as chosen. This happens once, in Start, and each view that is not set is skipped.
 */
#include "mission/ChosenHelicopterView.h"

#include "flight/FollowTargetCamera.h"
#include "flight/GyroscopeViewController.h"
#include "mission/GameManger.h"

REFLECT(ChosenHelicopterView, Behaviour) {
  c.Required("manager", &ChosenHelicopterView::manager);
  c.Required("cockpitCamera", &ChosenHelicopterView::cockpitCamera);
  c.Required("chaseRig", &ChosenHelicopterView::chaseRig);
  c.Required("attitude", &ChosenHelicopterView::attitude);
}

void ChosenHelicopterView::Start() {
  // An index outside the helicopter list is reported by the manager; the views stay unset.
  GameObject* heli = manager ? manager->ChosenHelicopter() : nullptr;
  if (!heli) return;
  Transform* target = heli->transform();
  // With false the camera keeps its local position and rotation, which now count from the
  // helicopter.
  if (cockpitCamera) cockpitCamera->transform()->SetParent(target, false);
  if (chaseRig) chaseRig->Target = target;
  if (attitude) attitude->SetPlayer(target);
}
