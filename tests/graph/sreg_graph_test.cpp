// ZORGRAPH after a bi-variate regression: "Want Graphics?", the regression
// model chart of the calculated line, its printer copy and the clean-up.
#include <gtest/gtest.h>

#include "framework/modules/sreg.h"
#include "framework/programs.h"
#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

// X = 0, 31, 62 and Y = 1, 62, 125: the line Y = 2/3 + 2 X runs from the
// bottom left to the top right of the chart.
class SregGraphMachine : public CalcMachine {
 public:
  SregGraphMachine() {
    use({registerZorGraph});
    state.moduleCode = "SREG";
    state.moduleName = "Bi-Variate Analysis";
    state.columnCount = 2;
    state.pointCount[1] = state.pointCount[2] = 3;
    state.columnName[1] = "HOURS";
    state.columnName[2] = "SCORE";
    state.dependentVariable = 2;
    state.criticalValue = 12.71;
    const double x[] = {0, 31, 62}, y[] = {1, 62, 125};
    for (int j = 1; j <= 3; ++j) {
      state.dataTable[1][j] = x[j - 1];
      state.dataTable[2][j] = y[j - 1];
    }
    run("ZORCALC");
    state.dataState = 1;  // as the viewer leaves it
  }
};

TEST(SregGraph, ChartOfTheCalculatedLineAndItsPrinterCopy) {
  SregGraphMachine m;
  ASSERT_EQ(m.state.results.resultCount, 13);
  m.keys("Y\nY\nP\n");
  m.run("ZORGRAPH");
  ASSERT_EQ(m.lastProgram(), "ZORFULL");
  // The chart stays on the screen under the wait box of the clean-up.
  EXPECT_NE(m.row(1).find("   R E G R E S S I O N    M O D E L    "), std::string::npos);
  EXPECT_EQ(m.text(12, 12, 5), "SCORE");
  EXPECT_EQ(m.text(21, 45, 5), "HOURS");
  EXPECT_EQ(m.fg(2, 74), m.state.miscColor[3]);  // the line
  EXPECT_EQ(m.fg(2, 76), m.state.inputColor[3]);  // a point

  const std::string printed = m.printerOutput();
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(printed.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 24u);
  // Y from 1 to 125 in 20 rows of 6.2: the points on rows 21, 11 and 2 at
  // columns 14, 45 and 76; the line from row 21 (1 at X = 0) to row 2.
  EXPECT_EQ(lines[20][13], 'o');
  EXPECT_EQ(lines[10][44], 'o');
  EXPECT_EQ(lines[1][75], 'o');
  EXPECT_EQ(lines[20][16], '-');
  EXPECT_EQ(lines[1][73], '-');
  EXPECT_EQ(lines[0][9], '*');  // the frame
  EXPECT_EQ(lines[1].substr(3, 3), "125");
  EXPECT_NE(lines[22].find("SCORE =  .6666667  +  2 HOURS"), std::string::npos);

  // The residual listing is gone with the clean-up; the data stay.
  for (int c = sreg::column::kActual; c <= sreg::column::kResidual; ++c) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.cell(c, j), 0) << c << "," << j;
  }
  EXPECT_EQ(m.cell(2, 3), 125);
}

}  // namespace
}  // namespace zor::test
