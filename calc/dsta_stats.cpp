/*
 * Summarises raw values directly, and places them in classes whose counts then feed the grouped
 * statistics and the relative frequencies. Class limits and values go through the same rounding to
 * three decimals, so the check that an interval reaches the highest value agrees with the grouping
 * done later. Nothing is kept between calls, and a statistic that cannot be computed comes back as
 * a NaN instead of an error.
 */
#include "calc/dsta_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/numbers.h"
#include "framework/statistics.h"

namespace zor::dsta {
namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

}  // namespace

RawStats rawStatistics(const std::vector<double>& values) {
  RawStats r;
  r.sorted = values;
  std::sort(r.sorted.begin(), r.sorted.end());
  const std::size_t n = r.sorted.size();
  if (n == 0) {
    r.mean = r.median = r.range = r.variance = r.deviation = kUndefined;
    return r;
  }
  r.mean = meanOf(values);
  const std::size_t k = n / 2;  // the whole part of n / 2
  // With n = 4, k is 2 and the median averages sorted[1] and sorted[2]; with n = 5 it is
  // sorted[2]. The early return for n = 0 keeps these indexes in range.
  r.median = n % 2 == 0 ? (r.sorted[k - 1] + r.sorted[k]) * 0.5 : r.sorted[k];
  r.range = r.sorted.back() - r.sorted.front();
  if (n < 2) {
    r.variance = r.deviation = kUndefined;
  } else {
    double ss = 0;
    for (double v : values) ss += (v - r.mean) * (v - r.mean);
    r.variance = ss / static_cast<double>(n - 1);
    r.deviation = std::sqrt(r.variance);
  }
  // Distinct values in ascending order with how often each occurs.
  std::vector<std::pair<double, int>> distinct;
  for (double v : r.sorted) {
    if (distinct.empty() || distinct.back().first != v) {
      distinct.emplace_back(v, 1);
    } else {
      ++distinct.back().second;
    }
  }
  int modal = 0;
  for (const auto& d : distinct) modal = std::max(modal, d.second);
  if (modal > 1) {
    for (const auto& d : distinct) {
      if (d.second == modal) r.modes.push_back(d.first);
    }
  }
  return r;
}

double round3(double v) { return roundHalfUp(v, 3); }

namespace {

// Starts from the first limit for each class instead of adding to the previous one, so rounding
// errors do not pile up.
double classLower(double lower, double width, int i) { return round3(static_cast<double>(i - 1) * width + lower); }

}  // namespace

bool intervalCovers(double highest, double lower, double width, int groups) {
  const double last = classLower(lower, width, groups);
  return round3(highest) <= round3(last + width);
}

// For highest 10, lower 0 and 4 groups the need is 2.5, and the whole interval 3 reaches 12, so 3
// is returned. For highest 9 the need is 2.25; the whole interval 2 reaches only 8, so the search
// tries 2.249, which ends at 8.996, and then returns 2.25.
double proposedInterval(double highest, double lower, int groups) {
  if (groups < 1) groups = 1;
  const double need = (highest - lower) / groups;
  const double whole = std::floor(need + 0.5);
  if (std::isfinite(whole) && whole > 0 && intervalCovers(highest, lower, whole, groups)) return whole;
  // The search below needs a finite starting point.
  if (!std::isfinite(need)) return 1;
  if (need * 1000 > 1e12) return std::ceil(need);  // beyond three decimals' reach
  // The smallest multiple of 0.001 from just below the need upwards.
  double k = std::max(1.0, std::floor(need * 1000) - 1);
  while (!intervalCovers(highest, lower, k / 1000, groups)) k += 1;
  return k / 1000;
}

std::vector<Group> makeGroups(const std::vector<double>& values, double lower, double width, int groups) {
  std::vector<Group> g(static_cast<std::size_t>(std::max(groups, 0)));
  for (int i = 1; i <= groups; ++i) {
    Group& c = g[static_cast<std::size_t>(i - 1)];
    c.lower = classLower(lower, width, i);
    c.upper = round3(c.lower + width);
  }
  for (double x : values) {
    const double v = round3(x);
    for (std::size_t i = 0; i < g.size(); ++i) {
      const bool last = i + 1 == g.size();
      // With classes 0 to 3 and 3 to 6, a value of 3 goes to the second class, and 6 stays there
      // because that class is the last.
      if (g[i].lower <= v && (v < g[i].upper || (last && v <= g[i].upper))) {
        g[i].count += 1;
        break;
      }
    }
  }
  return g;
}

int valuesOutside(const std::vector<double>& values, double lower, double width, int groups) {
  double counted = 0;
  for (const Group& g : makeGroups(values, lower, width, groups)) counted += g.count;
  return static_cast<int>(values.size()) - static_cast<int>(counted);
}

GroupedStats groupedStatistics(const std::vector<Group>& groups) {
  GroupedStats s;
  if (groups.empty()) {
    s.interval = s.mean = s.median = s.variance = s.deviation = kUndefined;
    return s;
  }
  s.interval = groups[0].upper - groups[0].lower;
  double n = 0;
  double sum = 0;
  double largest = groups[0].count;
  for (const Group& g : groups) {
    n += g.count;
    sum += (g.lower + g.upper) * 0.5 * g.count;
    largest = std::max(largest, g.count);
  }
  s.total = n;
  // Counts are doubles, so a largest count of 1 is recognised within a tolerance.
  s.modalCount = std::fabs(largest - 1) < 0.001 ? 0 : largest;
  if (!(n > 0)) {
    s.mean = s.median = s.variance = s.deviation = kUndefined;
    return s;
  }
  double mean = sum / n;
  // In exact arithmetic these deviations sum to 0; what is left is the rounding error of the mean,
  // which is added back. An infinite mean is left alone, since the correction would turn it into a
  // NaN.
  double correction = 0;
  for (const Group& g : groups) correction += ((g.lower + g.upper) * 0.5 - mean) * g.count;
  if (std::isfinite(mean)) mean += correction / n;
  s.mean = mean;

  // The median class holds the N/2-th value: the first class whose running
  // total reaches N/2.
  const double half = n * 0.5;
  double below = 0;
  s.median = kUndefined;
  for (const Group& g : groups) {
    if (g.count > 0 && below + g.count >= half) {
      // Counts of 2 in 0 to 10 and 4 in 10 to 20 give half = 3 and below = 2, so the median is 10
      // + 1 / 4 * 10 = 12.5.
      s.median = g.lower + (half - below) / g.count * (g.upper - g.lower);
      break;
    }
    below += g.count;
  }

  if (n - 1 > 0) {
    double ss = 0;
    for (const Group& g : groups) {
      const double d = (g.lower + g.upper) * 0.5 - mean;
      ss += d * d * g.count;
    }
    s.variance = ss / (n - 1);
    s.deviation = std::sqrt(s.variance);
  } else {
    s.variance = s.deviation = kUndefined;
  }
  return s;
}

std::vector<double> relativeFrequencies(const std::vector<Group>& groups) {
  double sum = 0;
  for (const Group& g : groups) sum += g.count;
  // A total below one half rounds to 0 and gives zeros instead of a division by 0.
  const double t = std::nearbyint(sum);
  std::vector<double> f;
  for (const Group& g : groups) f.push_back(t == 0 || !std::isfinite(t) ? 0.0 : g.count / t);
  return f;
}

}  // namespace zor::dsta
