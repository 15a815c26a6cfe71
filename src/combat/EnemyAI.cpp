/*
 * Makes one choice per frame: attack while the unit has health and the helicopter is within Range,
 * otherwise patrol. Attacking returns early, so arrival checks and patrol decisions wait until the
 * helicopter is out of reach. Firing and turning work apart: the missile is aimed on its own, and
 * the launcher merely swings toward the helicopter. Damage comes in through GetDamage, which
 * bursts the unit once and leaves the removal to timers.
 */
#include "combat/EnemyAI.h"

#include <algorithm>
#include <cstdint>

#include "combat/RadarSystem.h"
#include "flight/Difficulty.h"
#include "flight/HelicopterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/kits/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

REFLECT(EnemyAI, Behaviour) {
  c.Field("Health", &EnemyAI::Health);
  c.Field("Range", &EnemyAI::Range);
  c.Field("Firing_Interval", &EnemyAI::Firing_Interval);
  c.State("LastFiring_Time", &EnemyAI::LastFiring_Time);
  c.Required("EnemyMissile", &EnemyAI::EnemyMissile);
  c.Required("Firing_Point", &EnemyAI::Firing_Point);
  c.Required("MissileLauncher", &EnemyAI::MissileLauncher);
  c.State("isExploded", &EnemyAI::isExploded);
  c.Required("SpritePointer", &EnemyAI::SpritePointer);
  c.Required("MainCollider", &EnemyAI::MainCollider);
  c.Field("colliders", &EnemyAI::colliders);
  c.Field("PatrollingPoints", &EnemyAI::PatrollingPoints);
  c.Field("isPatrolling", &EnemyAI::isPatrolling);
  c.State("target", &EnemyAI::target);
  c.Field("LastTimeDecision", &EnemyAI::LastTimeDecision);
  c.Field("DecisionPeriod", &EnemyAI::DecisionPeriod);
  c.State("agent", &EnemyAI::agent);
  c.Field("Accuracy", &EnemyAI::Accuracy);
  c.Handler("GetDamage", &EnemyAI::GetDamage);
}

void EnemyAI::Start() { agent = gameObject()->GetComponent<NavMeshAgent>(); }

void EnemyAI::Update() {
  HelicopterController* heli = HelicopterController::Instance.Get();
  if (heli && Health >= 1 &&
      Vector3::Distance(heli->transform()->position(), transform()->position()) < Range) {
    FireProcess();
    FollowProcess();
    return;
  }
  NavMeshAgent* walker = agent.Get();
  if (isPatrolling && target && walker &&
      Vector3::Distance(transform()->position(), target->position()) <= walker->stoppingDistance) {
    target = nullptr;
    walker->isStopped = true;
  }
  const double now = Time::time();
  if (!(now > static_cast<double>(LastTimeDecision) + DecisionPeriod)) return;
  // Renewed before the outcome is known, so a unit that stays put or is still walking waits
  // another full DecisionPeriod.
  LastTimeDecision = static_cast<float>(now);
  if (!isPatrolling || target) return;
  // The upper bound is left out, as the index drawn below needs, so this gives 0 or 1 and about
  // half of the draws leave the unit idle.
  if (Random::Range(0, 2) != 1 || PatrollingPoints.empty()) return;
  const int k = Random::Range(0, static_cast<int>(PatrollingPoints.size()));
  Transform* point = PatrollingPoints[static_cast<size_t>(k)].Get();
  if (!point) {
    Log::WarnOnce("enemy-point-gone:" + std::to_string(GetInstanceID()),
                  "EnemyAI on \"" + gameObject()->name + "\": patrol point " + std::to_string(k) + " is gone; the unit stays");
    return;
  }
  target = point;
  if (walker)
    walker->SetDestination(point->position());
  else
    Log::WarnOnce("enemy-no-agent:" + std::to_string(GetInstanceID()),
                  "EnemyAI on \"" + gameObject()->name + "\": no NavMeshAgent; the unit cannot patrol");
}

