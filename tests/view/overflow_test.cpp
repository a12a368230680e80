// A value too large for any picture on the information-entered page: its
// overflow form stays on its row, and the rows below keep their values.
#include <gtest/gtest.h>

#include "framework/programs.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

TEST(EnteredPage, AHugeValueOverflowsWithinItsRow) {
  TestMachine m;
  m.use({registerZorView});
  SharedState& s = m.state;
  s.moduleName = "Descriptive Statistics";
  s.moduleCode = "DSTA";
  s.levelCount = 1;
  s.dataState = 1;
  s.columnCount = 1;
  s.pointCount[1] = 4;
  s.columnName[1] = "Score";
  const double values[] = {1E+300, 2, -1.25E+20, 3};
  for (int j = 1; j <= 4; ++j) s.dataTable[1][j] = values[j - 1];
  m.keys("S\n");
  m.run("ZORVIEW");
  // Each overflow is "%" and the exponent form; rows 12 and 14 keep their
  // values in the column the layout gives them.
  EXPECT_EQ(m.row(11), "   1 =  %1E+300" + std::string(65, ' ')) << m.screen();
  EXPECT_EQ(m.text(12, 1, 6), "   2 =");
  EXPECT_EQ(m.row(13), "   3 =  %-1.25E+20" + std::string(62, ' '));
  EXPECT_EQ(m.text(14, 1, 6), "   4 =");
  EXPECT_EQ(m.row(12).find('2', 6), m.row(14).find('3', 6));
  EXPECT_EQ(m.row(15), std::string(80, ' '));
}

}  // namespace
}  // namespace zor::test
