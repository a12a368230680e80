// ZORCALC: time series analysis. Not yet built: the entry stores no results and says so.
#include "calc/zorcalc.h"

namespace zor {

bool ZorCalc::runTims() {
  reportNotAvailable();
  return false;
}

}  // namespace zor
