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

// The degrees of freedom of the statistic: the rows less one for goodness of
// fit, (columns - 1) x (rows - 1) for a contingency table.
inline int degreesOfFreedom(const SharedState& s) {
  return isGoodnessOfFit(s) ? s.pointCount[1] - 1 : (s.columnCount - 1) * (s.pointCount[1] - 1);
}

// Goodness of fit: the two columns, named "Obs" and "Exp".
namespace column {
inline constexpr int kObserved = 1;
inline constexpr int kExpected = 2;
}  // namespace column

// The set-up's bounds of a test for independence: 2 to 10 columns, 2 to 10
// rows.
inline constexpr int kFewestColumns = 2;
inline constexpr int kMostColumns = 10;
inline constexpr int kFewestRows = 2;
inline constexpr int kMostRows = 10;

// The expected table stands this many points below the observed one: cell
// (c, r) at point 20 + r of column c, its row totals in column C + 1, its
// column totals at point R + 21.
inline constexpr int kExpectedOffset = 20;
inline constexpr int expectedPoint(int row) { return kExpectedOffset + row; }

// Result lines: the critical value of the set-up and the computed statistic.
namespace line {
inline constexpr int kCritical = 1;
inline constexpr int kComputed = 2;
inline constexpr int kCount = 2;
}  // namespace line

// The totals of a contingency table of C columns and R rows (R =
// pointCount(1)): the row totals in column C + 1, the column totals at point
// R + 1, the grand total in both. Counts and names stay.
void addContingencyTotals(SharedState& s);

// Clears the expected table of a test for independence, with its totals, and
// the set-up list.
inline void clearWorkAreas(SharedState& s) {
  if (isIndependence(s)) clearTableRange(s, 1, s.columnCount + 1, kExpectedOffset + 1, s.pointCount[1] + kExpectedOffset + 2);
  clearSetupList(s);
}

}  // namespace zor::chis
