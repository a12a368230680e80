// The normal-curve chart of a hypothesis test: the mark's column, the lines
// and words of each kind of test, and the chart as ZORGRAPH shows it.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/modules/hypt.h"
#include "framework/programs.h"
#include "graph/normal_chart.h"
#include "tests/support/test_machine.h"

namespace zor::graph {
namespace {

// mu0 50, SE 1, critical 2: the limits 48 and 52 lie at columns 10 and 70.
NormalChartTest twoSided(double statistic) {
  NormalChartTest t;
  t.nullHypothesis = 50;
  t.standardError = 1;
  t.critical = 2;
  t.statistic = statistic;
  t.accepted = statistic >= 48 && statistic <= 52;
  return t;
}

TEST(NormalMark, ColumnOfTheStatistic) {
  const struct {
    double statistic;
    int column;
  } cases[] = {
      {50, 40},  {51, 55},  {49, 25},
      {48, 10},  {52, 70},    // on a limit: accepted, inside the lines
      {52.1, 73}, {47.9, 7},  // just beyond a limit: beyond its line
      {1e9, 79},  {-1e9, 2},  // far away: at the frame, never on a line
      {53.5, 79}, {46.6, 2},  // (3.5 x 15 + 40 = 92.5) kept within the frame
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalMarkColumn(twoSided(c.statistic)), c.column) << c.statistic;
  }
}

TEST(NormalMark, ACriticalValueOfZeroDividesNothing) {
  NormalChartTest t = twoSided(50);
  t.critical = 0;
  EXPECT_EQ(normalMarkColumn(t), 40);
  t.statistic = 50.5;
  EXPECT_EQ(normalMarkColumn(t), 79);
  t.statistic = 49;
  EXPECT_EQ(normalMarkColumn(t), 2);
  t.standardError = std::nan("");
  t.statistic = 50;
  EXPECT_EQ(normalMarkColumn(t), 40);
}

class NormalChartScreen : public ::testing::Test {
 protected:
  void draw(const NormalChartTest& t) {
    ui.kind = kind::kNewEntry;
    drawNormalCurveChart(ui, t);
  }
  test::TestMachine m;
  Ui ui{m.console, m.state};
};

TEST_F(NormalChartScreen, TwoSidedTestDrawsBothLinesAndWords) {
  draw(twoSided(52.1));
  EXPECT_EQ(m.text(1, 1, 4), "┌───");
  EXPECT_EQ(m.text(1, 24, 34), "   Standard Normal Distribution   ");
  for (int r = 15; r <= 21; ++r) {
    EXPECT_EQ(m.ch(r, 8), 179) << r;
    EXPECT_EQ(m.ch(r, 72), 179) << r;
  }
  EXPECT_EQ(m.ch(14, 8), ' ');
  EXPECT_EQ(m.text(13, 2, 6), "reject");
  EXPECT_EQ(m.text(13, 73, 6), "reject");
  EXPECT_EQ(m.text(13, 37, 6), "accept");
  // The axis: a ending at column 10, mu0 at 43, b at 80 (two columns before).
  EXPECT_EQ(m.text(23, 7, 2), "48");
  EXPECT_EQ(m.text(23, 40, 2), "50");
  EXPECT_EQ(m.text(23, 77, 2), "52");
  EXPECT_EQ(m.ch(21, 73), 177);
  const int k = kind::kNewEntry;
  EXPECT_EQ(m.fg(21, 73), m.state.miscColor[k]);
  // Rejected on the upper side: that "reject" is decided, the others not.
  EXPECT_EQ(m.fg(13, 73), m.state.miscColor[k]);
  EXPECT_EQ(m.fg(13, 2), m.state.inputColor[k]);
  EXPECT_EQ(m.fg(13, 37), m.state.inputColor[k]);
  EXPECT_EQ(m.console.row(), 25);
  EXPECT_EQ(m.console.col(), 1);
}

TEST_F(NormalChartScreen, OneSidedLowerTestDrawsOnlyTheLeftLine) {
  NormalChartTest t = twoSided(49);
  t.upperTested = false;
  t.accepted = true;
  draw(t);
  EXPECT_EQ(m.ch(18, 8), 179);
  EXPECT_EQ(m.ch(18, 72), ' ');
  EXPECT_EQ(m.text(13, 73, 6), "      ");
  EXPECT_EQ(m.text(23, 60, 21), std::string(21, ' '));
  EXPECT_EQ(m.ch(21, 25), 177);
  EXPECT_EQ(m.fg(13, 37), m.state.miscColor[kind::kNewEntry]);  // accepted
}

TEST_F(NormalChartScreen, TheBellCurveAndItsMirror) {
  draw(twoSided(50));
  const struct {
    int row, col, ch;
  } cells[] = {
      {19, 2, '.'}, {19, 6, 249}, {19, 9, ':'}, {18, 12, 249}, {14, 21, ':'}, {7, 28, ':'},
      {2, 39, '.'}, {2, 40, '.'}, {2, 41, '.'}, {2, 42, '.'},     // the top: entry 38 mirrored at 42
      {19, 79, '.'}, {19, 73, 249}, {3, 43, ':'}, {3, 44, 249}, {4, 47, 249},  // mirrored entries
      {19, 72, 179},  // the upper critical line over the curve
  };
  for (const auto& c : cells) EXPECT_EQ(m.ch(c.row, c.col), c.ch) << c.row << "," << c.col;
  EXPECT_EQ(m.fg(19, 2), m.state.messageColor[kind::kNewEntry]);
}

// A one-population test of 52 against 50 (SE 1, 1.96, two sided) as the
// calculation and the viewer leave it.
class HyptGraph : public ::testing::Test {
 protected:
  void SetUp() override {
    m.use({registerZorGraph});
    SharedState& s = m.state;
    s.moduleCode = "HYPT";
    s.moduleName = "Hypothesis Testing";
    s.dataState = 1;
    s.columnCount = 1;
    s.setupList[hypt::setup::kSides] = 2;
    s.setupList[hypt::setup::kVariance] = 2;
    s.criticalF = 50;
    s.criticalValue = 1.96;
    s.dataTable[hypt::column::kFirstSample][hypt::column::kMeanPoint] = 52;
    s.results.resultCount = 9;
    s.results.resultValue[hypt::line::kStandardError] = 1;
    s.results.nullDecision = 0;
  }
  test::TestMachine m;
};

TEST_F(HyptGraph, WantGraphicsShowsTheNormalCurveChart) {
  m.keys("Y\n");
  EXPECT_EQ(m.run("ZORGRAPH").how, RunEnd::ScriptEnded);
  EXPECT_TRUE(m.shows("Standard Normal Distribution")) << m.screen();
  // (52 - 50) / (3.92 / 60) + 40 = 70.6: beyond the line at 72, so 73.
  EXPECT_EQ(m.ch(21, 73), 177);
  EXPECT_EQ(m.text(25, 1, 27), "Send Copy to Printer (Y/N) ");
}

TEST_F(HyptGraph, ThePrinterCopyAndTheHandOverKeepTheFormsChoices) {
  m.keys("Y\nY\nP\n");
  m.run("ZORGRAPH");
  EXPECT_EQ(m.lastProgram(), "ZORFULL") << m.screen();
  const std::string printed = m.printerOutput();
  EXPECT_NE(printed.find("reject"), std::string::npos);
  EXPECT_NE(printed.find("X"), std::string::npos);  // the mark
  EXPECT_EQ(m.state.setupList[hypt::setup::kSides], 2);
  EXPECT_EQ(m.state.dataTable[hypt::column::kFirstSample][hypt::column::kMeanPoint], 52);
}

}  // namespace
}  // namespace zor::graph
