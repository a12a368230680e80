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

double wholeSampleSize(double n) {
  if (!std::isfinite(n)) return n;
  // 1.1 / 0.1 is 11.000000000000002 in double: 121 observations, not 122.
  const double nearest = std::nearbyint(n);
  if (std::fabs(n - nearest) <= 1e-9 * std::max(1.0, std::fabs(n))) return nearest;
  return std::ceil(n);
}

}  // namespace zor::rand
