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
inline bool isLeastSquares(const SharedState& s) { return s.problemOption2 == kLeastSquares; }
// A least-squares trend fitted to the logarithms. A trend form never asked
// (0, as in an example record) is linear.
inline bool isLogarithmic(const SharedState& s) { return isLeastSquares(s) && s.problemOption3 == kLogarithmic; }
// The trend models (moving averages, exponential smoothing, least squares)
// have a chart; a classical analysis has none.
inline bool hasTrendChart(const SharedState& s) {
  return isTrend(s) && s.problemOption2 >= kMovingAverages && s.problemOption2 <= kLeastSquares;
}

// Result lines. Moving averages and exponential smoothing: the mean square
// error. Least squares: the coefficients and the measures of fit, then the
// model line as the label after the last line (resultLabel(resultCount + 1));
// a classical analysis stores only that model line.
namespace line {
inline constexpr int kMeanSquareError = 1;
inline constexpr int kB0 = 1;
inline constexpr int kB1 = 2;
inline constexpr int kDetermination = 3;
inline constexpr int kStandardError = 4;
inline constexpr int kStandardErrorB1 = 5;
inline constexpr int kLeastSquaresCount = 5;
}  // namespace line

// Data-table columns.
namespace column {
inline constexpr int kSeries = 1;
inline constexpr int kTrend = 2;  // the trend, smoothed value or moving average
inline constexpr int kIndex = 3;  // the cyclical index or seasonal-irregular ratio
// The listing: the series, the trend, and the residual (trend analysis) or
// the index (classical analysis).
inline constexpr int kActual = kListingFirstColumn;
inline constexpr int kModel = kListingFirstColumn + 1;
inline constexpr int kResidualOrIndex = kListingLastColumn;
}  // namespace column

// The seasonal index table: one row per quarter.
namespace table {
inline constexpr int kQuarter = 0;
inline constexpr int kAverage = 1;
inline constexpr int kIndex = 2;
}  // namespace table

// Clears the working columns 2-23 and the set-up list.
inline void clearWorkAreas(SharedState& s) {
  clearTableRange(s, 2, kListingLastColumn, 1, s.pointCount[1]);
  clearSetupList(s);
}

}  // namespace zor::tims
