// ZORCALC: chi-square analysis. Not yet built: the entry stores no results and says so.
#include "calc/zorcalc.h"

namespace zor {

bool ZorCalc::runChis() {
  reportNotAvailable();
  return false;
}

}  // namespace zor
