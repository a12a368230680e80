/*
 * Validates and rearranges statistical input held in plain vectors or in the shared state. The
 * chi-square part finds the range of all values, divides it into categories and counts each value
 * through one lookup. The correlation part first recognises the layout from the column lengths,
 * then copies, completes and tests the matrix; only after that can the dependent variable be moved
 * to the end. The column helpers work on counts and column numbers and move no data. Table columns
 * and points are numbered from 1.
 */
#include "entry/checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/data_table.h"
#include "framework/modules/mreg.h"
#include "framework/numbers.h"

namespace zor::entry {

// NaN is tested first because it compares false with both limits and would slip past them. A value
// of 1e39 lies above the single range and gives infinity.
float singleOf(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (v > kMax) return std::numeric_limits<float>::infinity();
  if (v < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// ---------------------------------------------------------------- chi-square

int categoryOf(const std::vector<double>& bounds, double v, double tolerance) {
  // Searches upward, so a value on an inner bound stops at the lower category: with bounds 0, 2, 4
  // the value 2 gives 1 and 2.5 gives 2. bounds[0] is never compared.
  const int k = static_cast<int>(bounds.size()) - 1;
  for (int c = 1; c <= k; ++c) {
    if (v <= bounds[static_cast<std::size_t>(c)] + tolerance) return c;
  }
  return k;  // only the largest value can stand on the last bound
}

Categories categorize(const std::vector<std::vector<double>>& columns, int k) {
  Categories out;
  k = std::max(k, 1);
  double lo = 0;
  double hi = 0;
  bool any = false;
  for (const auto& column : columns) {
    for (double v : column) {
      // The first value sets both ends; starting from 0 would stretch the range for data that lie
      // wholly above or below 0.
      if (!any) {
        lo = hi = v;
        any = true;
      }
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // Values from 2 to 11 in three categories give width 3 and bounds 2, 5, 8, 11. If all values are
  // equal the width is 0 and each of them is counted in category 1.
  const double width = std::fabs(hi - lo) / k;
  out.bounds.resize(static_cast<std::size_t>(k) + 1);
  out.bounds[0] = lo;
  for (int c = 1; c < k; ++c) out.bounds[static_cast<std::size_t>(c)] = c * width + lo;
  // The last bound is the largest value itself, so no value is left above it.
  out.bounds[static_cast<std::size_t>(k)] = hi;
  // An inner bound such as .1 between 0 and .3 in three comes out of the
  // arithmetic as .09999999999999999: a value within a millionth of a
  // millionth of the data's size above a bound stands on it (and a millionth
  // of the width at most, so that no value changes category otherwise).
  const double tolerance = std::min(std::max(std::fabs(lo), std::fabs(hi)) * 1e-12, width * 1e-6);
  out.counts.assign(columns.size(), std::vector<int>(static_cast<std::size_t>(k) + 1, 0));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (double v : columns[i]) ++out.counts[i][static_cast<std::size_t>(categoryOf(out.bounds, v, tolerance))];
  }
  return out;
}

PercentTotals percentTotals(std::span<const double> observed, std::span<const double> expected) {
  PercentTotals t;
  for (double v : observed) t.observed += v;
  for (double v : expected) t.expected += v;
  // Observed is compared with expected and with 100, which holds expected to within 0.002 of 100.
  // Totals of 99.9995 and 100 pass.
  t.accepted = std::fabs(t.observed - t.expected) < 0.001 && std::fabs(t.observed - 100.0) < 0.001;
  return t;
}

// ------------------------------------------------------ descriptive groups

bool groupIntervalsValid(std::span<const double> lower, std::span<const double> upper,
                         std::span<const double> counts) {
  const std::size_t n = std::min({lower.size(), upper.size(), counts.size()});
  if (n == 0) return false;
  for (std::size_t j = 0; j + 1 < n; ++j) {
    // Touching classes are allowed: 0-10 and 10-20 pass, while 0-10 and 9-20 fail because the
    // second starts below the first one's upper limit.
    if (lower[j] >= lower[j + 1] || upper[j] >= upper[j + 1] || lower[j] >= upper[j] ||
        lower[j + 1] < upper[j]) {
      return false;
    }
  }
  // The loop tests limits within a class only up to the last but one, so the last class is tested
  // here.
  if (lower[n - 1] >= upper[n - 1]) return false;
  double total = 0;
  for (std::size_t j = 0; j < n; ++j) {
    if (counts[j] < 0) return false;
    total += counts[j];
  }
  // Negative counts are already ruled out, so a total of 0 means that all classes are empty.
  return total != 0;
}

// ------------------------------------------------------------- the columns

void equalizePointCounts(SharedState& s) {
  // Keeps the index inside the table whatever columnCount holds. Counts of 5, 8 and 3 all become
  // 8; the values themselves are not touched.
  const int columns = std::clamp(s.columnCount, 0, kTableColumns);
  int largest = 0;
  for (int i = 1; i <= columns; ++i) largest = std::max(largest, s.pointCount[i]);
  for (int i = 1; i <= columns; ++i) s.pointCount[i] = largest;
}

bool sameLengths(const SharedState& s, const std::vector<int>& columns) {
  if (columns.empty()) return true;
  // A number outside the table counts as length 0, so an empty column matches only columns without
  // values.
  auto countOf = [&](int c) { return c >= 1 && c <= kTableColumns ? s.pointCount[c] : 0; };
  const int first = countOf(columns.front());
  return std::all_of(columns.begin(), columns.end(), [&](int c) { return countOf(c) == first; });
}

std::vector<int> dependentLastOrder(int columnCount, int dependent) {
  std::vector<int> order;
  // With 4 columns and dependent 2 the order is 1, 3, 4, 2.
  for (int c = 1; c <= columnCount; ++c) {
    if (c != dependent) order.push_back(c);
  }
  order.push_back(dependent);
  return order;
}

// ----------------------------------------------- multiple regression, summary

CorrelationForm correlationForm(std::span<const int> counts) {
  const int c = static_cast<int>(counts.size());
  if (c == 0) return CorrelationForm::Unrecognised;
  if (std::all_of(counts.begin(), counts.end(), [&](int n) { return n == c + 2; })) {
    return CorrelationForm::Complete;
  }
  bool triangle = true;
  // Column i must hold exactly i values. This comes before the looser test below, so a single
  // column with one value is taken as a triangle.
  for (int i = 1; i <= c; ++i) triangle = triangle && counts[static_cast<std::size_t>(i - 1)] == i;
  if (triangle) return CorrelationForm::LowerTriangle;
  int status = 0;
  for (int n : counts) {
    int own = 0;
    if (n == c) {
      own = 4;
    } else if (n == c + 1) {
      own = 3;
    } else if (n == c + 2) {
      own = 1;
    }
    if (own == 0) return CorrelationForm::Unrecognised;
    // Columns may differ, and the least complete one decides: three columns with 5, 4 and 5 values
    // give 1, 3 and 1, so NoDeviations. The numbers must stay equal to those of the enum, as the
    // result is cast.
    status = std::max(status, own);
  }
  return static_cast<CorrelationForm>(status);
}

CorrelationCheck checkCorrelationMatrix(SharedState& s) {
  CorrelationCheck out;
  const int c = s.columnCount;
  // Returns with form Unrecognised and an empty error, so a caller has to look at the form as well
  // as the text.
  if (c < 1 || c > 10) return out;
  std::vector<int> counts;
  for (int i = 1; i <= c; ++i) counts.push_back(s.pointCount[i]);
  out.form = correlationForm(counts);
  if (out.form == CorrelationForm::Unrecognised) return out;

  // Column i of the table becomes row i of the matrix. The counts are raised before the tests
  // below, so they stay at C + 2 even when an error is returned.
  for (int i = 1; i <= c; ++i) {
    for (int j = 1; j <= c + 2; ++j) s.summaryMatrix[i][j] = singleOf(s.dataTable[i][j]);
    s.pointCount[i] = c + 2;
  }
  for (int i = 1; i <= c; ++i) {
    if (s.summaryMatrix[i][i] != 1.0f) {
      out.error = "Error in Data - Value for " + plainInteger(i) + " -" + plainInteger(i) + " isn't 1";
      return out;
    }
  }
  // Must come before the symmetry test, which would otherwise compare the given half with cells
  // the file did not fill.
  if (out.form == CorrelationForm::LowerTriangle) {
    for (int i = 1; i <= c; ++i) {
      for (int k = i + 1; k <= c; ++k) {
        s.summaryMatrix[i][k] = s.summaryMatrix[k][i];
        s.dataTable[i][k] = s.dataTable[k][i];
      }
    }
  }
  for (int i = 1; i <= c; ++i) {
    for (int k = 1; k <= c; ++k) {
      // Both sides were rounded to single precision, so differences beyond that do not count, but
      // any remaining one does.
      if (s.summaryMatrix[i][k] != s.summaryMatrix[k][i]) {
        out.error = "Error in Data, Value for" + plainInteger(i) + plainInteger(k) + " doesn't match" +
                    plainInteger(k) + plainInteger(i);
        return out;
      }
    }
  }
  if (out.form == CorrelationForm::Complete) {
    for (int i = 1; i <= c; ++i) {
      // Written with a negation so that NaN is refused too.
      if (!(s.summaryMatrix[i][c + 2] >= 0)) {
        out.error = "Error in Data, Value for" + plainInteger(i) + " is less then 0";
        return out;
      }
    }
  }
  return out;
}

void moveCorrelationDependentLast(SharedState& s, int dependent) {
  const int c = std::clamp(s.columnCount, 0, 10);
  // Nothing to move when the variable is already last or out of range; the table is then not
  // rewritten either.
  if (dependent < 1 || dependent >= c) return;
  // Exchanging neighbours keeps the others in order: with dependent 2 of 4 the variables go from 1
  // 2 3 4 to 1 3 2 4 and then to 1 3 4 2.
  for (int m = dependent; m < c; ++m) {
    std::swap(s.columnName[m], s.columnName[m + 1]);
    // Rows m and m+1 whole (correlations, mean, standard deviation), then
    // columns m and m+1 of the correlation part; the data table's copy (row i
    // in column i) moves alike, so that a fetched file's digits stay with
    // their entries.
    for (int j = 1; j <= c + 2; ++j) {
      std::swap(s.summaryMatrix[m][j], s.summaryMatrix[m + 1][j]);
      std::swap(s.dataTable[m][j], s.dataTable[m + 1][j]);
    }
    // The columns must follow the rows, so that the ones return to the diagonal and the matrix
    // stays symmetric.
    for (int i = 1; i <= c; ++i) {
      std::swap(s.summaryMatrix[i][m], s.summaryMatrix[i][m + 1]);
      std::swap(s.dataTable[i][m], s.dataTable[i][m + 1]);
    }
  }
  mreg::putMatrixInTable(s);
}

}  // namespace zor::entry
