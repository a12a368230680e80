// ZORCALC: analysis of variance. Not yet built: the unit stores no results and says so.
#include "calc/calc_unit.h"

namespace zor::anov {

bool runCalculation(CalcRun& run) {
  reportNotAvailable(run);
  return false;
}

}  // namespace zor::anov
