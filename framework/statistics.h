// Numerics shared by the statistics of every module.
#pragma once

#include <span>

namespace zor {

// The mean with its correction pass (the mean of the deviations from the
// first mean is added back), so that values with many constant leading
// digits keep theirs; NaN for no values.
double meanOf(std::span<const double> values);

}  // namespace zor
