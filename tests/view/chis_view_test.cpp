// ZORVIEW: the chi-square report. A test for independence lists the observed
// table with its totals, then the expected table with its totals, then the
// critical and the computed value with the decision; goodness of fit lists
// its two columns and the result lines. Whatever the report exchanges for its
// listings is back in place afterwards, also when the output is aborted.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/modules/chis.h"
#include "framework/programs.h"
#include "platform/failure.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

namespace slot = chis::line;

// The report's pages on the screen: the screens at which a page waited for
// ENTER.
std::vector<std::vector<std::string>> pages(const std::string& trace) {
  std::vector<std::vector<std::string>> out;
  for (auto& screen : traceScreens(trace)) {
    if (screen.size() == 25 && screen[24].find("hit ENTER") != std::string::npos) out.push_back(screen);
  }
  return out;
}

class ChisView : public ::testing::Test {
 protected:
  ChisView() {
    m.use({registerZorView});
    SharedState& s = m.state;
    s.moduleCode = "CHIS";
    s.moduleName = "Chi-Square Analysis";
    s.levelCount = 1;
    s.dataState = 2;
    s.alphaError = 0.05;
  }

  void results(double critical, double chi, int decision) {
    ResultsRecord& r = m.state.results;
    m.state.criticalValue = critical;
    r.resultCount = 2;
    r.resultLabel[slot::kCritical] = "Critical Chi Square Value:";
    r.resultValue[slot::kCritical] = critical;
    r.resultLabel[slot::kComputed] = "Computed Chi Square Value:";
    r.resultValue[slot::kComputed] = chi;
    r.nullDecision = decision;
  }

  // Columns (12, 7), (5, 9) and (8, 14) with their totals, and the expected
  // table 20 points below, as the set-up and the calculation leave them.
  // R: t <- chisq.test(matrix(c(12, 7, 5, 9, 8, 14), nrow = 2), correct =
  // FALSE); t$expected (8.636364, 10.363636 | 6.363636, 7.636364 | 10, 12,
  // row sums 25, 30, column sums 19, 14, 22); t$statistic 3.670802;
  // qchisq(0.95, 2) 5.991465.
  void threeByTwo() {
    SharedState& s = m.state;
    s.problemOption1 = chis::kIndependence;
    s.columnCount = 3;
    const char* const names[] = {"Men", "Women", "Kids"};
    const double observed[4][3] = {{12, 7, 19}, {5, 9, 14}, {8, 14, 22}, {25, 30, 55}};
    const double expected[4][3] = {
        {19.0 * 25 / 55, 19.0 * 30 / 55, 19}, {14.0 * 25 / 55, 14.0 * 30 / 55, 14}, {10, 12, 22}, {25, 30, 55}};
    for (int c = 1; c <= 4; ++c) {
      if (c <= 3) {
        s.pointCount[c] = 2;
        s.columnName[c] = names[c - 1];
      }
      for (int j = 1; j <= 3; ++j) {
        s.dataTable[c][j] = observed[c - 1][j - 1];
        s.dataTable[c][20 + j] = expected[c - 1][j - 1];
      }
    }
    s.degreesOfFreedom = 2;
    results(5.991, 3.670802005, 1);
  }

  void goodnessOfFit() {
    SharedState& s = m.state;
    s.problemOption1 = chis::kGoodnessOfFit;
    s.columnCount = 2;
    s.pointCount[1] = s.pointCount[2] = 6;
    s.columnName[1] = "Obs";
    s.columnName[2] = "Exp";
    const double o[] = {26, 23, 17, 14, 12, 8};
    const double e[] = {30, 20, 20, 10, 10, 10};
    for (int j = 1; j <= 6; ++j) {
      s.dataTable[1][j] = o[j - 1];
      s.dataTable[2][j] = e[j - 1];
    }
    s.degreesOfFreedom = 5;
    // R: chisq.test(o, p = e / 100)$statistic 3.833333
    results(11.07, 3.8333333333333335, 1);
  }

  void expectUnchanged(const SharedState& before) const {
    const SharedState& s = m.state;
    EXPECT_EQ(s.dataTable, before.dataTable);
    EXPECT_EQ(s.pointCount, before.pointCount);
    EXPECT_EQ(s.columnName, before.columnName);
    EXPECT_EQ(s.columnCount, before.columnCount);
    EXPECT_EQ(s.results.resultCount, before.results.resultCount);
    EXPECT_EQ(s.results.resultValue, before.results.resultValue);
  }

  TestMachine m;
};

