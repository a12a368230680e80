// The totals of a contingency table, which the set-up writes and the report
// lists.
#include <gtest/gtest.h>

#include "framework/modules/chis.h"

namespace zor {
namespace {

TEST(ContingencyTotals, RowsColumnsAndGrandTotal) {
  SharedState s;
  s.columnCount = 3;
  const double values[3][2] = {{1, 2}, {3, 4}, {5, 6}};
  for (int i = 1; i <= 3; ++i) {
    s.pointCount[i] = 2;
    for (int j = 1; j <= 2; ++j) s.dataTable[i][j] = values[i - 1][j - 1];
  }
  chis::addContingencyTotals(s);
  EXPECT_EQ(s.dataTable[1][3], 3);
  EXPECT_EQ(s.dataTable[2][3], 7);
  EXPECT_EQ(s.dataTable[3][3], 11);
  EXPECT_EQ(s.dataTable[4][1], 9);
  EXPECT_EQ(s.dataTable[4][2], 12);
  EXPECT_EQ(s.dataTable[4][3], 21);
  EXPECT_EQ(s.pointCount[1], 2);
  EXPECT_EQ(s.pointCount[4], 0);
}

}  // namespace
}  // namespace zor
