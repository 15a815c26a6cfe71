/*
 * Tells the navigation service, if the world has one, that its meshes are out of date whenever a
 * surface goes on or off. Nothing is built here: the work waits for the service's next Refresh.
 */
#include "platform/kits/NavMeshSurface.h"

#include "platform/core/GameObject.h"
#include "platform/kits/NavigationSystem.h"

REFLECT(NavMeshSurface, Behaviour) {
  c.Field("agentRadius", &NavMeshSurface::agentRadius);
  c.Field("agentHeight", &NavMeshSurface::agentHeight);
  c.Field("maxSlope", &NavMeshSurface::maxSlope);
  c.Field("stepHeight", &NavMeshSurface::stepHeight);
  c.Field("cellSize", &NavMeshSurface::cellSize);
  c.Field("layerMask", &NavMeshSurface::layerMask);
  c.Field("size", &NavMeshSurface::size);
}

namespace {
void Changed() {
  if (NavigationSystem* nav = NavigationSystem::Instance()) nav->SurfacesChanged();
}
}  // namespace

void NavMeshSurface::OnEnable() { Changed(); }
void NavMeshSurface::OnDisable() { Changed(); }
