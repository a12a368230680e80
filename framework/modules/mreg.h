// Multiple regression: what the set-up, the calculation and the report agree
// on.
//
// Raw data: one column per variable, the dependent variable last. Correlation
// data: summaryMatrix holds the correlations, means and standard deviations.
// The calculation keeps its iterations in columns 12-19 of the data table and
// writes the residual listing into columns 21-23.
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::mreg {

inline constexpr Module kModule = Module::MREG;

// problemOption1: the form of the data.
inline constexpr int kRawData = 0;
inline constexpr int kCorrelationData = 1;
// problemOption2: the regression type.
inline constexpr int kFull = 0;
inline constexpr int kSelfStepwise = 1;
inline constexpr int kAutoStepwise = 2;

inline bool isCorrelationData(const SharedState& s) { return s.problemOption1 != kRawData; }
inline bool isStepwise(const SharedState& s) { return s.problemOption2 != kFull; }

// The iteration store.
namespace column {
inline constexpr int kFirstStore = 12;
inline constexpr int kStatistics = 12;      // iterations 1-5: 20 points each
inline constexpr int kMoreStatistics = 13;  // iterations 6-9
inline constexpr int kVariableNumbers = 15;
inline constexpr int kCoefficients = 16;    // 16-19: the coefficient table's four columns
inline constexpr int kIntercepts = 19;
}  // namespace column

// Clears the iteration store and the residual listing; the set-up list keeps
// the stepping sequence.
inline void clearWorkAreas(SharedState& s) { clearTableRange(s, column::kFirstStore, kListingLastColumn, 1, s.pointCount[1]); }

}  // namespace zor::mreg
