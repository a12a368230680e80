// Hypothesis testing: what the problem form, the calculation, the report and
// the chart agree on.
//
// The form keeps its choices in setupList (1-2 the chosen file columns, 3 the
// sides, 4 the tail, 5 the variance, 6 equal variances, 7 the number of
// statistic labels), its label texts in formLabels and the null-hypothesis
// value in criticalF. Columns 3 and 4, points 1 and 2 of the data table hold
// the mean and the standard deviation of the first and the second sample.
#pragma once

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::hypt {

inline constexpr Module kModule = Module::HYPT;

// problemOption1: the form of the data.
inline constexpr int kRawData = 0;
inline constexpr int kSummaryData = 1;
// problemOption2: what is tested.
inline constexpr int kMeans = 1;
inline constexpr int kProportions = 2;
// problemOption3: the populations.
inline constexpr int kOnePopulation = 0;
inline constexpr int kUnmatched = 1;
inline constexpr int kMatched = 2;

inline bool isSummaryData(const SharedState& s) { return s.problemOption1 == kSummaryData; }
inline bool isProportions(const SharedState& s) { return s.problemOption2 == kProportions; }

// setupList slots of the form's choices.
namespace setup {
inline constexpr int kFirstColumn = 1;
inline constexpr int kSecondColumn = 2;
inline constexpr int kSides = 3;         // 1 one sided, 2 two sided
inline constexpr int kTail = 4;          // 1 lower, 2 upper limit
inline constexpr int kVariance = 5;      // 1 population, 2 sample
inline constexpr int kEqualVariances = 6;  // 1 yes, 2 no
inline constexpr int kLabelCount = 7;    // statistic labels in formLabels 6 on
}  // namespace setup

// formLabels: the texts of the information report and the statistic labels.
namespace label {
inline constexpr int kAlphaError = 1;        // "Alpha Error:"
inline constexpr int kCriticalValue = 2;     // "Test Statistic (Critical T-value)" or Z
inline constexpr int kNullHypothesis = 3;    // "Population Mean:"
inline constexpr int kProcedureTitle = 4;    // "Test Procedure:"
inline constexpr int kProcedure = 5;         // "Two Sided", "One Sided - Lower Limit", ...
inline constexpr int kFirstStatistic = 6;    // the statistic labels, setupList(7) of them
}  // namespace label

// The form's choices.
inline bool isTwoSided(const SharedState& s) { return s.setupList[setup::kSides] == 2; }
inline bool isLowerLimit(const SharedState& s) { return !isTwoSided(s) && s.setupList[setup::kTail] == 1; }
inline bool isUpperLimit(const SharedState& s) { return !isTwoSided(s) && s.setupList[setup::kTail] == 2; }
inline bool isPopulationVariance(const SharedState& s) { return s.setupList[setup::kVariance] == 1; }
inline bool hasEqualVariances(const SharedState& s) { return s.setupList[setup::kEqualVariances] == 1; }
// columnCount is the number of populations.
inline bool isTwoPopulations(const SharedState& s) { return s.columnCount == 2; }
inline bool isMatched(const SharedState& s) { return isTwoPopulations(s) && s.problemOption3 == kMatched; }
inline bool isTwoUnmatched(const SharedState& s) { return isTwoPopulations(s) && s.problemOption3 == kUnmatched; }

// The label of the critical value and of the computed value: T for samples
// of fewer than 30 values, else Z.
inline bool isTStatistic(const SharedState& s) { return s.pointCount[1] < 30; }
inline const char* statisticLetter(const SharedState& s) { return isTStatistic(s) ? "T" : "Z"; }

// Result lines: the standard error is line 1; the limits, the null
// hypothesis and the rest follow it, the lower limit only for a lower-limit
// or two-sided test and the upper limit only for an upper-limit or
// two-sided test (8 or 9 lines).
namespace line {
inline constexpr int kStandardError = 1;
}  // namespace line

// The power curve table: five actual values with the probability of
// accepting the null hypothesis (beta) and the power.
namespace table {
inline constexpr int kRows = 5;
inline constexpr int kActual = 0;
inline constexpr int kBeta = 1;
inline constexpr int kPower = 2;
}  // namespace table

// Data-table cells of the sample statistics: column kMeanColumn + sample - 1.
namespace column {
inline constexpr int kFirstSample = 3;
inline constexpr int kSecondSample = 4;
inline constexpr int kMeanPoint = 1;
inline constexpr int kDeviationPoint = 2;
}  // namespace column

// The built-in example (the example file has no hypothesis problem): summary
// data of one population, a one-sided test of a mean against its lower limit.
// Put into the problem fields after the problem reset.
void loadBuiltInExample(SharedState& s);

// Nothing to clear: the sample statistics and the form's choices stay with
// the problem.
inline void clearWorkAreas(SharedState&) {}

}  // namespace zor::hypt
