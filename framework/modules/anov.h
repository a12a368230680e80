// Analysis of variance: what the set-up, the calculation and the report agree
// on.
//
// One factor: columnCount groups, one column each (levelCount 1). Two
// factors: levelCount row groups of columnCount columns each; cell (r, c) is
// data-table column (r - 1) x columnCount + c. The calculation keeps the
// decision of result lines 1-3 in setupList 1-3 (1 accept, 0 reject, -1 when
// the effect's F is undefined and nothing is decided).
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::anov {

inline constexpr Module kModule = Module::ANOV;

inline bool isTwoWay(const SharedState& s) { return s.levelCount > 1; }
// The number of row levels: 1 for a one-way problem.
inline int rowLevels(const SharedState& s) { return isTwoWay(s) ? s.levelCount : 1; }
// The data-table column of cell (r, c), both counted from 1.
inline int cellColumn(const SharedState& s, int r, int c) { return (r - 1) * s.columnCount + c; }

inline constexpr int kRejected = 0;
inline constexpr int kAccepted = 1;
inline constexpr int kUndecided = -1;

// Result lines: the critical values the user typed, one per effect.
namespace line {
inline constexpr int kOneWayColumns = 1;
inline constexpr int kRows = 1;  // two-way
inline constexpr int kInter = 2;
inline constexpr int kColumns = 3;
}  // namespace line

// The analysis-of-variance table: its columns; the rows are those of the
// sources in order (two-way: rows, columns, interaction, error, totals;
// one-way: columns, error, totals). The error row has no F and the totals
// row only its sum of squares and degrees of freedom.
namespace table {
inline constexpr int kSumOfSquares = 0;
inline constexpr int kDegreesOfFreedom = 1;
inline constexpr int kMeanSquare = 2;
inline constexpr int kF = 3;
}  // namespace table

// The table row of the effect that result line k decides, and the error's
// row, whose degrees of freedom every F has below its own.
inline int effectRow(const SharedState& s, int resultLine) {
  if (!isTwoWay(s)) return 1;
  return resultLine == line::kRows ? 1 : resultLine == line::kInter ? 3 : 2;
}
inline int errorRow(const SharedState& s) { return isTwoWay(s) ? 4 : 2; }

// Clears the decisions in the set-up list.
inline void clearWorkAreas(SharedState& s) { clearSetupList(s); }

}  // namespace zor::anov
