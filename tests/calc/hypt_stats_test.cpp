// The hypothesis tests as plain functions, against values worked out in R and
// by hand.
#include "calc/hypt_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zor::hypt {
namespace {

// Typed numbers (null hypothesis, critical value) are held in single
// precision; the R values below were computed from the same singles
// (readBin(writeBin(x, raw(), size = 4), "double", size = 4)).
double single(double v) { return static_cast<float>(v); }

const std::vector<double> kGroup1 = {12.1, 14.3, 11.8, 13.5, 15.2};
const std::vector<double> kGroup2 = {10.9, 12.4, 13.1, 11.7, 12.0, 10.5, 11.9, 12.8};
const std::vector<double> kBefore = {72, 75, 68, 80, 77, 71};
const std::vector<double> kAfter = {70, 74, 69, 76, 73, 70};

struct RawCase {
  std::string name;
  std::vector<double> x1, x2;
  Design design;
  bool populationVariance;
  double mu0;
  double m1, m2, s1, s2;  // s2 not checked for one population or matched samples
  double se, statistic;
};

TEST(HyptRawData, StatisticsStandardErrorAndComputedValueAgreeWithR) {
  const RawCase cases[] = {
      // t.test(x1, mu = 12): mean, sd, stderr, statistic
      {"one population, sample variance", kGroup1, {}, {1, false, false, false, Tail::Both}, false, 12,
       13.38, 0, 1.441180072024312, 0, 0.644515321772881, 2.141143822933500},
      // sqrt(mean((x1 - mean(x1))^2)) over sqrt(5)
      {"one population, population variance", kGroup1, {}, {1, false, false, false, Tail::Upper}, true, 12,
       13.38, 0, 1.289030643545761, 0, 0.576472028809724, 2.393871568841540},
      // t.test(x1, x2, var.equal = TRUE): sizes 5 and 8, every value of both groups counts
      {"two unmatched, equal variances", kGroup1, kGroup2, {2, false, false, true, Tail::Both}, false, 0, 13.38,
       11.9125, 1.441180072024312, 0.887110075308744, 0.638922655014603, 2.296835130954092},
      // t.test(x1, x2): the Welch standard error
      {"two unmatched, unequal variances", kGroup1, kGroup2, {2, false, false, false, Tail::Both}, false, 0, 13.38,
       11.9125, 1.441180072024312, 0.887110075308744, 0.716777884504179, 2.047356694068658},
      // t.test(x1, x2, mu = 1): a null hypothesis of a difference enters the statistic
      {"two unmatched, unequal variances, difference 1", kGroup1, kGroup2, {2, false, false, false, Tail::Lower},
       false, 1, 13.38, 11.9125, 1.441180072024312, 0.887110075308744, 0.716777884504179, 0.652224364209267},
      // population deviations s = sqrt(mean((x - mean(x))^2)) pooled with n - 1 weights, by hand in R
      {"two unmatched, equal population variances", kGroup1, kGroup2, {2, false, false, true, Tail::Both}, true, 0,
       13.38, 11.9125, 1.289030643545761, 0.829815491540138, 0.582052073681791, 2.521252077528525},
      // t.test(before, after, paired = TRUE): sd(before - after), stderr, statistic
      {"matched samples", kBefore, kAfter, {2, false, true, false, Tail::Both}, false, 0, 73.833333333333329, 72,
       1.940790217067952, 0, 0.792324288266981, 2.313867390514192},
      // the population deviation of the differences, by hand in R
      {"matched samples, population variance", kBefore, kAfter, {2, false, true, false, Tail::Upper}, true, 0,
       73.833333333333329, 72, 1.771690968789108, 0, 0.723289809238419, 2.534714729720476},
  };
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Samples s = rawSamples(c.x1, c.x2, c.design.populations, c.design.matched, c.populationVariance);
    EXPECT_EQ(s.n1, static_cast<int>(c.x1.size()));
    EXPECT_NEAR(s.m1, c.m1, 1e-12);
    EXPECT_NEAR(s.s1, c.s1, 1e-12);
    if (c.design.populations == 2) {
      EXPECT_EQ(s.n2, static_cast<int>(c.x2.size()));
      EXPECT_NEAR(s.m2, c.m2, 1e-12);
      if (!c.design.matched) {
        EXPECT_NEAR(s.s2, c.s2, 1e-12);
      }
    }
    const Outcome o = runTest(c.design, s, c.mu0, 2);
    EXPECT_NEAR(o.se, c.se, 1e-12);
    EXPECT_NEAR(o.statistic, c.statistic, 1e-10);
  }
}

