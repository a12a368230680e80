// The rank tests as plain functions, against R's rank(), wilcox.test(exact =
// FALSE, correct = FALSE) and cor(method = "spearman"), and values worked out
// by hand.
#include "calc/npar_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zor::npar {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(MidRanks, TiesOfAnySizeShareTheMeanOfTheirPositions) {
  struct Case {
    std::vector<double> values, ranks;
  };
  const Case cases[] = {
      {{5, 7, 7, 9}, {1, 2.5, 2.5, 4}},
      {{1, 2, 2, 2}, {1, 3, 3, 3}},
      // three tied values at positions 2, 3, 4
      {{9, 4, 4, 1, 4}, {5, 3, 3, 1, 3}},
      {{3, 3, 3, 3}, {2.5, 2.5, 2.5, 2.5}},
      {{-1.5, 0, -1.5}, {1.5, 3, 1.5}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    EXPECT_EQ(midRanks(c.values), c.ranks);
  }
}

TEST(MidRanks, CloseMagnitudesAreTiedAlongARun) {
  EXPECT_EQ(midRanks({0.1, 0.3, 0.1000000001, 0.2}, 0.000001), (std::vector<double>{1.5, 4, 1.5, 3}));
  // Each within the tolerance of the next: one tie of three.
  EXPECT_EQ(midRanks({2.0000008, 2, 2.0000016}, 0.000001), (std::vector<double>{2, 2, 2}));
  EXPECT_EQ(midRanks({2.000002, 2}, 0.000001), (std::vector<double>{2, 1}));
}

struct TwoSampleCase {
  const char* name;
  std::vector<double> group1, group2;
  double r1, r2;
  double w;  // R's W: R1 - n1 (n1 + 1) / 2
  double z;  // R's z = qnorm(p / 2); NaN where ties make R correct its deviation
};

// R: r <- rank(c(g1, g2)); sum(r[1:n1]); sum(r[-(1:n1)]);
//    w <- wilcox.test(g1, g2, exact = FALSE, correct = FALSE); w$statistic; qnorm(w$p.value / 2)
const TwoSampleCase kTwoSamples[] = {
    {"the ranks 1, 3 against 2, 4", {1, 3}, {2, 4}, 4, 6, 1, -0.774596669241483},
    {"ties of two, three and four", {3, 5, 7, 7, 9, 11, 2.5}, {7, 9, 7, 5, 5, 14, 1}, 51.5, 53.5, 23.5, NaN},
    {"unequal sizes without ties",
     {12.1, 15.3, 9.8, 20.4, 17.7},
     {8.2, 11.9, 10.5, 7.7, 13.6, 6.4, 14.8, 9.1},
     49,
     42,
     34,
     -2.04939015319192},
};

TEST(RankSum, AgreesWithR) {
  for (const TwoSampleCase& c : kTwoSamples) {
    SCOPED_TRACE(c.name);
    const double n1 = static_cast<double>(c.group1.size()), n2 = static_cast<double>(c.group2.size());
    const RankTest t = rankSumTest(c.group1, c.group2);
    EXPECT_DOUBLE_EQ(t.sum1, c.r1);
    EXPECT_DOUBLE_EQ(t.sum2, c.r2);
    EXPECT_DOUBLE_EQ(t.statistic, c.r1);
    EXPECT_DOUBLE_EQ(t.statistic - n1 * (n1 + 1) / 2, c.w);
    EXPECT_DOUBLE_EQ(t.mean, n1 * (n1 + n2 + 1) / 2);
    EXPECT_DOUBLE_EQ(t.deviation, std::sqrt(n1 * n2 * (n1 + n2 + 1) / 12));
    EXPECT_EQ(t.observations, static_cast<int>(n1 + n2));
    if (!std::isnan(c.z)) {
      EXPECT_NEAR(-std::fabs(t.statistic - t.mean) / t.deviation, c.z, 1e-12);
    }
  }
}

