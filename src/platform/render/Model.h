#pragma once
// A named low-poly model built in code: helicopters, vehicles, rings, pickups, props. Scene
// data names it on a mesh renderer ("model": "heli_scout"); an unknown name fails the load.
// Each part carries its own colour; parts painted in the livery take the renderer's colour.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/MeshBuilder.h"

class Model {
 public:
  Model(std::string name, MeshData mesh, MeshData far = {})
      : name_(std::move(name)), mesh_(std::move(mesh)), far_(std::move(far)) {}
  const std::string& name() const { return name_; }
  const MeshData& mesh() const { return mesh_; }
  // A plainer stand-in of the same outline for where the model is seen small; empty when the
  // model is always drawn whole.
  const MeshData& far() const { return far_; }

  // Built on first use and kept; nullptr for a name no builder knows.
  static std::shared_ptr<Model> Find(const std::string& name);
  static std::vector<std::string> Names();

 private:
  std::string name_;
  MeshData mesh_;
  MeshData far_;
};
