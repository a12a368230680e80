/*
 * Computes the chi-square statistic from plain frequencies and checks beforehand whether they can
 * give one. Both tests end in the same sum over categories: goodness of fit passes its two columns
 * straight to it, while the independence test first builds an expected table and adds the sum
 * column by column. The fault checks are separate from the computations, so a caller runs them
 * first to learn which cell or total is at fault; without them the result is merely a NaN. No
 * state is kept between calls.
 */
#include "calc/chis_stats.h"

#include <cmath>
#include <limits>

namespace zor::chis {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The first column's length stands for the whole table; the loops index every column up to it, so
// a shorter column would be read past its end.
std::size_t rowsOf(const Table& t) { return t.empty() ? 0 : t.front().size(); }

int position(std::size_t i) { return static_cast<int>(i) + 1; }

}  // namespace

double chiSquare(std::span<const double> observed, std::span<const double> expected) {
  if (observed.size() != expected.size()) return NaN;
  double chi = 0;
  for (std::size_t j = 0; j < observed.size(); ++j) {
    const double e = expected[j];
    // Written as a negation so that a NaN expectation is caught along with 0 and negative ones.
    if (!(e > 0)) return NaN;
    const double d = observed[j] - e;
    chi += d * d / e;
  }
  return chi;
}

int goodnessOfFitDegrees(int categories) { return categories - 1; }

int independenceDegrees(int columns, int rows) { return (columns - 1) * (rows - 1); }

GoodnessOfFit goodnessOfFit(std::span<const double> observed, std::span<const double> expected) {
  return {chiSquare(observed, expected), goodnessOfFitDegrees(static_cast<int>(observed.size()))};
}

Independence independenceTest(const Table& observed) {
  Independence t;
  const std::size_t C = observed.size();
  const std::size_t R = rowsOf(observed);
  t.columnTotals.assign(C, 0);
  t.rowTotals.assign(R, 0);
  for (std::size_t c = 0; c < C; ++c) {
    for (std::size_t r = 0; r < R; ++r) {
      t.columnTotals[c] += observed[c][r];
      t.rowTotals[r] += observed[c][r];
    }
    t.grandTotal += t.columnTotals[c];
  }

  t.expected.assign(C, std::vector<double>(R, 0));
  t.expectedColumnTotals.assign(C, 0);
  t.expectedRowTotals.assign(R, 0);
  for (std::size_t c = 0; c < C; ++c) {
    for (std::size_t r = 0; r < R; ++r) {
      // With a column total of 30, a row total of 40 and a grand total of 100 the cell expects 12.
      // All observed totals must be complete before this pass starts.
      const double e = t.columnTotals[c] * t.rowTotals[r] / t.grandTotal;
      t.expected[c][r] = e;
      t.expectedColumnTotals[c] += e;
      t.expectedRowTotals[r] += e;
    }
    t.expectedGrandTotal += t.expectedColumnTotals[c];
  }

  t.chi = 0;
  // Each column adds its share; once one yields NaN the sum stays NaN, so the loop stops.
  for (std::size_t c = 0; c < C && !std::isnan(t.chi); ++c) t.chi += chiSquare(observed[c], t.expected[c]);
  t.degrees = independenceDegrees(static_cast<int>(C), static_cast<int>(R));
  return t;
}

Fault goodnessOfFitFault(std::span<const double> observed, std::span<const double> expected) {
  const std::span<const double> columns[] = {observed, expected};
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t j = 0; j < columns[c].size(); ++j) {
      // Index 0 is the observed column and 1 the expected one, reported as columns 1 and 2.
      if (columns[c][j] < 0) return {Fault::Kind::Negative, position(c), position(j)};
    }
  }
  for (std::size_t j = 0; j < expected.size(); ++j) {
    if (expected[j] == 0) return {Fault::Kind::ZeroExpectation, 2, position(j)};
  }
  return {};
}

Fault independenceFault(const Table& observed) {
  const std::size_t R = rowsOf(observed);
  for (std::size_t c = 0; c < observed.size(); ++c) {
    for (std::size_t r = 0; r < R; ++r) {
      if (observed[c][r] < 0) return {Fault::Kind::Negative, position(c), position(r)};
    }
  }
  // Without negative values a total of 0 is a row or column of zeros, and
  // only such a total makes an expected frequency 0.
  for (std::size_t r = 0; r < R; ++r) {
    bool zero = true;
    for (const auto& column : observed) zero = zero && column[r] == 0;
    if (zero) return {Fault::Kind::ZeroRow, 0, position(r)};
  }
  for (std::size_t c = 0; c < observed.size(); ++c) {
    bool zero = true;
    for (double v : observed[c]) zero = zero && v == 0;
    if (zero) return {Fault::Kind::ZeroColumn, position(c), 0};
  }
  return {};
}

bool acceptsNull(double chi, float critical) {
  // A statistic beyond single precision exceeds every critical value.
  if (!(std::fabs(chi) <= std::numeric_limits<float>::max())) return false;
  // The range test above makes this narrowing well defined and also turns a NaN into a rejection.
  // A statistic equal to the critical value after narrowing accepts.
  return static_cast<float>(chi) <= critical;
}

}  // namespace zor::chis
