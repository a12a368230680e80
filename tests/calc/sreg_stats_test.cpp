// The bi-variate regression as plain functions: the lines that need no
// regression program to check (perfect lines, equal values, too few points).
// The ordinary cases are checked against R through the calculation program
// (sreg_calc_test.cpp).
#include "calc/sreg_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zor::sreg {
namespace {

Line fit(const std::vector<double>& x, const std::vector<double>& y) { return fitLine(x, y); }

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
    EXPECT_DOUBLE_EQ(l.seSlope, 0.0001 / std::sqrt(l.sxx));
    EXPECT_DOUBLE_EQ(l.tScore, std::fabs(l.b1) / l.seSlope);
    for (const Residual& p : residuals(l, c.x, c.y)) {
      EXPECT_EQ(p.residual, 0);
      EXPECT_EQ(p.predicted, p.actual);
    }
  }
  // X = 1, 2, 3 and Y = 2, 4, 6: SB1 = 0.0001 / sqrt 2.
  const Line l = fit({1, 2, 3}, {2, 4, 6});
  EXPECT_DOUBLE_EQ(l.seSlope, 0.0001 / std::sqrt(2.0));
}

TEST(SregLine, EqualValuesLeaveWhatCannotBeComputedUndefined) {
  // All Y equal: a flat line with no error, but no share of a total of 0 and
  // no correlation.
  const Line flat = fit({1, 2, 3, 4}, {5, 5, 5, 5});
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
  const Line upright = fit({3, 3, 3, 3}, {1, 2, 4, 8});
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
  const Line two = fit({1, 2}, {1, 3});
  EXPECT_TRUE(hasLine(two));
  EXPECT_EQ(two.b1, 2);
  EXPECT_TRUE(std::isnan(two.seEstimate));
  EXPECT_TRUE(std::isnan(two.tScore));

  EXPECT_FALSE(hasLine(fit({}, {})));
}

}  // namespace
}  // namespace zor::sreg
