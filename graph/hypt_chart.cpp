// ZORGRAPH: the normal-curve chart of a hypothesis test, from the results
// record and the problem's choices.
#include "framework/modules/hypt.h"
#include "graph/charts.h"
#include "graph/normal_chart.h"

namespace zor::graph {

namespace {

bool exists(const SharedState& s) { return s.results.resultCount > 0; }

void draw(Ui& ui, SharedState& s) {
  using namespace hypt;
  NormalChartTest t;
  t.nullHypothesis = s.criticalF;
  t.standardError = s.results.resultValue[line::kStandardError];
  t.critical = s.criticalValue;
  t.lowerTested = !isUpperLimit(s);
  t.upperTested = !isLowerLimit(s);
  t.accepted = s.results.nullDecision != 0;
  t.statistic = s.dataTable[column::kFirstSample][column::kMeanPoint];
  if (isTwoPopulations(s)) t.statistic -= s.dataTable[column::kSecondSample][column::kMeanPoint];
  drawNormalCurveChart(ui, t);
}

}  // namespace

const ModuleChart& hyptChart() {
  static const ModuleChart chart{exists, draw};
  return chart;
}

}  // namespace zor::graph
