// ZORCALC: bi-variate regression. Not yet built: the unit stores no results and says so.
#include "calc/calc_unit.h"

namespace zor::sreg {

bool runCalculation(CalcRun& run) {
  reportNotAvailable(run);
  return false;
}

}  // namespace zor::sreg
