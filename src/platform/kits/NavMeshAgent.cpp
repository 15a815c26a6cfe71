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
NavigationSystem* Navigation() {
  NavigationSystem* nav = NavigationSystem::Instance();
  if (!nav) Log::WarnOnce("navigation-missing", "NavMeshAgent: no navigation service; agents stand still");
  return nav;
}
// A unit moved by something else (a script, a blast) this far from where it was left walks
// on from its new place.
constexpr float kMovedAway = 0.05f;
}  // namespace

void NavMeshAgent::Awake() {
  if (NavigationSystem* nav = NavigationSystem::Instance()) nav->AgentCreated();
}

bool NavMeshAgent::OnCurrentMesh() const {
  const NavigationSystem* nav = NavigationSystem::Instance();
  return route_.active() && nav && nav->generation() == planned_;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  destination_ = target;
  NavigationSystem* nav = Navigation();
  const NavMesh* mesh = nav ? nav->MeshAt(transform()->position()) : nullptr;
  if (!mesh || !route_.Plan(*mesh, transform()->position(), target)) {
    route_.Clear();
    return false;
  }
  planned_ = nav->generation();
  isStopped = false;
  placed_ = transform()->position();
  return true;
}

void NavMeshAgent::Update() {
  if (!route_.active() || isStopped) return;
  NavigationSystem* nav = Navigation();
  if (!nav) return route_.Clear();
  nav->Refresh();
  Transform* t = transform();
  // Meshes came or went since the route was planned (it may be on one that is gone), or
  // something else moved the unit: it plans again from where it is.
  const bool replan = nav->generation() != planned_ || Vector3::Distance(t->position(), placed_) > kMovedAway;
  if (replan && !SetDestination(destination_)) return;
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
