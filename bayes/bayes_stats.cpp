/*
 * Turns conditional and prior tables into joint, marginal and revised ones, each step reading the
 * results before it. Nothing is kept between calls, and inputs are neither range-checked nor
 * normalised.
 */
#include "bayes/bayes_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zor::bayn {

namespace {

std::size_t widest(const Table& t) {
  std::size_t n = 0;
  for (const auto& row : t) n = std::max(n, row.size());
  return n;
}

}  // namespace

Table jointProbabilities(const Table& conditional, const std::vector<double>& priors) {
  const std::size_t predictions = widest(conditional);
  // Sized by the priors and the widest conditional row, so shorter rows keep 0.0 in the columns
  // they lack; conditional rows beyond the priors are skipped but still count towards the width.
  Table joint(priors.size(), std::vector<double>(predictions, 0.0));
  for (std::size_t s = 0; s < priors.size() && s < conditional.size(); ++s) {
    for (std::size_t c = 0; c < conditional[s].size(); ++c) joint[s][c] = conditional[s][c] * priors[s];
  }
  return joint;
}

std::vector<double> marginalProbabilities(const Table& joint) {
  std::vector<double> marginal(widest(joint), 0.0);
  for (const auto& row : joint) {
    for (std::size_t c = 0; c < row.size(); ++c) marginal[c] += row[c];
  }
  return marginal;
}

Table revisedProbabilities(const Table& joint, const std::vector<double>& marginals) {
  constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
  Table revised(joint.size(), std::vector<double>(marginals.size(), kUndefined));
  for (std::size_t s = 0; s < joint.size(); ++s) {
    for (std::size_t c = 0; c < marginals.size(); ++c) {
      // "not above 0" is also true of a NaN marginal.
      if (!(marginals[c] > 0)) continue;
      const double j = c < joint[s].size() ? joint[s][c] : 0.0;
      // Joints of 0.81 and 0.02 give a marginal of 0.83, so the revised values are about 0.976 and
      // 0.024, which sum to 1.
      revised[s][c] = j / marginals[c];
    }
  }
  return revised;
}

Analysis analyse(const Table& conditional, const std::vector<double>& priors) {
  Analysis a;
  a.joint = jointProbabilities(conditional, priors);
  a.marginal = marginalProbabilities(a.joint);
  a.revised = revisedProbabilities(a.joint, a.marginal);
  return a;
}

}  // namespace zor::bayn
