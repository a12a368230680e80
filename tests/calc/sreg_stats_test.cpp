// The bi-variate regression as plain functions, against R: every value of the
// table below was worked out in R 4 from the same data with
//   f <- lm(y ~ x); s <- summary(f)
//   coef(f); anova(f)[, 2] (SSR, SSE); s$r.squared; cor(x, y); s$sigma;
//   s$coefficients[2, 2:3] (standard error and t of B1); sum(x^2)
//   predict(f, data.frame(x = x0), interval = "confidence") with the
//   critical t qt(0.975, n - 2) (fit and upr - fit)
//   fitted(f), residuals(f)
#include "calc/sreg_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zor::sreg {
namespace {

// Within a relative 1E-9 of R's value (R's own least squares goes through a
// QR decomposition and differs from the centred sums in the last digits).
void expectClose(double got, double want, const char* what) {
  EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << what;
}

struct Estimate {
  double x, fit, halfWidth;
};

struct Point {
  int index;  // 0-based
  double fitted, residual;
};

struct RCase {
  std::string name;
  std::vector<double> x, y;
  double b0, b1, meanX, meanY, ssr, sse, sst, r2, r, se, sb1, t;
  double sumXX, minX, maxX, minY, maxY;
  double critical;  // qt(0.975, n - 2)
  std::vector<Estimate> estimates;
  std::vector<Point> points;
};

const std::vector<RCase>& rCases() {
  static const std::vector<RCase> cases = {
      {"years: X from 1985 to 1996",
       {1985, 1986, 1987, 1988, 1989, 1990, 1991, 1992, 1993, 1994, 1995, 1996},
       {112.3, 118.9, 121.4, 130.2, 128.7, 137.5, 141.0, 149.8, 152.3, 158.1, 163.9, 170.4},
       -10148.282867133546, 5.1688811188814592, 1990.5, 140.375, 3820.5784790209805, 37.4840209790149,
       3858.0625000000014, 0.99028423697671697, 0.99513026131090776, 1.93607905259612, 0.16190306384757097,
       31.925777042415174, 47545226, 1985, 1996, 112.3, 170.4, 2.2281388519862739,
       {{1990.5, 140.37499999999818, 1.2453020831592028},
        {1998, 179.14160839160832, 2.978402225329603},
        {1985, 111.94615384614917, 2.3425127009385704}},
       {{0, 111.94615384615999, 0.35384615384001655},
        {4, 132.62167832167708, -3.92167832167709651},
        {11, 168.80384615384730, 1.59615384615270695}}},
      {"X around 100,000",
       {100012, 100047, 100095, 100133, 100178, 100216, 100251, 100297},
       {5.12, 5.31, 5.58, 5.66, 5.97, 6.05, 6.33, 6.41},
       -457.78167260221943, 0.0046287433190982307, 100153.625, 5.80375, 1.4957379020627044, 0.019049597937301453,
       1.5147875000000002, 0.98742424403601059, 0.99369222802435286, 0.056346543723197806, 0.00021325667349139185,
       21.705033860453003, 80246058617, 100012, 100297, 5.12, 6.41, 2.4469118511449688,
       {{100154.875, 5.8095359291489785, 0.048750546652457594},
        {100300, 6.4812823033331028, 0.090610790100780214},
        {99900, 4.6297849756938376, 0.14103840298671777}},
       {{0, 5.1482042274325241, -0.028204227432524168}, {7, 6.4673960733757356, -0.057396073375735580}}},
      {"negative slope",
       {2, 4, 5, 7, 9, 11, 12, 15},
       {48.2, 44.1, 43.5, 38.0, 35.2, 30.9, 31.5, 24.8},
       51.486757990867567, -1.7799086757990861, 8.125, 37.025, 433.63025114155215, 5.0047488584474795,
       438.63500000000005, 0.98859017438542862, -0.99427872067415213, 0.91330433577271852, 0.078064476792727877,
       22.800494526146547, 665, 2, 15, 24.8, 48.2, 2.4469118511449688,
       {{8.125, 37.024999999999991, 0.79011235020060155},
        {0, 51.486757990867567, 1.741556653709722},
        {20, 15.888584474885846, 2.4019947118796239}},
       {}},
  };
  return cases;
}

TEST(SregLine, AgreesWithRsLinearModel) {
  for (const RCase& c : rCases()) {
    SCOPED_TRACE(c.name);
    const Line l = fitLine(c.x, c.y);
    ASSERT_TRUE(hasLine(l));
    EXPECT_EQ(l.n, static_cast<int>(c.x.size()));
    expectClose(l.b0, c.b0, "B0");
    expectClose(l.b1, c.b1, "B1");
    expectClose(l.meanX, c.meanX, "mean of X");
    expectClose(l.meanY, c.meanY, "mean of Y");
    expectClose(l.ssRegression, c.ssr, "sum of squares regression");
    expectClose(l.ssError, c.sse, "sum of squares error");
    expectClose(l.ssTotal, c.sst, "sum of squares total");
    expectClose(l.determination, c.r2, "determination");
    expectClose(l.correlation, c.r, "correlation");
    expectClose(l.seEstimate, c.se, "standard error of estimate");
    expectClose(l.seSlope, c.sb1, "standard error of B1");
    expectClose(l.tScore, c.t, "t-score");
    expectClose(l.sumXX, c.sumXX, "sum of X squared");
    EXPECT_EQ(l.minX, c.minX);
    EXPECT_EQ(l.maxX, c.maxX);
    EXPECT_EQ(l.minY, c.minY);
    EXPECT_EQ(l.maxY, c.maxY);

    for (const Estimate& e : c.estimates) {
      SCOPED_TRACE("x = " + std::to_string(e.x));
      const Interval i = intervalAt(l, e.x, c.critical);
      expectClose(i.estimate, e.fit, "estimate");
      expectClose(i.halfWidth, e.halfWidth, "half-width");
    }
    const std::vector<Residual> res = residuals(l, c.x, c.y);
    ASSERT_EQ(res.size(), c.x.size());
    for (const Point& p : c.points) {
      SCOPED_TRACE("point " + std::to_string(p.index + 1));
      const Residual& got = res[static_cast<std::size_t>(p.index)];
      EXPECT_EQ(got.actual, c.y[static_cast<std::size_t>(p.index)]);
      expectClose(got.predicted, p.fitted, "predicted");
      EXPECT_NEAR(got.residual, p.residual, 1e-9);
    }
  }
}

TEST(SregLine, NarrowestIntervalIsAtTheMeanOfX) {
  // At the mean of X the half-width is Se t / sqrt(n).
  const RCase& c = rCases()[0];
  const Line l = fitLine(c.x, c.y);
  const Interval at = intervalAt(l, l.meanX, c.critical);
  expectClose(at.halfWidth, l.seEstimate * c.critical / std::sqrt(12.0), "half-width at the mean");
  EXPECT_LT(at.halfWidth, intervalAt(l, l.meanX + 0.5, c.critical).halfWidth);
  EXPECT_LT(at.halfWidth, intervalAt(l, l.meanX - 0.5, c.critical).halfWidth);
}

TEST(SregLine, PerfectLinesHaveNoErrorAndTheSmallestStandardError) {
  // R gives the same line and determination; its error sum is rounding noise
  // (about 1E-30), which a line through every point does not have here:
  // Se is the fixed 0.0001, so the t-score stays finite.
  struct Perfect {
    std::vector<double> x, y;
    double b0, b1, r;
  };
  const Perfect cases[] = {
      {{1, 2, 3}, {2, 4, 6}, 0, 2, 1},
      {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}, 0, 2, 1},
      // decimal fractions are not exact binary values
      {{0.1, 0.2, 0.3, 0.4, 0.5}, {6.85, 6.7, 6.55, 6.4, 6.25}, 7, -1.5, -1},
      {{1985, 1986, 1987, 1988}, {10.1, 10.4, 10.7, 11.0}, 10.1 - 0.3 * 1985, 0.3, 1},
  };
  for (const Perfect& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.x));
    const Line l = fitLine(c.x, c.y);
    EXPECT_NEAR(l.b0, c.b0, 1e-9 * std::max(1.0, std::fabs(c.b0)));
    EXPECT_NEAR(l.b1, c.b1, 1e-12);
    EXPECT_EQ(l.ssError, 0);
    EXPECT_EQ(l.ssRegression, l.ssTotal);
    EXPECT_EQ(l.determination, 1);
    EXPECT_NEAR(l.correlation, c.r, 1e-15);
    EXPECT_EQ(l.seEstimate, 0.0001);
    expectClose(l.seSlope, 0.0001 / std::sqrt(l.sxx), "SB1");
    expectClose(l.tScore, std::fabs(c.b1) / l.seSlope, "t");
    for (const Residual& p : residuals(l, c.x, c.y)) {
      EXPECT_EQ(p.residual, 0);
      EXPECT_EQ(p.predicted, p.actual);
    }
  }
  // X = 1, 2, 3 and Y = 2, 4, 6: SB1 = 0.0001 / sqrt 2.
  const Line l = fitLine({1, 2, 3}, {2, 4, 6});
  EXPECT_DOUBLE_EQ(l.seSlope, 0.0001 / std::sqrt(2.0));
}