TEST(MannWhitney, AgreesWithR) {
  for (const TwoSampleCase& c : kTwoSamples) {
    SCOPED_TRACE(c.name);
    const double n1 = static_cast<double>(c.group1.size()), n2 = static_cast<double>(c.group2.size());
    const RankTest t = mannWhitneyTest(c.group1, c.group2);
    // U counts the pairs in which group 2 is the larger: n1 n2 - W.
    EXPECT_DOUBLE_EQ(t.statistic, n1 * n2 - c.w);
    EXPECT_DOUBLE_EQ(t.mean, n1 * n2 / 2);
    EXPECT_DOUBLE_EQ(t.deviation, std::sqrt(n1 * n2 * (n1 + n2 + 1) / 12));
    if (!std::isnan(c.z)) {
      EXPECT_NEAR(-std::fabs(t.statistic - t.mean) / t.deviation, c.z, 1e-12);
    }
  }
}

TEST(RankSum, TheHandWorkedCase) {
  const RankTest t = rankSumTest({1, 3}, {2, 4});
  EXPECT_EQ(t.mean, 5);
  EXPECT_DOUBLE_EQ(t.deviation, std::sqrt(20.0 / 12));
}

struct SignedCase {
  const char* name;
  std::vector<double> first, second;
  int nonZero;
  double v;  // R's V, the sum of the positive ranks
  double z;  // as above
};

TEST(SignedRank, AgreesWithR) {
  // R: w <- wilcox.test(x, y, paired = TRUE, exact = FALSE, correct = FALSE);
  //    w$statistic; qnorm(w$p.value / 2); S = 2 V - n' (n' + 1) / 2
  const SignedCase cases[] = {
      // differences 0, 3, -1, 2: ranks 3, 1, 2, S = 4
      {"a zero difference", {5, 8, 4, 7}, {5, 5, 5, 5}, 3, 5, -1.0690449676497},
      // differences 1, -1, 2, -2, 2, 4, 4, -4, 4, 0, 5
      {"ties of two, three and four and a zero",
       {11, 9, 14, 8, 12, 20, 16, 3, 10, 13, 7},
       {10, 10, 12, 10, 10, 16, 12, 7, 6, 13, 2},
       10,
       42,
       NaN},
      {"no ties", {125, 131, 118, 140, 122, 135, 128}, {121, 126, 120, 131, 123, 129, 115}, 7, 25, -1.85933936040274},
  };
  for (const SignedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double n = c.nonZero;
    const RankTest t = signedRankTest(c.first, c.second);
    EXPECT_EQ(t.observations, c.nonZero);
    EXPECT_DOUBLE_EQ(t.statistic, 2 * c.v - n * (n + 1) / 2);
    EXPECT_EQ(t.mean, 0);
    EXPECT_DOUBLE_EQ(t.deviation, std::sqrt(n * (n + 1) * (2 * n + 1) / 6));
    if (!std::isnan(c.z)) {
      EXPECT_NEAR(-std::fabs(t.statistic) / t.deviation, c.z, 1e-12);
    }
  }
  const RankTest t = signedRankTest({5, 8, 4, 7}, {5, 5, 5, 5});
  EXPECT_EQ(t.statistic, 4);
  EXPECT_DOUBLE_EQ(t.deviation, std::sqrt(14.0));
}

TEST(SignedRank, TypedDecimalsThatDifferAlikeAreTiedAndSmallDifferencesAreZero) {
  // 1.1 - 1.0, 2.2 - 2.1 and 3.3 - 3.2 are not the same double, yet the same
  // difference: one tie of three, ranks 2, 2, 2. 5.0000004 - 5 is zero.
  const RankTest t = signedRankTest({1.1, 2.2, 3.3, 5.0000004}, {1.0, 2.1, 3.2, 5});
  EXPECT_EQ(t.observations, 3);
  EXPECT_EQ(t.statistic, 6);
}

TEST(SignedRank, NoNonZeroDifferenceLeavesTheTestUndefined) {
  // S is the empty sum 0; only its deviation, and so the limits, have no value.
  const RankTest t = signedRankTest({3, 4.5}, {3, 4.5});
  EXPECT_EQ(t.observations, 0);
  EXPECT_EQ(t.statistic, 0);
  EXPECT_TRUE(std::isnan(t.deviation));
  const Limits l = decide(t, 1.96, Tail::Both);
  EXPECT_EQ(l.decision, -1);
  EXPECT_TRUE(std::isnan(l.upper));
  EXPECT_TRUE(std::isnan(l.lower));
}

