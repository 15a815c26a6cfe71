#include "platform/kits/NavMeshSurface.h"

#include "platform/core/GameObject.h"

REFLECT(NavMeshSurface, Behaviour) {
  c.Field("agentRadius", &NavMeshSurface::agentRadius);
  c.Field("agentHeight", &NavMeshSurface::agentHeight);
  c.Field("maxSlope", &NavMeshSurface::maxSlope);
  c.Field("stepHeight", &NavMeshSurface::stepHeight);
  c.Field("cellSize", &NavMeshSurface::cellSize);
  c.Field("layerMask", &NavMeshSurface::layerMask);
  c.Field("size", &NavMeshSurface::size);
}
