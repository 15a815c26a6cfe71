/*
 * Builds a navigation mesh from triangles with Recast and Detour, and moves along routes over it.
 * NavGeometry collects wound triangles, Build turns them into a one-tile Detour mesh, and NavRoute
 * plans a corridor of polygons on that mesh and follows it corner by corner. A route keeps only a
 * pointer to its mesh, so the mesh must outlive it, or Clear or a new Plan must come before the
 * route is used again. Routes on one mesh share its single query object, whose searches change its
 * inner state, so they must not run on several threads at once.
 */
#include "platform/kits/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Size of both the path buffer and the corridor. A longer path is cut here, and Plan then treats
// it like one that cannot reach its goal.
constexpr int kMaxPathPolys = 512;
// Limits how many corners are looked up at once and also how many Advance can pass in one call.
constexpr int kMaxCorners = 8;
constexpr unsigned short kWalkFlag = 1;  // the default query filter skips polygons with no flags
// Half sizes of the search box: a point finds polygons up to about 4 units away to the sides and 8
// up or down.
constexpr float kSearchExtent[3] = {4, 8, 4};

// Lets unique_ptr call Recast's own free functions, so each early return in Build releases what
// was allocated.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
void F(Vector3 v, float* p) {
  p[0] = v.x;
  p[1] = v.y;
  p[2] = v.z;
}
// Distance on the ground plane, height left out.
float Flat(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
}  // namespace

