/*
 * Computes the analysis of variance tables that the calculation stores and judges. oneWay and
 * twoWay first shift the data by one common value, then build sums of squares from group means and
 * hand the table to complete, which derives mean squares and F values. A result that cannot be
 * formed is carried as NaN, so it passes through the arithmetic and ends as an undecided effect in
 * decision. twoWay depends on its cells being listed row by row and equally filled, which
 * equalCells checks.
 */
#include "calc/anov_stats.h"

#include <cmath>
#include <limits>

#include "framework/statistics.h"

namespace zor::anov {
namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// The first value of the problem: every value is taken relative to it, which
// is exact for values close to each other and keeps the digits of data with
// many constant leading digits.
double shiftOf(const Cells& cells) {
  for (const auto& cell : cells) {
    if (!cell.empty()) return cell.front();
  }
  return 0;
}

double squaresAbout(const std::vector<double>& y, double mean) {
  double ss = 0;
  for (double v : y) ss += (v - mean) * (v - mean);
  return ss;
}

// Subtracting one constant from every value leaves all differences between values and means
// unchanged, so the sums of squares are those of the original data.
Cells shifted(const Cells& cells) {
  const double x0 = shiftOf(cells);
  Cells y = cells;
  for (auto& cell : y) {
    for (double& v : cell) v -= x0;
  }
  return y;
}

std::vector<double> allValues(const Cells& cells) {
  std::vector<double> all;
  for (const auto& cell : cells) all.insert(all.end(), cell.begin(), cell.end());
  return all;
}

// With no degrees of freedom the quotient has no meaning, so NaN is returned instead of dividing
// by zero.
double meanSquare(double ss, int df) { return df > 0 ? ss / df : kUndefined; }

// F of an effect against the error mean square; undefined when that is 0 or
// undefined itself.
double fOf(double ms, double mse) { return std::isfinite(mse) && mse != 0 ? ms / mse : kUndefined; }

// Needs the sums of squares and degrees of freedom already set. The mean squares must come first,
// since each F divides by the error mean square.
void complete(Table& t) {
  for (Source* s : {&t.rows, &t.columns, &t.inter, &t.error}) {
    s->meanSquare = meanSquare(s->sumOfSquares, s->degreesOfFreedom);
  }
  t.error.f = kUndefined;
  t.columns.f = fOf(t.columns.meanSquare, t.error.meanSquare);
  if (t.twoWay) {
    t.rows.f = fOf(t.rows.meanSquare, t.error.meanSquare);
    t.inter.f = fOf(t.inter.meanSquare, t.error.meanSquare);
  } else {
    t.rows = Source{};
    t.inter = Source{};
  }
}

}  // namespace

// Splits the variation into between-group and within-group parts. For {1,2,3} and {4,5,6} the
// shifted means are 1 and 4 around 2.5, so the columns get 13.5 with 1 degree of freedom, the
// error 4 with 4, and F is 13.5.
Table oneWay(const Cells& groups) {
  Table t;
  const Cells y = shifted(groups);
  const std::vector<double> all = allValues(y);
  const int n = static_cast<int>(all.size());
  // A group without values is no treatment: it has no mean and no degree of
  // freedom.
  int c = 0;
  for (const auto& g : groups) c += g.empty() ? 0 : 1;
  const double grand = meanOf(all);
  double ssc = 0;
  double sse = 0;
  for (const auto& g : y) {
    if (g.empty()) continue;
    const double m = meanOf(g);
    ssc += static_cast<double>(g.size()) * (m - grand) * (m - grand);
    sse += squaresAbout(g, m);
  }
  t.columns.sumOfSquares = ssc;
  t.columns.degreesOfFreedom = c - 1;
  t.error.sumOfSquares = sse;
  t.error.degreesOfFreedom = n - t.columns.degreesOfFreedom - 1;
  t.totalSumOfSquares = n > 0 ? squaresAbout(all, grand) : kUndefined;
  t.totalDegreesOfFreedom = n - 1;
  complete(t);
  return t;
}

// No cells, or cells that are all empty, count as unequal, so a true result also guarantees at
// least one value per cell.
bool equalCells(const Cells& cells) {
  if (cells.empty() || cells.front().empty()) return false;
  for (const auto& cell : cells) {
    if (cell.size() != cells.front().size()) return false;
  }
  return true;
}

