#include "platform/kits/NavMeshAgent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/NavigationSystem.h"

REFLECT(NavMeshAgent, Behaviour) {
  c.Field("speed", &NavMeshAgent::speed);
  c.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  c.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  c.Field("baseOffset", &NavMeshAgent::baseOffset);
  c.Field("isStopped", &NavMeshAgent::isStopped);
  c.Property("destination", &NavMeshAgent::destination);
  c.Property("hasPath", &NavMeshAgent::hasPath);
  c.Property("remainingDistance", &NavMeshAgent::remainingDistance);
}

namespace {
const NavMesh* SceneMesh() {
  NavigationSystem* nav = NavigationSystem::Instance();
  if (!nav) {
    Log::WarnOnce("navigation-missing", "NavMeshAgent: no navigation service; agents stand still");
    return nullptr;
  }
  return nav->Mesh();
}
// A unit moved by something else (a script, a blast) this far from where it was left walks
// on from its new place.
constexpr float kMovedAway = 0.05f;
}  // namespace

void NavMeshAgent::Awake() {
  if (NavigationSystem* nav = NavigationSystem::Instance()) nav->AgentCreated();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  destination_ = target;
  const NavMesh* mesh = SceneMesh();
  if (!mesh || !route_.Plan(*mesh, transform()->position(), target)) {
    route_.Clear();
    return false;
  }
  isStopped = false;
  placed_ = transform()->position();
  return true;
}

void NavMeshAgent::Update() {
  if (!route_.active() || isStopped) return;
  if (SceneMesh() != route_.mesh()) {  // the mesh it was planned on is gone
    route_.Clear();
    return;
  }
  Transform* t = transform();
  if (Vector3::Distance(t->position(), placed_) > kMovedAway && !SetDestination(destination_)) return;
  // Measured to the destination as given: the mesh lies up to a cell height above the ground.
  if (Vector3::Distance(t->position(), destination_) <= stoppingDistance) return;
  const bool more = route_.Advance(std::max(speed, 0.0f) * Time::deltaTime());
  const Vector3 heading = route_.Heading();
  t->SetPosition(route_.position() + Vector3(0, baseOffset, 0));
  placed_ = t->position();
  if (heading.SqrMagnitude() > 0)
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading),
                                             std::max(angularSpeed, 0.0f) * Time::deltaTime()));
  if (!more) route_.Clear();
}
