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
  Model(std::string name, MeshData mesh) : name_(std::move(name)), mesh_(std::move(mesh)) {}
  const std::string& name() const { return name_; }
  const MeshData& mesh() const { return mesh_; }

  // Built on first use and kept; nullptr for a name no builder knows.
  static std::shared_ptr<Model> Find(const std::string& name);
  static std::vector<std::string> Names();

 private:
  std::string name_;
  MeshData mesh_;
};
