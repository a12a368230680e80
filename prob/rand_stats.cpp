#include "prob/rand_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zor::rand {

int clockSeed(const std::tm& at) {
  const int hhmmss = at.tm_hour * 10000 + at.tm_min * 100 + at.tm_sec;
  const int mmddyy = (at.tm_mon + 1) * 10000 + at.tm_mday * 100 + (at.tm_year + 1900) % 100;
  // Both are below 2^24, so their sum is exact in single precision.
  float sum = static_cast<float>(hhmmss) + static_cast<float>(mmddyy);
  while (sum > 32767.0f) sum -= 32767.0f;
  return static_cast<int>(std::nearbyint(sum));
}

int digitsLimit(int digits) {
  int limit = 0;
  for (int i = 0; i < digits; ++i) limit = limit * 10 + 9;
  return limit;
}

double randomDigits(double u, int digits) { return std::floor(u * (digitsLimit(digits) + 1.0)); }

std::vector<double> sampleMeans(int sampleSize, const Uniform& uniform) {
  std::vector<double> means;
  means.reserve(kSamples);
  for (int s = 0; s < kSamples; ++s) {
    double sum = 0;
    for (int i = 0; i < sampleSize; ++i) sum += std::floor(uniform() * 100);
    means.push_back(std::floor(sum / sampleSize + 0.5));
  }
  return means;
}

std::array<int, kBins> binCounts(const std::vector<double>& means) {
  std::array<int, kBins> counts{};
  for (double m : means) {
    const int bin = static_cast<int>(std::floor(m / 10));
    if (bin >= 0 && bin < kBins) ++counts[static_cast<std::size_t>(bin)];
  }
  return counts;
}

double sizeFromErrors(double sigma, double zAlpha, double zBeta, double mu0, double mu1) {
  const double gap = std::fabs(mu0 - mu1);
  if (gap == 0) return std::numeric_limits<double>::infinity();
  const double root = (zAlpha + zBeta) / gap * sigma;
  return root * root;
}

double sizeFromSamplingError(double sigma, double zAlpha, double error) {
  if (error == 0) return std::numeric_limits<double>::infinity();
  const double root = sigma * zAlpha / error;
  return root * root;
}

double wholeSampleSize(double n, double relativeError) {
  if (!std::isfinite(n)) return n;
  const double nearest = std::nearbyint(n);
  if (std::fabs(n - nearest) <= relativeError * std::fabs(n)) return nearest;
  return std::ceil(n);
}

namespace {

// Twice the largest relative error of one rounding in double.
constexpr double kRounding = std::numeric_limits<double>::epsilon();

// How much a sum or difference of two rounded values magnifies their
// relative errors: 1 without cancellation, large when they nearly cancel.
double cancellation(double a, double b, double sum) { return (std::fabs(a) + std::fabs(b)) / std::fabs(sum); }

}  // namespace

double wholeSizeFromErrors(double sigma, double zAlpha, double zBeta, double mu0, double mu1) {
  const double n = sizeFromErrors(sigma, zAlpha, zBeta, mu0, mu1);
  // Equal means (no finite size) and a size of 0 need no rounding.
  if (!std::isfinite(n) || n == 0) return n;
  // The five typed values and the four operations round once each; the sum
  // of the critical values and the difference of the means magnify their
  // inputs' errors as they cancel; the square doubles the root's error. So
  // means of 100.1 and 100 with critical values of .5 each need 100
  // observations, though the double difference of the means is 0.0999999...
  const double root = cancellation(zAlpha, zBeta, zAlpha + zBeta) + cancellation(mu0, mu1, mu0 - mu1) + 6;
  return wholeSampleSize(n, 2 * kRounding * root);
}

double wholeSizeFromSamplingError(double sigma, double zAlpha, double error) {
  // Three typed values and two operations round in the root, and the square
  // doubles their error: (1.1 / 0.1)^2 is 121.00000000000004 in double and
  // 121 observations, but 1000.001^2 is 1000002.000001 and needs 1000003.
  return wholeSampleSize(sizeFromSamplingError(sigma, zAlpha, error), 2 * kRounding * 6);
}

}  // namespace zor::rand
