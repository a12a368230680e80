// The chi-square chart of a chi-square test: the shape by the degrees of
// freedom, the reference value it is scaled by, the columns of the critical
// line and the mark, the chart on the screen and as ZORGRAPH shows it.
#include "graph/chi_square_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/modules/chis.h"
#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::graph {
namespace {

TEST(ChiSquareShape, ByTheDegreesOfFreedom) {
  const struct {
    double degrees;
    int shape;
  } cases[] = {{1, 1}, {8, 1}, {9, 2}, {19, 2}, {20, 3}, {81, 3}};
  for (const auto& c : cases) EXPECT_EQ(chiSquareShape(c.degrees), c.shape) << c.degrees;
}

TEST(ChiSquareReference, NearestLevelAndColumnAndBeyondTwenty) {
  const struct {
    float alpha;
    double degrees;
    double value;
  } cases[] = {
      {0.05f, 5, 11.07},   {0.1f, 20, 28.41},   {0.99f, 1, .00003},
      {0.05f, 7, 11.07},   // 5 is nearer than 10
      {0.05f, 8, 18.3},    // 10 is nearer than 5
      {0.05f, 3, 3.841},   // as near to 1 as to 5: the smaller
      {0.05f, 13, 24.99},  // 15 is nearer than 10
      {0.03f, 5, 12.83},   // .025 is nearer (.005) than .05 (.02)
      {0.075f, 5, 11.07},  // as near to .05 as to .1: the smaller
      {0.5f, 10, 15.98},   // nearer to .1 than to .9
      {0.001f, 1, 7.879},  // beyond the levels: the nearest, .005
      {1.0f, 5, .4117},    // and .99
      {0.0f, 10, 25.18},
      // Beyond 20: 1.3 a degree of freedom, 0.8 for the levels .99 and .9.
      {0.05f, 25, 31.41 + 5 * 1.3},  // 37.91
      {0.05f, 21, 31.41 + 1.3},
      {0.01f, 81, 37.56 + 61 * 1.3},
      {0.9f, 25, 12.44 + 5 * 0.8},
      {0.99f, 30, 7.433 + 10 * 0.8},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(chiSquareReference(c.alpha, c.degrees), c.value, 1e-9) << c.alpha << " " << c.degrees;
  }
}

ChiSquareChartTest test5(double statistic, float critical, bool accepted) {
  ChiSquareChartTest t;
  t.degrees = 5;
  t.alpha = 0.05f;  // reference 11.07: 68 / 11.07 columns a unit
  t.critical = critical;
  t.statistic = statistic;
  t.accepted = accepted;
  return t;
}

TEST(ChiSquareMarks, ColumnsOfTheLineAndTheMark) {
  const struct {
    const char* name;
    double statistic;
    float critical;
    bool accepted;
    int line, mark;
  } cases[] = {
      {"the example problem", 3.8333333333333335, 11.07f, true, 68, 24},  // 3.8333 x 6.1427 = 23.5
      {"rejected beyond the line", 15, 11.07f, false, 68, 78},  // 92.1 held at 78
      {"accepted on the line steps left", 11.07, 11.07f, true, 68, 67},
      {"rejected on the line steps right", 11.1, 11.07f, false, 68, 69},
      {"a statistic of 0", 0, 11.07f, true, 68, 2},
      {"a critical value beyond the frame", 200, 150.0f, false, 78, 79},
      // The accepted mark keeps a column inside the frame: the line steps right.
      {"a critical value of 0", 0, 0.0f, true, 3, 2},
      {"a critical value of 0, rejected", 1, 0.0f, false, 2, 6},
      {"rejected on a line at 2", 0, 0.0f, false, 2, 3},
  };
  for (const auto& c : cases) {
    const ChiSquareMarks m = chiSquareMarks(test5(c.statistic, c.critical, c.accepted));
    EXPECT_EQ(m.critical, c.line) << c.name;
    EXPECT_EQ(m.statistic, c.mark) << c.name;
  }
}

class ChiSquareScreen : public ::testing::Test {
 protected:
  void draw(const ChiSquareChartTest& t) {
    ui.kind = kind::kNewEntry;
    drawChiSquareChart(ui, t);
  }
  int messageFg() const { return m.state.messageColor[kind::kNewEntry]; }
  int miscFg() const { return m.state.miscColor[kind::kNewEntry]; }
  test::TestMachine m;
  Ui ui{m.console, m.state};
};

TEST_F(ChiSquareScreen, AcceptedTestOfFiveDegreesOfFreedom) {
  draw(test5(3.8333333333333335, 11.07f, true));
  EXPECT_EQ(m.text(1, 1, 3), "┌──");
  EXPECT_EQ(m.text(1, 28, 26), "   C H I - S Q U A R E    ");
  EXPECT_EQ(m.ch(22, 1), 192);
  // Shape 1, each piece two rows above its listed row.
  EXPECT_EQ(m.ch(20, 3), ':');
  EXPECT_EQ(m.text(2, 12, 3), ".∙.");
  EXPECT_EQ(m.text(19, 33, 3), ":∙.");
  EXPECT_EQ(m.text(20, 36, 12), ":∙∙∙∙∙∙∙∙∙∙.");
  EXPECT_EQ(m.text(20, 77, 2), ". ");
  EXPECT_EQ(m.fg(20, 3), messageFg());
  // The critical line over the curve, its value under the axis ending two
  // columns before it.
  for (int r = 16; r <= 21; ++r) EXPECT_EQ(m.ch(r, 68), 179) << r;
  EXPECT_EQ(m.ch(15, 68), ' ');
  EXPECT_EQ(m.text(23, 61, 7), " 11.07 ");
  EXPECT_EQ(m.fg(23, 62), m.state.inputColor[kind::kNewEntry]);
  EXPECT_EQ(m.fg(18, 68), m.state.inputColor[kind::kNewEntry]);
  // The words: the decided one in Misc.
  EXPECT_EQ(m.text(15, 40, 6), "Accept");
  EXPECT_EQ(m.text(15, 73, 6), "Reject");
  EXPECT_EQ(m.fg(15, 40), miscFg());
  EXPECT_EQ(m.fg(15, 73), messageFg());
  EXPECT_EQ(m.ch(21, 24), 254);
  EXPECT_EQ(m.fg(21, 24), miscFg());
  EXPECT_EQ(m.row(25), std::string(80, ' '));  // "please wait..." is gone
  EXPECT_EQ(m.console.row(), 25);
  EXPECT_EQ(m.console.col(), 1);
}

TEST_F(ChiSquareScreen, TheMarkNeverStandsOnTheFrame) {
  draw(test5(0, 0.0f, true));
  EXPECT_EQ(m.ch(21, 1), 179) << "the frame's line";
  EXPECT_EQ(m.ch(21, 2), 254);
  EXPECT_EQ(m.ch(21, 3), 179) << "the critical line";
}

TEST_F(ChiSquareScreen, RejectedTestShowsTheOtherWordDecided) {
  draw(test5(11.1, 11.07f, false));
  EXPECT_EQ(m.fg(15, 73), miscFg());
  EXPECT_EQ(m.fg(15, 40), messageFg());
  EXPECT_EQ(m.ch(21, 69), 254);
  EXPECT_EQ(m.ch(21, 68), 179);
}

TEST_F(ChiSquareScreen, TheOtherShapes) {
  ChiSquareChartTest t = test5(1, 1, true);
  t.degrees = 12;
  draw(t);
  EXPECT_EQ(m.text(7, 15, 7), ".∙∙∙∙..");
  EXPECT_EQ(m.text(20, 54, 25), ":∙∙∙∙∙.................. ");
  EXPECT_EQ(m.ch(2, 12), ' ') << "no piece of the first shape";

  t.degrees = 25;
  t.accepted = false;  // the critical line stays on column 2, left of the piece looked at
  draw(t);
  EXPECT_EQ(m.text(20, 3, 11), "......∙∙∙∙:");
  EXPECT_EQ(m.text(20, 70, 9), ":∙∙∙∙∙.. ");
  // The word stands over the last dot of the top piece.
  EXPECT_EQ(m.text(15, 30, 16), "...∙∙∙∙∙..Accept");
}

// A test for independence of 2 x 2 (1 degree of freedom, alpha .05, critical
// 3.841) whose statistic 0.7937 accepts, as the calculation and the viewer
// leave it.
class ChisGraph : public ::testing::Test {
 protected:
  void SetUp() override {
    m.use({registerZorGraph});
    SharedState& s = m.state;
    s.moduleCode = "CHIS";
    s.moduleName = "Chi-Square Analysis";
    s.dataState = 1;
    s.problemOption1 = chis::kIndependence;
    s.columnCount = 2;
    s.pointCount[1] = s.pointCount[2] = 2;
    s.alphaError = 0.05;
    s.degreesOfFreedom = 1;
    s.criticalValue = 3.841;
    s.dataTable[1][21] = 12;
    s.results.resultCount = 2;
    s.results.resultValue[chis::line::kCritical] = 3.841f;
    s.results.resultValue[chis::line::kComputed] = 0.79365079365079361;
    s.results.nullDecision = 1;
  }
  test::TestMachine m;
};

TEST_F(ChisGraph, WantGraphicsShowsTheChiSquareChart) {
  m.keys("Y\n");
  EXPECT_EQ(m.run("ZORGRAPH").how, RunEnd::ScriptEnded);
  EXPECT_TRUE(m.shows("C H I - S Q U A R E")) << m.screen();
  // 68 / 3.841 = 17.7 columns a unit: the line at 68, the mark at 14.
  EXPECT_EQ(m.ch(18, 68), 179);
  EXPECT_EQ(m.ch(21, 14), 254);
  EXPECT_EQ(m.text(25, 1, 27), "Send Copy to Printer (Y/N) ");
}

TEST_F(ChisGraph, ThePrinterCopyThenTheExpectedTableIsCleared) {
  m.keys("Y\nY\nP\n");
  m.run("ZORGRAPH");
  EXPECT_EQ(m.lastProgram(), "ZORFULL") << m.screen();
  const std::string printed = m.printerOutput();
  EXPECT_NE(printed.find("Accept"), std::string::npos);
  EXPECT_NE(printed.find("3.841"), std::string::npos);
  EXPECT_NE(printed.find('o'), std::string::npos);  // the mark
  EXPECT_EQ(m.state.dataTable[1][21], 0);
}

TEST_F(ChisGraph, NoResultsNoQuestion) {
  m.state.results.resultCount = 0;
  m.run("ZORGRAPH");  // no keys: a question would end the script
  EXPECT_EQ(m.result().how, RunEnd::Unregistered);
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
}

}  // namespace
}  // namespace zor::graph
