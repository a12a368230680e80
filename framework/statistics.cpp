/*
 * Averages values in two passes, the second measuring the first's error.
 */
#include "framework/statistics.h"

#include <cmath>
#include <limits>

namespace zor {

double meanOf(std::span<const double> values) {
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  const double n = static_cast<double>(values.size());
  double sum = 0;
  for (double v : values) sum += v;
  const double mean = sum / n;
  // An infinite mean would become NaN in the correction pass, as infinities of opposite sign are
  // added.
  if (!std::isfinite(mean)) return mean;
  double correction = 0;
  for (double v : values) correction += v - mean;
  return mean + correction / n;
}

}  // namespace zor
