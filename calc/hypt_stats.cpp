/*
 * Works a hypothesis test from sample statistics to decision and power curve, in functions that
 * share no state. Raw values go through rawSamples first; runTest then takes the sample
 * statistics, computed or entered, finds the standard error and D, sets the limits from that
 * error, and reads the decision and the curve from the limits. An undefined deviation travels on
 * as a NaN instead of stopping the test, while a zero spread is lifted to a small floor so that
 * later divisions stay defined.
 */
#include "calc/hypt_stats.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace zor::hypt {
namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
// Stands in for a sum of squares or a standard error of 0.
constexpr double kFloor = 0.0001;

// The mean as sum / n, refined by the mean of the deviations from it, so that
// values with a large common offset keep their last digits.
double centredMean(const std::vector<double>& x) {
  if (x.empty()) return kUndefined;
  double sum = 0;
  for (double v : x) sum += v;
  const double n = static_cast<double>(x.size());
  const double mean = sum / n;
  double correction = 0;
  for (double v : x) correction += v - mean;
  return mean + correction / n;
}

// The deviation of values with mean m: the square root of their squared
// deviations (0.0001 when there are none) over n or n - 1.
double deviation(const std::vector<double>& x, double m, bool populationVariance) {
  const std::size_t n = x.size();
  // One value has no sample deviation, since n - 1 would be 0, but it has a population one:
  // sqrt(0.0001 / 1) = 0.01.
  if (n == 0 || (!populationVariance && n < 2)) return kUndefined;
  double q = 0;
  for (double v : x) q += (v - m) * (v - m);
  if (!(q > 0)) q = kFloor;
  return std::sqrt(q / static_cast<double>(populationVariance ? n : n - 1));
}

double squareRootOrZero(double v) {
  // NaN must leave first: v > 0 is false for it, which would turn an undefined variance into 0.
  if (std::isnan(v)) return v;
  return v > 0 ? std::sqrt(v) : 0;
}

}  // namespace

Samples rawSamples(const std::vector<double>& x1, const std::vector<double>& x2, int populations, bool matched,
                   bool populationVariance) {
  Samples s;
  s.n1 = static_cast<int>(x1.size());
  s.m1 = centredMean(x1);
  if (populations == 2) {
    s.n2 = static_cast<int>(x2.size());
    s.m2 = centredMean(x2);
  }
  if (populations == 2 && matched) {
    if (x1.size() != x2.size()) {
      s.s1 = kUndefined;
      return s;
    }
    // Pairs 5, 7, 9 and 4, 5, 6 differ by 1, 2, 3, a sample deviation of 1. Their mean difference
    // 2 equals m1 - m2, so D needs no separate case for matched samples.
    std::vector<double> diff(x1.size());
    for (std::size_t j = 0; j < x1.size(); ++j) diff[j] = x1[j] - x2[j];
    s.s1 = deviation(diff, centredMean(diff), populationVariance);
    return s;
  }
  s.s1 = deviation(x1, s.m1, populationVariance);
  if (populations == 2) s.s2 = deviation(x2, s.m2, populationVariance);
  return s;
}

double sampleStatistic(const Design& d, const Samples& s) { return d.populations == 2 ? s.m1 - s.m2 : s.m1; }

double standardError(const Design& d, const Samples& s, double mu0) {
  const double n1 = s.n1, n2 = s.n2;
  double se = 0;
  if (d.populations == 2 && !d.proportions) {
    double v = 0;
    if (d.matched) {
      v = s.s1 * s.s1 / n1;
    } else if (d.equalVariances) {
      // Each variance weighs by its degrees of freedom: sizes 10 and 10 with deviations 2 and 4
      // pool to (36 + 144) / 18 = 10.
      const double pooled = ((n1 - 1) * s.s1 * s.s1 + (n2 - 1) * s.s2 * s.s2) / (n1 + n2 - 2);
      v = (1 / n1 + 1 / n2) * pooled;
    } else {
      v = s.s1 * s.s1 / n1 + s.s2 * s.s2 / n2;
    }
    se = squareRootOrZero(v);
  } else if (d.populations == 2) {
    double v = 0;
    if (d.equalVariances) {
      const double p = (n1 * s.m1 + n2 * s.m2) / (n1 + n2);
      v = p * (1 - p) * (1 / (n1 - 1) + 1 / (n2 - 1));
    } else {
      v = s.m1 * (1 - s.m1) / (n1 - 1) + s.m2 * (1 - s.m2) / (n2 - 1);
    }
    se = squareRootOrZero(v);
  } else if (!d.proportions) {
    se = s.s1 / std::sqrt(n1);
  } else {
    se = squareRootOrZero((1 - mu0) / n1 * mu0);
  }
  // A divisor of 0 from too small a sample has left an infinity or a NaN; both become NaN before
  // the floor is applied.
  if (!std::isfinite(se)) return kUndefined;
  return se == 0 ? kFloor : se;
}

