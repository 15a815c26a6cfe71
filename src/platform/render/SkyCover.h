#pragma once
// Which of the sky's cells can show. The sky is drawn last, over a grid of cells across the
// view, where nothing else was drawn; still, a software rasteriser tests the depth of every
// pixel it is handed. From an eye over a heightfield, a ray that falls below the field's lowest
// point before it leaves the field, within the view's reach, must meet the ground first: every
// ray that falls at least a certain slope below level does. A cell all four of whose corners
// look that steeply down is covered (the rays through it lie in the same convex cone), and each
// row of cells is drawn only from its first cell that is not to its last.
#include "platform/core/MathTypes.h"

class SkyCover {
 public:
  static constexpr int kColumns = 24, kRows = 16;

  // How steeply a ray must fall (metres down per metre across) to surely meet the ground, for
  // an eye `height` above the field's lowest point and `edge` metres from its nearest edge, in a
  // view that reaches `reach` metres. Infinite when nothing is sure.
  static float GroundSlope(float height, float edge, float reach);

  // The view's axes: `right` and `up` as long as half the view is wide and high one metre
  // ahead. With an infinite or NaN `slope`, every cell is drawn.
  void Find(Vector3 forward, Vector3 right, Vector3 up, float slope);

  // Per row of cells, from the bottom of the view up: the first cell to draw and how many.
  int first(int row) const { return first_[row]; }
  int count(int row) const { return count_[row]; }

 private:
  int first_[kRows] = {};
  int count_[kRows] = {};
};
