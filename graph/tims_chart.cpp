// ZORGRAPH: the trend chart of a time series, drawn from the model's listing
// (columns 21 and 22) and, for a least-squares trend, its coefficients.
#include <algorithm>

#include "framework/modules/tims.h"
#include "graph/charts.h"
#include "graph/trend_chart.h"

namespace zor::graph {

namespace {

bool exists(const SharedState& s) { return tims::hasTrendChart(s) && s.pointCount[tims::column::kSeries] > 0; }

TrendModel modelOf(const SharedState& s) {
  switch (s.problemOption2) {
    case tims::kMovingAverages: return TrendModel::MovingAverages;
    case tims::kExponentialSmoothing: return TrendModel::ExponentialSmoothing;
    default: return tims::isLogarithmic(s) ? TrendModel::LogarithmicTrend : TrendModel::LinearTrend;
  }
}

void draw(Ui& ui, SharedState& s) {
  TrendChartData d;
  d.model = modelOf(s);
  const auto actual = columnValues(s, tims::column::kActual, s.pointCount[tims::column::kSeries]);
  const auto model = columnValues(s, tims::column::kModel, s.pointCount[tims::column::kSeries]);
  d.actual.assign(actual.begin(), actual.end());
  d.predicted.assign(model.begin(), model.end());
  d.b0 = s.results.resultValue[tims::line::kB0];
  d.b1 = s.results.resultValue[tims::line::kB1];
  drawTrendChart(ui, d);
}

}  // namespace

const ModuleChart& timsChart() {
  static const ModuleChart chart{exists, draw};
  return chart;
}

}  // namespace zor::graph
