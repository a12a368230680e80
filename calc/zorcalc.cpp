// ZORCALC's frame: the wait box, the module run by moduleCode, results
// computed (dataState 2) and the hand-over to the viewer.
#include "calc/zorcalc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "framework/numbers.h"
#include "framework/programs.h"

namespace zor {

float resultSingle(double v) {
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return static_cast<float>(v);
}

void ZorCalc::showWaitBox() {
  ui.kind = kind::kMainMenu;
  const std::string title = s.messages[13] + s.moduleName;
  int c = static_cast<int>(std::nearbyint((80.0 - static_cast<double>(title.size())) * 0.5 - 4));
  c = std::clamp(c, 1, 25);
  con.locate(12, 1);
  ui.drawBlockBox(c, 219, isModule(s, Module::HYPT) ? 7 : 6);
  ui.useMessage();
  ui.printAt(14, 28, s.messages[3]);
  ui.useInput();
  ui.printAt(16, c + 4, title);
}

void ZorCalc::reportNotAvailable() {
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle();
  ui.useMessage();
  const std::string what = s.moduleName.empty() ? s.moduleCode : s.moduleName;
  ui.printCentred(10, "The calculations of " + what + " are not yet available.");
  ui.printCentred(12, "No results were computed.");
  ui.useInput();
  con.locate(24, 1);
  ui.waitForEnter();
}

void ZorCalc::run() {
  showWaitBox();
  bool stored = false;
  const Module m = moduleOf(s);
  if (m == Module::SREG) {
    stored = runSreg();
  } else if (m == Module::CHIS) {
    stored = runChis();
  } else if (m == Module::DSTA) {
    stored = runDsta();
  } else if (m == Module::NPAR) {
    stored = runNpar();
  } else if (m == Module::TIMS) {
    stored = runTims();
  } else if (m == Module::ANOV) {
    stored = runAnov();
  } else if (m == Module::HYPT) {
    stored = runHypt();
  } else {
    reportNotAvailable();
  }
  if (!stored) handOverWithRetry(Programs::ZORFULL);
  s.dataState = 2;
  handOverWithRetry(Programs::ZORVIEW);
}

void registerZorCalc(Registry& r) {
  r.add(Programs::ZORCALC, [](Context& ctx) { return std::make_unique<ZorCalc>(ctx); });
}

}  // namespace zor
