#pragma once
// Meshes on the graphics card: each built-in mesh and named model made and uploaded the
// first time it is drawn and kept; a terrain's heightfield per renderer, in pieces of
// kTerrainPiece cells a side, made again only when its samples or size change and freed once
// its renderer is gone.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/MeshBuilder.h"

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int indexCount = 0;
  Vector3 center;     // of a sphere around every vertex, for culling
  float radius = 0;
  Vector3 lo, hi;     // the box around every vertex
  // Only the side its triangles wind counter-clockwise on is ever seen (closed solids, the
  // ground from above): the other side may be left undrawn.
  bool oneSided = false;
  // Each triangle has one normal at all its corners: lit per face, not per pixel.
  bool faceted = false;
  // Drawn instead from farFrom times its bounding radius away; null when the mesh is always
  // drawn itself.
  const GpuMesh* far = nullptr;
  float farFrom = 0;
  void Upload(const MeshData& data);
  void Release();
};

class MeshCache {
 public:
  MeshCache() = default;
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;
  ~MeshCache();

  // A built-in mesh or model; not for a terrain (see Pieces).
  const GpuMesh& Get(const MeshRenderer& renderer);
  // A terrain in square pieces, so the parts out of view are left out before any vertex is
  // shaded.
  const std::vector<GpuMesh>& Pieces(const MeshRenderer& terrain);
  const GpuMesh& Get(const Model& model);
  const GpuMesh& Quad();
  const GpuMesh& Sheet();
  // Frees the terrains whose renderers are gone.
  void Prune();
  int terrainCount() const { return static_cast<int>(terrains_.size()); }

 private:
  struct Terrain {
    Ref<MeshRenderer> owner;
    std::vector<GpuMesh> pieces;
    std::vector<GpuMesh> coarse;  // each piece's stand-in from afar, at every second sample
    int resolution = 0;
    Vector3 size;
    std::vector<float> heights;
  };
  static constexpr int kTerrainPiece = 24;
  // Where the stand-ins take over: a model a few dozen pixels across, ground whose cells
  // shrink to a few pixels.
  static constexpr float kModelFarFrom = 20, kTerrainFarFrom = 2.5f;
  static constexpr int kBuiltins = static_cast<int>(BuiltinMesh::Terrain) + 1;
  // The round built-ins' stand-ins from afar, in this many segments round.
  static constexpr int kFarSegments = 10;
  std::array<GpuMesh, kBuiltins> builtins_{}, farBuiltins_{};
  GpuMesh quad_, sheet_;
  std::unordered_map<const Model*, GpuMesh> models_, farModels_;  // models live as long as the process
  std::vector<std::unique_ptr<Terrain>> terrains_;  // boxed: meshes handed out stay put
};
