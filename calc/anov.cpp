// ZORCALC: analysis of variance. Not yet built: the entry stores no results and says so.
#include "calc/zorcalc.h"

namespace zor {

bool ZorCalc::runAnov() {
  reportNotAvailable();
  return false;
}

}  // namespace zor
