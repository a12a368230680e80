// Hypothesis tests as plain functions over plain data: the sample statistics
// of raw values, the standard error of one or two populations (means or
// proportions, matched or unmatched, equal or unequal variances), the
// acceptance limits around the null hypothesis, the decision, the computed
// test statistic and the five-point power curve. Everything is computed in
// double; a value a formula cannot give is a NaN, which the reports show as
// "undefined".
#pragma once

#include <array>
#include <vector>

namespace zor::hypt {

// Where the test rejects: below the lower limit, above the upper limit, or
// outside either (two sided).
enum class Tail { Lower, Upper, Both };

// The attributes of a test that decide its formulas.
struct Design {
  int populations = 1;          // 1 or 2
  bool proportions = false;     // sample proportions instead of means
  bool matched = false;         // two matched samples: the test is on the differences of the pairs
  bool equalVariances = false;  // two unmatched samples with one common variance
  Tail tail = Tail::Both;
};

// The sample statistics of the test, entered as summary data or computed from
// raw values: sizes, means (or proportions) and standard deviations. For
// matched samples s1 is the deviation of the differences and s2 is not used.
struct Samples {
  int n1 = 0;
  int n2 = 0;
  double m1 = 0;
  double m2 = 0;
  double s1 = 0;
  double s2 = 0;
};

// The statistics of raw values: each group's mean over its own values and its
// deviation over n (population variance) or n - 1 (sample variance); for
// matched samples the deviation of the differences x1(j) - x2(j). A sum of
// squared deviations of 0 is taken as 0.0001, so constant data keep a
// deviation above 0. Matched samples of unequal length have no differences:
// their deviation is a NaN.
Samples rawSamples(const std::vector<double>& x1, const std::vector<double>& x2, int populations, bool matched,
                   bool populationVariance);

// The sample statistic D: m1 for one population, m1 - m2 for two.
double sampleStatistic(const Design& d, const Samples& s);

// The standard error of D under the null hypothesis mu0 (used only by the
// test of one proportion). The proportion tests of two populations divide by
// n - 1; a standard error of 0 is taken as 0.0001, so the limits keep a width
// and the statistic is defined.
double standardError(const Design& d, const Samples& s, double mu0);

struct Limits {
  double lower = 0;
  double upper = 0;
};

// mu0 -/+ critical x SE.
Limits acceptanceLimits(double mu0, double critical, double se);

// True when D lies in the acceptance region of the test: a value on a limit
// is accepted.
bool acceptsNull(Tail tail, double d, const Limits& limits);

// (D - mu0) / SE.
double computedStatistic(double d, double mu0, double se);

// The standard normal probability beyond z, P(Z > z).
double upperTailArea(double z);

// Beta at an actual value a: the probability that D, normal about a with the
// standard error se, falls in the acceptance region.
double acceptanceProbability(Tail tail, const Limits& limits, double se, double actual);

struct PowerPoint {
  double actual = 0;
  double beta = 0;   // probability of accepting the null hypothesis
  double power = 0;  // 1 - beta
};

// The limit the power curve is drawn about: the lower limit for a lower-limit
// test and for a two sided test whose D is not above mu0, else the upper.
double powerCurveLimit(Tail tail, double d, double mu0, const Limits& limits);

// Five actual values at 98, 99, 100, 101 and 102 % of the curve's limit L (in
// that order about a lower limit, reversed about an upper one), each with its
// beta and power.
std::array<PowerPoint, 5> powerCurve(Tail tail, double d, double mu0, const Limits& limits, double se);

// A whole test.
struct Outcome {
  double se = 0;
  double d = 0;
  Limits limits;
  bool accepted = true;
  double statistic = 0;
  std::array<PowerPoint, 5> power{};
};

Outcome runTest(const Design& design, const Samples& samples, double mu0, double critical);

}  // namespace zor::hypt