// Vertices are not shared: each triangle appends three of its own, and base is the index of the
// first.
void NavGeometry::Push(Vector3 a, Vector3 b, Vector3 c) {
  const int base = static_cast<int>(vertices.size() / 3);
  for (Vector3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

// Turns the triangle to face up, whichever way it was given. For (0,0,0), (1,0,0), (0,0,1) the
// cross product has y = -1, so b and c change places.
void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  if (Vector3::Cross(b - a, c - a).y < 0) std::swap(b, c);
  Push(a, b, c);
}

// Faces are wound outward rather than up, so the underside of a box faces down and does not count
// as floor.
void NavGeometry::AddBox(const Vector3 (&c)[8]) {
  // Corner i has x from bit 0, y from bit 1, z from bit 2 (0: low side, 1: high side).
  static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                      {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  Vector3 centre{};
  for (const Vector3& v : c) centre += v * 0.125f;
  // A normal pointing toward the box's centre means the winding is inward. Testing this, rather
  // than relying on the table's order, also covers mirrored boxes.
  auto outward = [&](Vector3 a, Vector3 b, Vector3 d) {
    if (Vector3::Dot(Vector3::Cross(b - a, d - a), (a + b + d) / 3 - centre) < 0) std::swap(b, d);
    Push(a, b, d);
  };
  for (const auto& f : faces) {
    outward(c[f[0]], c[f[1]], c[f[2]]);
    outward(c[f[0]], c[f[2]], c[f[3]]);
  }
}

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  int polygons = 0;
  float cellSize = 0;
  // The query goes first because it refers to the mesh. Both calls accept null, so a half-built
  // Impl can be dropped.
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;
int NavMesh::polygonCount() const { return impl_->polygons; }
float NavMesh::cellSize() const { return impl_->cellSize; }

// Returns null with the reason in `error` on failure; on success `error` is left untouched.
std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geo, const NavBuildSettings& s, std::string& error) {
  const int nverts = static_cast<int>(geo.vertices.size() / 3);
  const int ntris = static_cast<int>(geo.triangleCount());
  if (ntris == 0) {
    error = "no walkable geometry";
    return nullptr;
  }
  // A NaN or infinity would spread into the bounds and the grid size. The indices are checked next
  // because Recast uses them unchecked.
  for (float v : geo.vertices)
    if (!std::isfinite(v)) {
      error = "geometry with a non-finite coordinate";
      return nullptr;
    }
  for (int i : geo.triangles)
    if (i < 0 || i >= nverts) {
      error = "a triangle names a vertex that does not exist";
      return nullptr;
    }

  rcConfig cfg{};
  rcCalcBounds(geo.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  // Bounds with a minimum above the maximum on some axis mean no limit. Otherwise they can only
  // shrink the area: geometry from 0 to 100 with bounds from 20 to 300 gives 20 to 100.
  if (s.boundsMin.x <= s.boundsMax.x && s.boundsMin.y <= s.boundsMax.y && s.boundsMin.z <= s.boundsMax.z) {
    cfg.bmin[0] = std::max(cfg.bmin[0], s.boundsMin.x);
    cfg.bmin[1] = std::max(cfg.bmin[1], s.boundsMin.y);
    cfg.bmin[2] = std::max(cfg.bmin[2], s.boundsMin.z);
    cfg.bmax[0] = std::min(cfg.bmax[0], s.boundsMax.x);
    cfg.bmax[1] = std::min(cfg.bmax[1], s.boundsMax.y);
    cfg.bmax[2] = std::min(cfg.bmax[2], s.boundsMax.z);
    // Height alone may be zero, since flat ground has equal lowest and highest y.
    if (cfg.bmin[0] >= cfg.bmax[0] || cfg.bmin[2] >= cfg.bmax[2] || cfg.bmin[1] > cfg.bmax[1]) {
      error = "the build bounds hold no geometry";
      return nullptr;
    }
  }
  const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // Large areas get larger cells, so that neither side exceeds the grid limit; cellSize() reports
  // the size really used.
  cfg.cs = std::max({s.cellSize, extent / NavBuildSettings::kMaxGridSide, 0.01f});
  cfg.ch = std::max(s.cellHeight, 0.01f);
  cfg.walkableSlopeAngle = Mathf::Clamp(s.maxSlope, 0.0f, 89.0f);
  // Rounding goes against the agent: with ch 0.2 and cs 0.3, a height of 1.7 needs 9 cells, a step
  // of 0.5 climbs 2, and a radius of 0.5 takes 2.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.stepHeight / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  cfg.maxEdgeLen = std::max(12, static_cast<int>(12 / cfg.cs));  // coarse grids: fewer, larger polygons
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells: isolated regions under 64 are dropped, and those under 400 are merged into
  // a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // Here height is the cell count along z. Counts are rounded, so a side shorter than half a cell
  // gives none.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Recast writes past a grid with no cells.
  if (cfg.width < 1 || cfg.height < 1) {
    error = "the geometry has no ground area";
    return nullptr;
  }

  // Recast's rule: a triangle is floor when it winds counter-clockwise seen from above and is
  // no steeper than the slope limit. NavGeometry has already wound every triangle that way.
  const int* tris = geo.triangles.data();
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  // The upward part of a unit normal is the cosine of the slope: a limit of 45 degrees asks for
  // more than 0.707, and a 30-degree ramp has 0.866. Triangles that fail are still rasterised, as
  // obstacles.
  const float minUp = std::cos(cfg.walkableSlopeAngle * Mathf::Deg2Rad);
  for (int t = 0; t < ntris; ++t) {
    const int* tri = tris + static_cast<size_t>(t) * 3;
    const Vector3 a = V(&geo.vertices[static_cast<size_t>(tri[0]) * 3]);
    const Vector3 b = V(&geo.vertices[static_cast<size_t>(tri[1]) * 3]);
    const Vector3 c = V(&geo.vertices[static_cast<size_t>(tri[2]) * 3]);
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const float len = n.Magnitude();
    if (len > 0 && n.y / len > minUp) areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
  }

  rcContext ctx(false);
  Heightfield hf(rcAllocHeightfield());
  Compact chf(rcAllocCompactHeightfield());
  Contours cset(rcAllocContourSet());
  PolyMesh pmesh(rcAllocPolyMesh());
  DetailMesh dmesh(rcAllocPolyMeshDetail());
  auto fail = [&error](const char* what) {
    error = what;
    return nullptr;
  };
  if (!hf || !chf || !cset || !pmesh || !dmesh) return fail("out of memory");
  if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field could not be made");
  if (!rcRasterizeTriangles(&ctx, geo.vertices.data(), nverts, tris, areas.data(), ntris, *hf,
                            cfg.walkableClimb))
    return fail("the triangles could not be rasterised");
  // Low obstacles become walkable first, so that the next two passes can still reject them for a
  // ledge or too little headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return fail("the compact height field could not be made");
  hf.reset();
  // Pulls the walkable area in by the agent's radius, so a route can treat the agent as a point.
  // It must come before the regions are formed.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion failed");
  // The region step reads these distances, so it cannot run without them.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field could not be made");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("the regions could not be made");
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("the contours could not be made");
  if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("the polygons could not be made");
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("the detail mesh could not be made");
  if (pmesh->npolys == 0) return fail("nothing is walkable");
  for (int i = 0; i < pmesh->npolys; ++i)
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.stepHeight;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("the mesh has too many vertices for Detour");

  auto impl = std::make_unique<Impl>();
  impl->mesh = dtAllocNavMesh();
  impl->query = dtAllocNavMeshQuery();
  if (!impl->mesh || !impl->query) {
    dtFree(data);
    return fail("out of memory");
  }
  // With this flag a successful init hands `data` to the mesh, which frees it. Until then it
  // belongs to this function, so the failure paths free it.
  if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("Detour refused the mesh");
  }
  if (dtStatusFailed(impl->query->init(impl->mesh, 2048))) return fail("Detour could not query the mesh");
  impl->polygons = pmesh->npolys;
  impl->cellSize = cfg.cs;
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

// Detour also reports success when the box holds no polygon; only the zero reference tells. onMesh
// is then left unchanged.
bool NavMesh::NearestPoint(Vector3 p, Vector3& onMesh) const {
  float c[3], out[3];
  F(p, c);
  dtPolyRef ref = 0;
  if (dtStatusFailed(impl_->query->findNearestPoly(c, kSearchExtent, &impl_->filter, &ref, out)) || !ref)
    return false;
  onMesh = V(out);
  return true;
}

struct NavRoute::Corridor {
  dtPathCorridor path;
  dtPolyRef polys[kMaxPathPolys];
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef cornerPolys[kMaxCorners];
  Corridor() { path.init(kMaxPathPolys); }
};

NavRoute::NavRoute() : corridor_(std::make_unique<Corridor>()) {}
NavRoute::~NavRoute() = default;

// Only the mesh is dropped: Advance, Remaining and Heading then do nothing, while end() and
// position() keep their last values.
void NavRoute::Clear() { mesh_ = nullptr; }

// Both ends are moved to the nearest point on the mesh. The old route is dropped first, so a
// failed plan leaves none.
bool NavRoute::Plan(const NavMesh& mesh, Vector3 from, Vector3 to) {
  mesh_ = nullptr;
  NavMesh::Impl& m = *mesh.impl_;
  float a[3], b[3], start[3], end[3];
  F(from, a);
  F(to, b);
  dtPolyRef startRef = 0, endRef = 0;
  if (dtStatusFailed(m.query->findNearestPoly(a, kSearchExtent, &m.filter, &startRef, start)) || !startRef)
    return false;
  if (dtStatusFailed(m.query->findNearestPoly(b, kSearchExtent, &m.filter, &endRef, end)) || !endRef)
    return false;
  int n = 0;
  if (dtStatusFailed(m.query->findPath(startRef, endRef, start, end, &m.filter, corridor_->polys, &n, kMaxPathPolys)) ||
      n == 0)
    return false;
  // Unreachable: the route ends at the nearest point of the last polygon it gets to.
  if (corridor_->polys[n - 1] != endRef) m.query->closestPointOnPoly(corridor_->polys[n - 1], end, end, nullptr);
  // reset sets the position and setCorridor only the target and polygons, so both are needed, in
  // this order.
  corridor_->path.reset(startRef, start);
  corridor_->path.setCorridor(end, corridor_->polys, n);
  mesh_ = &mesh;
  return true;
}

Vector3 NavRoute::end() const { return V(corridor_->path.getTarget()); }
Vector3 NavRoute::position() const { return V(corridor_->path.getPos()); }

// Returns true while there is route left, and measures distance on the ground plane. With 3 to go,
// a corner 2 away and the next 5 beyond it, the first turn uses 2 and the second goes a fifth of
// the way on.
bool NavRoute::Advance(float distance) {
  if (!mesh_) return false;
  NavMesh::Impl& m = *mesh_->impl_;
  Corridor& c = *corridor_;
  // A few corners per step at most: a unit never turns more often than that in one frame.
  for (int turn = 0; turn < kMaxCorners && distance > 0; ++turn) {
    const int n = c.path.findCorners(c.corners, c.flags, c.cornerPolys, kMaxCorners, m.query, &m.filter);
    // Detour leaves out corners the position already stands on, so the list is empty at the end of
    // the route.
    if (n == 0) return false;
    const Vector3 pos = position();
    const Vector3 next = V(c.corners);
    const float gap = Flat(pos, next);
    const bool last = (c.flags[0] & DT_STRAIGHTPATH_END) != 0;
    float target[3];
    if (gap <= distance) {
      F(next, target);
      distance -= gap;
    } else {
      const float t = distance / gap;
      F({pos.x + (next.x - pos.x) * t, next.y, pos.z + (next.z - pos.z) * t}, target);
      distance = 0;
    }
    // Keeps the position on the corridor's polygons and takes its height from the mesh, so the y
    // in target need only be rough.
    c.path.movePosition(target, m.query, &m.filter);
    if (last && Flat(position(), end()) <= 1e-3f) return false;
  }
  return true;
}

// Adds up lengths in three dimensions, so on slopes the result is more than the ground distance
// Advance uses up.
float NavRoute::Remaining() const {
  if (!mesh_) return 0;
  NavMesh::Impl& m = *mesh_->impl_;
  Corridor& c = *corridor_;
  const int n = c.path.findCorners(c.corners, c.flags, c.cornerPolys, kMaxCorners, m.query, &m.filter);
  float sum = 0;
  Vector3 at = position();
  for (int i = 0; i < n; ++i) {
    const Vector3 next = V(c.corners + i * 3);
    sum += Vector3::Distance(at, next);
    at = next;
  }
  // Beyond the corners looked at, straight to the end.
  if (n == kMaxCorners && !(c.flags[n - 1] & DT_STRAIGHTPATH_END)) sum += Vector3::Distance(at, end());
  return sum;
}

// Unit direction on the ground plane toward the next corner; zero with no route, no corner left,
// or a corner straight above or below, where there is nothing to normalise.
Vector3 NavRoute::Heading() const {
  if (!mesh_) return {};
  NavMesh::Impl& m = *mesh_->impl_;
  Corridor& c = *corridor_;
  // Detour lists the start itself first and drops it, so one corner is not enough to ask for.
  if (c.path.findCorners(c.corners, c.flags, c.cornerPolys, kMaxCorners, m.query, &m.filter) == 0) return {};
  const Vector3 d = V(c.corners) - position();
  const Vector3 flat{d.x, 0, d.z};
  return flat.SqrMagnitude() > 1e-12f ? flat.Normalized() : Vector3{};
}
