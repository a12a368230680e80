// Non-parametric tests: what the set-up, the calculation and the report agree
// on.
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

inline void clearWorkAreas(SharedState& s) { clearSetupList(s); }

}  // namespace zor::npar
