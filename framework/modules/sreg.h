// Bi-variate regression: what the set-up, the calculation, the report and the
// chart agree on.
//
// Column 1 the independent, column 2 the dependent variable
// (dependentVariable 2); the calculation writes the residual listing into
// columns 21-23 (actual, predicted, residual).
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::sreg {

inline constexpr Module kModule = Module::SREG;

inline constexpr int kIndependentColumn = 1;
inline constexpr int kDependentColumn = 2;

// Clears the residual listing and the set-up list.
inline void clearWorkAreas(SharedState& s) {
  clearTableRange(s, kListingFirstColumn, kListingLastColumn, 1, s.pointCount[1]);
  clearSetupList(s);
}

}  // namespace zor::sreg
