#include "platform/kits/EnemyCharacterAI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/CharacterHealth.h"
#include "platform/kits/NavMeshAgent.h"
#include "platform/kits/PlayerCharacterControl.h"
#include "platform/kits/Rifle.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PrimitiveColliders.h"

REFLECT(EnemyCharacterAI, Behaviour) {
  c.Field("rifle", &EnemyCharacterAI::rifle);
  c.Field("patrolPoints", &EnemyCharacterAI::patrolPoints);
  c.Field("walkSpeed", &EnemyCharacterAI::walkSpeed);
  c.Field("runSpeed", &EnemyCharacterAI::runSpeed);
  c.Field("sightRange", &EnemyCharacterAI::sightRange);
  c.Field("viewAngle", &EnemyCharacterAI::viewAngle);
  c.Field("hearingRange", &EnemyCharacterAI::hearingRange);
  c.Field("attackRange", &EnemyCharacterAI::attackRange);
  c.Field("reactionTime", &EnemyCharacterAI::reactionTime);
  c.Field("aimLag", &EnemyCharacterAI::aimLag);
  c.Field("aimHeight", &EnemyCharacterAI::aimHeight);
  c.Field("eyeHeight", &EnemyCharacterAI::eyeHeight);
  c.Field("coverBelow", &EnemyCharacterAI::coverBelow);
  c.Field("coverSeconds", &EnemyCharacterAI::coverSeconds);
  c.Field("coverSearchRadius", &EnemyCharacterAI::coverSearchRadius);
  c.Field("forgetSeconds", &EnemyCharacterAI::forgetSeconds);
  c.Field("patrolWait", &EnemyCharacterAI::patrolWait);
  c.Field("layerMask", &EnemyCharacterAI::layerMask);
  c.Property("state", &EnemyCharacterAI::state);
  c.Property("seesPlayer", &EnemyCharacterAI::seesPlayer);
}

