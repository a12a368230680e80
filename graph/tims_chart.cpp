// ZORGRAPH: the trend chart of a time series. Not yet built: the results have no chart.
#include "graph/charts.h"

namespace zor::graph {

const ModuleChart& timsChart() {
  static const ModuleChart chart{};
  return chart;
}

}  // namespace zor::graph
