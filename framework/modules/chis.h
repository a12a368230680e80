// Chi-square analysis: what the set-up, the calculation and the report agree
// on.
//
// Goodness of fit: column 1 the observed, column 2 the expected percentages.
// Test for independence: the observed table in columns 1..columnCount, rows
// 1..pointCount(1), with its totals in the next column and row; the
// calculation writes the expected frequencies with their totals into the same
// layout shifted by 20 points.
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::chis {

inline constexpr Module kModule = Module::CHIS;

// problemOption1: the test.
inline constexpr int kIndependence = 0;
inline constexpr int kGoodnessOfFit = 1;

inline bool isGoodnessOfFit(const SharedState& s) { return s.problemOption1 == kGoodnessOfFit; }
inline bool isIndependence(const SharedState& s) { return s.problemOption1 == kIndependence; }

// The expected table stands this many points below the observed one.
inline constexpr int kExpectedOffset = 20;

// Clears the expected table of a test for independence, with its totals, and
// the set-up list.
inline void clearWorkAreas(SharedState& s) {
  if (isIndependence(s)) clearTableRange(s, 1, s.columnCount + 1, kExpectedOffset + 1, s.pointCount[1] + kExpectedOffset + 2);
  clearSetupList(s);
}

}  // namespace zor::chis
