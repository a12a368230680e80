#include "framework/distributions.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The F quantile's second result is set through a pointer that GCC can't
// follow when it inlines it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace zor::dist {

namespace {

namespace bm = boost::math;
namespace pol = boost::math::policies;

// A value outside a distribution's domain gives NaN and a point beyond the
// double range infinity; nothing is thrown.
using Policy = pol::policy<pol::domain_error<pol::ignore_error>, pol::overflow_error<pol::ignore_error>,
                           pol::evaluation_error<pol::ignore_error>>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool validAlpha(double alpha) { return alpha > 0 && alpha < 1; }
bool validDof(double dof) { return std::isfinite(dof) && dof > 0; }

// The upper-tail point of probability p.
template <typename Distribution>
double upperPoint(const Distribution& d, double p) {
  return bm::quantile(bm::complement(d, p));
}

// The tail area of a statistic in the test's direction; a statistic beyond
// the double range lies at the end of its tail.
template <typename Distribution>
double tailArea(const Distribution& d, double x, Tail tail) {
  if (std::isnan(x)) return kNaN;
  if (std::isinf(x)) {
    if (tail == Tail::Two) return 0;
    return (tail == Tail::Lower) == (x < 0) ? 0.0 : 1.0;
  }
  switch (tail) {
    case Tail::Lower: return bm::cdf(d, x);
    case Tail::Upper: return bm::cdf(bm::complement(d, x));
    case Tail::Two: break;
  }
  return std::min(1.0, 2 * bm::cdf(bm::complement(d, std::fabs(x))));
}

// F and chi-square are not below 0: a statistic below it (a rounding away
// from a sum of squares of 0) has every value above it.
template <typename Distribution>
double upperTailFromZero(const Distribution& d, double x) {
  if (x <= 0) return 1;
  return tailArea(d, x, Tail::Upper);
}

}  // namespace

double tCritical(double alpha, double dof, bool twoSided) {
  if (!validAlpha(alpha) || !validDof(dof)) return kNaN;
  return upperPoint(bm::students_t_distribution<double, Policy>(dof), twoSided ? alpha / 2 : alpha);
}

double tPValue(double t, double dof, Tail tail) {
  if (!validDof(dof)) return kNaN;
  return tailArea(bm::students_t_distribution<double, Policy>(dof), t, tail);
}

double fCritical(double alpha, double numeratorDof, double denominatorDof) {
  if (!validAlpha(alpha) || !validDof(numeratorDof) || !validDof(denominatorDof)) return kNaN;
  return upperPoint(bm::fisher_f_distribution<double, Policy>(numeratorDof, denominatorDof), alpha);
}

double fPValue(double f, double numeratorDof, double denominatorDof) {
  if (std::isnan(f) || !validDof(numeratorDof) || !validDof(denominatorDof)) return kNaN;
  return upperTailFromZero(bm::fisher_f_distribution<double, Policy>(numeratorDof, denominatorDof), f);
}

double chiSquareCritical(double alpha, double dof) {
  if (!validAlpha(alpha) || !validDof(dof)) return kNaN;
  return upperPoint(bm::chi_squared_distribution<double, Policy>(dof), alpha);
}

double chiSquarePValue(double x, double dof) {
  if (std::isnan(x) || !validDof(dof)) return kNaN;
  return upperTailFromZero(bm::chi_squared_distribution<double, Policy>(dof), x);
}

double zCritical(double alpha, bool twoSided) {
  if (!validAlpha(alpha)) return kNaN;
  return upperPoint(bm::normal_distribution<double, Policy>(), twoSided ? alpha / 2 : alpha);
}

double zPValue(double z, Tail tail) { return tailArea(bm::normal_distribution<double, Policy>(), z, tail); }

}  // namespace zor::dist
