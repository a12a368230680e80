/*
 * Adds row, column and grand totals around a contingency table, in place.
 */
#include "framework/modules/chis.h"

#include <algorithm>

namespace zor::chis {

void addContingencyTotals(SharedState& s) {
  // One column and one row are held back for the totals, so they land at column 25 and point 100
  // at the furthest.
  const int columns = std::clamp(s.columnCount, 0, kTableColumns - 1);
  const int rows = std::clamp(s.pointCount[1], 0, kTablePoints - 1);
  double grand = 0;
  for (int i = 1; i <= columns; ++i) {
    double sum = 0;
    for (int j = 1; j <= rows; ++j) sum += s.dataTable[i][j];
    s.dataTable[i][rows + 1] = sum;
    grand += sum;
  }
  for (int j = 1; j <= rows; ++j) {
    double sum = 0;
    for (int i = 1; i <= columns; ++i) sum += s.dataTable[i][j];
    s.dataTable[columns + 1][j] = sum;
  }
  s.dataTable[columns + 1][rows + 1] = grand;
}

}  // namespace zor::chis