Limits acceptanceLimits(double mu0, double critical, double se) { return {mu0 - critical * se, mu0 + critical * se}; }

// The comparisons are negated, so a D exactly on a limit stays inside the region; a NaN also
// compares false and yields true.
bool acceptsNull(Tail tail, double d, const Limits& limits) {
  switch (tail) {
    case Tail::Lower:
      return !(d < limits.lower);
    case Tail::Upper:
      return !(d > limits.upper);
    case Tail::Both:
      break;
  }
  return !(d < limits.lower || d > limits.upper);
}

double computedStatistic(double d, double mu0, double se) { return (d - mu0) / se; }

double upperTailArea(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

double acceptanceProbability(Tail tail, const Limits& limits, double se, double actual) {
  const double zl = (limits.lower - actual) / se;  // the lower limit in standard units about the actual value
  const double zu = (limits.upper - actual) / se;
  switch (tail) {
    case Tail::Lower:
      return upperTailArea(zl);
    case Tail::Upper:
      // By symmetry the area below zu is the area above -zu.
      return upperTailArea(-zu);
    case Tail::Both:
      break;
  }
  // The probability between the limits, from the tails on the side where they
  // are small so that nothing is lost to cancellation.
  if (zl > 0) return upperTailArea(zl) - upperTailArea(zu);
  if (zu < 0) return upperTailArea(-zu) - upperTailArea(-zl);
  return 1 - upperTailArea(-zl) - upperTailArea(zu);
}

namespace {

bool curveAboutLowerLimit(Tail tail, double d, double mu0) {
  return tail == Tail::Lower || (tail == Tail::Both && d <= mu0);
}

}  // namespace

double powerCurveLimit(Tail tail, double d, double mu0, const Limits& limits) {
  return curveAboutLowerLimit(tail, d, mu0) ? limits.lower : limits.upper;
}

std::array<PowerPoint, 5> powerCurve(Tail tail, double d, double mu0, const Limits& limits, double se) {
  const double l = powerCurveLimit(tail, d, mu0, limits);
  const bool aboutLower = curveAboutLowerLimit(tail, d, mu0);
  std::array<PowerPoint, 5> curve{};
  for (int i = 1; i <= 5; ++i) {
    // Steps run -2 to 2 about a lower limit and 2 to -2 about an upper one: a lower limit of 50
    // gives 49, 49.5, 50, 50.5, 51. In a one sided test the middle point, on the limit itself, has
    // beta 0.5.
    const double step = aboutLower ? i - 3 : 3 - i;
    PowerPoint& p = curve[static_cast<std::size_t>(i - 1)];
    p.actual = l + step * l / 100;
    p.beta = acceptanceProbability(tail, limits, se, p.actual);
    p.power = 1 - p.beta;
  }
  return curve;
}

Outcome runTest(const Design& design, const Samples& samples, double mu0, double critical) {
  Outcome o;
  o.se = standardError(design, samples, mu0);
  o.d = sampleStatistic(design, samples);
  o.limits = acceptanceLimits(mu0, critical, o.se);
  o.accepted = acceptsNull(design.tail, o.d, o.limits);
  // Reported beside the decision, which rests on the limits: mu0 10, critical 1.96 and se 2 accept
  // up to 13.92, so D = 14 is rejected, and its statistic is 2.
  o.statistic = computedStatistic(o.d, mu0, o.se);
  o.power = powerCurve(design.tail, o.d, mu0, o.limits, o.se);
  return o;
}

}  // namespace zor::hypt
