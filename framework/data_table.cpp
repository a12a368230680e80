/*
 * Gives out, rearranges and clears columns of the data table in the shared state block. Points
 * count from 1, and a column's values, count and name are kept in step. Rearranging works in
 * place, with one row of values held aside at a time.
 */
#include "framework/data_table.h"

#include <algorithm>
#include <string>

#include "framework/ui.h"

namespace zor {

std::span<const double> columnValues(const SharedState& s, int column, int n) {
  if (column < 0 || column > kTableColumns) return {};
  // The + 1 steps over point 0; the span looks into the table itself, so it must not outlive s.
  return std::span<const double>(s.dataTable[static_cast<std::size_t>(column)].data() + 1,
                                 static_cast<std::size_t>(std::clamp(n, 0, kTablePoints)));
}

std::span<const double> columnValues(const SharedState& s, int column) {
  if (column < 0 || column > kTableColumns) return {};
  return columnValues(s, column, s.pointCount[static_cast<std::size_t>(column)]);
}

bool moveColumns(SharedState& s, const std::vector<int>& chosen, bool keepOwnCounts) {
  const int m = std::min(static_cast<int>(chosen.size()), kTableColumns);
  const int oldColumns = s.columnCount;
  bool changed = m != oldColumns;
  // An equal number of columns can still be a change: with two columns, {2, 1} differs at k = 1,
  // while {1, 2} does not.
  for (int k = 1; k <= m; ++k) {
    if (chosen[static_cast<std::size_t>(k - 1)] != k) changed = true;
  }
  auto valid = [](int c) { return c >= 1 && c <= kTableColumns; };

  // Counts and names are taken before anything is written, because the later loop overwrites them
  // in columns that may also be sources.
  int largest = 0;
  std::vector<int> counts(static_cast<std::size_t>(m) + 1, 0);
  std::vector<std::string> names(static_cast<std::size_t>(m) + 1);
  for (int k = 1; k <= m; ++k) {
    const int c = chosen[static_cast<std::size_t>(k - 1)];
    counts[static_cast<std::size_t>(k)] = valid(c) ? std::clamp(s.pointCount[c], 0, kTablePoints) : 0;
    names[static_cast<std::size_t>(k)] = valid(c) ? s.columnName[c] : " ";
    largest = std::max(largest, counts[static_cast<std::size_t>(k)]);
  }
  // Point by point through a temporary row, so a column may be chosen twice
  // or moved onto a column that is itself still to be read.
  std::vector<double> row(static_cast<std::size_t>(m) + 1);
  for (int j = 1; j <= largest; ++j) {
    for (int k = 1; k <= m; ++k) {
      const int c = chosen[static_cast<std::size_t>(k - 1)];
      row[static_cast<std::size_t>(k)] = valid(c) ? s.dataTable[c][j] : 0.0;
    }
    // Written only once the whole row is read: for {2, 1} with values 5 and 7, row holds 7 and 5
    // before either column changes.
    for (int k = 1; k <= m; ++k) s.dataTable[k][j] = row[static_cast<std::size_t>(k)];
  }
  for (int k = 1; k <= m; ++k) {
    // For counts 3 and 5 without keepOwnCounts both columns get 5, and the shorter one's points 4
    // and 5 keep what the table held there.
    const int n = keepOwnCounts ? counts[static_cast<std::size_t>(k)] : largest;
    s.pointCount[k] = n;
    s.columnName[k] = names[static_cast<std::size_t>(k)];
    for (int j = n + 1; j <= kTablePoints; ++j) s.dataTable[k][j] = 0;
  }
  for (int k = m + 1; k <= kTableColumns; ++k) {
    for (int j = 1; j <= kTablePoints; ++j) s.dataTable[k][j] = 0;
    s.pointCount[k] = 0;
    s.columnName[k] = k <= 10 ? " " : "";
  }
  s.columnCount = m;
  return changed;
}

void clearTableRange(SharedState& s, int c1, int c2, int p1, int p2) {
  c1 = std::max(c1, 1);
  c2 = std::min(c2, kTableColumns);
  p1 = std::max(p1, 1);
  p2 = std::min(p2, kTablePoints);
  for (int c = c1; c <= c2; ++c) {
    for (int p = p1; p <= p2; ++p) s.dataTable[c][p] = 0;
    // p1 is already raised to 1, so a start of 0 or less counts too.
    if (p1 == 1) {
      s.pointCount[c] = 0;
      s.columnName[c] = "";
    }
  }
}

void setResidualListing(ResultsRecord& r) {
  r.listTitle[0] = "Residual Analysis";
  r.listTitle[1] = blanks(11) + "Number" + blanks(10) + "Y-Actual" + blanks(11) + "Y-Pred" + blanks(11) + "Residual";
  r.listTitle[2] = "";
  // Both pictures are 17 characters wide, so either kind of value takes the same room.
  r.listFormat[0] = "###,###,###      ";
  r.listFormat[1] = "###,###,###.#### ";
  r.listNumberFormat = blanks(10) + "#####" + blanks(4);
}

void clearSetupList(SharedState& s) {
  for (int i = 1; i <= 10; ++i) s.setupList[i] = 0;
}

}  // namespace zor
