// ZORCALC: hypothesis tests. Not yet built: the unit stores no results and says so.
#include "calc/calc_unit.h"

namespace zor::hypt {

bool runCalculation(CalcRun& run) {
  reportNotAvailable(run);
  return false;
}

}  // namespace zor::hypt
