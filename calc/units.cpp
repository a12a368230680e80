// The calc units of ZORCALC by module, and what every unit shares.
#include <cmath>
#include <limits>

#include "calc/calc_unit.h"

namespace zor {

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

double resultOf(double v) { return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN(); }

void reportNotAvailable(CalcRun& run) {
  Ui& ui = run.ui;
  const SharedState& s = run.s;
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle();
  ui.useMessage();
  const std::string what = s.moduleName.empty() ? s.moduleCode : s.moduleName;
  ui.printCentred(10, "The calculations of " + what + " are not yet available.");
  ui.printCentred(12, "No results were computed.");
  ui.useInput();
  run.con.locate(24, 1);
  ui.waitForEnter();
}

}  // namespace zor
