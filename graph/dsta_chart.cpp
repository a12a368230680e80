// ZORGRAPH: the relative frequency chart of grouped descriptive statistics.
#include <algorithm>
#include <vector>

#include "framework/modules/dsta.h"
#include "graph/charts.h"
#include "graph/frequency_chart.h"

namespace zor::graph {

namespace {

bool exists(const SharedState& s) { return dsta::isGroupData(s) && s.results.tableRows > 0; }

void draw(Ui& ui, SharedState& s) {
  std::vector<FrequencyClass> classes;
  const int k = std::min(s.results.tableRows, 20);
  for (int i = 1; i <= k; ++i) {
    classes.push_back({s.dataTable[dsta::column::kLower][i], s.dataTable[dsta::column::kUpper][i],
                       s.results.resultTable[i][dsta::table::kRelative]});
  }
  drawRelativeFrequencyChart(ui, classes);
}

}  // namespace

const ModuleChart& dstaChart() {
  static const ModuleChart chart{exists, draw};
  return chart;
}

}  // namespace zor::graph
