// The time series statistics as plain functions, against values worked out
// by hand and with R (the R calls are named at each table). The quarterly
// and annual reference series are data files of tests/data/tims.
#include "calc/tims_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace zor::tims {
namespace {

// Column 1 of a one-column data file.
std::vector<double> series(const char* file) {
  TextReader in(readHostFile(test::testDataDir() / "tims" / file));
  in.readInteger();  // levels
  in.readInteger();  // columns
  const int n = in.readInteger();
  std::vector<double> y;
  for (int j = 0; j < n; ++j) y.push_back(in.readNumber());
  return y;
}

// The enrolment series of the example problem.
const std::vector<double> kEnrol = {1250, 1310, 1290, 1385, 1420, 1460, 1445, 1530, 1575, 1610, 1660, 1700};
// A series with a value of 0.
const std::vector<double> kWithZero = {0, 4, 7, 9, 14};
// A series whose spread is tiny beside its level.
const std::vector<double> kSmallSpread = {50.002, 50.004, 50.003, 50.007, 50.006, 50.009};

void expectSeries(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (std::isnan(want[i])) {
      EXPECT_TRUE(std::isnan(got[i])) << "period " << i + 1;
    } else {
      EXPECT_NEAR(got[i], want[i], tol * std::max(1.0, std::fabs(want[i]))) << "period " << i + 1;
    }
  }
}

TEST(MovingAverages, ThreePeriodMeansAndTheirMeanSquareError) {
  struct Case {
    std::vector<double> y;
    std::vector<double> averages;
    double mse;
  };
  const Case cases[] = {
      // by hand: (9 - 3)^2... forecasts 3, 6, 6 of 6, 9, 12: (9 + 9 + 36) / 3
      {{3, 6, 9, 12}, {3, 6, 6, 9}, 18},
      // R: m <- stats::filter(y, rep(1/3, 3), sides = 1); m[1:2] <- y[1:2];
      //    sum((y[-1] - m[-length(y)])^2) / (length(y) - 1)
      {kEnrol,
       {1250, 1310, 1283.3333333333333, 1328.3333333333333, 1365, 1421.6666666666665, 1441.6666666666665,
        1478.3333333333333, 1516.6666666666665, 1571.6666666666665, 1615, 1656.6666666666665},
       6654.0404040404164},
      {kWithZero, {0, 4, 3.6666666666666661, 6.6666666666666661, 10}, 26.805555555555557},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.y));
    const std::vector<double> m = movingAverages(c.y);
    expectSeries(m, c.averages, 1e-14);
    EXPECT_NEAR(meanSquareError(c.y, m), c.mse, 1e-12 * c.mse);
  }
}

TEST(ExponentialSmoothing, TheRecurrenceAndItsMeanSquareError) {
  struct Case {
    std::vector<double> y;
    double a;
    std::vector<double> smoothed;
    double mse;
  };
  const Case cases[] = {
      {{10, 20}, 0.5, {10, 15}, 100},
      // the ends of the coefficient's range: 0 keeps the first value, 1 the series
      {{10, 20, 40}, 0, {10, 10, 10}, (100 + 900) / 2.0},
      {{10, 20, 40}, 1, {10, 20, 40}, (100 + 400) / 2.0},
      // R: s <- y; for (i in 2:n) s[i] <- a * y[i] + (1 - a) * s[i - 1];
      //    sum((y[-1] - s[-n])^2) / (n - 1)
      {kEnrol,
       0.3,
       {1250, 1268, 1274.6, 1307.72, 1341.404, 1376.9828, 1397.38796, 1437.171572, 1478.5201004, 1517.96407028,
        1560.574849196, 1602.4023944372},
       12823.043621520208},
      {kWithZero, 0.4, {0, 1.6, 3.76, 5.856, 9.1136}, 34.735584000000003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.y) + " a " + std::to_string(c.a));
    const std::vector<double> s = exponentialSmoothing(c.y, c.a);
    expectSeries(s, c.smoothed, 1e-14);
    EXPECT_NEAR(meanSquareError(c.y, s), c.mse, 1e-12 * c.mse);
  }
}

