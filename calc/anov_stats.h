// Analysis of variance as plain functions over plain data: the one-way
// analysis (each group a treatment) and the two-way analysis with replication
// (row levels x columns, every cell with its own observations). Sums of
// squares are computed in double from deviations (the values are first
// shifted by one of them, so that a large common part costs no digits); a
// value a formula cannot give (a mean square of no degrees of freedom, an F
// whose error mean square is 0 or undefined) is a NaN, which the reports show
// as "undefined".
#pragma once

#include <vector>

namespace zor::anov {

// One source of variation, one row of the analysis-of-variance table.
struct Source {
  double sumOfSquares = 0;
  int degreesOfFreedom = 0;
  double meanSquare = 0;  // NaN without degrees of freedom
  double f = 0;           // NaN for the error row and when the error mean square is 0 or NaN
};

struct Table {
  bool twoWay = false;
  Source rows;     // two-way only; zero in a one-way table
  Source columns;
  Source inter;    // two-way only; zero in a one-way table
  Source error;
  double totalSumOfSquares = 0;
  int totalDegreesOfFreedom = 0;
};

// The observations of a problem: rows x columns cells, cell (r, c) (counted
// from 1) at index (r - 1) x columns + c - 1. A one-way problem has one row.
using Cells = std::vector<std::vector<double>>;

// The one-way analysis of the groups: columns = the groups, error = the
// variation within them. Groups may hold different numbers of values; a group
// without values adds nothing, not even a degree of freedom.
Table oneWay(const Cells& groups);

// The two-way analysis with replication. Every cell must hold the same number
// of values (see equalCells); a problem whose cells differ gives a table whose
// every value is undefined.
Table twoWay(int rows, int columns, const Cells& cells);

// True when every cell holds the same number of values, at least one.
bool equalCells(const Cells& cells);

// True when the table is shown in thousands: some sum of squares or mean
// square beyond 999 999 (compared in single precision).
bool inThousands(const Table& t);

// The decision on one effect: 1 accepts the null hypothesis (F at most the
// critical value, both in single precision), 0 rejects it, -1 when F is
// undefined and nothing can be decided.
int decision(double f, double critical);

}  // namespace zor::anov