TEST(HyptRawData, ConstantValuesKeepADeviationAboveZero) {
  // Four equal values: squared deviations 0 become 0.0001, so s = sqrt(0.0001 / 3).
  Samples s = rawSamples({5, 5, 5, 5}, {}, 1, false, false);
  EXPECT_DOUBLE_EQ(s.s1, std::sqrt(0.0001 / 3));
  // Equal pairs: the differences are all 0.
  s = rawSamples({1, 2, 3}, {1, 2, 3}, 2, true, true);
  EXPECT_DOUBLE_EQ(s.s1, std::sqrt(0.0001 / 3));
}

TEST(HyptRawData, MatchedSamplesOfUnequalLengthHaveNoDeviation) {
  const Samples s = rawSamples({1, 2, 3}, {1, 2}, 2, true, false);
  EXPECT_TRUE(std::isnan(s.s1));
  EXPECT_TRUE(std::isnan(standardError({2, false, true, false, Tail::Both}, s, 0)));
}

TEST(HyptRawData, LargeCommonOffsetKeepsTheSpread) {
  // 1E+8 + 1, 2, 3: mean 1E+8 + 2, squared deviations 2, sd 1.
  const Samples s = rawSamples({1e8 + 1, 1e8 + 2, 1e8 + 3}, {}, 1, false, false);
  EXPECT_DOUBLE_EQ(s.m1, 1e8 + 2);
  EXPECT_DOUBLE_EQ(s.s1, 1);
}

struct SummaryCase {
  std::string name;
  Design design;
  Samples samples;
  double mu0;
  double se, statistic;
};

TEST(HyptSummaryData, StandardErrorAndComputedValue) {
  const SummaryCase cases[] = {
      // by hand: 6 / sqrt(36) = 1, (52 - 50) / 1
      {"one mean", {1, false, false, false, Tail::Both}, {36, 0, 52, 0, 6, 0}, 50, 1, 2},
      // prop.test(28, 50, p = .5, correct = FALSE): sqrt(X-squared) = 0.8485281374238570
      {"one proportion", {1, true, false, false, Tail::Both}, {50, 0, 0.56, 0, 0, 0}, 0.5, 0.0707106781186548,
       0.8485281374238578},
      // sqrt((1 - p0) / 40 * p0) with p0 the single nearest 0.3
      {"one proportion, single null hypothesis", {1, true, false, false, Tail::Upper}, {40, 0, 0.45, 0, 0, 0},
       single(0.3), 0.0724568845535694, 2.0701964899991228},
      // sqrt(m1 (1 - m1) / (n1 - 1) + m2 (1 - m2) / (n2 - 1)), by hand in R (prop.test divides by n)
      {"two proportions, unequal", {2, true, false, false, Tail::Both}, {60, 50, 0.45, 0.30, 0, 0}, 0,
       0.0920903335858415, 1.6288354505761267},
      // pooled p = (n1 m1 + n2 m2) / (n1 + n2), sqrt(p (1 - p) (1 / (n1 - 1) + 1 / (n2 - 1))), by hand in R
      {"two proportions, equal", {2, true, false, true, Tail::Both}, {60, 50, 0.45, 0.30, 0, 0}, 0,
       0.0939018715638881, 1.5974122507019943},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = runTest(c.design, c.samples, c.mu0, 1.96);
    EXPECT_NEAR(o.se, c.se, 1e-13);
    EXPECT_NEAR(o.statistic, c.statistic, 1e-12);
  }
}

