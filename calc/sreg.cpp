// ZORCALC: bi-variate regression. Not yet built: the entry stores no results and says so.
#include "calc/zorcalc.h"

namespace zor {

bool ZorCalc::runSreg() {
  reportNotAvailable();
  return false;
}

}  // namespace zor
