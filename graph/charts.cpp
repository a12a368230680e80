/*
 * Picks a module's chart by switch; a module without one gets a shared entry whose two function
 * pointers are null.
 */
#include "graph/charts.h"

namespace zor::graph {

const ModuleChart& chartFor(Module m) {
  static const ModuleChart none{};
  switch (m) {
    case Module::DSTA: return dstaChart();
    case Module::HYPT: return hyptChart();
    case Module::CHIS: return chisChart();
    case Module::SREG: return sregChart();
    case Module::TIMS: return timsChart();
    default: return none;
  }
}

}  // namespace zor::graph
