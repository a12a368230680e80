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
#include <limits>

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/numbers.h"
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

// The degrees of freedom the critical values are looked up for: those of the
// full model of the problem's k independent variables and N observations, as
// its report's D.O.F. lines give them. The critical T of a coefficient goes
// with the error's N - k - 1, the critical F with k / N - k - 1. A stepwise
// run tests with the same values at every step, so they too are the full
// model's (the last step of a self-stepwise run).
struct CriticalDegrees {
  int regression = 0;  // k
  int error = 0;       // N - k - 1
};
inline CriticalDegrees criticalValueDegrees(int observations, int variables) {
  const int k = std::max(variables - 1, 0);
  return {k, observations - k - 1};
}
inline CriticalDegrees criticalValueDegrees(const SharedState& s) {
  return criticalValueDegrees(s.observationCount, s.columnCount);
}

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
inline constexpr int kStop = 14;            // why a stepwise run ended early (below)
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

// A stepwise run that met a variable it could not enter ends before it; the
// store keeps that variable's number (0 when the run went to its end) and the
// reason, so that the report can say so.
namespace stop {
inline constexpr int kVariablePoint = 1;
inline constexpr int kReasonPoint = 2;
inline constexpr int kCollinear = 1;     // the variables in the model explain it
inline constexpr int kImpossible = 2;    // correlations no data can have
}  // namespace stop
inline int stopVariable(const SharedState& s) {
  const double v = s.dataTable[column::kStop][stop::kVariablePoint];
  return std::isfinite(v) ? static_cast<int>(std::nearbyint(std::clamp(v, 0.0, 25.0))) : 0;
}
inline int stopReason(const SharedState& s) {
  return static_cast<int>(std::nearbyint(std::clamp(s.dataTable[column::kStop][stop::kReasonPoint], 0.0, 2.0)));
}

// Correlation data: the matrix holds its entries in single precision; the
// data table holds the same entries, row i of the matrix in column i, as a
// data file keeps them. An entry is the data table's when that has more
// digits of the same single (a fetched file's), else the shortest decimal
// that is the single, which is the decimal typed (12.49, not 12.4899998):
// what is worked out from it and what a saved file holds keep the typed
// digits.
inline double correlationEntry(float single, double table) {
  if (std::isfinite(single) && std::fabs(table) <= std::numeric_limits<float>::max() &&
      static_cast<float>(table) == single && table != static_cast<double>(single)) {
    return table;
  }
  return asTyped(single);
}
inline double correlationEntry(const SharedState& s, int i, int j) {
  return correlationEntry(s.summaryMatrix[i][j], s.dataTable[i][j]);
}
// Writes the matrix of C variables (entries 1..C+2) into the data table, each
// entry as correlationEntry gives it, and gives every column C + 2 values.
inline void putMatrixInTable(SharedState& s) {
  const int c = std::clamp(s.columnCount, 0, kMaxVariables);
  for (int i = 1; i <= c; ++i) {
    for (int j = 1; j <= c + 2; ++j) s.dataTable[i][j] = correlationEntry(s, i, j);
    s.pointCount[i] = c + 2;
  }
}

// Clears the iteration store and the residual listing; the set-up list keeps
// the stepping sequence.
inline void clearWorkAreas(SharedState& s) {
  clearTableRange(s, column::kFirstStore, kListingLastColumn, 1, s.pointCount[1]);
}

}  // namespace zor::mreg
