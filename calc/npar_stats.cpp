/*
 * Computes four non-parametric tests and judges their statistics against acceptance limits. Each
 * test function fills a RankTest with a statistic and the mean and deviation expected of it;
 * decide then combines these with a critical z, taken from tableZ or, when that returns a NaN,
 * supplied by the caller. Three of the tests rank their data through one shared routine, while the
 * Spearman test takes its inputs as ranks already.
 */
#include "calc/npar_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace zor::npar {
namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// A difference of pairs this small in size is zero, and magnitudes this close
// are tied: typed decimals seldom subtract to exactly equal doubles.
constexpr double kZeroDifference = 0.000001;

// Positions in ascending order of the values; a run for which `tied` holds
// between neighbours shares the mean of its positions.
template <class Tied>
std::vector<double> ranksOf(const std::vector<double>& values, Tied tied) {
  // Sorting indexes instead of values lets each rank be written back at its value's original
  // place, which callers rely on to tell the samples or signs apart. The values 5, 3, 5 get the
  // ranks 2.5, 1, 2.5.
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  std::size_t first = 0;
  while (first < order.size()) {
    std::size_t last = first;
    while (last + 1 < order.size() && tied(values[order[last]], values[order[last + 1]])) ++last;
    // positions first + 1 .. last + 1
    const double mid = (static_cast<double>(first) + static_cast<double>(last)) / 2 + 1;
    for (std::size_t i = first; i <= last; ++i) ranks[order[i]] = mid;
    first = last + 1;
  }
  return ranks;
}

// Both samples ranked together, group 1 first.
void rankTwoSamples(const std::vector<double>& group1, const std::vector<double>& group2, RankTest& t) {
  std::vector<double> all = group1;
  all.insert(all.end(), group2.begin(), group2.end());
  const std::vector<double> ranks = midRanks(all);
  t.sum1 = t.sum2 = 0;
  // The joined list holds group 1 first, so an index below its size belongs to group 1. The groups
  // {1, 3} and {2, 4} give the sums 4 and 6.
  for (std::size_t i = 0; i < ranks.size(); ++i) (i < group1.size() ? t.sum1 : t.sum2) += ranks[i];
  const double n1 = static_cast<double>(group1.size());
  const double n2 = static_cast<double>(group2.size());
  t.observations = static_cast<int>(all.size());
  t.deviation = std::sqrt(n1 * n2 * (n1 + n2 + 1) / 12);
}

}  // namespace

std::vector<double> midRanks(const std::vector<double>& values) {
  return ranksOf(values, [](double a, double b) { return a == b; });
}

std::vector<double> midRanks(const std::vector<double>& values, double tolerance) {
  // Only neighbours in sorted order are compared, so a chain of close values forms one tie even if
  // its ends differ by more than the tolerance.
  return ranksOf(values, [tolerance](double a, double b) { return std::fabs(a - b) < tolerance; });
}

RankTest rankSumTest(const std::vector<double>& group1, const std::vector<double>& group2) {
  RankTest t;
  rankTwoSamples(group1, group2, t);
  const double n1 = static_cast<double>(group1.size());
  const double n2 = static_cast<double>(group2.size());
  t.mean = n1 * (n1 + n2 + 1) / 2;
  t.statistic = t.sum1;
  return t;
}

RankTest mannWhitneyTest(const std::vector<double>& group1, const std::vector<double>& group2) {
  RankTest t;
  rankTwoSamples(group1, group2, t);
  const double n1 = static_cast<double>(group1.size());
  const double n2 = static_cast<double>(group2.size());
  t.mean = n1 * n2 / 2;
  // This falls as the rank sum of group 1 rises, so high values in group 1 give a low statistic
  // here but a high one in rankSumTest; the upper and lower tails trade places. Rank sum 4 with
  // two values in each group gives 4 + 3 - 4 = 3.
  t.statistic = n1 * n2 + n1 * (n1 + 1) / 2 - t.sum1;
  return t;
}

