// The chi-square chart of a chi-square test: one of three fixed curve shapes
// (by the degrees of freedom), the critical value's line with its number
// under the axis, "Accept" and "Reject" for the regions, and a mark for the
// computed statistic; the decided word stands out in the Misc. colour.
//
// The picture is scaled from a small table of chi-square values at the
// levels .99, .9, .1, .05, .025, .01 and .005 and the degrees of freedom 1,
// 5, 10, 15 and 20: the value for the problem's alpha and degrees of freedom
// stands at column 68.
#pragma once

#include "framework/ui.h"

namespace zor::graph {

struct ChiSquareChartTest {
  double degrees = 1;    // of freedom
  double alpha = 0.05;   // the alpha error
  double critical = 0;   // the critical chi-square value of the set-up
  double statistic = 0;  // the computed value
  bool accepted = true;  // the null hypothesis
};

// The curve's shape: 1 for fewer than 9 degrees of freedom, 2 for fewer than
// 20, 3 from 20 on.
int chiSquareShape(double degrees);

// The table's value for alpha and the degrees of freedom. The level is the
// one equal to alpha, else the nearer of its two neighbours (on equal
// distance the smaller); an alpha beyond the levels takes the nearest one
// (.001 the level .005). Up to 20 degrees of freedom the column is the one
// equal to them, else the nearer neighbour in the same way; beyond 20 the
// value for 20 grows by 0.8 (levels .99 and .9) or 1.3 (the others) for
// each degree of freedom above 20.
double chiSquareReference(double alpha, double degrees);

// The columns of the critical line and of the statistic's mark (both 2-78
// but for the mark's step aside): the scale puts the reference value at
// column 68. An accepted statistic stands left of the critical line, a
// rejected one right of it, even where rounding would put it on the line;
// the mark never stands on the frame (columns 1 and 80).
struct ChiSquareMarks {
  int critical = 0;
  int statistic = 0;
};
ChiSquareMarks chiSquareMarks(const ChiSquareChartTest& t);

// Draws the chart in the current screen kind; the cursor ends on row 25,
// column 1.
void drawChiSquareChart(Ui& ui, const ChiSquareChartTest& t);

}  // namespace zor::graph
