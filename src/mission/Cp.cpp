#include "mission/Cp.h"

#include "mission/Hele_copter.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace {
constexpr const char* kPasses = "Player";
}

REFLECT(Cp, Behaviour) { c.Required("Next_Cp", &Cp::Next_Cp); }

void Cp::OnTriggerEnter(Collider& other) { StartSequence(Pass(&other)); }

Sequence Cp::Pass(Ref<Collider> entering) {
  co_await WaitFrame{};
  // Only the helicopter's own tagged part counts: its other colliders, and anything else,
  // leave the ring standing. A collider removed meanwhile counts as nothing.
  GameObject* who = entering ? entering->gameObject() : nullptr;
  if (!who || !who->CompareTag(kPasses)) co_return;
  if (Next_Cp)
    Next_Cp->SetActive(true);
  else
    Log::WarnOnce("Cp.Next_Cp#" + gameObject()->name,
                  "Cp: \"" + gameObject()->name + "\" has no next ring; the chain ends here");
  Hele_copter::Feedback("Cp");
  // Ends every other copy still waiting on this ring: two contacts in a frame pass it once.
  gameObject()->SetActive(false);
}
