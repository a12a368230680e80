// The analysis of variance as plain functions, against R's anova(lm(...)) and
// values worked out by hand.
#include "calc/anov_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zor::anov {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void expectClose(double got, double want, const char* what) {
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << what << " = " << got;
  } else {
    EXPECT_NEAR(got, want, 1e-10 * std::max(1.0, std::fabs(want))) << what;
  }
}

void expectSource(const Source& s, double ss, int df, double ms, double f, const char* name) {
  SCOPED_TRACE(name);
  expectClose(s.sumOfSquares, ss, "sum of squares");
  EXPECT_EQ(s.degreesOfFreedom, df);
  expectClose(s.meanSquare, ms, "mean square");
  expectClose(s.f, f, "F");
}

struct OneWayCase {
  const char* name;
  Cells groups;
  double ssc, msc, fc;
  int dfc;
  double sse, mse;
  int dfe;
  double sst;
};

TEST(OneWay, AgreesWithR) {
  const OneWayCase cases[] = {
      // T = 21, N = 6, Q = 91: SST 17.5, SSC 13.5, SSE 4 (by hand; R agrees)
      {"two groups of three", {{1, 2, 3}, {4, 5, 6}}, 13.5, 13.5, 13.5, 1, 4, 1, 4, 17.5},
      // R: y <- c(12.5,14.1,13.8,15.0, 16.2,17.9,15.5, 11.0,12.3,10.8,13.1,12.0);
      //    anova(lm(y ~ factor(rep(1:3, c(4,3,5)))))
      {"groups of different sizes",
       {{12.5, 14.1, 13.8, 15.0}, {16.2, 17.9, 15.5}, {11.0, 12.3, 10.8, 13.1, 12.0}},
       41.468, 20.734, 18.9089373775587, 2, 9.86866666667, 1.096518518519, 9, 51.3366666666666},
  };
  for (const OneWayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Table t = oneWay(c.groups);
    EXPECT_FALSE(t.twoWay);
    expectSource(t.columns, c.ssc, c.dfc, c.msc, c.fc, "columns");
    expectSource(t.error, c.sse, c.dfe, c.mse, NaN, "error");
    expectClose(t.totalSumOfSquares, c.sst, "total");
    EXPECT_EQ(t.totalDegreesOfFreedom, c.dfc + c.dfe);
    // The rows and interactions of a one-way table stay empty.
    EXPECT_EQ(t.rows.sumOfSquares, 0);
    EXPECT_EQ(t.inter.degreesOfFreedom, 0);
  }
}

struct TwoWayCase {
  const char* name;
  int rows, columns;
  Cells cells;
  // rows, columns, interaction, error: SS, df, MS, F
  double s[4][4];
  double sst;
};

TEST(TwoWay, AgreesWithR) {
  // R: n per cell, cells row after row;
  //    A <- factor(rep(rep(1:R, each = C), each = n)); B <- factor(rep(rep(1:C, times = R), each = n))
  //    anova(lm(y ~ A * B))
  const TwoWayCase cases[] = {
      {"2 x 3, two per cell",
       2,
       3,
       {{4.1, 3.9}, {5.2, 5.6}, {6.0, 6.8}, {3.5, 3.1}, {4.0, 4.4}, {7.9, 8.3}},
       {{0.013333333333, 1, 0.013333333333, 0.121212121212125},
        {27.046666666667, 2, 13.523333333333, 122.939393939393483},
        {4.806666666667, 2, 2.403333333333, 21.848484848484834},
        {0.66, 6, 0.11, NaN}},
       32.5266666666667},
      {"3 x 2, three per cell",
       3,
       2,
       {{23, 25, 21}, {30, 28, 33}, {19, 22, 20}, {27, 31, 26}, {24, 24, 28}, {35, 33, 30}},
       {{70.11111111111, 2, 35.05555555556, 6.7127659574468117},
        {249.38888888889, 1, 249.38888888889, 47.7553191489361524},
        {0.11111111111, 2, 0.05555555556, 0.0106382978723405},
        {62.66666666667, 12, 5.22222222222, NaN}},
       382.277777777778},
      // One value per cell leaves no degrees of freedom for the error: its
      // mean square and every F are undefined (R: NaN).
      {"2 x 2, one per cell",
       2,
       2,
       {{3}, {5}, {4}, {9}},
       {{6.25, 1, 6.25, NaN}, {12.25, 1, 12.25, NaN}, {2.25, 1, 2.25, NaN}, {0, 0, NaN, NaN}},
       20.75},
      {"2 x 2, large sums",
       2,
       2,
       {{1000, 3000}, {5000, 2000}, {4000, 6000}, {9000, 8000}},
       {{32000000, 1, 32000000, 14.222222222222214},
        {12500000, 1, 12500000, 5.555555555555553},
        {2000000, 1, 2000000, 0.888888888888888},
        {9000000, 4, 2250000, NaN}},
       55500000},
  };
  for (const TwoWayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Table t = twoWay(c.rows, c.columns, c.cells);
    EXPECT_TRUE(t.twoWay);
    const Source* got[] = {&t.rows, &t.columns, &t.inter, &t.error};
    const char* names[] = {"rows", "columns", "inter", "error"};
    for (int i = 0; i < 4; ++i) {
      expectSource(*got[i], c.s[i][0], static_cast<int>(c.s[i][1]), c.s[i][2], c.s[i][3], names[i]);
    }
    expectClose(t.totalSumOfSquares, c.sst, "total");
    EXPECT_EQ(t.totalDegreesOfFreedom, static_cast<int>(c.cells.size() * c.cells[0].size()) - 1);
  }
}

