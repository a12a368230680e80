#include "calc/sreg_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/statistics.h"

namespace zor::sreg {
namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The standard error of estimate of a line that fits every point.
constexpr double kPerfectFitError = 0.0001;

// Y minus the line at X, about the means. A difference within the rounding of
// the terms it is made of is no residual: a line through every point gives an
// error sum of exactly 0, also when the values are not binary fractions.
double residualOf(const Line& line, double x, double y) {
  const double dy = y - line.meanY;
  const double fit = line.b1 * (x - line.meanX);
  const double e = dy - fit;
  const double noise = 8 * kEpsilon * (std::fabs(y) + std::fabs(line.meanY) + std::fabs(fit));
  return std::fabs(e) <= noise ? 0.0 : e;
}

}  // namespace

Line fitLine(std::span<const double> x, std::span<const double> y) {
  Line r;
  const std::size_t n = std::min(x.size(), y.size());
  r.n = static_cast<int>(n);
  if (n == 0) {
    r.meanX = r.meanY = r.sumXX = r.minX = r.maxX = r.minY = r.maxY = kUndefined;
    r.sxx = r.sxy = r.ssTotal = kUndefined;
    r.b0 = r.b1 = r.ssRegression = r.ssError = r.determination = r.correlation = kUndefined;
    r.seEstimate = r.seSlope = r.tScore = kUndefined;
    return r;
  }
  const std::span<const double> xs = x.first(n), ys = y.first(n);
  r.meanX = meanOf(xs);
  r.meanY = meanOf(ys);
  r.minX = *std::min_element(xs.begin(), xs.end());
  r.maxX = *std::max_element(xs.begin(), xs.end());
  r.minY = *std::min_element(ys.begin(), ys.end());
  r.maxY = *std::max_element(ys.begin(), ys.end());
  double syy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = xs[i] - r.meanX;
    const double dy = ys[i] - r.meanY;
    r.sumXX += xs[i] * xs[i];
    r.sxx += dx * dx;
    r.sxy += dx * dy;
    syy += dy * dy;
  }
  r.ssTotal = syy;

  if (!(r.sxx > 0)) {
    // All X equal: no slope, and nothing that depends on it.
    r.b0 = r.b1 = r.ssRegression = r.ssError = r.determination = r.correlation = kUndefined;
    r.seEstimate = r.seSlope = r.tScore = kUndefined;
    return r;
  }
  r.b1 = r.sxy / r.sxx;
  r.b0 = r.meanY - r.b1 * r.meanX;
  double sse = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double e = residualOf(r, xs[i], ys[i]);
    sse += e * e;
  }
  r.ssError = sse;
  r.ssRegression = r.ssTotal - r.ssError;
  r.determination = r.ssTotal > 0 ? r.ssRegression / r.ssTotal : kUndefined;
  r.correlation = syy > 0 ? std::clamp(r.sxy / std::sqrt(r.sxx * syy), -1.0, 1.0) : kUndefined;

  if (n < 3) {
    r.seEstimate = r.seSlope = r.tScore = kUndefined;
    return r;
  }
  const double meanSquare = sse / static_cast<double>(n - 2);
  r.seEstimate = meanSquare == 0 ? kPerfectFitError : std::sqrt(meanSquare);
  r.seSlope = r.seEstimate / std::sqrt(r.sxx);
  r.tScore = std::fabs(r.b1) / r.seSlope;
  return r;
}

bool hasLine(const Line& line) { return line.n >= 2 && std::isfinite(line.b1) && std::isfinite(line.b0); }

double predicted(const Line& line, double x) { return line.meanY + line.b1 * (x - line.meanX); }

std::vector<Residual> residuals(const Line& line, std::span<const double> x, std::span<const double> y) {
  std::vector<Residual> out;
  const std::size_t n = std::min(x.size(), y.size());
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    Residual p;
    p.actual = y[i];
    p.residual = residualOf(line, x[i], y[i]);
    // A point on the line is predicted as it stands.
    p.predicted = p.residual == 0 ? y[i] : predicted(line, x[i]);
    out.push_back(p);
  }
  return out;
}

}  // namespace zor::sreg