Table twoWay(int rows, int columns, const Cells& cells) {
  Table t;
  t.twoWay = true;
  t.rows.degreesOfFreedom = rows - 1;
  t.columns.degreesOfFreedom = columns - 1;
  t.inter.degreesOfFreedom = (rows - 1) * (columns - 1);
  const bool sound = rows >= 1 && columns >= 1 && static_cast<int>(cells.size()) == rows * columns && equalCells(cells);
  // The early return skips complete, so the NaN values set here stay in place and each effect is
  // undecided.
  if (!sound) {
    for (Source* s : {&t.rows, &t.columns, &t.inter, &t.error}) s->sumOfSquares = s->meanSquare = s->f = kUndefined;
    t.totalSumOfSquares = kUndefined;
    return t;
  }
  const Cells y = shifted(cells);
  const std::vector<double> all = allValues(y);
  const int n = static_cast<int>(all.size());
  const double perCell = static_cast<double>(cells.front().size());
  const double grand = meanOf(all);

  auto cellAt = [&](int r, int c) -> const std::vector<double>& {
    // Indexes are zero-based and run along a row first: with 3 columns, row 1 column 2 is cell 5.
    return y[static_cast<std::size_t>(r * columns + c)];
  };
  std::vector<double> rowMean(static_cast<std::size_t>(rows));
  std::vector<double> columnMean(static_cast<std::size_t>(columns));
  for (int r = 0; r < rows; ++r) {
    std::vector<double> v;
    for (int c = 0; c < columns; ++c) v.insert(v.end(), cellAt(r, c).begin(), cellAt(r, c).end());
    rowMean[static_cast<std::size_t>(r)] = meanOf(v);
  }
  for (int c = 0; c < columns; ++c) {
    std::vector<double> v;
    for (int r = 0; r < rows; ++r) v.insert(v.end(), cellAt(r, c).begin(), cellAt(r, c).end());
    columnMean[static_cast<std::size_t>(c)] = meanOf(v);
  }
  double ssr = 0, ssc = 0, ssi = 0, sse = 0;
  for (double m : rowMean) ssr += (m - grand) * (m - grand);
  for (double m : columnMean) ssc += (m - grand) * (m - grand);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const double m = meanOf(cellAt(r, c));
      // What remains of the cell mean once the row and column effects are removed: cell 5, row 4,
      // column 3 and grand mean 2.5 leave 0.5.
      const double d = m - rowMean[static_cast<std::size_t>(r)] - columnMean[static_cast<std::size_t>(c)] + grand;
      ssi += d * d;
      sse += squaresAbout(cellAt(r, c), m);
    }
  }
  // Each row mean rests on perCell * columns values, so its squared deviation is weighted by that
  // number; columns and cells are weighted likewise.
  t.rows.sumOfSquares = ssr * perCell * columns;
  t.columns.sumOfSquares = ssc * perCell * rows;
  t.inter.sumOfSquares = ssi * perCell;
  t.error.sumOfSquares = sse;
  // Equals n less the number of cells. With one value per cell it is 0, so the error mean square
  // and every F become NaN.
  t.error.degreesOfFreedom =
      n - t.rows.degreesOfFreedom - t.columns.degreesOfFreedom - t.inter.degreesOfFreedom - 1;
  t.totalSumOfSquares = squaresAbout(all, grand);
  t.totalDegreesOfFreedom = n - 1;
  complete(t);
  return t;
}

bool inThousands(const Table& t) {
  // Compared as the single-precision field holds it; beyond that field's range
  // a value is beyond 999 999 all the more.
  auto beyond = [](double v) {
    const double a = std::fabs(v);
    // Tested before the cast because converting a double outside the float range is undefined. NaN
    // fails both comparisons and so never triggers scaling.
    if (a > std::numeric_limits<float>::max()) return true;
    return static_cast<float>(a) > 999999.0f;
  };
  std::vector<const Source*> shown{&t.columns, &t.error};
  if (t.twoWay) {
    shown.push_back(&t.rows);
    shown.push_back(&t.inter);
  }
  for (const Source* s : shown) {
    if (beyond(s->sumOfSquares) || beyond(s->meanSquare)) return true;
  }
  return beyond(t.totalSumOfSquares);
}

// Returns 0 when F exceeds the critical value, 1 when it does not, equality included, and -1 when
// either is NaN. NaN is tested first because the comparison would otherwise yield 1.
int decision(double f, double critical) {
  if (std::isnan(f) || std::isnan(critical)) return -1;
  return f > critical ? 0 : 1;
}

}  // namespace zor::anov
