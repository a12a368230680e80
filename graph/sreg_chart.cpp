// ZORGRAPH: the regression chart. Not yet built: the results have no chart.
#include "graph/charts.h"

namespace zor::graph {

const ModuleChart& sregChart() {
  static const ModuleChart chart{};
  return chart;
}

}  // namespace zor::graph
