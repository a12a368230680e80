// ZORGRAPH: the chi-square chart of a chi-square test, from the problem's
// degrees of freedom, alpha and critical value and the computed statistic.
#include "framework/modules/chis.h"
#include "graph/charts.h"
#include "graph/chi_square_chart.h"

namespace zor::graph {

namespace {

bool exists(const SharedState& s) { return s.results.resultCount >= chis::line::kCount; }

void draw(Ui& ui, SharedState& s) {
  ChiSquareChartTest t;
  t.degrees = s.degreesOfFreedom;
  t.alpha = s.alphaError;
  t.critical = s.criticalValue;
  t.statistic = s.results.resultValue[chis::line::kComputed];
  t.accepted = s.results.nullDecision != 0;
  drawChiSquareChart(ui, t);
}

}  // namespace

const ModuleChart& chisChart() {
  static const ModuleChart chart{exists, draw};
  return chart;
}

}  // namespace zor::graph
