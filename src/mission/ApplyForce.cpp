/*
 * Answers the start of a contact with one impulse along world up, however the pad is tilted. With
 * strength 10, a body of mass 2 gains a speed of 5.
 */
#include "mission/ApplyForce.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

REFLECT(ApplyForce, Behaviour) { c.Field("strength", &ApplyForce::strength); }

void ApplyForce::OnCollisionEnter(const Collision& collision) {
  // Static scenery has no body: nothing to kick.
  if (Rigidbody* body = collision.rigidbody)
    body->AddForce(Vector3::Up() * strength, ForceMode::Impulse);
}
