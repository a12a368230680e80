// The calc units of ZORCALC by module, and what every unit shares.
#include <cmath>
#include <limits>

#include "calc/calc_unit.h"

namespace zor {

// A module without a unit gives nullptr, which ZorCalc::run tests before it calls.
CalcUnit calcUnitFor(Module m) {
  switch (m) {
    case Module::DSTA: return dsta::runCalculation;
    case Module::HYPT: return hypt::runCalculation;
    case Module::CHIS: return chis::runCalculation;
    case Module::SREG: return sreg::runCalculation;
    case Module::ANOV: return anov::runCalculation;
    case Module::NPAR: return npar::runCalculation;
    case Module::TIMS: return tims::runCalculation;
    default: return nullptr;
  }
}

// Turns infinities into NaN as well, so a stored result is either finite or NaN.
double resultOf(double v) { return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN(); }

void reportNotAvailable(CalcRun& run) {
  const SharedState& s = run.s;
  const std::string what = s.moduleName.empty() ? s.moduleCode : s.moduleName;
  reportNoResults(run, {"The calculations of " + what + " are not yet available."});
}

// Gives each reason a row from 10 down and leaves one row blank before the closing line: two
// reasons take rows 10 and 11, the closing line row 13. It returns after Enter; the calling unit
// still has to return false itself.
void reportNoResults(CalcRun& run, const std::vector<std::string>& why) {
  Ui& ui = run.ui;
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle();
  ui.useMessage();
  int row = 10;
  for (const std::string& line : why) ui.printCentred(row++, line);
  ui.printCentred(row + 1, "No results were computed.");
  ui.useInput();
  run.con.locate(24, 1);
  ui.waitForEnter();
}

}  // namespace zor
