/*
 * Cuts a water sheet into grid cells along the edges of the ground pieces and marks those hidden
 * below ground. Cut first checks that the pieces tile their bounds, then Edges prepares the cuts
 * for each axis, and each cell is matched to a piece by its centre.
 */
#include "platform/render/WaterCut.h"

#include <algorithm>
#include <cmath>

namespace {
float Snap(float v) { return std::round(v * WaterCut::kStep) / WaterCut::kStep; }
double Area(const FlatRect& r) { return r.empty() ? 0 : static_cast<double>(r.x1 - r.x0) * static_cast<double>(r.z1 - r.z0); }
// The edges inside the sheet's span, with the sheet's own, in order, once each.
void Edges(std::vector<float>& cuts, float lo, float hi) {
  // Snapping comes before sorting and removing duplicates, so edges of 10.001 and 10.002 both
  // become 10 and leave no sliver.
  for (float& c : cuts) c = Snap(c);
  cuts.push_back(Snap(lo));
  cuts.push_back(Snap(hi));
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](float c) { return c < Snap(lo) || c > Snap(hi); }), cuts.end());
}
}  // namespace

void WaterCut::Cut(const FlatRect& sheet, float height, const std::vector<GroundPiece>& pieces) {
  cells_.clear();
  FlatRect bounds{INFINITY, INFINITY, -INFINITY, -INFINITY};
  double area = 0;
  for (const GroundPiece& p : pieces) {
    bounds = {std::min(bounds.x0, p.rect.x0), std::min(bounds.z0, p.rect.z0), std::max(bounds.x1, p.rect.x1),
              std::max(bounds.z1, p.rect.z1)};
    area += Area(p.rect);
  }
  const FlatRect inside{std::max(sheet.x0, bounds.x0), std::max(sheet.z0, bounds.z0), std::min(sheet.x1, bounds.x1),
                        std::min(sheet.z1, bounds.z1)};
  // Two 10 by 10 pieces with an equal gap between them cover 200 of 300, so the sheet stays whole
  // and visible.
  if (sheet.empty() || inside.empty() || !(std::fabs(area - Area(bounds)) <= 1e-4 * Area(bounds))) {
    if (!sheet.empty()) cells_.push_back({sheet, false});
    return;
  }
  xs_.clear();
  zs_.clear();
  for (const GroundPiece& p : pieces) {
    xs_.insert(xs_.end(), {p.rect.x0, p.rect.x1});
    zs_.insert(zs_.end(), {p.rect.z0, p.rect.z1});
  }
  Edges(xs_, sheet.x0, sheet.x1);
  Edges(zs_, sheet.z0, sheet.z1);
  for (size_t j = 0; j + 1 < zs_.size(); ++j)
    for (size_t i = 0; i + 1 < xs_.size(); ++i) {
      const FlatRect cell{xs_[i], zs_[j], xs_[i + 1], zs_[j + 1]};
      // No piece edge runs through a cell, so its centre decides for all of it; without a piece
      // there it stays visible.
      const float cx = (cell.x0 + cell.x1) * 0.5f, cz = (cell.z0 + cell.z1) * 0.5f;
      bool hidden = false;
      for (const GroundPiece& p : pieces)
        if (cx > p.rect.x0 && cx < p.rect.x1 && cz > p.rect.z0 && cz < p.rect.z1) {
          hidden = p.bottom > height;
          break;
        }
      cells_.push_back({cell, hidden});
    }
}
