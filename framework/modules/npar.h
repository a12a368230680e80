// Non-parametric tests: what the set-up, the calculation and the report agree
// on.
//
// Data table: column 1 the first sample (or the first of each pair, or the
// first ranking), column 2 the second. The calculation writes column 3 the
// sizes of the differences of the pairs and column 4 the differences
// themselves (signed-rank test), or column 3 the differences of the ranks
// (rank correlation). observationCount becomes the number of values ranked:
// n1 + n2, or the pairs whose difference is not zero.
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::npar {

inline constexpr Module kModule = Module::NPAR;

// problemOption1: the test.
inline constexpr int kRankSum = 1;
inline constexpr int kMannWhitney = 2;
inline constexpr int kSignedRank = 3;
inline constexpr int kSpearman = 4;

// The signed-rank test and the rank correlation pair their values: the two
// columns must be equally long.
inline bool pairsValues(const SharedState& s) { return s.problemOption1 >= kSignedRank; }

// Data-table columns.
namespace column {
inline constexpr int kFirst = 1;
inline constexpr int kSecond = 2;
inline constexpr int kDifferenceSizes = 3;  // signed-rank test
inline constexpr int kDifferences = 4;      // signed-rank test
inline constexpr int kRankDifferences = 3;  // rank correlation
}  // namespace column

// Result lines: the statistic's mean and deviation under the null
// hypothesis, then the statistic (the rank sum of group 1, U, the sum of the
// signed ranks, the rank correlation), the test's own lines, and the limit
// of each tail the test decides in.
namespace line {
inline constexpr int kMean = 1;
inline constexpr int kDeviation = 2;
inline constexpr int kStatistic = 3;
inline constexpr const char* kUpperLimit = "Critical Upper Limit:";
inline constexpr const char* kLowerLimit = "Critical Lower Limit:";
}  // namespace line

// Clears what the calculation wrote: columns 3 and 4, and the set-up list.
inline void clearWorkAreas(SharedState& s) {
  clearTableRange(s, column::kDifferenceSizes, column::kDifferences, 1, kTablePoints);
  clearSetupList(s);
}

}  // namespace zor::npar