RankTest signedRankTest(const std::vector<double>& first, const std::vector<double>& second) {
  RankTest t;
  const std::size_t n = std::min(first.size(), second.size());
  std::vector<double> differences;
  for (std::size_t i = 0; i < n; ++i) {
    const double d = first[i] - second[i];
    // Zero differences are dropped before ranking, so they take no rank and do not count as
    // observations.
    if (std::fabs(d) >= kZeroDifference) differences.push_back(d);
  }
  std::vector<double> sizes;
  for (double d : differences) sizes.push_back(std::fabs(d));
  const std::vector<double> ranks = midRanks(sizes, kZeroDifference);
  double s = 0;
  // Differences 3, -1, 0, 2 leave the sizes 3, 1, 2 with the same ranks, so the sum is 3 - 1 + 2 =
  // 4.
  for (std::size_t i = 0; i < ranks.size(); ++i) s += differences[i] < 0 ? -ranks[i] : ranks[i];
  const double m = static_cast<double>(differences.size());
  t.observations = static_cast<int>(differences.size());
  t.mean = 0;
  // Without a non-zero difference the sum is 0, but its distribution has no
  // spread to judge it by.
  t.deviation = differences.empty() ? kUndefined : std::sqrt(m * (m + 1) * (2 * m + 1) / 6);
  t.statistic = s;
  return t;
}

RankTest spearmanTest(const std::vector<double>& ranks1, const std::vector<double>& ranks2) {
  RankTest t;
  t.mean = 0;
  const std::size_t count = ranks1.size();
  t.observations = static_cast<int>(count);
  // A single pair would make both formulas below divide by 0.
  if (count < 2 || ranks2.size() != count) {
    t.deviation = t.statistic = kUndefined;
    return t;
  }
  double d2 = 0;
  for (std::size_t i = 0; i < count; ++i) d2 += (ranks1[i] - ranks2[i]) * (ranks1[i] - ranks2[i]);
  const double n = static_cast<double>(count);
  // Ranks 1, 2, 3 against 1, 3, 2 give d2 = 2 and a coefficient of 1 - 12 / 24 = 0.5.
  t.statistic = 1 - 6 * d2 / (n * (n * n - 1));
  t.deviation = std::sqrt(1 / (n - 1));
  return t;
}

double tableZ(float alpha, int tails) {
  if (tails < 1) return kUndefined;
  // The division stays in float so that the result can equal the float literals below: alpha 0.05
  // with two tails becomes 0.025f and gives 1.96.
  const float a = alpha / static_cast<float>(tails);
  if (a == 0.025f) return 1.96;
  if (a == 0.1f) return 1.28;
  if (a == 0.01f) return 2.33;
  if (a == 0.05f) return 1.645;
  if (a == 0.005f) return 2.57;
  return kUndefined;
}

Limits decide(const RankTest& test, double z, Tail tail) {
  Limits l;
  // Written as a negated test so that a NaN deviation is caught as well as 0, which an empty group
  // produces.
  if (!(test.deviation > 0) || !std::isfinite(test.deviation) || !std::isfinite(z) || !std::isfinite(test.mean)) {
    l.standardError = l.upper = l.lower = kUndefined;
    l.decision = -1;
    return l;
  }
  // This is the distance from the mean to either limit, already multiplied by z.
  l.standardError = z * test.deviation;
  l.upper = test.mean + l.standardError;
  l.lower = test.mean - l.standardError;
  const double t = test.statistic;
  // Comparisons with a NaN are false, so without this check an undefined statistic would count as
  // accepted.
  if (std::isnan(t)) {
    l.decision = -1;
    return l;
  }
  // Strict comparisons accept a statistic lying exactly on a limit.
  const bool above = t > l.upper;
  const bool below = t < l.lower;
  const bool reject = tail == Tail::Upper ? above : tail == Tail::Lower ? below : above || below;
  l.decision = reject ? 0 : 1;
  return l;
}

}  // namespace zor::npar
