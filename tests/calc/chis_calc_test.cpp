// ZORCALC's chi-square analysis on the test machine: the result lines and
// the decision, the expected table written below the observed one, and the
// problems that can't give a statistic. Statistics from R's
// chisq.test(correct = FALSE).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/modules/chis.h"
#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

namespace line = chis::line;

class ChisMachine : public CalcMachine {
 public:
  ChisMachine() {
    state.moduleCode = "CHIS";
    state.moduleName = "Chi-Square Analysis";
    state.alphaError = 0.05;
  }

  void goodnessOfFit(const std::vector<double>& observed, const std::vector<double>& expected, float critical) {
    state.problemOption1 = chis::kGoodnessOfFit;
    state.columnCount = 2;
    const int n = static_cast<int>(observed.size());
    state.pointCount[1] = state.pointCount[2] = n;
    state.columnName[1] = "Obs";
    state.columnName[2] = "Exp";
    for (int j = 1; j <= n; ++j) {
      state.dataTable[1][j] = observed[static_cast<std::size_t>(j - 1)];
      state.dataTable[2][j] = expected[static_cast<std::size_t>(j - 1)];
    }
    state.degreesOfFreedom = static_cast<float>(n - 1);
    state.criticalValue = critical;
  }

  // The columns of the table, each with its total after it and the row
  // totals in the next column, as the set-up leaves them.
  void contingency(const std::vector<std::vector<double>>& columns, float critical) {
    state.problemOption1 = chis::kIndependence;
    const int C = static_cast<int>(columns.size());
    const int R = static_cast<int>(columns[0].size());
    state.columnCount = C;
    double grand = 0;
    for (int c = 1; c <= C; ++c) {
      state.pointCount[c] = R;
      state.columnName[c] = "C" + std::to_string(c);
      double total = 0;
      for (int r = 1; r <= R; ++r) {
        const double v = columns[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)];
        state.dataTable[c][r] = v;
        state.dataTable[C + 1][r] += v;
        total += v;
      }
      state.dataTable[c][R + 1] = total;
      grand += total;
    }
    state.dataTable[C + 1][R + 1] = grand;
    state.degreesOfFreedom = static_cast<float>((C - 1) * (R - 1));
    state.criticalValue = critical;
  }
};

TEST(ChisCalc, GoodnessOfFitStoresTheTwoLinesAndTheDecision) {
  struct Case {
    const char* name;
    std::vector<double> observed, expected;
    float critical;
    double chi;
    int decision;
  };
  // R: chisq.test(o, p = e / sum(e))$statistic
  const Case cases[] = {
      {"the example problem", {26, 23, 17, 14, 12, 8}, {30, 20, 20, 10, 10, 10}, 11.07f, 3.8333333333333335, 1},
      {"10, 20, 30 against 20 each", {10, 20, 30}, {20, 20, 20}, 5.991f, 10, 0},
      // A statistic equal to the critical value accepts.
      {"on the critical value", {10, 20, 30}, {20, 20, 20}, 10.0f, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChisMachine m;
    m.goodnessOfFit(c.observed, c.expected, c.critical);
    const SharedState before = m.state;
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    EXPECT_EQ(m.state.dataState, 2);
    const ResultsRecord& r = m.state.results;
    EXPECT_EQ(r.resultCount, 2);
    EXPECT_EQ(r.resultLabel[line::kCritical], "Critical Chi Square Value:");
    EXPECT_EQ(r.resultValue[line::kCritical], c.critical);
    EXPECT_EQ(r.resultLabel[line::kComputed], "Computed Chi Square Value:");
    EXPECT_NEAR(r.resultValue[line::kComputed], c.chi, 1e-12);
    EXPECT_EQ(r.nullDecision, c.decision);
    EXPECT_EQ(m.state.dataTable, before.dataTable) << "goodness of fit writes nothing in the table";
  }
}

TEST(ChisCalc, IndependenceWritesTheExpectedTableBelowTheObserved) {
  ChisMachine m;
  // Columns (10, 20) and (30, 40): E = 12, 18 | 28, 42 with the totals 30, 70,
  // 40, 60 and 100; R: chisq.test(matrix(c(10, 20, 30, 40), nrow = 2),
  // correct = FALSE)$statistic 0.79365079365079361.
  m.contingency({{10, 20}, {30, 40}}, 3.841f);
  const SharedState before = m.state;
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  const struct {
    int column, point;
    double value;
  } cells[] = {
      {1, 21, 12}, {1, 22, 18}, {1, 23, 30},   // column 1 and its total
      {2, 21, 28}, {2, 22, 42}, {2, 23, 70},   // column 2 and its total
      {3, 21, 40}, {3, 22, 60}, {3, 23, 100},  // the row totals and the grand total
  };
  for (const auto& c : cells) EXPECT_NEAR(m.cell(c.column, c.point), c.value, 1e-12) << c.column << "," << c.point;
  EXPECT_EQ(m.cell(1, 24), 0);
  EXPECT_EQ(m.cell(4, 21), 0);
  EXPECT_EQ(m.cell(1, 20), 0);
  // The observed table, its totals, counts and names stay as they were.
  for (int c = 1; c <= 3; ++c) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.cell(c, j), before.dataTable[c][j]) << c << "," << j;
  }
  EXPECT_EQ(m.state.pointCount, before.pointCount);
  EXPECT_EQ(m.state.columnName, before.columnName);
  EXPECT_NEAR(m.value(line::kComputed), 0.79365079365079361, 1e-12);
  EXPECT_EQ(m.value(line::kCritical), 3.841f);
  EXPECT_EQ(m.state.results.nullDecision, 1);
}

