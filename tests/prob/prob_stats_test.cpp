// The probability functions against R's distribution functions.
#include "prob/prob_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/numbers.h"

namespace zor::prob {
namespace {

// The value and the digits the result picture shows of it.
void expectShown(double value, double expected, const std::string& shown) {
  EXPECT_NEAR(value, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
  EXPECT_EQ(formatUsing(resultPicture(value), value), shown);
}

struct DiscreteCase {
  const char* what;
  double parameter;  // trials (binomial) or lambda (Poisson)
  double p;          // success probability (binomial)
  double lo, hi;     // the values asked for (lo = hi: one value)
  double expected;
  const char* shown;
};

TEST(Binomial, PointAndRangeProbabilitiesAgreeWithR) {
  const DiscreteCase cases[] = {
      // dbinom(5, 10, .5)
      {"five heads in ten", 10, 0.5, 5, 5, 0.24609375, "0.2461"},
      // pbinom(7, 10, .5) - pbinom(2, 10, .5)
      {"three to seven", 10, 0.5, 3, 7, 0.890625, "0.8906"},
      // dbinom(0, 30, .3)
      {"none of thirty", 30, 0.3, 0, 0, 2.25393402906922e-05, "0.0000225"},
      // dbinom(30, 30, .3)
      {"all of thirty", 30, 0.3, 30, 30, 2.05891132094648e-16, "0.0000000"},
      // dbinom(1, 20, .05)
      {"one of twenty", 20, 0.05, 1, 1, 0.377353602535308, "0.3774"},
      // pbinom(4, 20, .05)
      {"up to four", 20, 0.05, 0, 4, 0.997426059665348, "0.9974"},
      // dbinom(2, 7, .35)
      {"two of seven", 7, 0.35, 2, 2, 0.29848476328125, "0.2985"},
      // dbinom(0, 10, 0), dbinom(10, 10, 1): certain outcomes
      {"no chance of success", 10, 0, 0, 0, 1, "1.0000"},
      {"certain success", 10, 1, 10, 10, 1, "1.0000"},
      // limits are taken to the nearest whole number: 2.6 ... 7.4 is 3 ... 7
      {"limits rounded", 10, 0.5, 2.6, 7.4, 0.890625, "0.8906"},
      // trials that are not whole are the nearest whole number, halves to
      // even, in the ways and both powers: dbinom(3, 4, .999),
      // dbinom(10, 10, 1), dbinom(9, 10, 1), dbinom(5, 10, .3)
      {"3.5 trials are four", 3.5, 0.999, 3, 3, 0.00398801199600001, "0.003988"},
      {"9.5 certain trials are ten", 9.5, 1, 10, 10, 1, "1.0000"},
      {"nine of 9.5 certain trials", 9.5, 1, 9, 9, 0, "0.0000000"},
      {"10.5 trials are ten", 10.5, 0.3, 5, 5, 0.1029193452, "0.1029"},
  };
  for (const DiscreteCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> table = binomialTable(c.parameter, c.p, binomialTop(static_cast<float>(c.parameter)));
    expectShown(rangeProbability(table, c.lo, c.hi), c.expected, c.shown);
    if (c.lo == c.hi) {
      EXPECT_EQ(pointProbability(table, c.lo), rangeProbability(table, c.lo, c.hi));
    }
  }
}

TEST(Binomial, TableCoversEveryCountAndSumsToOne) {
  for (float n : {2.0f, 10.0f, 17.0f, 30.0f}) {
    const std::vector<double> table = binomialTable(n, 0.37, binomialTop(n));
    ASSERT_EQ(table.size(), static_cast<std::size_t>(n) + 1);
    double sum = 0;
    for (double p : table) sum += p;
    EXPECT_NEAR(sum, 1, 1e-12) << n;
  }
  // Also for trials that are not whole, at the edges of p: every entry a
  // probability, none infinite or undefined.
  for (float n : {2.5f, 3.5f, 9.5f, 10.4f, 29.5f, 29.99f}) {
    for (double p : {0.0, 0.001, 0.5, 0.999, 1.0}) {
      const std::vector<double> table = binomialTable(n, p, binomialTop(n));
      double sum = 0;
      for (double q : table) {
        EXPECT_TRUE(q >= 0 && q <= 1) << n << " " << p << ": " << q;
        sum += q;
      }
      EXPECT_NEAR(sum, 1, 1e-12) << n << " " << p;
    }
  }
}

TEST(Binomial, CountsAboveTheTrialsHaveNoProbability) {
  // 10.5 trials: the table runs to 11, the nearest whole count is 10 (halves
  // to even), and 11 successes of 10 trials cannot happen.
  const std::vector<double> table = binomialTable(10.5, 0.5, binomialTop(10.5f));
  ASSERT_EQ(table.size(), 12u);
  EXPECT_EQ(table[11], 0);
  EXPECT_GT(table[10], 0);
}

TEST(Poisson, PointAndRangeProbabilitiesAgreeWithR) {
  const DiscreteCase cases[] = {
      // dpois(0, 2)
      {"no arrivals", 2, 0, 0, 0, 0.135335283236613, "0.1353"},
      // ppois(5, 3.5) - ppois(1, 3.5)
      {"two to five", 3.5, 0, 2, 5, 0.721725327695345, "0.7217"},
      // dpois(25, 2)
      {"far in the tail", 2, 0, 25, 25, 2.92762366435499e-19, "0.0000000"},
      // dpois(25, 25)
      {"at the mean", 25, 0, 25, 25, 0.0795229514680654, "0.07952"},
      // ppois(26, 25): the table's whole range
      {"all of the table", 25, 0, 0, 26, 0.629385796436016, "0.6294"},
      // dpois(10, 6.5)
      {"ten of 6.5", 6.5, 0, 10, 10, 0.0557771604643768, "0.05578"},
  };
  for (const DiscreteCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int top = poissonTop(static_cast<float>(c.parameter), static_cast<float>(c.hi));
    expectShown(rangeProbability(poissonTable(c.parameter, top), c.lo, c.hi), c.expected, c.shown);
  }
}

TEST(Poisson, TopOfTheTable) {
  EXPECT_EQ(poissonTop(2, 0), 10);    // 1.5 x 2 is raised to 10
  EXPECT_EQ(poissonTop(2, 9), 13);    // the value asked for is larger than lambda
  EXPECT_EQ(poissonTop(2, 25), 26);   // 37.5 is held to 26
  EXPECT_EQ(poissonTop(12.5, 3), 18);
  EXPECT_EQ(binomialTop(30), 30);
  EXPECT_EQ(binomialTop(10.5f), 11);
}

TEST(Factorial, SmallAndLarge) {
  EXPECT_EQ(factorial(0), 1);
  EXPECT_EQ(factorial(1), 1);
  EXPECT_EQ(factorial(5), 120);
  EXPECT_NEAR(factorial(30), 2.6525285981219103e32, 1e18);
}

struct NormalCase {
  const char* what;
  int option;  // 1 P(M < X < A), 2 P(X > A), 3 P(A < X < B)
  double m, s, a, b;
  double expected;
  const char* shown;
};

TEST(Normal, AreasAgreeWithRForEveryZ) {
  const NormalCase cases[] = {
      // pnorm(1) - .5
      {"mean to one deviation", 1, 0, 1, 1, 0, 0.341344746068543, "0.3413"},
      // the same area below the mean
      {"one deviation below", 1, 0, 1, -1, 0, 0.341344746068543, "0.3413"},
      // pnorm(5) - .5: beyond three deviations nothing is cut off
      {"mean to five deviations", 1, 0, 1, 5, 0, 0.499999713348428, "0.5000"},
      // the empty range M < X < M
      {"A at the mean", 1, 10, 2, 10, 0, 0, "0.0000000"},
      // pnorm(1.96, lower.tail = FALSE)
      {"above 1.96", 2, 0, 1, 1.96, 0, 0.0249978951482204, "0.02500"},
      // pnorm(4, lower.tail = FALSE): not the 0.00135 of a clamp at 3
      {"above four deviations", 2, 0, 1, 4, 0, 3.16712418331199e-05, "0.0000317"},
      // pnorm(-1.5, lower.tail = FALSE)
      {"above a value below the mean", 2, 0, 1, -1.5, 0, 0.933192798731142, "0.9332"},
      // pnorm(2) - pnorm(-1): the two halves added
      {"across the mean", 3, 0, 1, -1, 2, 0.818594614120364, "0.8186"},
      // pnorm(2) - pnorm(1), pnorm(-2) - pnorm(-3): both on one side
      {"above the mean", 3, 0, 1, 1, 2, 0.135905121983278, "0.1359"},
      {"below the mean", 3, 0, 1, -3, -2, 0.0214002339165491, "0.02140"},
      // pnorm(7, lower.tail = FALSE) - pnorm(6, lower.tail = FALSE), negated
      {"far out", 3, 0, 1, 6, 7, 9.85307832493812e-10, "0.0000000"},
      // pnorm(130, 100, 15) - .5; pnorm(85, 100, 15, lower.tail = FALSE);
      // pnorm(145, 100, 15) - pnorm(70, 100, 15)
      {"scores, option 1", 1, 100, 15, 130, 0, 0.477249868051821, "0.4772"},
      {"scores, option 2", 2, 100, 15, 85, 0, 0.841344746068543, "0.8413"},
      {"scores, option 3", 3, 100, 15, 70, 145, 0.975899970020191, "0.9759"},
  };
  for (const NormalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double zA = zValue(c.a, c.m, c.s);
    double p = 0;
    switch (c.option) {
      case 1: p = areaFromMean(zA); break;
      case 2: p = areaAbove(zA); break;
      default: p = areaBetween(zA, zValue(c.b, c.m, c.s)); break;
    }
    EXPECT_NEAR(p, c.expected, 1e-14 + 1e-12 * c.expected);
    EXPECT_EQ(formatUsing(resultPicture(p), p), c.shown);
  }
}

TEST(Normal, WithoutSpreadEveryValueButTheMeanIsFarOutOnItsOwnSide) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(zValue(5, 3, 0), inf);
  EXPECT_EQ(zValue(1, 3, 0), -inf);
  EXPECT_EQ(zValue(3, 3, 0), 0);
  EXPECT_EQ(areaFromMean(zValue(1, 3, 0)), 0.5);
  EXPECT_EQ(areaAbove(zValue(1, 3, 0)), 1);
  EXPECT_EQ(areaAbove(zValue(5, 3, 0)), 0);
  EXPECT_EQ(areaBetween(zValue(1, 3, 0), zValue(5, 3, 0)), 1);
  EXPECT_EQ(zColumn(zValue(1, 3, 0)), 2);
  EXPECT_EQ(zColumn(zValue(5, 3, 0)), 77);
}

TEST(Normal, ChartColumnsHoldZToThreeDeviations) {
  const std::pair<double, int> cases[] = {{0, 39}, {1, 58}, {3, 77}, {4, 77}, {-1, 20}, {-3, 2}, {-50, 2}, {0.5, 50}};
  for (const auto& [z, column] : cases) EXPECT_EQ(zColumn(z), column) << z;
}

TEST(ResultPicture, DecimalsGrowAsTheValueShrinks) {
  const std::pair<double, const char*> cases[] = {
      {1, "1.0000"},        {0.1, "0.1000"},        {0.0999, "0.09990"},   {0.05, "0.05000"},
      {0.0099, "0.009900"}, {0.001, "0.001000"},    {0.0005, "0.000500"},  {0.00009, "0.0000900"},
      {0.00005, "0.0000500"},
  };
  for (const auto& [p, shown] : cases) EXPECT_EQ(formatUsing(resultPicture(p), p), shown) << p;
}

}  // namespace
}  // namespace zor::prob
