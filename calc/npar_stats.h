// The four rank tests as plain functions over plain data: the Wilcoxon rank
// sum and the Mann-Whitney U of two samples, the Wilcoxon signed ranks of
// matched pairs and Spearman's rank correlation. Each gives a statistic with
// its mean and standard deviation under the null hypothesis; the acceptance
// limits are the mean plus and minus the critical z times that deviation.
// Everything is computed in double; a value a formula cannot give is a NaN,
// which the reports show as "undefined".
#pragma once

#include <vector>

namespace zor::npar {

// Tied values share the mean of the positions they take in ascending order
// (1, 2, 2, 2 -> 1, 3, 3, 3). Values are tied when they are equal.
std::vector<double> midRanks(const std::vector<double>& values);

// Mid-ranks of magnitudes, where magnitudes closer than `tolerance` are tied;
// a run of values each closer than that to the next is one tie.
std::vector<double> midRanks(const std::vector<double>& values, double tolerance);

struct RankTest {
  double mean = 0;       // of the statistic under the null hypothesis
  double deviation = 0;  // standard deviation of the statistic under the null hypothesis
  double statistic = 0;  // T: R1, U, S or rs
  double sum1 = 0;       // rank-sum test: the rank sums of group 1 and group 2
  double sum2 = 0;
  int observations = 0;  // n1 + n2, or the pairs with a non-zero difference
};

// Test 1: the rank sum R1 of group 1 among the two samples ranked together.
RankTest rankSumTest(const std::vector<double>& group1, const std::vector<double>& group2);

// Test 2: U = n1 n2 + n1 (n1 + 1) / 2 - R1.
RankTest mannWhitneyTest(const std::vector<double>& group1, const std::vector<double>& group2);

// Test 3: the sum of the signed ranks of the differences first - second of
// the pairs; differences below 0.000001 in size are zero and left out.
// Undefined without a non-zero difference.
RankTest signedRankTest(const std::vector<double>& first, const std::vector<double>& second);

// Test 4: rs = 1 - 6 D / (n (n^2 - 1)), D the sum of the squared differences
// of the two columns, which hold the ranks themselves.
RankTest spearmanTest(const std::vector<double>& ranks1, const std::vector<double>& ranks2);

// The critical z of the table for a = alpha / tails, compared in single
// precision: 0.005, 0.01, 0.025, 0.05 and 0.1; NaN for any other a (then the
// user types it).
double tableZ(float alpha, int tails);

enum class Tail { Both, Lower, Upper };

struct Limits {
  double standardError = 0;  // z x deviation
  double upper = 0;
  double lower = 0;
  int decision = 0;  // 1 accept, 0 reject, -1 undefined
};

// The acceptance limits of a test and its decision: a two-tailed test rejects
// beyond either limit, a one-tailed test only beyond the limit of its tail.
// Without a positive deviation there is no acceptance region: the limits and
// the decision are undefined.
Limits decide(const RankTest& test, double z, Tail tail);

}  // namespace zor::npar
