// The working areas the calculation programs leave in the data table, and the
// clearing that gives the table back with only the entered data.
#pragma once

#include "framework/shared_state.h"

namespace zor::graph {

// Sets to 0 what the module's calculations wrote into the data table:
//   DSTA  columns columnCount + 1 .. 8, and columns 1 .. columnCount past
//         pointCount(1);
//   SREG  columns 21-23 for the points of the problem;
//   CHIS  (test for independence) the expected frequencies in points 21 on,
//         with their total row and column;
//   MREG  columns 12-23 for the points of the problem;
//   TIMS  columns 2-23 for the points of the problem.
// A column cleared from its first point also loses its count and its name.
// Every module but HYPT and MREG (which keep their form choices and stepping
// sequence) also gets its setup list 1-10 cleared.
void clearCalculationAreas(SharedState& s);

}  // namespace zor::graph
