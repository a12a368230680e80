// Chi-square analysis as plain functions over plain data: the goodness of fit
// of observed against expected frequencies, and the test for independence of
// a contingency table whose expected frequencies come from its row and column
// totals. Everything is computed in double.
//
// A table is held column by column, table[c][r] the frequency in column c,
// row r (both counted from 0 here), every column as long as the first.
#pragma once

#include <span>
#include <vector>

namespace zor::chis {

using Table = std::vector<std::vector<double>>;

// The sum of (O - E)^2 / E over the categories. NaN when the lengths differ
// or an expected frequency is not above 0 (its term divides by it).
double chiSquare(std::span<const double> observed, std::span<const double> expected);

// Degrees of freedom: the categories less one; (columns - 1) (rows - 1).
int goodnessOfFitDegrees(int categories);
int independenceDegrees(int columns, int rows);

// Goodness of fit: the observed and the expected frequencies side by side, as
// typed (percentages that total 100 in this package's problems; the
// statistic is taken of the figures themselves, not of counts rescaled to the
// observed total).
struct GoodnessOfFit {
  double chi = 0;
  int degrees = 0;
};
GoodnessOfFit goodnessOfFit(std::span<const double> observed, std::span<const double> expected);

// The test for independence. The expected frequency of a cell is its column
// total times its row total over the grand total. The totals of the expected
// table are its own sums (they equal the observed totals but for rounding).
struct Independence {
  Table expected;                         // [c][r]
  std::vector<double> columnTotals;       // of the observed table, [c]
  std::vector<double> rowTotals;          // of the observed table, [r]
  double grandTotal = 0;                  // of the observed table
  std::vector<double> expectedColumnTotals;
  std::vector<double> expectedRowTotals;
  double expectedGrandTotal = 0;
  double chi = 0;  // NaN when an expected frequency is not above 0
  int degrees = 0;
};
Independence independenceTest(const Table& observed);

// What keeps frequencies from giving a statistic: a negative frequency, or an
// expected frequency of 0 (an expectation typed as 0; a row or a column of
// the contingency table that totals 0). Positions are counted from 1.
struct Fault {
  enum class Kind { None, Negative, ZeroExpectation, ZeroRow, ZeroColumn };
  Kind kind = Kind::None;
  int column = 0;  // the negative value's column (goodness of fit: 1 observed, 2 expected); the zero column
  int row = 0;     // the negative value's or the zero expectation's row; the zero row
  explicit operator bool() const { return kind != Kind::None; }
};
// The first fault, looked for in that order: negative values column by
// column, then the zero expectation, row or column.
Fault goodnessOfFitFault(std::span<const double> observed, std::span<const double> expected);
Fault independenceFault(const Table& observed);

// The decision: the null hypothesis is accepted (true) when the statistic, as
// single precision holds it, is at most the critical value.
bool acceptsNull(double chi, float critical);

}  // namespace zor::chis
