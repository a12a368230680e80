// Chi-square analysis as plain functions, against R's chisq.test(correct =
// FALSE) and values worked out by hand.
#include "calc/chis_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zor::chis {
namespace {

void expectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

// cell (c, r) = (7 c r + c + 3 r) mod 11 + 1, c and r counted from 1: a 10 x 10
// table with one row of tens and one column of tens.
Table tenByTen() {
  Table t(10, std::vector<double>(10));
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) t[c - 1][r - 1] = (7 * c * r + c + 3 * r) % 11 + 1;
  }
  return t;
}

TEST(ChiSquareIndependence, StatisticAndDegreesAsRGivesThem) {
  struct Case {
    const char* name;
    Table columns;
    double chi;
    int degrees;
  };
  // R: t <- chisq.test(matrix(<the columns one after another>, nrow = <rows>),
  //    correct = FALSE); t$statistic; t$parameter
  const Case cases[] = {
      {"2 x 2", {{10, 20}, {30, 40}}, 0.79365079365079361, 1},
      {"3 columns of 2 rows", {{12, 7}, {5, 9}, {8, 14}}, 3.6708020050125305, 2},
      {"2 columns of 10 rows",
       {{3, 5, 8, 2, 9, 4, 6, 7, 1, 5}, {4, 6, 2, 8, 3, 7, 5, 4, 6, 2}},
       16.941603481624757,
       9},
      {"10 x 10", tenByTen(), 135.98278451687844, 81},
      {"frequencies with decimals", {{2.5, 4.25, 6}, {3.75, 1.5, 8.125}}, 1.871026350473953, 2},
      {"proportional columns", {{10, 20, 30}, {20, 40, 60}}, 0, 2},
  };
  for (const Case& c : cases) {
    const Independence t = independenceTest(c.columns);
    expectClose(t.chi, c.chi, c.name);
    EXPECT_EQ(t.degrees, c.degrees) << c.name;
    EXPECT_EQ(independenceFault(c.columns).kind, Fault::Kind::None) << c.name;
  }
}

TEST(ChiSquareIndependence, ExpectedTableAndItsTotals) {
  // Columns (10, 20) and (30, 40): K = 30, 70, W = 40, 60, G = 100, so
  // E(1,1) = 30 x 40 / 100 = 12, E(1,2) = 18, E(2,1) = 28, E(2,2) = 42
  // (R: chisq.test(matrix(c(10, 20, 30, 40), nrow = 2))$expected).
  const Independence t = independenceTest({{10, 20}, {30, 40}});
  EXPECT_EQ(t.columnTotals, (std::vector<double>{30, 70}));
  EXPECT_EQ(t.rowTotals, (std::vector<double>{40, 60}));
  EXPECT_EQ(t.grandTotal, 100);
  EXPECT_EQ(t.expected, (Table{{12, 18}, {28, 42}}));
  EXPECT_EQ(t.expectedColumnTotals, (std::vector<double>{30, 70}));
  EXPECT_EQ(t.expectedRowTotals, (std::vector<double>{40, 60}));
  EXPECT_EQ(t.expectedGrandTotal, 100);
  // (10-12)^2/12 + (20-18)^2/18 + (30-28)^2/28 + (40-42)^2/42
  expectClose(t.chi, 4.0 / 12 + 4.0 / 18 + 4.0 / 28 + 4.0 / 42, "2 x 2 by hand");
}

TEST(ChiSquareIndependence, AnEmptyRowGivesNoStatistic) {
  const Independence t = independenceTest({{10, 0, 5}, {20, 0, 7}});
  EXPECT_TRUE(std::isnan(t.chi));
  EXPECT_EQ(t.expected[0][1], 0);
}

