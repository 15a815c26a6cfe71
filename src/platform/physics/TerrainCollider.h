#pragma once
// A heightfield terrain: samplesX × samplesZ heights on a regular grid that starts at the
// object's position and spans size.x along x and size.z along z. Each height is a fraction
// of size.y, listed row by row along x, one row per step in z. Always static.
#include <vector>

#include "platform/physics/Collider.h"

class TerrainCollider final : public Collider {
  COMPONENT(TerrainCollider)
 public:
  int samplesX() const { return samplesX_; }
  void SetSamplesX(int n);
  int samplesZ() const { return samplesZ_; }
  void SetSamplesZ(int n);
  std::vector<float> heights() const { return heights_; }
  void SetHeights(std::vector<float> h);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s);

 private:
  void BuildShape(ShapeBuilder& b, Vector3 scale) const override;
  bool staticOnly() const override { return true; }
  int samplesX_ = 0, samplesZ_ = 0;
  Vector3 size_{1, 1, 1};
  std::vector<float> heights_;
};
