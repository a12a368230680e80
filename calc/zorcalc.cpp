// ZORCALC's frame: the wait box, the module's calc unit, results computed
// (dataState 2) and the hand-over to the viewer.
#include "calc/zorcalc.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "calc/calc_unit.h"
#include "framework/numbers.h"
#include "framework/programs.h"

namespace zor {

void ZorCalc::showWaitBox() {
  ui.kind = kind::kMainMenu;
  const std::string title = s.messages[13] + s.moduleName;
  // The box starts four columns left of the centred title: 30 characters give 25 - 4 = 21, and the
  // title prints at 25. The clamp holds the box at column 25 for shorter titles.
  int c = static_cast<int>(std::nearbyint((80.0 - static_cast<double>(title.size())) * 0.5 - 4));
  c = std::clamp(c, 1, 25);
  con.locate(12, 1);
  ui.drawBlockBox(c, 219, isModule(s, Module::HYPT) ? 7 : 6);
  ui.useMessage();
  ui.printAt(14, 28, s.messages[3]);
  ui.useInput();
  ui.printAt(16, c + 4, title);
}

void ZorCalc::run() {
  showWaitBox();
  CalcRun calc{ui, con, s, machine};
  const CalcUnit unit = calcUnitFor(moduleOf(s));
  // Stays false when there is no unit, so that case and a unit that refused both lead to ZORFULL.
  bool stored = false;
  if (unit) {
    stored = unit(calc);
  } else {
    reportNotAvailable(calc);
  }
  if (!stored) handOverWithRetry(Programs::ZORFULL);
  // Set ahead of the hand-over, so that the state already says results exist when ZORVIEW takes
  // over.
  s.dataState = 2;
  handOverWithRetry(Programs::ZORVIEW);
}

void registerZorCalc(Registry& r) {
  r.add(Programs::ZORCALC, [](Context& ctx) { return std::make_unique<ZorCalc>(ctx); });
}

}  // namespace zor