TEST(TwoWay, UnequalCellsAreRefusedAndGiveNoNumbers) {
  const Cells unequal{{1, 2}, {3, 4}, {5}, {6, 7}};
  EXPECT_FALSE(equalCells(unequal));
  EXPECT_TRUE(equalCells({{1, 2}, {3, 4}, {5, 6}, {6, 7}}));
  EXPECT_FALSE(equalCells({{}, {}}));
  const Table t = twoWay(2, 2, unequal);
  for (const Source* s : {&t.rows, &t.columns, &t.inter, &t.error}) {
    EXPECT_TRUE(std::isnan(s->sumOfSquares));
    EXPECT_TRUE(std::isnan(s->f));
  }
  EXPECT_TRUE(std::isnan(t.totalSumOfSquares));
  // The degrees of freedom come from the design alone.
  EXPECT_EQ(t.inter.degreesOfFreedom, 1);
}

TEST(Degenerate, UndefinedMeanSquaresAndFs) {
  // One value per group: no error degrees of freedom.
  Table t = oneWay({{4}, {7}, {1}});
  EXPECT_EQ(t.error.degreesOfFreedom, 0);
  EXPECT_DOUBLE_EQ(t.columns.sumOfSquares, 18);  // 0 + 9 + 9 about the mean 4
  EXPECT_DOUBLE_EQ(t.columns.meanSquare, 9);
  EXPECT_TRUE(std::isnan(t.error.meanSquare));
  EXPECT_TRUE(std::isnan(t.columns.f));
  EXPECT_EQ(decision(t.columns.f, 3), -1);

  // All values equal: every sum of squares is exactly 0 and F undefined.
  t = oneWay({{2.7, 2.7, 2.7}, {2.7, 2.7}});
  EXPECT_EQ(t.columns.sumOfSquares, 0);
  EXPECT_EQ(t.error.sumOfSquares, 0);
  EXPECT_EQ(t.error.meanSquare, 0);
  EXPECT_TRUE(std::isnan(t.columns.f));

  // Equal values within each group but different groups: SSE 0, F undefined.
  t = oneWay({{1, 1}, {3, 3}});
  EXPECT_DOUBLE_EQ(t.columns.sumOfSquares, 4);
  EXPECT_EQ(t.error.sumOfSquares, 0);
  EXPECT_TRUE(std::isnan(t.columns.f));

  // The same in a two-way table.
  t = twoWay(2, 2, {{5, 5}, {5, 5}, {5, 5}, {5, 5}});
  for (const Source* s : {&t.rows, &t.columns, &t.inter}) EXPECT_TRUE(std::isnan(s->f));
}

TEST(OneWay, AGroupWithoutValuesIsNoTreatment) {
  const Table t = oneWay({{1, 2, 3}, {}, {4, 5, 6}});
  EXPECT_EQ(t.columns.degreesOfFreedom, 1);
  EXPECT_EQ(t.error.degreesOfFreedom, 4);
  EXPECT_DOUBLE_EQ(t.columns.f, 13.5);
}

TEST(OneWay, LargeCommonPartKeepsItsDigits) {
  // The groups of the first case lifted by 1E+9: the sums of squares stay
  // exactly those of the small values.
  const Table t = oneWay({{1e9 + 1, 1e9 + 2, 1e9 + 3}, {1e9 + 4, 1e9 + 5, 1e9 + 6}});
  EXPECT_DOUBLE_EQ(t.columns.sumOfSquares, 13.5);
  EXPECT_DOUBLE_EQ(t.error.sumOfSquares, 4);
  EXPECT_DOUBLE_EQ(t.columns.f, 13.5);
}

TEST(Scaling, ThousandsBeyond999999InSinglePrecision) {
  struct Case {
    double ss, ms;
    bool thousands;
  };
  const Case cases[] = {
      {999999, 999999, false},
      {1500000, 1, true},    // a sum of squares of 1 500 000
      {1, 1000000, true},    // a mean square alone
      {-1500000, 1, true},   // the size counts
      {999999.01, 1, false}, // 999 999.01 is 999 999 in single precision
      {999999.2, 1, true},
      {NaN, NaN, false},     // an undefined value does not switch
      {1e300, 1, true},      // beyond the single-precision range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ss);
    Table t = oneWay({{1, 2, 3}, {4, 5, 6}});
    t.error.sumOfSquares = c.ss;
    t.error.meanSquare = c.ms;
    EXPECT_EQ(inThousands(t), c.thousands);
  }
  // The total row counts too, and so do the rows of a two-way table.
  Table t = oneWay({{1, 2, 3}, {4, 5, 6}});
  EXPECT_FALSE(inThousands(t));
  t.totalSumOfSquares = 2e6;
  EXPECT_TRUE(inThousands(t));
  t = twoWay(2, 2, {{1000, 3000}, {5000, 2000}, {4000, 6000}, {9000, 8000}});
  EXPECT_TRUE(inThousands(t));
  t = twoWay(2, 2, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  EXPECT_FALSE(inThousands(t));
  t.inter.meanSquare = 1e6;
  EXPECT_TRUE(inThousands(t));
}

TEST(Decision, FAtTheCriticalValueIsAccepted) {
  EXPECT_EQ(decision(13.5, 13.5), 1);
  EXPECT_EQ(decision(13.5, 13.4999), 0);
  EXPECT_EQ(decision(2, 7.71), 1);
  EXPECT_EQ(decision(NaN, 7.71), -1);
}

}  // namespace
}  // namespace zor::anov
