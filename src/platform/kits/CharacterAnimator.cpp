/*
 * Turns the distance a character covers each frame into swinging limbs. Awake looks up the parts
 * and keeps their rest rotations; LateUpdate measures how far the object has moved, advances the
 * stride phase and sets each limb to its rest rotation times the swing, so nothing accumulates in
 * the limbs themselves. Once the character is dead, the fall of the whole model replaces the walk.
 */
#include "platform/kits/CharacterAnimator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/EnemyCharacterAI.h"
#include "platform/kits/PlayerCharacterControl.h"

REFLECT(CharacterAnimator, Behaviour) {
  c.Field("stride", &CharacterAnimator::stride);
  c.Field("legSwing", &CharacterAnimator::legSwing);
  c.Field("runSpeed", &CharacterAnimator::runSpeed);
  c.Field("fallSeconds", &CharacterAnimator::fallSeconds);
  c.Property("phase", &CharacterAnimator::phase);
  c.Property("fallen", &CharacterAnimator::fallen);
}

void CharacterAnimator::Awake() {
  model_ = transform()->Find("Model");
  if (model_) {
    modelRest_ = model_->localRotation();
    const char* names[4] = {"LegL", "LegR", "ArmL", "ArmR"};
    for (int i = 0; i < 4; ++i)
      if ((limbs_[i] = model_->Find(names[i]))) rest_[i] = limbs_[i]->localRotation();
  }
  health_ = GetComponent<CharacterHealth>();
  player_ = GetComponent<PlayerCharacterControl>();
  enemy_ = GetComponent<EnemyCharacterAI>();
}

bool CharacterAnimator::Aiming() const {
  if (player_) return player_->aiming() || player_->firing();
  return enemy_ && enemy_->aiming();
}

void CharacterAnimator::LateUpdate() {
  if (!model_) return;
  const float dt = Time::deltaTime();
  const Vector3 now = transform()->position();
  Vector3 moved = lastKnown_ ? now - last_ : Vector3{};
  // Height is dropped, so a jump or fall on the spot does not move the legs.
  moved.y = 0;
  last_ = now;
  lastKnown_ = true;
  const float dist = moved.Magnitude();
  // A jump of many units in one frame is a teleport, not a step.
  const float speed = dt > 0 && dist < 2 ? dist / dt : 0;

  if (health_ && health_->dead()) {
    // fall_ grows evenly from 0 to 1 but is squared for the angle, so the fall gathers speed:
    // halfway through fallSeconds the model has tipped 22.5 of its 90 degrees. The return leaves
    // the limbs in their last pose.
    fall_ = fallSeconds > 0 ? Mathf::Clamp01(fall_ + dt / fallSeconds) : 1;
    model_->SetLocalRotation(modelRest_ * Quaternion::Euler(-90 * fall_ * fall_, 0, 0));
    return;
  }
  if (dist < 2 && stride > 0) phase_ = std::fmod(phase_ + dist / stride, 1.0f);
  // With the default fields, 5 units per second or more gives 49 degrees, and anything from just
  // above 0.1 up to 2 gives 19.6, so slow steps still show.
  const float target = speed > 0.1f ? Mathf::Clamp(speed / std::max(runSpeed, 0.1f), 0.4f, 1.0f) * legSwing * 1.4f : 0;
  swing_ = Mathf::MoveTowards(swing_, target, 200 * dt);
  const float s = std::sin(phase_ * 2 * Mathf::PI) * swing_;
  if (limbs_[0]) limbs_[0]->SetLocalRotation(rest_[0] * Quaternion::Euler(s, 0, 0));
  if (limbs_[1]) limbs_[1]->SetLocalRotation(rest_[1] * Quaternion::Euler(-s, 0, 0));
  const bool aim = Aiming();
  for (int i = 2; i < 4; ++i) {
    if (!limbs_[i]) continue;
    const float arm = aim ? -85.0f : (i == 2 ? -s : s) * 0.7f;
    limbs_[i]->SetLocalRotation(rest_[i] * Quaternion::Euler(arm, 0, 0));
  }
}