TEST(ChisCalc, TenColumnsOfTenRows) {
  // cell (c, r) = (7 c r + c + 3 r) mod 11 + 1; R: chisq.test(m, correct =
  // FALSE) of that matrix gives 135.98278451687844 on 81 degrees of freedom,
  // and qchisq(0.95, 81) = 103.0095.
  std::vector<std::vector<double>> columns(10, std::vector<double>(10));
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) columns[c - 1][r - 1] = (7 * c * r + c + 3 * r) % 11 + 1;
  }
  ChisMachine m;
  m.contingency(columns, 103.0095f);
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_NEAR(m.value(line::kComputed), 135.98278451687844, 1e-11);
  EXPECT_EQ(m.state.results.nullDecision, 0);
  // Row 3 holds a 10 in every column, a row total of 100: its expected
  // frequencies are the column totals times 100 over the grand total.
  double grand = 0;
  for (int c = 1; c <= 10; ++c) grand += m.cell(c, 11);
  EXPECT_NEAR(m.cell(11, 31), grand, 1e-9);
  for (int c = 1; c <= 10; ++c) EXPECT_NEAR(m.cell(c, 23), m.cell(c, 11) * 100 / grand, 1e-12) << c;
}

TEST(ChisCalc, FrequenciesThatGiveNoStatisticAreNamedAndNothingIsStored) {
  struct Case {
    const char* name;
    bool goodnessOfFit;
    std::vector<std::vector<double>> columns;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"an expectation of 0",
       true,
       {{40, 30, 30}, {50, 0, 50}},
       {"The expectation of category 2 is 0, and the chi-square value divides by it.",
        "Every expectation must be above 0."}},
      {"a negative expectation",
       true,
       {{40, 30, 30}, {50, 60, -10}},
       {"The expectation of category 3 is negative:", "frequencies can't be below 0."}},
      {"a row of zeros",
       false,
       {{10, 0, 5}, {20, 0, 7}},
       {"Row 2 of the table totals 0: its expected frequencies are 0,", "and the chi-square value divides by them.",
        "Every row and every column of the table must total more than 0."}},
      {"a column of zeros",
       false,
       {{10, 4}, {0, 0}, {3, 5}},
       {"Column 2 of the table totals 0: its expected frequencies are 0,",
        "and the chi-square value divides by them."}},
      {"a negative frequency",
       false,
       {{10, 4}, {6, -2}},
       {"The frequency in column 2 and row 2 is negative:", "frequencies can't be below 0."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChisMachine m;
    if (c.goodnessOfFit) {
      m.goodnessOfFit(c.columns[0], c.columns[1], 5.991f);
    } else {
      m.contingency(c.columns, 5.991f);
    }
    m.state.results.resultCount = 7;
    const SharedState before = m.state;
    m.keys("\n");
    const RunResult r = m.run("ZORCALC");
    EXPECT_EQ(r.how, RunEnd::Unregistered);
    EXPECT_EQ(m.lastProgram(), "ZORFULL");
    for (const std::string& text : c.lines) EXPECT_TRUE(m.shows(text)) << text;
    EXPECT_TRUE(m.shows("No results were computed."));
    EXPECT_EQ(m.state.dataState, 1);
    EXPECT_EQ(m.state.results.resultCount, 7);
    EXPECT_EQ(m.state.dataTable, before.dataTable);
  }
}

TEST(ChisCalc, ATableBeyondTheSetUpsBoundsIsRefused) {
  ChisMachine m;
  std::vector<std::vector<double>> columns(2, std::vector<double>(11, 1));
  m.contingency(columns, 18.31f);
  const SharedState before = m.state;
  m.keys("\n");
  m.run("ZORCALC");
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_TRUE(m.shows("A test for independence takes a table of 2 to 10 columns and 2 to 10 rows;"));
  EXPECT_TRUE(m.shows("this one has 2 columns and 11 rows."));
  EXPECT_EQ(m.state.dataTable, before.dataTable);
}

}  // namespace
}  // namespace zor::test