TEST(MeanSquareError, OnePeriodHasNoForecastToMeasure) {
  EXPECT_TRUE(std::isnan(meanSquareError(std::vector<double>{5}, std::vector<double>{5})));
}

TEST(LeastSquaresTrend, CoefficientsAndFitAgreeWithR) {
  struct Case {
    const char* what;
    std::vector<double> y;
    double b0, b1, r2, se, sb1;
  };
  const std::vector<double> huron = series("I-HURON");
  // R: t <- seq_along(y); f <- lm(y ~ t); s <- summary(f);
  //    c(coef(f), s$r.squared, s$sigma, s$coefficients[2, 2])
  const Case cases[] = {
      // by hand: an exact line has no error
      {"2, 4, 6", {2, 4, 6}, 0, 2, 1, 0, 0},
      {"enrolment", kEnrol, 1205.83333333333462178, 40.57692307692299494, 0.98073368467779887, 21.50655833186828403,
       1.79846875677762807},
      // the spread that the old two-decimal cut of the sums turned into R2 = 0
      {"small spread", kSmallSpread, 50.0006666666666816923, 0.0012857142857118154, 0.8304853041695595683,
       0.0012149857925871884, 0.0002904371558470063},
      {"with a 0", kWithZero, -3.09999999999999654, 3.29999999999999982, 0.98285198555956677, 0.79582242575422146,
       0.25166114784235827},
      {"Lake Huron, 98 years", huron, 580.202036608457774491, -0.024201110622318309, 0.272472756216461276,
       1.130286778830023486, 0.004036107903222833},
      // R: lm(log(y) ~ t) for the enrolment
      {"logarithms of the enrolment", logarithms(kEnrol), 7.108062048874802308, 0.027695352267114403,
       0.979684309930929587, 0.015081607193082347, 0.001261187351328058},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LeastSquaresTrend f = leastSquaresTrend(c.y);
    EXPECT_NEAR(f.b0, c.b0, 1e-11 * std::max(1.0, std::fabs(c.b0)));
    EXPECT_NEAR(f.b1, c.b1, 1e-11 * std::max(1.0, std::fabs(c.b1)));
    EXPECT_NEAR(f.r2, c.r2, 1e-11);
    EXPECT_NEAR(f.se, c.se, 1e-11 * std::max(1.0, c.se));
    EXPECT_NEAR(f.sb1, c.sb1, 1e-11 * std::max(1.0, c.sb1));
    ASSERT_EQ(f.trend.size(), c.y.size());
    for (std::size_t i = 0; i < c.y.size(); ++i) {
      EXPECT_NEAR(f.trend[i], c.b0 + c.b1 * static_cast<double>(i + 1), 1e-11 * std::max(1.0, std::fabs(c.b0)));
    }
  }
}

TEST(LeastSquaresTrend, AConstantSeriesFitsExactlyWithNoDetermination) {
  const LeastSquaresTrend f = leastSquaresTrend(std::vector<double>{7, 7, 7, 7});
  EXPECT_EQ(f.b1, 0);
  EXPECT_EQ(f.b0, 7);
  EXPECT_EQ(f.r2, 0);  // SST is 0
  EXPECT_EQ(f.se, 0);
  EXPECT_EQ(f.sb1, 0);
}

