// Analysis of variance: what the set-up, the calculation and the report agree
// on.
//
// One factor: columnCount groups, one column each (levelCount 1). Two
// factors: levelCount row groups of columnCount columns each. The
// calculation keeps the decision of result lines 1-3 in setupList 1-3
// (1 accept, 0 reject).
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::anov {

inline constexpr Module kModule = Module::ANOV;

inline bool isTwoWay(const SharedState& s) { return s.levelCount > 1; }

inline constexpr int kRejected = 0;
inline constexpr int kAccepted = 1;

// Clears the decisions in the set-up list.
inline void clearWorkAreas(SharedState& s) { clearSetupList(s); }

}  // namespace zor::anov
