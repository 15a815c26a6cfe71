/*
 * Stores mesh data for a collider and checks it when the shape is built, not when it is set, so
 * vertices and triangles can be replaced one after the other in either order. Both setters report
 * the change through ShapeChanged.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

void MeshCollider::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<int> t) {
  triangles_ = std::move(t);
  ShapeChanged();
}

void MeshCollider::BuildShape(ShapeBuilder& b, Vector3 scale) const {
  auto refuse = [this](const std::string& why) {
    Log::WarnOnce("mesh:" + std::to_string(GetInstanceID()),
                  "MeshCollider on \"" + gameObject()->name + "\": " + why + "; it has no shape");
  };
  // Each refusal returns before b.Mesh, so the builder stays without a shape. With 4 vertices,
  // indices 0 to 3 pass and 4 is refused.
  if (triangles_.empty() || triangles_.size() % 3 != 0)
    return refuse("triangles must hold three vertex indices per triangle");
  for (int i : triangles_)
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
      return refuse("triangle index " + std::to_string(i) + " is outside the " +
                    std::to_string(vertices_.size()) + " vertices");
  for (const Vector3& v : vertices_)
    if (!v.IsFinite()) return refuse("vertices must be finite");
  b.Mesh(vertices_, triangles_, scale);
}

REFLECT(MeshCollider, Collider) {
  c.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices);
  c.Property("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles);
}