void EnemyAI::FireProcess() {
  HelicopterController* heli = HelicopterController::Instance.Get();
  if (!heli) return;
  const double now = Time::time();
  const float interval = Firing_Interval * Difficulty::Current().enemyFireInterval;
  // With an interval of 5 and a difficulty factor of 1, a shot at 12 s allows the next one only
  // after 17 s.
  if (!(now > static_cast<double>(LastFiring_Time) + interval)) return;
  // Stamped before the checks below, so a unit without a missile also waits out the interval
  // between tries.
  LastFiring_Time = static_cast<float>(now);
  Transform* muzzle = Firing_Point.Get();
  if (!EnemyMissile || !muzzle) {
    Log::WarnOnce("enemy-no-missile:" + std::to_string(GetInstanceID()),
                  "EnemyAI on \"" + gameObject()->name + "\": no missile template or firing point; it does not fire");
    return;
  }
  GameObject* rocket = EnemyMissile.tmpl->Instantiate(muzzle->position(), Quaternion::Identity());
  const Vector3 h = heli->transform()->position();
  // At Accuracy 5, s is 5: x and z are off by up to 5 either way, and the aim lies 0 to 10 above
  // the helicopter's position. At Accuracy 10 only the fixed 5 upward remains.
  const float s = 10 - Accuracy;
  const float x = Random::Range(-s, s);
  const float y = Random::Range(-s, s);
  const float z = Random::Range(-s, s);
  Transform* r = rocket->transform();
  r->LookAt({h.x + x, h.y + 5 + y, h.z + z});
  // The push follows the missile's own forward axis, so it has to come after LookAt.
  if (Rigidbody* body = rocket->GetComponentInChildren<Rigidbody>())
    body->AddForce(r->forward() * 120, ForceMode::Impulse);
  else
    Log::WarnOnce("enemy-missile-no-body", "EnemyAI: the enemy missile has no Rigidbody to push");
}

void EnemyAI::FollowProcess() {
  Transform* launcher = MissileLauncher.Get();
  HelicopterController* heli = HelicopterController::Instance.Get();
  if (!launcher || !heli) return;
  const Vector3 to = heli->transform()->position() - launcher->position();
  if (to.SqrMagnitude() < 1e-12f) return;  // looking at a point inside itself has no direction
  // The frame time is the blend share, so the turn eases out: 60 degrees off with a 0.02 s frame,
  // the launcher turns 1.2 degrees, then 2 percent of what is left.
  launcher->SetRotation(
      Quaternion::Slerp(launcher->rotation(), Quaternion::LookRotation(to, Vector3::Up()), Time::deltaTime()));
}

void EnemyAI::GetDamage(int Damage) {
  // Health has no floor, but it must not wrap around to full.
  Health = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(Health) - Damage, INT32_MIN, INT32_MAX));
  // Hits can still arrive in the 6 seconds before removal; isExploded keeps the burst to a single
  // run.
  if (Health > 0 || isExploded) return;
  isExploded = true;
  if (SpritePointer) SpritePointer->SetActive(false);
  // As a trigger the main collider no longer blocks anything, which leaves contact to the parts'
  // colliders switched on next.
  if (MainCollider) MainCollider->SetTrigger(true);
  for (const Ref<Collider>& part : colliders)
    if (part) part->SetEnabled(true);
  for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>()) {
    body->SetUseGravity(true);
    body->SetKinematic(false);
    // Whole numbers without the upper bound: force 5 to 19, radius 5 to 14, lift 2 or 3. Each body
    // is the centre of its own blast, so its distance from the unit does not weaken the push.
    const int F = Random::Range(5, 20);
    const int R = Random::Range(5, 15);
    const int U = Random::Range(2, 4);
    body->AddExplosionForce(static_cast<float>(F), body->transform()->position(), static_cast<float>(R),
                            static_cast<float>(U), ForceMode::Impulse);
    const int tx = Random::Range(-5, 5);
    const int ty = Random::Range(-5, 5);
    const int tz = Random::Range(-5, 5);
    body->AddRelativeTorque({static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tz)},
                            ForceMode::Impulse);
    GameObject::Destroy(body->gameObject(), 5);
  }
  // Taken off the radar at once, because the object itself stays in the scene for 6 more seconds.
  if (RadarSystem* radar = RadarSystem::Instance.Get()) radar->RemoveTarget(gameObject());
  GameObject::Destroy(gameObject(), 6);
}
