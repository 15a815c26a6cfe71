#pragma once
// Shows the player which ring to fly through: of a level's chain of rings (from `First` along
// each ring's `Next_Cp`, the finish last), the first one switched on glows with a slow pulse,
// the rest of the chain keeps its own light. When the glowing ring is passed (switched off),
// `Burst` plays where it stood. It only changes how the rings look.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class MeshRenderer;
class ParticleSystem;

class NextRingGlow : public Behaviour {
  COMPONENT(NextRingGlow)
 public:
  Ref<GameObject> First;     // the first ring of the chain
  Ref<ParticleSystem> Burst;  // played where a passed ring stood
  float glow = 0.9f;         // emission added to the next ring at the top of its pulse
  float pulsesPerSecond = 1.2f;

  // The ring to fly through now; nullptr once the chain is done.
  GameObject* next() const { return next_.Get(); }

  void Start() override;
  void LateUpdate() override;

 private:
  struct Link {
    Ref<GameObject> ring;
    std::vector<Ref<MeshRenderer>> looks;  // its drawn models, with their own emission
    std::vector<float> emission;
  };
  void Light(Link& link, float extra);

  std::vector<Link> chain_;
  Ref<GameObject> next_;
  int nextIndex_ = -1;
};
