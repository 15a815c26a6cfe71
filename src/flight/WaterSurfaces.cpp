#include "flight/WaterSurfaces.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

std::optional<float> WaterSurfaceOver(const std::vector<Ref<MeshRenderer>>& water, Vector3 ground) {
  std::optional<float> surface;
  for (const Ref<MeshRenderer>& w : water) {
    const MeshRenderer* r = w.Get();
    if (!r || !r->gameObject()->activeInHierarchy()) continue;
    // A plane is ten units across on its own axes; a box one, with its top half a unit up.
    const bool plane = r->mesh == BuiltinMesh::Plane;
    const float half = plane ? 5.0f : 0.5f, top = plane ? 0.0f : 0.5f;
    const Transform* t = r->transform();
    const Vector3 local = t->InverseTransformPoint(ground);
    if (std::fabs(local.x) > half || std::fabs(local.z) > half) continue;
    const float y = t->TransformPoint({local.x, top, local.z}).y;
    if (y >= ground.y - 0.05f && (!surface || y > *surface)) surface = y;
  }
  return surface;
}
