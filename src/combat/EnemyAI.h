#pragma once
// An armed enemy unit: while the helicopter is in range it turns its launcher toward it and
// fires a missile every few seconds with a random spread; otherwise it may patrol between its
// points. When its health is gone it bursts apart and is removed 6 seconds later.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class Collider;
class GameObject;
class NavMeshAgent;
class Transform;

class EnemyAI : public Behaviour {
  COMPONENT(EnemyAI)
 public:
  int32_t Health = 100;
  float Range = 200;  // attacks while the helicopter is closer than this
  float Firing_Interval = 5;
  float LastFiring_Time = 0;
  TemplateRef EnemyMissile;
  Ref<Transform> Firing_Point;
  Ref<Transform> MissileLauncher;
  bool isExploded = false;
  Ref<GameObject> SpritePointer;  // marker of the living unit
  Ref<Collider> MainCollider;
  std::vector<Ref<Collider>> colliders;  // the parts', switched on when it bursts
  std::vector<Ref<Transform>> PatrollingPoints;
  bool isPatrolling = false;
  Ref<Transform> target;  // patrol destination, none while idle
  float LastTimeDecision = -31;  // so the first decision is due at once
  float DecisionPeriod = 30;
  Ref<NavMeshAgent> agent;
  float Accuracy = 5;  // spread per axis is 10 - Accuracy either way

  void GetDamage(int Damage);
  void FireProcess();
  void FollowProcess();

  void Start() override;
  void Update() override;
};