TEST(HyptSummaryData, ZeroStandardErrorIsTakenAsAFloor) {
  const struct {
    std::string name;
    Design design;
    Samples samples;
    double mu0;
  } cases[] = {
      {"one proportion, null hypothesis 0", {1, true, false, false, Tail::Both}, {20, 0, 0.1, 0, 0, 0}, 0},
      {"one proportion, null hypothesis 1", {1, true, false, false, Tail::Both}, {20, 0, 0.9, 0, 0, 0}, 1},
      {"one mean, deviation 0", {1, false, false, false, Tail::Both}, {10, 0, 3, 0, 0, 0}, 3},
      {"two proportions of 0 and 1", {2, true, false, false, Tail::Both}, {10, 10, 0, 1, 0, 0}, 0},
      {"two means, deviations 0", {2, false, false, true, Tail::Both}, {10, 12, 3, 3, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(standardError(c.design, c.samples, c.mu0), 0.0001);
  }
}

TEST(HyptSummaryData, MatchedSamplesUseTheDeviationOfTheDifferencesAlone) {
  // Whatever the second deviation holds, it does not enter: SE = 2 / sqrt(16).
  const Design d{2, false, true, false, Tail::Both};
  EXPECT_DOUBLE_EQ(standardError(d, {16, 16, 10, 9, 2, 7}, 0), 0.5);
}

TEST(HyptSummaryData, SpecimenTwoSidedTestRejects) {
  // n = 36, mean 52, s = 6, mu0 = 50, critical 1.96: SE 1, limits 48.04 and
  // 51.96, D = 52 above the upper limit, computed Z-value 2.
  const Outcome o = runTest({1, false, false, false, Tail::Both}, {36, 0, 52, 0, 6, 0}, 50, single(1.96));
  EXPECT_DOUBLE_EQ(o.se, 1);
  EXPECT_NEAR(o.limits.lower, 48.04, 1e-6);
  EXPECT_NEAR(o.limits.upper, 51.96, 1e-6);
  EXPECT_EQ(o.d, 52);
  EXPECT_FALSE(o.accepted);
  EXPECT_DOUBLE_EQ(o.statistic, 2);
}

TEST(HyptDecision, ValueOnALimitIsAcceptedAndJustBeyondItRejected) {
  // SE = 1 and critical value 2 about mu0 = 50: the limits are exactly 48 and 52.
  const Limits l = acceptanceLimits(50, 2, 1);
  ASSERT_EQ(l.lower, 48);
  ASSERT_EQ(l.upper, 52);
  const struct {
    Tail tail;
    double d;
    bool accepted;
  } cases[] = {
      {Tail::Lower, 48, true},   {Tail::Lower, 47.999, false}, {Tail::Lower, 60, true},
      {Tail::Upper, 52, true},   {Tail::Upper, 52.001, false}, {Tail::Upper, 40, true},
      {Tail::Both, 48, true},    {Tail::Both, 52, true},       {Tail::Both, 47.999, false},
      {Tail::Both, 52.001, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tail " << static_cast<int>(c.tail) << ", D " << c.d);
    EXPECT_EQ(acceptsNull(c.tail, c.d, l), c.accepted);
  }
}

TEST(HyptDecision, SmallNullHypothesisOfADifferenceEntersTheStatistic) {
  // Two means, D = 0.0012, mu0 = 0.0005, SE = 0.0001: (D - mu0) / SE = 7,
  // in line with the limits 0.0005 +- 2 x 0.0001 that accept nothing above 0.0007.
  const Outcome o = runTest({2, false, false, false, Tail::Both}, {100, 100, 0.0022, 0.0010, 0.0007071067811865476,
                                                                    0.0007071067811865476},
                            0.0005, 2);
  EXPECT_NEAR(o.se, 0.0001, 1e-15);
  EXPECT_NEAR(o.statistic, 7, 1e-9);
  EXPECT_FALSE(o.accepted);
}

TEST(HyptTail, ExactNormalTail) {
  // pnorm(z, lower.tail = FALSE)
  const struct {
    double z, area;
  } cases[] = {
      {0, 0.5},
      {1.96, 0.0249978951482204},
      {-1.645, 0.950015094460879},
      {3.92, 4.42744843120707e-05},
      {8, 6.22096057427178e-16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_NEAR(upperTailArea(c.z), c.area, 1e-15 + 1e-12 * c.area);
  }
}

struct PowerCase {
  std::string name;
  Tail tail;
  double d, mu0, critical, se;
  double limit;  // the limit the curve is drawn about
  double actual[5], beta[5];
};

TEST(HyptPowerCurve, BetaIsTheProbabilityOfAcceptingAtEachActualValue) {
  // beta with pnorm: lower 1 - pnorm((lower - a) / se), upper pnorm((upper - a) / se),
  // two sided pnorm((upper - a) / se) - pnorm((lower - a) / se)
  const PowerCase cases[] = {
      {"two sided, D above mu0: about the upper limit",
       Tail::Both,
       52,
       50,
       single(1.96),
       1,
       51.9600000381470,
       {52.9992000389099, 52.4796000385284, 51.9600000381470, 51.4404000377655, 50.9208000373840},
       {0.149355511147267, 0.301666692603775, 0.499955725529704, 0.697992364466702, 0.848660799125672}},
      {"two sided, D below mu0: about the lower limit",
       Tail::Both,
       49,
       50,
       single(1.96),
       1,
       48.0399999618530,
       {47.0791999626160, 47.5595999622345, 48.0399999618530, 48.5203999614716, 49.0007999610901},
       {0.168325841211058, 0.315466094721984, 0.499955725529704, 0.684237215528226, 0.830131436629340}},
      {"two sided, D exactly mu0: about the lower limit",
       Tail::Both,
       50,
       50,
       single(1.96),
       1,
       48.0399999618530,
       {47.0791999626160, 47.5595999622345, 48.0399999618530, 48.5203999614716, 49.0007999610901},
       {0.168325841211058, 0.315466094721984, 0.499955725529704, 0.684237215528226, 0.830131436629340}},
      {"lower limit",
       Tail::Lower,
       48.5,
       50,
       single(1.645),
       1,
       48.3550000190735,
       {47.3879000186920, 47.8714500188828, 48.3550000190735, 48.8385500192642, 49.3221000194550},
       {0.166747022661260, 0.314352633353111, 0.5, 0.685647366646889, 0.833252977338740}},
      {"upper limit",
       Tail::Upper,
       10.9,
       10,
       single(1.753),
       0.5,
       10.8765000104904,
       {11.0940300107002, 10.9852650105953, 10.8765000104904, 10.7677350103855, 10.6589700102806},
       {0.331759438175743, 0.413897664951775, 0.5, 0.586102335048225, 0.668240561824257}},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Limits l = acceptanceLimits(c.mu0, c.critical, c.se);
    EXPECT_NEAR(powerCurveLimit(c.tail, c.d, c.mu0, l), c.limit, 1e-12);
    const auto curve = powerCurve(c.tail, c.d, c.mu0, l, c.se);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(::testing::Message() << "point " << i + 1);
      EXPECT_NEAR(curve[i].actual, c.actual[i], 1e-11);
      EXPECT_NEAR(curve[i].beta, c.beta[i], 1e-12);
      EXPECT_NEAR(curve[i].power, 1 - c.beta[i], 1e-12);
    }
  }
}

TEST(HyptPowerCurve, FarFromTheLimitsBetaIsExactInTheTails) {
  // Two sided, limits 48 and 52, SE 0.1: at 40 and at 60 the acceptance
  // probability is a far tail, pnorm(-80) - pnorm(-120) in R: 0 to double
  // precision but not a negative difference; at 50 it is 1 - 2 pnorm(-20).
  const Limits l{48, 52};
  EXPECT_EQ(acceptanceProbability(Tail::Both, l, 0.1, 40), 0);
  EXPECT_EQ(acceptanceProbability(Tail::Both, l, 0.1, 60), 0);
  EXPECT_DOUBLE_EQ(acceptanceProbability(Tail::Both, l, 0.1, 50), 1);
  // pnorm(52, 53, 0.5) - pnorm(48, 53, 0.5) = 0.0227501319481792
  EXPECT_NEAR(acceptanceProbability(Tail::Both, l, 0.5, 53), 0.0227501319481792, 1e-15);
  // pnorm(52, 47, 0.5) - pnorm(48, 47, 0.5) = 0.0227501319481792
  EXPECT_NEAR(acceptanceProbability(Tail::Both, l, 0.5, 47), 0.0227501319481792, 1e-15);
}

}  // namespace
}  // namespace zor::hypt