namespace {
// Sight is checked a few times a second, not every frame: a ray each is the costly part.
constexpr double kLookInterval = 0.1;
// Closer than this the player is noticed whatever way the enemy faces.
constexpr float kFeelDistance = 2.5f;
constexpr int kMaxCoverCandidates = 24;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

void EnemyCharacterAI::Awake() {
  agent_ = GetComponent<NavMeshAgent>();
  health_ = GetComponent<CharacterHealth>();
  own_ = GetComponent<CapsuleCollider>();
  // Kept so that Perceive can tell the enemy's own shots from those of others.
  if (Rifle* gun = rifle.Get()) rifleObject_ = gun->gameObject();
}

namespace {
int LookPhase(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return static_cast<int>(h % 7);
}
}  // namespace

void EnemyCharacterAI::OnEnable() {
  const double now = Time::time();
  // Enemies look up at different moments, so their rays spread over the frames; the moment
  // comes from the name, so an object more or less elsewhere in the scene changes no fight.
  nextLook_ = now + kLookInterval * static_cast<double>(LookPhase(gameObject()->name)) / 7.0;
  // Shots fired before it was about do not count (one in this very frame does).
  heardShotTime_ = now - 1e-6;
  Enter(patrolPoints.empty() ? EnemyState::Idle : EnemyState::Patrol, now);
}

// Entering the current state again changes nothing, so Update can ask for a state every frame
// without restarting its clock or dropping the route.
void EnemyCharacterAI::Enter(EnemyState s, double now) {
  if (s == state_) return;
  state_ = s;
  stateSince_ = now;
  going_ = false;
}

void EnemyCharacterAI::Go(Vector3 where, float speed, float stopAt) {
  if (!agent_) return;
  agent_->speed = speed;
  agent_->stoppingDistance = stopAt;
  // Asking for a route again only when the goal has moved: planning is not free. Arrived
  // (or stopped short where the route ends) counts as going there still.
  if (going_ && Vector3::Distance(where, goingTo_) < 1.0f) return;
  // Only stored when a route is asked for, so small moves of the goal add up: a player drifting
  // 0.3 units at a time triggers a new route once the total reaches 1.
  goingTo_ = where;
  going_ = true;
  if (!agent_->SetDestination(where) && !pathWarned_) {
    pathWarned_ = true;
    Log::Warn("EnemyCharacterAI: " + gameObject()->name + " has no path on the navigation mesh; it stands");
  }
}

void EnemyCharacterAI::Halt() {
  if (agent_) agent_->isStopped = true;
  going_ = false;
}

void EnemyCharacterAI::Perceive(double now, const Transform& player, bool playerAlive) {
  const Vector3 me = transform()->position();
  const Vector3 target = player.position();
  // Hearing: a shot within range since the last listen, the player's or a comrade's firing at
  // the player; either way the fight is on, and where the player is follows.
  for (const Rifle::Shot& s : Rifle::RecentShots()) {
    if (s.time <= heardShotTime_ || s.time > now) continue;  // heard, or from another run of the clock
    heardShotTime_ = std::max(heardShotTime_, s.time);
    if (s.shooter && s.shooter != rifleObject_ && Vector3::Distance(s.from, me) <= hearingRange) {
      lastHeard_ = now;
      lastKnown_ = target;
    }
  }
  if (health_ && health_->lastDamageTime() > lastHurt_) {
    lastHurt_ = health_->lastDamageTime();
    lastKnown_ = target;  // shot at: it knows from where
  }
  // Hearing and pain above are handled on every call, sight only when a look is due. Between looks
  // sees_ keeps its last answer.
  if (now < nextLook_) return;
  nextLook_ = now + kLookInterval;
  const bool saw = sees_;
  // Cleared before the tests, so each early return below means the player is not seen.
  sees_ = false;
  if (!playerAlive) return;
  const Vector3 eye = me + Vector3::Up() * eyeHeight;
  const Vector3 chest = target + Vector3::Up() * aimHeight;
  const Vector3 to = chest - eye;
  const float dist = to.Magnitude();
  if (dist > sightRange || dist < 1e-3f) return;
  const Vector3 flat = Flat(to);
  const bool close = flat.Magnitude() < kFeelDistance;
  // viewAngle is the whole cone, so 120 would allow 60 degrees to either side. The angle is taken
  // against the flattened direction, so a player higher or lower is not lost for that alone.
  if (!close && Vector3::Angle(transform()->forward(), flat) > viewAngle * 0.5f) return;
  RaycastHit hit;
  // The ray runs half a unit past the chest point so that it does not stop short of the player's
  // collider.
  if (!Physics::Raycast(eye, to, hit, dist + 0.5f, static_cast<uint32_t>(layerMask), QueryTriggers::Ignore, own_))
    return;
  // The first thing hit must belong to the player; anything else in between blocks the view.
  if (!hit.collider->transform()->IsChildOf(&player)) return;
  sees_ = true;
  lastSeen_ = now;
  lastKnown_ = target;
  // Set only when sight begins, so the reaction time runs once per sighting and starts over after
  // the player has been lost.
  if (!saw) firstSeen_ = now;
}

// Tries the far side of each nearby box as seen from the threat and keeps the hidden place closest
// to the enemy. spot is written only when a place is found; on false it is left as it was.
bool EnemyCharacterAI::FindCover(Vector3 threat, Vector3& spot) const {
  const Vector3 me = transform()->position();
  std::vector<Collider*> near = Physics::OverlapSphere(me, coverSearchRadius, static_cast<uint32_t>(layerMask),
                                                       QueryTriggers::Ignore);
  float best = 1e30f;
  int looked = 0;
  for (Collider* c : near) {
    if (looked >= kMaxCoverCandidates) break;
    // Things that can move or that have health are left out, since they may not stay where the
    // enemy hides.
    if (c == own_ || c->attachedRigidbody() || c->GetComponent<CharacterHealth>()) continue;
    auto* box = dynamic_cast<BoxCollider*>(c);
    if (!box) continue;
    const Vector3 size = Vector3::Scale(box->size(), c->transform()->lossyScale());
    // Ground and walls too big to hide behind usefully are not cover.
    if (size.y < 0.8f || size.x > 20 || size.z > 20) continue;
    // Counted only after the cheap tests, so the limit bounds the number of raycasts, not the
    // colliders looked at.
    ++looked;
    const Vector3 centre = c->transform()->TransformPoint(c->center());
    Vector3 away = Flat(centre - threat);
    if (away.SqrMagnitude() < 1e-4f) continue;
    away = away.Normalized();
    // Half the longer side plus one unit of room: a box 4 by 1 puts the candidate 3 units from its
    // centre, on the line leading away from the threat.
    const float reach = 0.5f * std::max(size.x, size.z) + 1.0f;
    const Vector3 candidate{centre.x + away.x * reach, me.y, centre.z + away.z * reach};
    // Hidden there: the line from the threat to where its head would be meets scenery.
    RaycastHit hit;
    const Vector3 head = candidate + Vector3::Up() * eyeHeight * 0.7f;
    const Vector3 from = threat + Vector3::Up() * 1.5f;
    // No hit means the threat would have a clear line to the head, so the place is dropped.
    if (!Physics::Raycast(from, head - from, hit, Vector3::Distance(from, head), static_cast<uint32_t>(layerMask),
                          QueryTriggers::Ignore, own_))
      continue;
    const float d = Vector3::Distance(me, candidate);
    if (d < best) best = d, spot = candidate;
  }
  return best < 1e30f;
}

void EnemyCharacterAI::Update() {
  const double now = Time::time();
  if (health_ && health_->dead()) {
    // The route is stopped once, on the first frame after death; later frames only return.
    if (state_ != EnemyState::Dead) {
      Enter(EnemyState::Dead, now);
      Halt();
    }
    return;
  }
  PlayerCharacterControl* control = PlayerCharacterControl::Current.Get();
  const Transform* player = control ? control->transform() : nullptr;
  const CharacterHealth* playerHealth = control ? control->GetComponent<CharacterHealth>() : nullptr;
  const bool playerAlive = player && (!playerHealth || !playerHealth->dead());
  // Perceive moves lastHurt_ forward when new damage has arrived, so comparing before and after
  // tells whether the enemy was hurt since the last call.
  const double hurtBefore = lastHurt_;
  if (player) Perceive(now, *player, playerAlive);
  const bool hurtNow = lastHurt_ > hurtBefore;
  const bool aware = playerAlive && (now - lastSeen_ < forgetSeconds || now - lastHeard_ < forgetSeconds ||
                                     now - lastHurt_ < forgetSeconds);

  // Hurt and weak: hide first.
  if (hurtNow && health_ && health_->health() < health_->maxHealth * coverBelow && state_ != EnemyState::Cover) {
    Vector3 spot;
    if (FindCover(player ? player->position() : lastKnown_, spot)) {
      // Enter has to come before Go, because it clears going_ and would otherwise make the next Go
      // plan the same route again.
      Enter(EnemyState::Cover, now);
      Go(spot, runSpeed, 0.3f);
      return;
    }
  }
  if (state_ == EnemyState::Cover) {
    // The time counts from the decision to hide, so the run to the cover is part of it. Until it
    // is over, nothing below runs.
    if (now - stateSince_ < coverSeconds) return;
    Enter(aware ? EnemyState::Search : EnemyState::Idle, now);
  }

  if (sees_ && player) {
    const float dist = Vector3::Distance(transform()->position(), player->position());
    if (dist > attackRange) {
      Enter(EnemyState::Chase, now);
      // The route ends well inside the range: with a range of 10 it stops at 8, so a small step
      // back by the player does not at once restart the chase.
      Go(player->position(), runSpeed, attackRange * 0.8f);
    } else {
      if (state_ != EnemyState::Attack) {
        Enter(EnemyState::Attack, now);
        Halt();
        // The aim starts at the player's last known place only on entering the attack; on later
        // frames it must keep its value for the trailing below to work.
        aimPoint_ = lastKnown_ + Vector3::Up() * aimHeight;
      }
    }
  } else if (aware) {
    if (state_ == EnemyState::Attack || state_ == EnemyState::Idle || state_ == EnemyState::Patrol ||
        state_ == EnemyState::Chase)
      Enter(EnemyState::Search, now);
    // lastKnown_ can move while searching, as new shots or hits come in, and Go replans once it
    // has shifted by a unit or more.
    Go(lastKnown_, runSpeed, 1.5f);
  } else if (state_ == EnemyState::Search || state_ == EnemyState::Chase || state_ == EnemyState::Attack) {
    Enter(patrolPoints.empty() ? EnemyState::Idle : EnemyState::Patrol, now);
    Halt();
  }

  if (state_ == EnemyState::Patrol && !patrolPoints.empty()) {
    const Transform* point = patrolPoints[patrolIndex_ % patrolPoints.size()].Get();
    if (point) {
      const bool arrived = Vector3::Distance(Flat(transform()->position()), Flat(point->position())) < 1.0f;
      // Within a unit of the point and no longer walking: this is the wait. stateSince_ serves as
      // the arrival time here, so with a patrolWait of 2, arriving at second 10 means moving on at
      // second 12.
      if (arrived && !going_) {
        if (now - stateSince_ >= patrolWait) {
          patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
          stateSince_ = now;
        }
      } else if (arrived) {
        // Halt clears going_, which is what sends the next frame into the wait above.
        Halt();
        stateSince_ = now;
      } else {
        Go(point->position(), walkSpeed, 0.5f);
      }
    }
  }

  if (state_ == EnemyState::Attack && player) {
    // The aim trails the player: standing still is deadly, moving is not.
    const Vector3 chest = player->position() + Vector3::Up() * aimHeight;
    // The share of the remaining gap closed this frame: a lag of 0.5 seconds and a frame of 0.02
    // close 4 percent. The clamp keeps a long frame from overshooting, and a lag of zero puts the
    // aim right on the player.
    const float follow = aimLag > 0 ? Mathf::Clamp01(Time::deltaTime() / aimLag) : 1.0f;
    aimPoint_ = Vector3::Lerp(aimPoint_, chest, follow);
    Transform* t = transform();
    // Flattened so that the body turns only about the vertical; the height of the aim goes into
    // the shot alone.
    const Vector3 face = Flat(aimPoint_ - t->position());
    if (face.SqrMagnitude() > 1e-4f)
      t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(face), 360 * Time::deltaTime()));
    if (Rifle* gun = rifle.Get(); gun && now - firstSeen_ >= reactionTime) {
      const Vector3 eye = t->position() + Vector3::Up() * eyeHeight;
      // The shot goes towards the trailing aim point, not the player, so a player who keeps moving
      // stays ahead of it.
      gun->Fire(eye, aimPoint_ - eye, false);
    }
  }
}
