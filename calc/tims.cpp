// ZORCALC: time series analysis. Not yet built: the unit stores no results and says so.
#include "calc/calc_unit.h"

namespace zor::tims {

bool runCalculation(CalcRun& run) {
  reportNotAvailable(run);
  return false;
}

}  // namespace zor::tims
