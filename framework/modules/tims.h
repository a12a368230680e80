// Time series: what the set-up, the calculation, the report and the chart
// agree on.
//
// Column 1 the series (dependentVariable 1); the calculation writes the
// model's listing into columns 21-23 and uses columns 2-23 as working areas.
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::tims {

inline constexpr Module kModule = Module::TIMS;

// problemOption1: the kind of analysis.
inline constexpr int kTrend = 0;
inline constexpr int kClassical = 1;
// problemOption2: the analysis method, or a seasonal analysis.
inline constexpr int kMovingAverages = 1;
inline constexpr int kExponentialSmoothing = 2;
inline constexpr int kLeastSquares = 3;
inline constexpr int kSeasonal = 4;
// problemOption3: the form of a least-squares trend.
inline constexpr int kLinear = 1;
inline constexpr int kLogarithmic = 2;

inline bool isTrend(const SharedState& s) { return s.problemOption1 == kTrend; }
inline bool isClassical(const SharedState& s) { return s.problemOption1 == kClassical; }
// A classical analysis by quarters: four values a year.
inline bool isSeasonal(const SharedState& s) { return s.problemOption2 == kSeasonal; }

// Clears the working columns 2-23 and the set-up list.
inline void clearWorkAreas(SharedState& s) {
  clearTableRange(s, 2, kListingLastColumn, 1, s.pointCount[1]);
  clearSetupList(s);
}

}  // namespace zor::tims
