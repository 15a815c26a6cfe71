#pragma once
// A checkpoint ring: when the helicopter passes it, it switches on the next ring of the chain,
// plays the checkpoint feedback and switches itself off.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Cp final : public Behaviour {
  COMPONENT(Cp)
 public:
  Ref<GameObject> Next_Cp;  // the next ring (or the finish) of the chain

  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence Pass(Ref<Collider> entering);
};
