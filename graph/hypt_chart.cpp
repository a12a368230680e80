// ZORGRAPH: the normal-curve chart of a hypothesis test. Not yet built: the results have no chart.
#include "graph/charts.h"

namespace zor::graph {

const ModuleChart& hyptChart() {
  static const ModuleChart chart{};
  return chart;
}

}  // namespace zor::graph