TEST_F(ChisView, IndependenceReportListsBothTablesWithTheirTotals) {
  threeByTwo();
  const SharedState before = m.state;
  m.keys("D\nCHI\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  const std::vector<std::string> lines = crlfLines(m.readFile('B', "O-CHI"));
  const std::vector<std::string> want = {
      line({{1, "ZOR-Chi-Square Analysis"}, {47, "O-CHI"}, {59, "12-22-2026 - 10:30:00"}}),
      line({}),
      line({{23, "Information Entered - Observations"}}),
      line({}),
      line({}),
      line({{5, "Number of Columns:"}, {45, " 3 "}}),
      line({{5, "Number of Rows:"}, {45, " 2 "}}),
      line({{5, "Alpha Error:"}, {45, " .05 "}}),
      line({{5, "Degrees of Freedom:"}, {45, " 2 "}}),
      line({{5, "Critical Chi-Square value:"}, {45, " 5.991 "}}),
      line({}),
      // Whole values below 100: columns 6 wide, the totals in the last
      // column and the last row.
      line({{1, "        Men   Women Kids  Total"}}),
      line({}),
      line({{1, "   1 =    12     5     8    25 "}}),
      line({{1, "   2 =     7     9    14    30 "}}),
      line({{1, " Total    19    14    22    55 "}}),
      line({}),
      line({}),
      line({{29, "Results - Expectations"}}),
      line({}),
      line({}),
      // Three decimals: columns 8 wide; whole values keep blanks where the
      // decimals would stand.
      line({{1, "          Men     Women   Kids    Total"}}),
      line({}),
      line({{1, "   1 =    8.636   6.364  10      25    "}}),
      line({{1, "   2 =   10.364   7.636  12      30    "}}),
      line({{1, " Total   19      14      22      55    "}}),
      line({}),
      line({}),
      line({}),
      line({{5, "Critical Chi Square Value:"}, {45, "              5.9910"}}),
      line({}),
      line({{5, "Computed Chi Square Value:"}, {45, "              3.6708"}}),
      line({}),
      line({}),
      line({{18, "A C C E P T    N U L L    H Y P O T H E S I S"}}),
  };
  ASSERT_GE(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(lines.back(), "*** End of Results ***");
  expectUnchanged(before);
}

TEST_F(ChisView, AbortedInTheExpectedListingPutsTheTablesBack) {
  threeByTwo();
  const SharedState before = m.state;
  m.keys("D\nCHI\nR\n");
  m.run("ZORVIEW");
  const std::vector<std::string> whole = crlfLines(m.readFile('B', "O-CHI"));
  std::size_t at = 0;
  while (at < whole.size() && whole[at].find("   1 =    8.636") == std::string::npos) ++at;
  ASSERT_LT(at, whole.size());

  // The first expected row fails; Skip ends the report.
  m.state.dataState = 2;
  m.faults.add({FileOp::Write, "O-*", failure::kDiskFull, 1, static_cast<int>(at)});
  m.keys("D\nCHI2\nS\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  EXPECT_EQ(crlfLines(m.readFile('B', "O-CHI2")).back(), "output aborted");
  expectUnchanged(before);
}

TEST_F(ChisView, ALongExpectedListingPutsTheResultsOnANewPage) {
  // Ten rows: the expected listing ends below row 15.
  SharedState& s = m.state;
  s.problemOption1 = chis::kIndependence;
  s.columnCount = 2;
  for (int c = 1; c <= 2; ++c) {
    s.pointCount[c] = 10;
    s.columnName[c] = c == 1 ? "A" : "B";
    for (int j = 1; j <= 10; ++j) {
      s.dataTable[c][j] = 5;
      s.dataTable[c][20 + j] = 5;
    }
  }
  chis::addContingencyTotals(s);
  for (int j = 1; j <= 11; ++j) {
    for (int c = 1; c <= 3; ++c) s.dataTable[c][20 + j] = s.dataTable[c][j];
  }
  s.degreesOfFreedom = 9;
  results(16.92f, 0, 1);
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\n");
  m.run("ZORVIEW");
  const auto screens = pages(trace.str());
  // The information page, the expected listing, the result lines (and the
  // last page again under the output menu).
  ASSERT_GE(screens.size(), 3u);
  const auto& expected = screens[1];
  EXPECT_NE(expected[2].find("Results - Expectations"), std::string::npos);
  EXPECT_EQ(expected[17].substr(0, 22), " Total    50    50   1");
  const auto& lines = screens[2];
  EXPECT_EQ(lines[2].substr(4, 26), "Critical Chi Square Value:");
  EXPECT_EQ(lines[4].substr(4, 26), "Computed Chi Square Value:");
  EXPECT_EQ(lines[7].substr(17, 11), "A C C E P T");
}

TEST_F(ChisView, GoodnessOfFitOnTheScreen) {
  goodnessOfFit();
  m.state.results.nullDecision = 0;  // the banner follows the stored decision
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\n");
  m.run("ZORVIEW");
  const auto screens = pages(trace.str());
  ASSERT_GE(screens.size(), 2u);
  const auto& info = screens[0];
  EXPECT_EQ(info[2], padTo(std::string(29, ' ') + "Information Entered", 80));
  // No number of columns: the block starts with the rows.
  EXPECT_EQ(info[5].substr(0, 46), "    Number of Rows:                          6");
  EXPECT_EQ(info[8].substr(0, 50), "    Critical Chi-Square value:               11.07");
  EXPECT_EQ(info[10].substr(0, 19), "        Obs   Exp  ");
  EXPECT_EQ(info[12].substr(0, 19), "   1 =    26    30 ");
  EXPECT_EQ(info[17].substr(0, 19), "   6 =     8    10 ");
  EXPECT_EQ(info[18].substr(0, 7), "       ") << "no totals row";

  const auto& results = screens[1];
  // (80 - 7) / 2 = 36.5, rounded to even: column 36.
  EXPECT_EQ(results[2], padTo(std::string(35, ' ') + "Results", 80));
  EXPECT_EQ(results[5].substr(4, 60), padTo("Critical Chi Square Value:", 40) + "             11.0700");
  EXPECT_EQ(results[7].substr(4, 60), padTo("Computed Chi Square Value:", 40) + "              3.8333");
  EXPECT_EQ(results[10].substr(17, 11), "R E J E C T");
}

}  // namespace
}  // namespace zor::test