TEST(SregLine, EqualValuesLeaveWhatCannotBeComputedUndefined) {
  // All Y equal: a flat line with no error, but no share of a total of 0 and
  // no correlation.
  const Line flat = fitLine({1, 2, 3, 4}, {5, 5, 5, 5});
  ASSERT_TRUE(hasLine(flat));
  EXPECT_EQ(flat.b1, 0);
  EXPECT_EQ(flat.b0, 5);
  EXPECT_EQ(flat.ssTotal, 0);
  EXPECT_EQ(flat.ssError, 0);
  EXPECT_TRUE(std::isnan(flat.determination));
  EXPECT_TRUE(std::isnan(flat.correlation));
  EXPECT_EQ(flat.seEstimate, 0.0001);
  EXPECT_EQ(flat.tScore, 0);

  // All X equal: no slope, no line; the means and extremes still stand.
  const Line upright = fitLine({3, 3, 3, 3}, {1, 2, 4, 8});
  EXPECT_FALSE(hasLine(upright));
  EXPECT_EQ(upright.meanX, 3);
  EXPECT_EQ(upright.meanY, 3.75);
  EXPECT_EQ(upright.minY, 1);
  EXPECT_EQ(upright.maxY, 8);
  for (double v : {upright.b0, upright.b1, upright.ssError, upright.determination, upright.correlation,
                   upright.seEstimate, upright.seSlope, upright.tScore}) {
    EXPECT_TRUE(std::isnan(v));
  }

  // Two points give a line but no degrees of freedom for its error.
  const Line two = fitLine({1, 2}, {1, 3});
  EXPECT_TRUE(hasLine(two));
  EXPECT_EQ(two.b1, 2);
  EXPECT_TRUE(std::isnan(two.seEstimate));
  EXPECT_TRUE(std::isnan(two.tScore));

  EXPECT_FALSE(hasLine(fitLine({}, {})));
}

}  // namespace
}  // namespace zor::sreg
