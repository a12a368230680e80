#include "framework/modules/sreg.h"

#include <cmath>

namespace zor::sreg {

Interval intervalEstimate(const SharedState& s, double x) {
  const ResultsRecord& r = s.results;
  const double n = s.pointCount[1];
  const double dx = x - r.resultValue[line::kMeanX];
  Interval i;
  // About the means, as the line was fitted.
  i.estimate = r.resultValue[line::kMeanY] + r.resultValue[line::kSlope] * dx;
  // t as it was typed: a half-width in the ten-thousands would show the
  // float nearest it in its third decimal.
  i.halfWidth = r.resultValue[line::kSeEstimate] * s.criticalValue *
                std::sqrt(1.0 / n + dx * dx / r.resultValue[line::kSxx]);
  return i;
}

}  // namespace zor::sreg
