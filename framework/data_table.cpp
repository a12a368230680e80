#include "framework/data_table.h"

#include <algorithm>

namespace zor {

std::span<const double> columnValues(const SharedState& s, int column, int n) {
  if (column < 0 || column > kTableColumns) return {};
  return std::span<const double>(s.dataTable[static_cast<std::size_t>(column)].data() + 1,
                                 static_cast<std::size_t>(std::clamp(n, 0, kTablePoints)));
}

std::span<const double> columnValues(const SharedState& s, int column) {
  if (column < 0 || column > kTableColumns) return {};
  return columnValues(s, column, s.pointCount[static_cast<std::size_t>(column)]);
}

void clearTableRange(SharedState& s, int c1, int c2, int p1, int p2) {
  c1 = std::max(c1, 1);
  c2 = std::min(c2, kTableColumns);
  p1 = std::max(p1, 1);
  p2 = std::min(p2, kTablePoints);
  for (int c = c1; c <= c2; ++c) {
    for (int p = p1; p <= p2; ++p) s.dataTable[c][p] = 0;
    if (p1 == 1) {
      s.pointCount[c] = 0;
      s.columnName[c] = "";
    }
  }
}

void clearSetupList(SharedState& s) {
  for (int i = 1; i <= 10; ++i) s.setupList[i] = 0;
}

}  // namespace zor
