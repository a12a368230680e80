// The chart of each module's results: whether its results have one, and how
// it is drawn. Each module's chart is in graph/<module>_chart.cpp; a module
// that adds a chart adds it there.
#pragma once

#include "framework/modules.h"
#include "framework/shared_state.h"
#include "framework/ui.h"

namespace zor::graph {

struct ModuleChart {
  // True when the results in the shared state block have a chart; a module
  // without one leaves it empty.
  bool (*exists)(const SharedState& s) = nullptr;
  // Draws the chart in the current screen kind; the cursor ends on row 25,
  // column 1, where the printer question follows.
  void (*draw)(Ui& ui, SharedState& s) = nullptr;
};

const ModuleChart& chartFor(Module m);

// The charts of the modules, one source each.
const ModuleChart& dstaChart();
const ModuleChart& hyptChart();
const ModuleChart& chisChart();
const ModuleChart& sregChart();
const ModuleChart& timsChart();

}  // namespace zor::graph
