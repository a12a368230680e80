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

// Result lines 1-13, then the values kept for the interval estimate and the
// chart, which the report does not print.
namespace line {
inline constexpr int kIntercept = 1;  // B0
inline constexpr int kSlope = 2;      // B1
inline constexpr int kMeanX = 3;
inline constexpr int kMeanY = 4;
inline constexpr int kSsRegression = 5;
inline constexpr int kSsError = 6;
inline constexpr int kSsTotal = 7;
inline constexpr int kDetermination = 8;
inline constexpr int kCorrelation = 9;
inline constexpr int kSeEstimate = 10;
inline constexpr int kSeSlope = 11;
inline constexpr int kTScore = 12;
inline constexpr int kCritical = 13;
inline constexpr int kCount = 13;
inline constexpr int kSumXSquared = 14;  // the sum of the squared X values
inline constexpr int kMinX = 15;
inline constexpr int kMaxX = 16;
inline constexpr int kMinY = 17;
inline constexpr int kMaxY = 18;
inline constexpr int kSxx = 19;  // the sum of (X - mean X)^2
// resultLabel(kModel): the regression equation, "Y = B0 + B1 X" with the names.
inline constexpr int kModel = 14;
}  // namespace line

// The residual listing.
namespace column {
inline constexpr int kActual = kListingFirstColumn;
inline constexpr int kPredicted = kListingFirstColumn + 1;
inline constexpr int kResidual = kListingLastColumn;
}  // namespace column

// The interval estimate of the mean of Y at x from the stored line: the
// estimate B0 + B1 x and the half-width Se t sqrt(1/n + (x - mean X)^2 / Sxx),
// with t the critical value of the problem and n its number of points.
// Worked in double from the centred sum Sxx, so that X values with a large
// common part (years, values around 100,000) give the right interval.
struct Interval {
  double estimate = 0;
  double halfWidth = 0;
};
Interval intervalEstimate(const SharedState& s, double x);

// True when the test showed a significant relation (the null hypothesis of
// no slope was rejected).
inline bool isSignificant(const ResultsRecord& r) { return r.nullDecision == 0; }

// Clears the residual listing and the set-up list.
inline void clearWorkAreas(SharedState& s) {
  clearTableRange(s, kListingFirstColumn, kListingLastColumn, 1, s.pointCount[1]);
  clearSetupList(s);
}

}  // namespace zor::sreg
