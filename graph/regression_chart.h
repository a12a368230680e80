// The regression model chart of a bi-variate regression: the points as small
// squares and the fitted line as a staircase, in a frame from column 10 with
// its axis on row 22; the extremes of X and Y mark the axes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/ui.h"

namespace zor::graph {

struct RegressionChartData {
  double b0 = 0, b1 = 0;  // the line Y = B0 + B1 X
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  std::string model;  // the model line, printed under the chart
  std::string xName, yName;
  std::vector<double> x, y;  // the points
};

struct RegressionLayout {
  static constexpr int kLeft = 10;    // frame's left column
  static constexpr int kBottom = 22;  // frame's bottom row, the X axis
  double yStep = 1;                   // value of one row
  double xStep = 1;                   // value of one column
  int lineStartRow = 0;  // the line at the smallest X (column 17)
  int lineEndRow = 0;    // and at the largest (column 76)
  std::vector<std::pair<int, int>> points;  // (row, column) of every point
};

// Rows 2-21 span Y from its largest value down to its smallest in 20 steps;
// columns 14-76 span X from its smallest value in 62 steps. The line's ends
// are the line's values at the smallest and largest X, held within the Y
// range.
RegressionLayout layOutRegressionChart(const RegressionChartData& d);

// Draws the chart in the current screen kind; the cursor ends on row 25,
// column 1.
void drawRegressionChart(Ui& ui, const RegressionChartData& d);

}  // namespace zor::graph