TEST(LeastSquaresTrend, ASeriesOfDecimalsOnAStraightLineFitsExactly) {
  // Their residuals in double are rounding (up to 1E-14), which would print
  // a standard error and mix 0 with 0.0000 in the listing.
  const std::vector<std::vector<double>> lines = {{0.4, 0.7, 1.0, 1.3, 1.6, 1.9},
                                                  {1.1, 2.2, 3.3, 4.4, 5.5},
                                                  {-2.5, -1.2, 0.1, 1.4, 2.7},
                                                  {100.01, 100.02, 100.03, 100.04, 100.05}};
  for (const auto& y : lines) {
    SCOPED_TRACE(y.front());
    const LeastSquaresTrend f = leastSquaresTrend(y);
    for (double e : f.residual) EXPECT_EQ(e, 0);
    EXPECT_EQ(f.sse, 0);
    EXPECT_EQ(f.r2, 1);
    EXPECT_EQ(f.se, 0);
    EXPECT_EQ(f.sb1, 0);
  }
  // A residual beyond rounding stays: 1, 2, 4 leaves 1/6, -1/3, 1/6.
  const LeastSquaresTrend bent = leastSquaresTrend(std::vector<double>{1, 2, 4});
  EXPECT_NEAR(bent.residual[0], 1.0 / 6, 1e-15);
  EXPECT_NEAR(bent.residual[1], -1.0 / 3, 1e-15);
}

TEST(LogarithmicTrend, NeedsEveryValueAboveZeroAndComesBackInTheSeriesUnits) {
  EXPECT_TRUE(allAboveZero(kEnrol));
  EXPECT_FALSE(allAboveZero(kWithZero));
  EXPECT_FALSE(allAboveZero(std::vector<double>{3, -1, 4}));
  const std::vector<double> l = logarithms(std::vector<double>{1, std::exp(2.0), 0});
  EXPECT_EQ(l[0], 0);
  EXPECT_NEAR(l[1], 2, 1e-15);
  EXPECT_TRUE(std::isnan(l[2]));
  // R: exp(predict(lm(log(y) ~ t)))[c(1, 12)] for the enrolment
  const std::vector<double> back = exponentials(leastSquaresTrend(logarithms(kEnrol)).trend);
  EXPECT_NEAR(back[0], std::exp(7.108062048874802308 + 0.027695352267114403), 1e-9);
  EXPECT_NEAR(back[11], std::exp(7.108062048874802308 + 12 * 0.027695352267114403), 1e-9);
}

TEST(CyclicalIndices, ValueOverTrendAndUndefinedOnAZeroTrend) {
  // The moving averages of 0, 4, 7, 9, 14 start at 0: that index has no value.
  // R: y / m with m the moving averages above
  expectSeries(cyclicalIndices(kWithZero, movingAverages(kWithZero)),
               {NAN, 1, 1.9090909090909094, 1.3500000000000001, 1.3999999999999999}, 1e-14);
  // R: y / predict(lm(y ~ t))
  expectSeries(cyclicalIndices(kWithZero, leastSquaresTrend(kWithZero).trend),
               {0, 1.14285714285714191, 1.02941176470588203, 0.89108910891089077, 1.04477611940298476}, 1e-12);
}

// R, for the seasonal cases:
//   cma <- stats::filter(y, c(.5, 1, 1, 1, .5) / 4, sides = 2); ratio <- y / cma
//   avg <- sapply(1:4, function(q) sum(ratio[seq(q, n, 4)], na.rm = TRUE) / (n / 4 - 1))
//   idx <- avg * 4 / sum(avg)
// (the indices agree with decompose(ts(y, frequency = 4), "multiplicative")$figure)
TEST(SeasonalAnalysis, EightQuartersGiveEachQuarterItsSingleRatio) {
  const std::vector<double> all = series("I-UKGAS");
  const std::vector<double> y(all.begin(), all.begin() + 8);
  const SeasonalAnalysis s = seasonalAnalysis(y);
  EXPECT_EQ(s.years, 2);
  expectSeries(s.centred, {NAN, NAN, 123.675, 123.075, 122.475, 122.075, NAN, NAN}, 1e-14);
  expectSeries(s.ratio,
               {0, 0, 0.68566808166565596, 0.97582774730855171, 1.30720555215350065, 1.02314151136596365, 0, 0},
               1e-14);
  const double average[4] = {1.30720555215350065, 1.02314151136596365, 0.68566808166565596, 0.97582774730855171};
  const double index[4] = {1.30987675352814281, 1.02523224377381794, 0.68706920601008392, 0.97782179668795532};
  for (int q = 0; q < 4; ++q) {
    EXPECT_NEAR(s.average[q], average[q], 1e-14) << "quarter " << q + 1;
    EXPECT_NEAR(s.index[q], index[q], 1e-14) << "quarter " << q + 1;
  }
}

