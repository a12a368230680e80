// Multiple regression: what the set-up, the calculation and the report agree
// on.
//
// Raw data: one column per variable, the dependent variable last
// (dependentVariable = columnCount). Correlation data: summaryMatrix holds the
// correlations, the means in column columnCount + 1 and the standard
// deviations in column columnCount + 2; the calculation writes the same there
// for raw data. The calculation keeps its iterations in columns 12-19 of the
// data table (the iteration store below) and writes the residual listing into
// columns 21-23.
#pragma once

#include <algorithm>
#include <cmath>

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
inline bool isAutoStepwise(const SharedState& s) { return s.problemOption2 == kAutoStepwise; }

// Variables, the dependent one included.
inline constexpr int kMinVariables = 2;
inline constexpr int kMaxVariables = 10;
inline constexpr int kMaxIterations = kMaxVariables - 1;

// The thirteen statistics of an iteration (result lines 1-13).
namespace line {
inline constexpr int kSumSquaresRegression = 1;
inline constexpr int kSumSquaresError = 2;
inline constexpr int kSumSquaresTotal = 3;
inline constexpr int kMeanSquareRegression = 4;
inline constexpr int kMeanSquareResidual = 5;
inline constexpr int kRSquared = 6;
inline constexpr int kAdjustedRSquared = 7;
inline constexpr int kMultipleCorrelation = 8;
inline constexpr int kDfRegression = 9;
inline constexpr int kDfError = 10;
inline constexpr int kStandardError = 11;
inline constexpr int kComputedF = 12;
inline constexpr int kCriticalF = 13;
inline constexpr int kCount = 13;
}  // namespace line

// The iteration store.
namespace column {
inline constexpr int kFirstStore = 12;
inline constexpr int kStatistics = 12;      // iterations 1-5: 20 points each
inline constexpr int kMoreStatistics = 13;  // iterations 6-9
inline constexpr int kVariableNumbers = 15;
inline constexpr int kCoefficients = 16;  // 16-19: the coefficient table's four columns
inline constexpr int kBeta = 17;
inline constexpr int kTValues = 18;
inline constexpr int kIntercepts = 19;
inline constexpr int kLastStore = 19;
}  // namespace column

// The coefficient table: B-coefficient, Beta, t value.
namespace table {
inline constexpr int kCoefficient = 0;
inline constexpr int kBeta = 1;
inline constexpr int kTValue = 2;
}  // namespace table

// Iteration it (1-9): its coefficient row r (1-9) is at point 10 it - 11 + r,
// its intercept at point 10 it - 10.
inline int coefficientPoint(int it, int row) { return 10 * it - 11 + row; }
inline int interceptPoint(int it) { return 10 * it - 10; }
// Its statistic i (1-13).
inline int statisticsColumn(int it) { return it <= 5 ? column::kStatistics : column::kMoreStatistics; }
inline int statisticPoint(int it, int i) { return it <= 5 ? 20 * it - 20 + i : 20 * it - 120 + i; }

inline double statistic(const SharedState& s, int it, int i) {
  return s.dataTable[statisticsColumn(it)][statisticPoint(it, i)];
}
inline double intercept(const SharedState& s, int it) { return s.dataTable[column::kIntercepts][interceptPoint(it)]; }
inline double coefficient(const SharedState& s, int it, int row, int c) {
  return s.dataTable[column::kCoefficients + c][coefficientPoint(it, row)];
}
// The number of the variable of a coefficient row; 0 for a row past the
// iteration's model.
inline int variableNumber(const SharedState& s, int it, int row) {
  const double v = s.dataTable[column::kVariableNumbers][coefficientPoint(it, row)];
  return std::isfinite(v) ? static_cast<int>(std::nearbyint(std::clamp(v, 0.0, 25.0))) : 0;
}
// The rows of an iteration: the variables of its model. A stepwise iteration
// holds one row per variable entered so far, fewer after removals.
inline int coefficientRows(const SharedState& s, int it) {
  int rows = 0;
  while (rows < kMaxIterations && variableNumber(s, it, rows + 1) != 0) ++rows;
  return rows;
}

// Clears the iteration store and the residual listing; the set-up list keeps
// the stepping sequence.
inline void clearWorkAreas(SharedState& s) {
  clearTableRange(s, column::kFirstStore, kListingLastColumn, 1, s.pointCount[1]);
}

}  // namespace zor::mreg
