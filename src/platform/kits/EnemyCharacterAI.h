#pragma once
// Third-person character kit: an enemy soldier's mind. It stands or patrols its points on
// the navigation mesh until it notices the player character: by sight (within its range and
// view cone, nothing in between), by hearing a shot (the player's or a comrade's) or by being
// hit. Then it chases until it is within
// firing range, stands and shoots with a lag in its aim (a player on the move is missed more
// often), and, when hurt and below a share of its health, runs to the far side of nearby
// scenery for a while before it comes back out. Having lost sight, it searches where the
// player was last known and goes back to its rounds after a while. A dead enemy does nothing.
//
// Movement goes through the NavMeshAgent on its object, shots through its Rifle, damage
// comes in through its CharacterHealth.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class CharacterHealth;
class GameObject;
class Collider;
class NavMeshAgent;
class Rifle;

enum class EnemyState { Idle, Patrol, Search, Chase, Attack, Cover, Dead };
ENUM_INFO(EnemyState, {"Idle", 0}, {"Patrol", 1}, {"Search", 2}, {"Chase", 3}, {"Attack", 4},
          {"Cover", 5}, {"Dead", 6})

class EnemyCharacterAI final : public Behaviour {
  COMPONENT(EnemyCharacterAI)
 public:
  Ref<Rifle> rifle;
  std::vector<Ref<Transform>> patrolPoints;
  float walkSpeed = 2.0f, runSpeed = 4.5f;
  float sightRange = 35;       // units
  float viewAngle = 150;       // degrees, the whole cone
  float hearingRange = 45;     // shots heard within this
  float attackRange = 22;      // stops and shoots within this, when it sees the player
  float reactionTime = 0.7f;   // seconds from first sight to the first shot
  float aimLag = 0.35f;        // seconds its aim takes to follow the player
  float aimHeight = 1.2f;      // where on the player it aims, above the feet
  float eyeHeight = 1.6f;
  float coverBelow = 0.6f;     // share of health under which a hit sends it to cover
  float coverSeconds = 3;      // stays in cover this long
  float coverSearchRadius = 15;
  float forgetSeconds = 6;     // searches this long after losing sight
  float patrolWait = 2;        // seconds at each patrol point
  int32_t layerMask = -1;      // what blocks sight

  EnemyState state() const { return state_; }
  bool seesPlayer() const { return sees_; }
  Vector3 lastKnown() const { return lastKnown_; }
  bool aiming() const { return state_ == EnemyState::Attack; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Perceive(double now, const Transform& player, bool playerAlive);
  bool FindCover(Vector3 threat, Vector3& spot) const;
  void Go(Vector3 where, float speed, float stopAt);
  void Halt();
  void Enter(EnemyState s, double now);

  NavMeshAgent* agent_ = nullptr;
  CharacterHealth* health_ = nullptr;
  Collider* own_ = nullptr;
  const GameObject* rifleObject_ = nullptr;  // its own shots are not news
  EnemyState state_ = EnemyState::Idle;
  double stateSince_ = 0;
  double lastSeen_ = -1e9, firstSeen_ = -1e9, lastHeard_ = -1e9, lastHurt_ = -1e9;
  double nextLook_ = 0;
  double heardShotTime_ = 0;  // the newest shot already listened to
  Vector3 lastKnown_;
  Vector3 aimPoint_;
  Vector3 goingTo_;
  bool going_ = false;
  bool sees_ = false;
  bool pathWarned_ = false;
  size_t patrolIndex_ = 0;
};
