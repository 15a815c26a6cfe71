#pragma once
// A static triangle mesh: vertices in the object's frame, three vertex indices per triangle.
// Always static, even under a Rigidbody.
#include <vector>

#include "platform/physics/Collider.h"

class MeshCollider final : public Collider {
  COMPONENT(MeshCollider)
 public:
  std::vector<Vector3> vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v);
  std::vector<int> triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> t);

 private:
  void BuildShape(ShapeBuilder& b, Vector3 scale) const override;
  bool staticOnly() const override { return true; }
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};
