// ZORGRAPH: the regression model chart of bi-variate regression: the points
// and the fitted line between the extremes the calculation kept.
#include "framework/modules/sreg.h"
#include "graph/charts.h"
#include "graph/regression_chart.h"

namespace zor::graph {

namespace {

bool exists(const SharedState& s) { return s.results.resultCount == sreg::line::kCount; }

void draw(Ui& ui, SharedState& s) {
  const ResultsRecord& r = s.results;
  RegressionChartData d;
  d.b0 = r.resultValue[sreg::line::kIntercept];
  d.b1 = r.resultValue[sreg::line::kSlope];
  d.minX = r.resultValue[sreg::line::kMinX];
  d.maxX = r.resultValue[sreg::line::kMaxX];
  d.minY = r.resultValue[sreg::line::kMinY];
  d.maxY = r.resultValue[sreg::line::kMaxY];
  d.model = r.resultLabel[sreg::line::kModel];
  d.xName = s.columnName[sreg::kIndependentColumn];
  d.yName = s.columnName[sreg::kDependentColumn];
  const auto x = columnValues(s, sreg::kIndependentColumn, s.pointCount[1]);
  const auto y = columnValues(s, sreg::kDependentColumn, s.pointCount[1]);
  d.x.assign(x.begin(), x.end());
  d.y.assign(y.begin(), y.end());
  drawRegressionChart(ui, d);
}

}  // namespace

const ModuleChart& sregChart() {
  static const ModuleChart chart{exists, draw};
  return chart;
}

}  // namespace zor::graph
