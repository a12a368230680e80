/*
 * Turns a series of period values into moving averages, smoothed values, a fitted straight line,
 * or cyclical and seasonal indices, and builds the text of the fitted line. The functions share no
 * state: each reads its input spans and returns a new result, so a caller chains them. For a
 * logarithmic trend the values pass through logarithms, leastSquaresTrend and exponentials in that
 * order. NaN marks what cannot be computed and spreads through later arithmetic.
 */
#include "calc/tims_stats.h"

#include <cmath>
#include <limits>

#include "framework/numbers.h"
#include "framework/statistics.h"

namespace zor::tims {
namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// The zero test is needed because a nonzero value over 0 would give an infinity, not the NaN that
// stands for undefined.
double quotient(double a, double b) { return b == 0 ? kUndefined : a / b; }

}  // namespace

std::vector<double> movingAverages(std::span<const double> y) {
  // The copy supplies periods 1 and 2. The means read y, not m, so no average feeds the next: 3,
  // 6, 9 gives 3, 6, 6.
  std::vector<double> m(y.begin(), y.end());
  for (std::size_t i = 2; i < y.size(); ++i) m[i] = (y[i] + y[i - 1] + y[i - 2]) / 3;
  return m;
}

std::vector<double> exponentialSmoothing(std::span<const double> y, double a) {
  std::vector<double> s(y.begin(), y.end());
  // Must run upwards, as s[i - 1] has to be smoothed already. With a = 0.3, 10 and 20 give 10 and
  // 0.3 * 20 + 0.7 * 10 = 13.
  for (std::size_t i = 1; i < y.size(); ++i) s[i] = a * y[i] + (1 - a) * s[i - 1];
  return s;
}

double meanSquareError(std::span<const double> y, std::span<const double> smoothed) {
  const std::size_t n = std::min(y.size(), smoothed.size());
  if (n < 2) return kUndefined;
  double sum = 0;
  for (std::size_t i = 1; i < n; ++i) {
    // Values 10, 20, 30 smoothed to 10, 13, 18.1 have errors 10 and 17, so the result is (100 +
    // 289) / 2 = 194.5.
    const double e = y[i] - smoothed[i - 1];
    sum += e * e;
  }
  return sum / static_cast<double>(n - 1);
}

LeastSquaresTrend leastSquaresTrend(std::span<const double> y) {
  LeastSquaresTrend r;
  const std::size_t n = y.size();
  if (n < 2) {
    r.b0 = r.b1 = r.sse = r.sst = r.r2 = r.se = r.sb1 = kUndefined;
    r.trend.assign(n, kUndefined);
    r.residual.assign(n, kUndefined);
    return r;
  }
  const double mt = (static_cast<double>(n) + 1) / 2;  // the mean of 1..n
  const double my = meanOf(y);
  double stt = 0;
  double sty = 0;
  double sst = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double dt = static_cast<double>(i + 1) - mt;
    const double dy = y[i] - my;
    stt += dt * dt;
    sty += dt * dy;
    sst += dy * dy;
  }
  // stt is above 0 here, since two or more distinct periods remain after the early return.
  r.b1 = sty / stt;
  r.b0 = my - r.b1 * mt;
  r.trend.resize(n);
  r.residual.resize(n);
  double sse = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i + 1);
    r.trend[i] = r.b0 + r.b1 * t;
    // The residual about the means, so that a large level does not cost
    // digits; one within the rounding of its terms is none.
    const double fit = r.b1 * (t - mt);
    const double e = (y[i] - my) - fit;
    const double noise =
        8 * std::numeric_limits<double>::epsilon() * (std::fabs(y[i]) + std::fabs(my) + std::fabs(fit));
    // Snapping to exactly 0 matters because the standard errors below test sse and se for equality
    // with 0.
    r.residual[i] = std::fabs(e) <= noise ? 0.0 : e;
    sse += r.residual[i] * r.residual[i];
  }
  r.sse = sse;
  r.sst = sst;
  r.r2 = sst == 0 ? 0 : 1 - sse / sst;
  r.se = sse == 0 ? 0 : std::sqrt(sse / static_cast<double>(n - 2));
  r.sb1 = r.se == 0 ? 0 : r.se / std::sqrt(stt);
  return r;
}

bool allAboveZero(std::span<const double> y) {
  for (double v : y) {
    // Written as a negated comparison so that a NaN is refused too; an empty series passes.
    if (!(v > 0)) return false;
  }
  return true;
}

std::vector<double> logarithms(std::span<const double> y) {
  std::vector<double> l;
  l.reserve(y.size());
  for (double v : y) l.push_back(v > 0 ? std::log(v) : kUndefined);
  return l;
}

std::vector<double> exponentials(std::span<const double> logTrend) {
  std::vector<double> e;
  e.reserve(logTrend.size());
  for (double v : logTrend) e.push_back(std::exp(v));
  return e;
}

std::vector<double> cyclicalIndices(std::span<const double> y, std::span<const double> trend) {
  const std::size_t n = std::min(y.size(), trend.size());
  std::vector<double> c(n);
  for (std::size_t i = 0; i < n; ++i) c[i] = quotient(y[i], trend[i]);
  return c;
}

SeasonalAnalysis seasonalAnalysis(std::span<const double> y) {
  SeasonalAnalysis r;
  const std::size_t n = y.size();
  r.centred.assign(n, kUndefined);
  r.ratio.assign(n, 0.0);
  // Periods 3..n-2 (indices 2..n-3): half of the first and last of five
  // quarters, the three between whole, over 4.
  for (std::size_t i = 2; i + 2 < n; ++i) {
    r.centred[i] = (y[i - 2] + 2 * (y[i - 1] + y[i] + y[i + 1]) + y[i + 2]) / 8;
    r.ratio[i] = quotient(y[i], r.centred[i]);
  }
  r.years = static_cast<int>(std::nearbyint(static_cast<double>(n) / 4));
  double total = 0;
  for (int q = 0; q < 4; ++q) {
    double sum = 0;
    for (int k = 0; k < r.years; ++k) {
      // years can be rounded up, so the last year may be incomplete: 7 periods give 2 years, and
      // index 7 does not exist.
      const std::size_t i = static_cast<std::size_t>(4 * k + q);
      if (i < n) sum += r.ratio[i];
    }
    // With 8 periods, quarter 1 sums the 0 of period 1 and the ratio of period 5, then divides by
    // 1.
    r.average[q] = r.years < 2 ? kUndefined : sum / (r.years - 1);
    total += r.average[q];
  }
  // One undefined average makes total NaN, and with it all four indices.
  for (int q = 0; q < 4; ++q) r.index[q] = quotient(r.average[q] * 4, total);
  return r;
}

double roundThousandths(double v) { return roundHalfUp(v, 3); }

std::string modelLineName(std::string_view name) {
  return name.find_first_not_of(' ') == std::string_view::npos ? std::string("Y") : std::string(name);
}

std::string leastSquaresModelLine(std::string_view name, double b0, double b1) {
  return "Model:  " + modelLineName(name) + " =" + textDouble(roundThousandths(b0)) +
         (b1 < 0 ? "  - " : "  + ") + textDouble(std::fabs(roundThousandths(b1))) + " * (time)";
}

}  // namespace zor::tims
