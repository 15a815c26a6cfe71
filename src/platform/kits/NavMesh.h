#pragma once
// A navigation mesh for ground units (Recast/Detour underneath): built once from walkable
// triangles, then asked for routes. A NavRoute walks one route along the ground.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

// Triangles in world space, wound so that their upper side counts as floor.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  // A surface triangle of terrain or a mesh, given in either winding: it is turned to face up.
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  // A solid box by its eight corners (x from bit 0 of the index, y from bit 1, z from bit 2):
  // faces wound outward, so its top is floor and its underside is not.
  void AddBox(const Vector3 (&corners)[8]);
  size_t triangleCount() const { return triangles.size() / 3; }

 private:
  void Push(Vector3 a, Vector3 b, Vector3 c);
};

struct NavBuildSettings {
  float cellSize = 0.3f;     // horizontal resolution; raised so the grid stays within kMaxGridSide
  float cellHeight = 0.2f;   // vertical resolution
  float agentRadius = 0.5f;  // kept away from walls and edges by this much
  float agentHeight = 2.0f;  // headroom a unit needs
  float maxSlope = 45.0f;    // steepest walkable slope, degrees
  float stepHeight = 0.4f;   // highest ledge a unit steps up
  // Only this box is built; an empty box (min above max) means the geometry's own bounds.
  Vector3 boundsMin{1, 1, 1}, boundsMax{0, 0, 0};

  // A level of a few kilometres would otherwise need tens of millions of cells.
  static constexpr int kMaxGridSide = 512;
  bool operator==(const NavBuildSettings&) const = default;
};

class NavMesh {
 public:
  // Nullptr with `error` set when nothing walkable comes out (or Recast refuses the input).
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string& error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  int polygonCount() const;
  float cellSize() const;
  // The nearest point of the mesh within a few units of `p`; false when there is none.
  bool NearestPoint(Vector3 p, Vector3& onMesh) const;

  struct Impl;

 private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  friend class NavRoute;
  std::unique_ptr<Impl> impl_;
};

// One unit's route over a mesh: planned once, then walked a step at a time. Walking does not
// allocate.
class NavRoute {
 public:
  NavRoute();
  ~NavRoute();
  NavRoute(const NavRoute&) = delete;
  NavRoute& operator=(const NavRoute&) = delete;

  // A route from `from` toward `to`. When `to` cannot be reached the route ends at the
  // reachable point nearest to it. False (and no route) when either end is off the mesh.
  bool Plan(const NavMesh& mesh, Vector3 from, Vector3 to);
  void Clear();
  bool active() const { return mesh_ != nullptr; }
  // Where the route ends (on the mesh).
  Vector3 end() const;
  // The unit's place on the ground along the route.
  Vector3 position() const;
  // Moves up to `distance` along the route (turning at corners); true while there is more.
  bool Advance(float distance);
  // Length of what is left along the route.
  float Remaining() const;
  // The direction of the next leg, flat; zero at the end.
  Vector3 Heading() const;

 private:
  struct Corridor;
  const NavMesh* mesh_ = nullptr;
  std::unique_ptr<Corridor> corridor_;
};
