// ZORCALC: hypothesis tests. Not yet built: the entry stores no results and says so.
#include "calc/zorcalc.h"

namespace zor {

bool ZorCalc::runHypt() {
  reportNotAvailable();
  return false;
}

}  // namespace zor