TEST(Spearman, AgreesWithR) {
  struct Case {
    std::vector<double> x, y;
    double rs;  // R: cor(x, y, method = "spearman")
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 4, 3, 7, 8, 5, 6}, 0.761904761904762},
      {{3, 1, 4, 2, 5, 7, 6, 10, 9, 8}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, -0.878787878787879},
      {{1, 2, 3}, {1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    const RankTest t = spearmanTest(c.x, c.y);
    const double n = static_cast<double>(c.x.size());
    EXPECT_NEAR(t.statistic, c.rs, 1e-14);
    EXPECT_EQ(t.mean, 0);
    EXPECT_DOUBLE_EQ(t.deviation, std::sqrt(1 / (n - 1)));
  }
  // The columns are taken as the ranks as they stand, tied ranks too:
  // D = 0.25 + 0.25 + 0 + 0 = 0.5, rs = 1 - 3 / 60.
  EXPECT_DOUBLE_EQ(spearmanTest({1.5, 1.5, 3, 4}, {1, 2, 3, 4}).statistic, 1 - 3.0 / 60);
}

TEST(Spearman, OnePairIsUndefined) {
  const RankTest t = spearmanTest({1}, {1});
  EXPECT_TRUE(std::isnan(t.statistic));
  EXPECT_TRUE(std::isnan(t.deviation));
  EXPECT_EQ(decide(t, 1.96, Tail::Both).decision, -1);
  // Two pairs: n (n^2 - 1) = 6, deviation 1.
  const RankTest two = spearmanTest({1, 2}, {2, 1});
  EXPECT_EQ(two.statistic, -1);
  EXPECT_EQ(two.deviation, 1);
}

TEST(CriticalZ, TheTableAndItsEdges) {
  struct Case {
    float alpha;
    int tails;
    double z;
  };
  const Case cases[] = {
      {0.05f, 2, 1.96},  {0.05f, 1, 1.645}, {0.1f, 2, 1.645}, {0.1f, 1, 1.28},  {0.2f, 2, 1.28},
      {0.02f, 2, 2.33},  {0.01f, 1, 2.33},  {0.01f, 2, 2.57}, {0.005f, 1, 2.57}, {0.2f, 1, NaN},
      {0.03f, 2, NaN},   {0.001f, 1, NaN},  {0.15f, 1, NaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.alpha << " / " << c.tails);
    const double z = tableZ(c.alpha, c.tails);
    if (std::isnan(c.z)) {
      EXPECT_TRUE(std::isnan(z)) << z;
    } else {
      EXPECT_EQ(z, c.z);
    }
  }
}

TEST(Decide, TwoTailsRejectOnEitherSideOneTailOnlyOnItsOwn) {
  // mean 5, deviation 2, z 1.5: limits 2 and 8.
  struct Case {
    double statistic;
    Tail tail;
    int decision;
  };
  const Case cases[] = {
      {9, Tail::Both, 0},  {1, Tail::Both, 0},  {8, Tail::Both, 1},  {2, Tail::Both, 1},  {5, Tail::Both, 1},
      {9, Tail::Upper, 0}, {1, Tail::Upper, 1}, {8, Tail::Upper, 1}, {9, Tail::Lower, 1}, {1, Tail::Lower, 0},
      {2, Tail::Lower, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.statistic << " tail " << static_cast<int>(c.tail));
    RankTest t;
    t.mean = 5;
    t.deviation = 2;
    t.statistic = c.statistic;
    const Limits l = decide(t, 1.5, c.tail);
    EXPECT_EQ(l.standardError, 3);
    EXPECT_EQ(l.upper, 8);
    EXPECT_EQ(l.lower, 2);
    EXPECT_EQ(l.decision, c.decision);
  }
}

TEST(Decide, AnUndefinedZOrDeviationGivesNoLimits) {
  RankTest t;
  t.mean = 5;
  t.statistic = 5;
  for (double deviation : {0.0, NaN}) {
    t.deviation = deviation;
    EXPECT_EQ(decide(t, 1.96, Tail::Both).decision, -1);
  }
  t.deviation = 1;
  EXPECT_EQ(decide(t, NaN, Tail::Upper).decision, -1);
}

}  // namespace
}  // namespace zor::npar
