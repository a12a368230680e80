// A calc unit: one module's calculation in ZORCALC. Its statistics are pure
// functions over plain data (calc/<module>_stats.*); the unit itself
// (calc/<module>.cpp) reads the problem from the shared state block, asks
// what the calculation still needs on the screen, and stores the results in
// the results record and the data-table columns its module's contract names.
#pragma once

#include <string>
#include <vector>

#include "framework/modules.h"
#include "framework/shared_state.h"
#include "framework/ui.h"
#include "platform/machine.h"

namespace zor {

// What a unit works with.
struct CalcRun {
  Ui& ui;
  Console& con;
  SharedState& s;
  Machine& machine;
};

// Computes the module's results; true when a complete set of results was
// stored (the frame then sets dataState 2 and starts the viewer), false to
// return to the options menu without results.
using CalcUnit = bool (*)(CalcRun& run);

// The unit of a module (each listed in calc/units.cpp); nullptr for a module
// that has no calculation in ZORCALC.
CalcUnit calcUnitFor(Module m);

// Says on the screen that no results were computed for the module and waits
// for ENTER; the unit then returns false.
void reportNotAvailable(CalcRun& run);

// Says on the screen why the problem can't be run (the lines centred from
// row 10), that no results were computed, and waits for ENTER; the unit then
// returns false and the user is back in the options menu to mend it.
void reportNoResults(CalcRun& run, const std::vector<std::string>& why);

// A result as the results record keeps it: a value that is not a finite
// number is stored as a NaN, which the reports show as "undefined".
double resultOf(double v);

// The units, one source each.
namespace dsta { bool runCalculation(CalcRun& run); }
namespace hypt { bool runCalculation(CalcRun& run); }
namespace chis { bool runCalculation(CalcRun& run); }
namespace sreg { bool runCalculation(CalcRun& run); }
namespace anov { bool runCalculation(CalcRun& run); }
namespace npar { bool runCalculation(CalcRun& run); }
namespace tims { bool runCalculation(CalcRun& run); }

}  // namespace zor
