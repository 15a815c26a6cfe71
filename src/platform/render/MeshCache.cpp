#include "platform/render/MeshCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/Model.h"

void GpuMesh::Upload(const MeshData& data) {
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers its element buffer, so this bind must come while vao is bound; the
  // vertex buffer is instead recorded by each glVertexAttribPointer call below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  glBindVertexArray(0);
  indexCount = static_cast<int>(data.indices.size());
  // The box starts inside out so the first vertex replaces both corners; with no vertices it would
  // stay so, hence the reset below.
  lo = {1e30f, 1e30f, 1e30f}, hi = {-1e30f, -1e30f, -1e30f};
  for (const MeshVertex& v : data.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  if (data.vertices.empty()) lo = hi = Vector3{};
  faceted = IsFaceted(data);
  // The sphere sits on the box's middle and reaches the farthest vertex: vertices at x = 0 and x =
  // 2 alone give centre 1 and radius 1.
  center = (lo + hi) * 0.5f;
  radius = 0;
  for (const MeshVertex& v : data.vertices) radius = std::max(radius, Vector3::Distance(v.position, center));
}

// Clears every field, so a second call does nothing and a later Upload starts afresh. The mesh
// behind far is left to the container that holds it.
void GpuMesh::Release() {
  if (!vao) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
  *this = {};
}

// GpuMesh has no destructor, so dropping a container would leave its buffers on the card.
MeshCache::~MeshCache() {
  for (GpuMesh& m : builtins_) m.Release();
  for (GpuMesh& m : farBuiltins_) m.Release();
  quad_.Release();
  sheet_.Release();
  for (auto& t : terrains_) {
    for (GpuMesh& p : t->pieces) p.Release();
    for (GpuMesh& p : t->coarse) p.Release();
  }
  for (auto& [_, m] : models_) m.Release();
  for (auto& [_, m] : farModels_) m.Release();
}

const GpuMesh& MeshCache::Get(const Model& model) {
  GpuMesh& m = models_[&model];
  if (!m.vao) {
    m.Upload(model.mesh());
    m.oneSided = true;  // models are built of closed parts
    if (!model.far().indices.empty()) {
      GpuMesh& f = farModels_[&model];  // the map's elements stay put as it grows
      f.Upload(model.far());
      f.oneSided = true;
      m.far = &f;
      m.farFrom = kModelFarFrom;
    }
  }
  return m;
}

const GpuMesh& MeshCache::Get(const MeshRenderer& r) {
  if (r.model) return Get(*r.model.Get());
  const int i = static_cast<int>(r.mesh);
  // An enumeration value outside the names (a bad integer in scene data) draws a cube; a
  // terrain asked for here draws its flat stand-in.
  const BuiltinMesh kind = i >= 0 && i < kBuiltins ? r.mesh : BuiltinMesh::Cube;
  GpuMesh& m = builtins_[static_cast<size_t>(kind)];
  if (!m.vao) {
    m.Upload(BuildBuiltinMesh(kind));
    // Planes (and the flat stand-in for a terrain) are seen from both sides; the rest are solids.
    m.oneSided = kind != BuiltinMesh::Plane && kind != BuiltinMesh::Terrain;
    // For the other kinds far stays null and they are drawn themselves at any distance.
    if (kind == BuiltinMesh::Sphere || kind == BuiltinMesh::Cylinder || kind == BuiltinMesh::Capsule ||
        kind == BuiltinMesh::Torus || kind == BuiltinMesh::Cone) {
      GpuMesh& f = farBuiltins_[static_cast<size_t>(kind)];
      f.Upload(BuildBuiltinMesh(kind, kFarSegments));
      f.oneSided = true;
      m.far = &f;
      m.farFrom = kModelFarFrom;
    }
  }
  return m;
}

// The vector returned keeps its address when other terrains are added, but a rebuild replaces its
// pieces and Prune frees it once the owner is gone.
const std::vector<GpuMesh>& MeshCache::Pieces(const MeshRenderer& r) {
  Terrain* t = nullptr;
  for (auto& e : terrains_)
    if (e->owner.Get() == &r) t = e.get();
  if (!t) {
    terrains_.push_back(std::make_unique<Terrain>());
    t = terrains_.back().get();
    t->owner = const_cast<MeshRenderer*>(&r);
    // Differs from any resolution of zero or more, so a new entry is built even if its size and
    // samples happen to match.
    t->resolution = -1;
  }
  // The samples are compared last, as an unchanged field is walked whole on each call.
  if (t->resolution != r.heightfieldResolution || !(t->size == r.terrainSize) || t->heights != r.heights) {
    t->resolution = r.heightfieldResolution;
    t->size = r.terrainSize;
    t->heights = r.heights;
    for (GpuMesh& p : t->pieces) p.Release();
    for (GpuMesh& p : t->coarse) p.Release();
    t->pieces.clear();
    t->coarse.clear();
    // Samples bound one cell fewer: 98 of them give 97 cells, and (97 + 23) / 24 = 5 pieces a
    // side, 25 in all. A resolution of 0 or 1 still makes one piece.
    const int last = std::max(r.heightfieldResolution - 1, 1);
    const size_t count = static_cast<size_t>((last + kTerrainPiece - 1) / kTerrainPiece) * static_cast<size_t>((last + kTerrainPiece - 1) / kTerrainPiece);
    t->pieces.reserve(count);
    t->coarse.reserve(count);  // the pieces point into it: it must not move
    for (int z = 0; z < last; z += kTerrainPiece)
      for (int x = 0; x < last; x += kTerrainPiece) {
        // Two-sided: from beside a field its underside shows (the renderer culls it for an eye over it).
        t->pieces.emplace_back().Upload(BuildTerrain(r, x, z, x + kTerrainPiece, z + kTerrainPiece));
        t->coarse.emplace_back().Upload(BuildTerrain(r, x, z, x + kTerrainPiece, z + kTerrainPiece, 2));
        t->pieces.back().far = &t->coarse.back();
        t->pieces.back().farFrom = kTerrainFarFrom;
      }
  }
  return t->pieces;
}

const GpuMesh& MeshCache::Quad() {
  if (!quad_.vao) quad_.Upload(BuildQuad());
  return quad_;
}

const GpuMesh& MeshCache::Sheet() {
  if (!sheet_.vao) sheet_.Upload(BuildSheet());
  return sheet_;
}

void MeshCache::Prune() {
  // Runs from the back, so an erase shifts only entries already looked at.
  for (size_t i = terrains_.size(); i-- > 0;)
    if (!terrains_[i]->owner) {
      for (GpuMesh& p : terrains_[i]->pieces) p.Release();
      for (GpuMesh& p : terrains_[i]->coarse) p.Release();
      terrains_.erase(terrains_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
