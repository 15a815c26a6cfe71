#include "flight/CrashWatch.h"

#include "flight/HelicopterController.h"
#include "platform/core/GameObject.h"

REFLECT(CrashWatch, Behaviour) {
  c.Field("failDelay", &CrashWatch::failDelay);
  c.Field("groundHeight", &CrashWatch::groundHeight);
  c.Field("boundsMin", &CrashWatch::boundsMin);
  c.Field("boundsMax", &CrashWatch::boundsMax);
  c.Field("onFailed", &CrashWatch::onFailed);
  c.Handler("Failed", &CrashWatch::Failed);
}

void CrashWatch::Failed() {
  if (reported_) return;
  reported_ = true;
  onFailed.Invoke();
}

void CrashWatch::Update() {
  if (reported_ || IsInvoking("Failed")) return;
  const HelicopterController* heli = HelicopterController::Instance.Get();
  // The player sees the helicopter burst before the panel comes; the wreck is removed soon after.
  if ((heli && heli->hasExploded()) || (!heli && seen_)) {
    Invoke("Failed", failDelay);
    return;
  }
  if (!heli) return;
  // A finished level switches the helicopters off; a parked one is no failure.
  if (!heli->gameObject()->activeInHierarchy()) return;
  seen_ = true;
  const Vector3 p = heli->transform()->position();
  const bool inside = p.x >= boundsMin.x && p.x <= boundsMax.x && p.y >= boundsMin.y && p.y <= boundsMax.y &&
                      p.z >= boundsMin.z && p.z <= boundsMax.z;
  if (p.y < groundHeight || !inside) Failed();
}
