/*
 * Start adds Aim to the button's click listeners by name, so that name must match the handler
 * registered below.
 */
#include "mission/BTN.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/TweenSystem.h"

namespace {
constexpr float kPopSeconds = 0.1f;
}

REFLECT(BTN, Behaviour) { c.Handler("Aim", &BTN::Aim); }

void BTN::Start() {
  btn = GetComponent<Button>();
  if (!btn) {
    Log::WarnOnce("BTN.button:" + gameObject()->name,
                  "BTN: object \"" + gameObject()->name + "\" has no Button; it does not pop");
    return;
  }
  btn->onClick.Add(gameObject(), TypeOf<BTN>(), "Aim");  // after the scene's own listeners
}

void BTN::Aim() {
  // Grows to 1.2 and returns to scale one, 0.2 seconds in all, whatever scale the button had
  // before.
  TweenSystem::Sequence(transform())
      .AppendScale(upScale, kPopSeconds)
      .AppendScale(Vector3::One(), kPopSeconds);
}
