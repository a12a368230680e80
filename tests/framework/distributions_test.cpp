// The distributions of the teacher's aids against R: the critical values of
// qt, qf, qchisq and qnorm and the p-values of pt, pf, pchisq and pnorm, for
// few and many degrees of freedom, one and two sided, and the values that
// have none.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/distributions.h"

namespace zor::test {
namespace {

using dist::Tail;

// Used both as a statistic, where it has a definite p-value, and as degrees of freedom, where the
// functions must answer NaN.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Relative agreement with R's sixteen digits.
void expectR(double got, double r, const char* what) {
  // The allowed difference is 1e-9 times the expected value when that is above 1, and a flat 1e-9
  // otherwise. For 4052.18 that is about 4e-6; for a p-value of 0.04 it is 1e-9. A NaN fails,
  // since no comparison with it holds.
  EXPECT_NEAR(got, r, 1e-9 * std::max(1.0, std::fabs(r))) << what;
}

// A value worked out here and the one R gives for it.
struct Case {
  // The R expression that gives the wanted value. It is printed when the case fails, so it has to
  // match the call beside it.
  const char* r;
  double got;
  double want;
};

// The functions take alpha, while R's quantiles take the area below the value. One sided, alpha
// .05 is the quantile at 1 - .05 = .95; two sided, half of it lies in each tail, so it is the
// quantile at 1 - .05 / 2 = .975. The F and chi-square values are always for the upper tail.
TEST(Distributions, CriticalValuesAreRsQuantiles) {
  const Case cases[] = {
      {"qt(0.975, 9)", dist::tCritical(0.05, 9, true), 2.262157162798205},
      {"qt(0.95, 9)", dist::tCritical(0.05, 9, false), 1.833112932656237},
      {"qt(0.975, 1)", dist::tCritical(0.05, 1, true), 12.706204736174694},
      {"qt(0.995, 2)", dist::tCritical(0.01, 2, true), 9.924843200918289},
      {"qt(0.975, 1000)", dist::tCritical(0.05, 1000, true), 1.962339080826408},
      {"qt(0.975, 1e6)", dist::tCritical(0.05, 1e6, true), 1.959966356814107},
      {"qt(0.9, 30)", dist::tCritical(0.1, 30, false), 1.310415025391396},
      {"qf(0.95, 2, 27)", dist::fCritical(0.05, 2, 27), 3.354130828529197},
      {"qf(0.95, 6, 9)", dist::fCritical(0.05, 6, 9), 3.373753647039212},
      {"qf(0.99, 1, 1)", dist::fCritical(0.01, 1, 1), 4052.180695476821711},
      {"qf(0.95, 1, 10000)", dist::fCritical(0.05, 1, 10000), 3.842388900867633},
      {"qf(0.9, 100, 2)", dist::fCritical(0.1, 100, 2), 9.481225093046836},
      {"qchisq(0.95, 4)", dist::chiSquareCritical(0.05, 4), 9.487729036781154},
      {"qchisq(0.95, 1)", dist::chiSquareCritical(0.05, 1), 3.841458820694124},
      {"qchisq(0.99, 100)", dist::chiSquareCritical(0.01, 100), 135.806723171026789},
      {"qchisq(0.9, 1000)", dist::chiSquareCritical(0.1, 1000), 1057.723901381614041},
      {"qnorm(0.975)", dist::zCritical(0.05, true), 1.959963984540054},
      {"qnorm(0.95)", dist::zCritical(0.05, false), 1.644853626951472},
      {"qnorm(0.9)", dist::zCritical(0.1, false), 1.281551565544601},
      {"qnorm(0.995)", dist::zCritical(0.01, true), 2.575829303548900},
      {"qnorm(1 - 1e-6)", dist::zCritical(1e-6, false), 4.753424308817089},
  };
  for (const Case& c : cases) expectR(c.got, c.want, c.r);
}

// Tail::Two must give the same p-value for t and -t, and 1 for a statistic of 0. Lower and Upper
// look at the sign: for -1.5 with 3 degrees of freedom they are 0.115 and 1 - 0.115. F and
// chi-square have no tail argument and give the area above the statistic.
TEST(Distributions, PValuesAreRsTailAreasInTheTestsDirection) {
  const Case cases[] = {
      // The paired sleep data: t.test(extra ~ group, data = sleep, paired = TRUE).
      {"2 * pt(-4.062127683382037, 9)", dist::tPValue(-4.062127683382037, 9, Tail::Two), 0.0028328901973842702},
      {"the same t positive", dist::tPValue(4.062127683382037, 9, Tail::Two), 0.0028328901973842702},
      {"pt(-1.5, 3)", dist::tPValue(-1.5, 3, Tail::Lower), 0.1152919326224114138},
      {"pt(-1.5, 3, lower.tail = FALSE)", dist::tPValue(-1.5, 3, Tail::Upper), 1 - 0.1152919326224114138},
      {"pt(2.5, 30, lower.tail = FALSE)", dist::tPValue(2.5, 30, Tail::Upper), 0.0090578245340333530},
      {"2 * pt(-40, 2)", dist::tPValue(-40, 2, Tail::Two), 0.0006244146721847406},
      {"2 * pt(-1.96, 1e6)", dist::tPValue(-1.96, 1e6, Tail::Two), 0.0499960675852697961},
      {"pt(0, 5) two sided", dist::tPValue(0, 5, Tail::Two), 1},
      {"pf(3.5, 2, 27, lower.tail = FALSE)", dist::fPValue(3.5, 2, 27), 4.450875394640027e-02},
      {"pf(0.5, 1, 1, lower.tail = FALSE)", dist::fPValue(0.5, 1, 1), 6.081734479693929e-01},
      {"pf(60, 3, 17, lower.tail = FALSE)", dist::fPValue(60, 3, 17), 2.978550866930042e-09},
      {"pf(1.2, 100, 10000, lower.tail = FALSE)", dist::fPValue(1.2, 100, 10000), 8.568323826661377e-02},
      {"pchisq(10, 4, lower.tail = FALSE)", dist::chiSquarePValue(10, 4), 0.04042768199451281},
      {"pchisq(0.5, 1, lower.tail = FALSE)", dist::chiSquarePValue(0.5, 1), 0.47950012218695348},
      {"pchisq(130, 100, lower.tail = FALSE)", dist::chiSquarePValue(130, 100), 0.02351239780980868},
      {"2 * pnorm(-1.96)", dist::zPValue(-1.96, Tail::Two), 4.999579029644086e-02},
      {"pnorm(-2.5)", dist::zPValue(-2.5, Tail::Lower), 6.209665325776135e-03},
      {"pnorm(1.2, lower.tail = FALSE)", dist::zPValue(1.2, Tail::Upper), 1.150696702217083e-01},
      {"2 * pnorm(-5)", dist::zPValue(5, Tail::Two), 5.733031437583878e-07},
      {"pnorm(3)", dist::zPValue(3, Tail::Lower), 9.986501019683699e-01},
  };
  for (const Case& c : cases) expectR(c.got, c.want, c.r);
}

TEST(Distributions, StatisticsAtTheEndsOfTheirRange) {
  // A statistic beyond the double range is at the end of its tail; an F or a
  // chi-square at or below 0 has every value above it.
  EXPECT_EQ(dist::tPValue(kInf, 5, Tail::Two), 0);
  // At minus infinity the lower tail is empty and the upper tail holds everything. These are
  // compared exactly, since 0 and 1 need no rounding.
  EXPECT_EQ(dist::tPValue(-kInf, 5, Tail::Lower), 0);
  EXPECT_EQ(dist::tPValue(-kInf, 5, Tail::Upper), 1);
  EXPECT_EQ(dist::zPValue(kInf, Tail::Upper), 0);
  EXPECT_EQ(dist::fPValue(kInf, 2, 3), 0);
  EXPECT_EQ(dist::fPValue(0, 2, 3), 1);
  // A sum of squares that should be 0 can come out slightly negative through rounding; the answer
  // must still be 1 and not NaN.
  EXPECT_EQ(dist::fPValue(-1e-12, 2, 3), 1);
  EXPECT_EQ(dist::chiSquarePValue(0, 3), 1);
}

TEST(Distributions, ValuesThatDoNotExistAreNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Alpha has to lie strictly between 0 and 1. Both ends are refused as well, although a quantile
  // there could be taken as infinite, and the aid lines then print "undefined".
  for (double alpha : {0.0, 1.0, -0.05, 1.5, nan}) {
    EXPECT_TRUE(std::isnan(dist::tCritical(alpha, 9, true))) << alpha;
    EXPECT_TRUE(std::isnan(dist::fCritical(alpha, 2, 9))) << alpha;
    EXPECT_TRUE(std::isnan(dist::chiSquareCritical(alpha, 4))) << alpha;
    EXPECT_TRUE(std::isnan(dist::zCritical(alpha, false))) << alpha;
  }
  // Degrees of freedom must be positive and finite. Infinity is refused rather than treated as the
  // normal limit, and for F each of the two degrees is tried in turn with the other one valid.
  for (double dof : {0.0, -3.0, kInf, nan}) {
    EXPECT_TRUE(std::isnan(dist::tCritical(0.05, dof, true))) << dof;
    EXPECT_TRUE(std::isnan(dist::tPValue(2, dof, Tail::Two))) << dof;
    EXPECT_TRUE(std::isnan(dist::fCritical(0.05, dof, 9))) << dof;
    EXPECT_TRUE(std::isnan(dist::fCritical(0.05, 2, dof))) << dof;
    EXPECT_TRUE(std::isnan(dist::fPValue(3, 2, dof))) << dof;
    EXPECT_TRUE(std::isnan(dist::chiSquareCritical(0.05, dof))) << dof;
    EXPECT_TRUE(std::isnan(dist::chiSquarePValue(3, dof))) << dof;
  }
  // A statistic that is itself NaN has to stay NaN and must not be taken for one of the range
  // ends, which would give a believable 0 or 1.
  EXPECT_TRUE(std::isnan(dist::tPValue(nan, 9, Tail::Two)));
  EXPECT_TRUE(std::isnan(dist::fPValue(nan, 2, 9)));
  EXPECT_TRUE(std::isnan(dist::chiSquarePValue(nan, 2)));
  EXPECT_TRUE(std::isnan(dist::zPValue(nan, Tail::Lower)));
}

}  // namespace
}  // namespace zor::test
