// The checks and reshapes of a problem that ZORENTRY applies after the values
// were typed or fetched, as plain functions over plain data: categorising
// chi-square values, the group-interval and percentage checks, contingency
// totals, the correlation-data forms of multiple regression, and moving the
// chosen file columns into place.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/data_table.h"
#include "framework/shared_state.h"

namespace zor::entry {

// ---------------------------------------------------------------- chi-square

// Raw values sorted into k categories of equal width between the smallest and
// the largest value of all columns. bounds[0] is the smallest value and
// bounds[k] the largest; category c holds the values v with
// bounds[c-1] <= v <= bounds[c], a value on an inner bound going to the lower
// category (also when the bound, as .1 between 0 and .3, can't be held
// exactly). Every value is counted exactly once.
struct Categories {
  std::vector<double> bounds;            // 0..k
  std::vector<std::vector<int>> counts;  // [column][category 1..k], index 0 unused
};
Categories categorize(const std::vector<std::vector<double>>& columns, int k);

// The category (1..k) a value falls into; a value at most tolerance above a
// bound counts as on it.
int categoryOf(const std::vector<double>& bounds, double v, double tolerance = 0);

// Both columns of goodness-of-fit data are percentages that total 100.
struct PercentTotals {
  double observed = 0;
  double expected = 0;
  bool accepted = false;
};
PercentTotals percentTotals(std::span<const double> observed, std::span<const double> expected);

// ------------------------------------------------------ descriptive groups

// Group data: lower bounds, upper bounds and counts of n classes. The classes
// must ascend without overlapping, every class (the last one too) must have its
// lower limit below its upper limit, no count may be negative and the counts
// must not total 0.
bool groupIntervalsValid(std::span<const double> lower, std::span<const double> upper,
                         std::span<const double> counts);

// ------------------------------------------------------------- the columns

// Every column 1..columnCount gets the largest count of them.
void equalizePointCounts(SharedState& s);

// True when the columns listed (numbers 1..25; 0 stands for an empty column)
// all hold the same number of values.
bool sameLengths(const SharedState& s, const std::vector<int>& columns);

// The order that puts the dependent variable last: the other columns keep
// their order (1..C without dep, then dep).
std::vector<int> dependentLastOrder(int columnCount, int dependent);

// ----------------------------------------------- multiple regression, summary

// How a correlation-data file of C variables is laid out (values per column).
enum class CorrelationForm {
  Unrecognised = 0,
  Complete = 1,       // C correlations, the mean and the standard deviation
  LowerTriangle = 2,  // r(i, 1..i) in column i
  NoDeviations = 3,   // C correlations and the mean
  CorrelationsOnly = 4,
};
CorrelationForm correlationForm(std::span<const int> counts);

// Copies the correlation data of the data table into summaryMatrix, completes a
// lower triangle, sets every count to C + 2 and checks the matrix. Returns the
// form found and the first error's text (empty when the data passed).
struct CorrelationCheck {
  CorrelationForm form = CorrelationForm::Unrecognised;
  std::string error;
};
CorrelationCheck checkCorrelationMatrix(SharedState& s);

// Moves variable dep of correlation data to the last place by exchanging it
// with each following variable (names, correlations, mean and standard
// deviation), then writes the matrix back into the data table
// (mreg::putMatrixInTable).
void moveCorrelationDependentLast(SharedState& s, int dependent);

// A single-precision copy of a double; values beyond the single range become
// infinite instead of undefined.
float singleOf(double v);

}  // namespace zor::entry
