/*
 * Hands a pickup's amount and sound to the gun or the fuel tank when the helicopter enters its
 * trigger, then destroys the pickup.
 */
#include "combat/CollactableScript.h"

#include "combat/GunController.h"
#include "flight/Gasoline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

REFLECT(CollactableScript, Behaviour) {
  c.Field("collactableType", &CollactableScript::collactableType);
  c.Field("Amount", &CollactableScript::Amount);
  c.Field("audioClip", &CollactableScript::audioClip);
}

namespace {
// The message doubles as the log key, so each kind of missing receiver is reported once and
// separately.
template <typename T>
T* Receiver(const WorldSlot<T>& slot, const char* missing) {
  T* p = slot.Get();
  if (!p) Log::WarnOnce(missing, missing);
  return p;
}
}  // namespace

void CollactableScript::OnTriggerEnter(Collider& other) {
  // The tag is read from the object holding the collider, so an untagged child collider collects
  // nothing.
  if (!other.gameObject() || !other.gameObject()->CompareTag("Helicopter")) return;
  switch (collactableType) {
    case CollactableType::AmmoMissile:
      if (auto* gun = Receiver(GunController::Instance, "CollactableScript: no GunController; missiles not added"))
        gun->Add_Ammo_Missile(Amount, audioClip.asset);
      break;
    case CollactableType::AmmoMachinegun:
      if (auto* gun = Receiver(GunController::Instance, "CollactableScript: no GunController; rounds not added"))
        gun->Add_Ammo_MachineGun(Amount, audioClip.asset);
      break;
    case CollactableType::Gasoline:
      if (auto* tank = Receiver(Gasoline::Instance, "CollactableScript: no Gasoline tank; fuel not added"))
        tank->Add_Gassoline(static_cast<float>(Amount), audioClip.asset);
      break;
  }
  // Reached even when the receiver is missing, so the pickup is used up either way.
  GameObject::Destroy(gameObject());
}
