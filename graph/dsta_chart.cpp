// ZORGRAPH: the relative frequency chart of grouped descriptive statistics.
#include <algorithm>
#include <vector>

#include "framework/modules/dsta.h"
#include "graph/charts.h"
#include "graph/frequency_chart.h"

namespace zor::graph {

namespace {

bool exists(const SharedState& s) { return dsta::hasClasses(s); }

// The classes as the calculation computed them, for group data and for
// converted raw data alike.
void draw(Ui& ui, SharedState& s) {
  std::vector<FrequencyClass> classes;
  const int k = std::min(s.results.tableRows, 20);
  for (int i = 1; i <= k; ++i) {
    const auto& row = s.results.resultTable[i];
    classes.push_back({row[dsta::table::kLower], row[dsta::table::kUpper], row[dsta::table::kRelative]});
  }
  drawRelativeFrequencyChart(ui, classes);
}

}  // namespace

const ModuleChart& dstaChart() {
  static const ModuleChart chart{exists, draw};
  return chart;
}

}  // namespace zor::graph
