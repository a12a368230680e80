// The normal-curve chart of a hypothesis test: a fixed bell curve, the
// critical boundary of each tested side with "reject" beyond it, "accept" in
// the middle, and a mark for the sample statistic; the decided words stand
// out in the Misc. colour.
#pragma once

#include "framework/ui.h"

namespace zor::graph {

struct NormalChartTest {
  double nullHypothesis = 0;
  double standardError = 0;
  double critical = 0;
  bool lowerTested = true;  // a lower-limit or two-sided test
  bool upperTested = true;  // an upper-limit or two-sided test
  bool accepted = true;     // the null hypothesis
  double statistic = 0;     // the sample statistic D
};

// The column (2-79) of the statistic's mark on the axis row: the acceptance
// region spans columns 10 to 70 about column 40; a statistic outside the
// limits stands beyond the critical lines (column 7 or 73 at the nearest).
int normalMarkColumn(const NormalChartTest& t);

// Draws the chart in the current screen kind; the cursor ends on row 25,
// column 1.
void drawNormalCurveChart(Ui& ui, const NormalChartTest& t);

}  // namespace zor::graph