TEST(SeasonalAnalysis, FortyQuartersIndicesFromTheExactSum) {
  const SeasonalAnalysis s = seasonalAnalysis(series("I-UKGAS"));
  EXPECT_EQ(s.years, 10);
  EXPECT_NEAR(s.centred[37], 181.5, 1e-12);
  EXPECT_NEAR(s.ratio[37], 1.18181818181818188, 1e-14);
  EXPECT_TRUE(std::isnan(s.centred[38]));
  EXPECT_EQ(s.ratio[38], 0);
  const double average[4] = {1.33444210689761222, 1.09846347394768440, 0.68143869777520050, 0.89320091898047438};
  const double index[4] = {1.33192968872460527, 1.09639534406774031, 0.68015572044764838, 0.89151924676000605};
  double sum = 0;
  for (int q = 0; q < 4; ++q) {
    EXPECT_NEAR(s.average[q], average[q], 1e-14) << "quarter " << q + 1;
    EXPECT_NEAR(s.index[q], index[q], 1e-14) << "quarter " << q + 1;
    sum += s.index[q];
  }
  EXPECT_NEAR(sum, 4, 1e-14);
}

TEST(SeasonalAnalysis, AZeroMovingAverageLeavesTheIndicesUndefined) {
  // The centred average of period 3: (4 + 2 (-4 + 0 + 4) - 4) / 8 = 0.
  const std::vector<double> y = {4, -4, 0, 4, -4, 4, 4, 4};
  const SeasonalAnalysis s = seasonalAnalysis(y);
  EXPECT_EQ(s.centred[2], 0);
  EXPECT_TRUE(std::isnan(s.ratio[2]));
  for (int q = 0; q < 4; ++q) EXPECT_TRUE(std::isnan(s.index[q])) << "quarter " << q + 1;
}

TEST(ModelLine, CoefficientsRoundedToThreeDecimalsWithTheSignBetween) {
  struct Case {
    std::string name;
    double b0, b1;
    std::string line;
  };
  const Case cases[] = {
      // an unnamed series is Y; the number texts keep their sign blank
      {"", 0, 2, "Model:  Y = 0  +  2 * (time)"},
      {" ", 0, 2, "Model:  Y = 0  +  2 * (time)"},
      {"Enrol", 1205.83333333333462178, 40.57692307692299494, "Model:  Enrol = 1205.833  +  40.577 * (time)"},
      // a falling trend: the minus between, the slope's size after it
      {"Level", 580.202036608457774491, -0.024201110622318309, "Model:  Level = 580.202  -  .024 * (time)"},
      {"Y", -3.1, 3.3, "Model:  Y =-3.1  +  3.3 * (time)"},
      // halves go up: .0625 to .063, -.0625 to -.062
      {"Y", 0.0625, -0.0625, "Model:  Y = .063  -  .062 * (time)"},
      // a computed half a hair below its decimal (the B1 line shows 0.0125)
      // goes up as the decimal does
      {"Y", std::nextafter(0.1235, 0.0), std::nextafter(0.0125, 0.0), "Model:  Y = .124  +  .013 * (time)"},
      {"Y", 2, std::nextafter(0.0005, 0.0), "Model:  Y = 2  +  .001 * (time)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leastSquaresModelLine(c.name, c.b0, c.b1), c.line);
  }
}

}  // namespace
}  // namespace zor::tims
