// ZORCALC: non-parametric tests. Not yet built: the entry stores no results and says so.
#include "calc/zorcalc.h"

namespace zor {

bool ZorCalc::runNpar() {
  reportNotAvailable();
  return false;
}

}  // namespace zor