TEST(ChiSquareGoodnessOfFit, StatisticAndDegrees) {
  struct Case {
    const char* name;
    std::vector<double> observed, expected;
    double chi;
    int degrees;
  };
  // R: t <- chisq.test(o, p = e / sum(e)); t$statistic; t$parameter. R takes
  // the expected counts as p times the observed total, which is the typed
  // expectation when both columns total the same.
  const Case cases[] = {
      {"10, 20, 30 against 20 each", {10, 20, 30}, {20, 20, 20}, 10, 2},  // 5 + 0 + 5
      {"the example problem", {26, 23, 17, 14, 12, 8}, {30, 20, 20, 10, 10, 10}, 3.8333333333333335, 5},
      {"ten categories with decimals",
       {12.5, 7.5, 10, 9, 11, 8.25, 10.75, 10, 11, 10},
       {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
       1.9125000000000001,
       9},
      {"two categories", {55, 45}, {50, 50}, 1, 1},
      // Columns of different totals are taken as typed: (5 - 50)^2 / 50 +
      // (15 - 50)^2 / 50 = 40.5 + 24.5. (R would rescale the expectations to
      // the observed total, 10 and 10, and give 5.)
      {"columns of different totals", {5, 15}, {50, 50}, 65, 1},
  };
  for (const Case& c : cases) {
    const GoodnessOfFit t = goodnessOfFit(c.observed, c.expected);
    expectClose(t.chi, c.chi, c.name);
    EXPECT_EQ(t.degrees, c.degrees) << c.name;
    EXPECT_EQ(goodnessOfFitFault(c.observed, c.expected).kind, Fault::Kind::None) << c.name;
  }
}

TEST(ChiSquareGoodnessOfFit, NoStatisticWithoutPositiveExpectations) {
  const std::vector<double> o{50, 50};
  EXPECT_TRUE(std::isnan(chiSquare(o, std::vector<double>{100, 0})));
  EXPECT_TRUE(std::isnan(chiSquare(o, std::vector<double>{110, -10})));
  EXPECT_TRUE(std::isnan(chiSquare(o, std::vector<double>{100})));
}

TEST(ChiSquareFaults, TheFirstThatKeepsFrequenciesFromAStatistic) {
  using K = Fault::Kind;
  struct GofCase {
    const char* name;
    std::vector<double> observed, expected;
    K kind;
    int column, row;
  };
  const GofCase gof[] = {
      {"a zero expectation", {20, 30, 50}, {40, 0, 60}, K::ZeroExpectation, 2, 2},
      {"a zero observation is fine", {0, 50, 50}, {20, 40, 40}, K::None, 0, 0},
      {"a negative observation", {-5, 55, 50}, {40, 0, 60}, K::Negative, 1, 1},
      {"a negative expectation", {20, 30, 50}, {50, 60, -10}, K::Negative, 2, 3},
  };
  for (const GofCase& c : gof) {
    const Fault f = goodnessOfFitFault(c.observed, c.expected);
    EXPECT_EQ(f.kind, c.kind) << c.name;
    EXPECT_EQ(f.column, c.column) << c.name;
    EXPECT_EQ(f.row, c.row) << c.name;
  }

  struct TableCase {
    const char* name;
    Table columns;
    K kind;
    int column, row;
  };
  const TableCase tables[] = {
      {"zeros in some cells only", {{0, 5}, {4, 0}}, K::None, 0, 0},
      {"row 2 of zeros", {{3, 0, 5}, {4, 0, 6}}, K::ZeroRow, 0, 2},
      {"column 3 of zeros", {{3, 1}, {4, 2}, {0, 0}}, K::ZeroColumn, 3, 0},
      {"a row before a column", {{0, 0}, {0, 7}}, K::ZeroRow, 0, 1},
      // -2 and 2 total 0 as well: the negative value is named.
      {"a negative cell", {{3, 1}, {-2, 2}}, K::Negative, 2, 1},
  };
  for (const TableCase& c : tables) {
    const Fault f = independenceFault(c.columns);
    EXPECT_EQ(f.kind, c.kind) << c.name;
    EXPECT_EQ(f.column, c.column) << c.name;
    EXPECT_EQ(f.row, c.row) << c.name;
  }
}

TEST(ChiSquareDecision, TheStatisticInSinglePrecisionAgainstTheCriticalValue) {
  const struct {
    double chi;
    float critical;
    bool accepted;
  } cases[] = {
      {11.07, 11.07f, true},         // equal accepts
      {11.0700001, 11.07f, true},    // the same single-precision value
      {11.0701, 11.07f, false},
      {3.8333333333333335, 11.07f, true},
      {0, 0, true},
      {1e300, 1e11f, false},         // beyond single precision
  };
  for (const auto& c : cases) EXPECT_EQ(acceptsNull(c.chi, c.critical), c.accepted) << c.chi;
}

}  // namespace
}  // namespace zor::chis
