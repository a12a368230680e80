// The curves of the probability screens as data: the bell curve of the
// normal distribution, and the three sampling distributions of the demo
// (large samples give the narrow, tall curve; small samples the wide, low
// one). Each is a set of screen cells inside the chart frame, symmetric about
// the middle of the screen (column x mirrors column 81 - x).
#pragma once

#include <cstdint>
#include <vector>

namespace zor::prob {

enum class Shape { Normal, Large, Medium, Small };

struct CurveCell {
  int row = 0;
  int column = 0;
  std::uint8_t ch = ' ';
};

// The cells of a curve, left to right.
const std::vector<CurveCell>& curveCells(Shape shape);

// The curve's highest row in a screen column (the normal curve has one cell
// in every column from 2 to 79); 0 where the curve has none.
int curveRow(Shape shape, int column);

}  // namespace zor::prob
