#pragma once
// Third-person character kit: procedural animation of a character made of rigid parts. Under
// its object a child "Model" holds the parts; "LegL", "LegR", "ArmL" and "ArmR" (children of
// Model, each turning about its own joint) swing with the stride as it walks, wider as it
// runs; while it aims both arms point ahead; once its health is gone Model falls flat over
// half a second. Parts that are missing are left out.
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

class CharacterHealth;
class EnemyCharacterAI;
class PlayerCharacterControl;

class CharacterAnimator final : public Behaviour {
  COMPONENT(CharacterAnimator)
 public:
  float stride = 1.4f;     // units walked per full cycle of the legs
  float legSwing = 35;     // degrees at walking speed
  float runSpeed = 5;      // the speed at which the swing is widest
  float fallSeconds = 0.5f;

  float phase() const { return phase_; }
  float fallen() const { return fall_; }  // 0 standing, 1 flat

  void Awake() override;
  void LateUpdate() override;

 private:
  bool Aiming() const;

  Transform* model_ = nullptr;
  Transform* limbs_[4] = {};  // LegL, LegR, ArmL, ArmR
  Quaternion rest_[4];
  Quaternion modelRest_;
  CharacterHealth* health_ = nullptr;
  const PlayerCharacterControl* player_ = nullptr;
  const EnemyCharacterAI* enemy_ = nullptr;
  Vector3 last_;
  bool lastKnown_ = false;
  float phase_ = 0;
  float swing_ = 0;
  float fall_ = 0;
};
