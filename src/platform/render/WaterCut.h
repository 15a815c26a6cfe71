#pragma once
// A level sheet of water under a field of ground, cut along the field's pieces. Under a piece
// whose lowest point is above the water the ground hides the water from any eye over the
// field, yet a rasteriser still tests every pixel of it: a sea plane spread under a whole
// level costs nearly a screen's worth of work while showing in a few lakes.
#include <vector>

// A rectangle in the world's x and z.
struct FlatRect {
  float x0, z0, x1, z1;
  bool empty() const { return !(x1 > x0 && z1 > z0); }
};
struct GroundPiece {
  FlatRect rect;
  float bottom;  // the lowest point of its ground
};
struct WaterCell {
  FlatRect rect;
  bool hidden;  // under ground that is above the water everywhere
};

// The sheet at `height` cut on a grid through every piece's edges, so neighbouring cells share
// whole edges (no corner of one lies along the side of another, where slits could open). The
// edges are in steps of 1/kStep m: cells placed from their corner and size then meet exactly.
// Pieces that leave gaps in their bounds or overlap are not one field's: the sheet is then one
// cell, as it is when no piece overlaps it.
class WaterCut {
 public:
  static constexpr float kStep = 64;
  void Cut(const FlatRect& sheet, float height, const std::vector<GroundPiece>& pieces);
  const std::vector<WaterCell>& cells() const { return cells_; }

 private:
  std::vector<float> xs_, zs_;  // kept between cuts, so a steady view allocates nothing
  std::vector<WaterCell> cells_;
};
