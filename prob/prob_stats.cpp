#include "prob/prob_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/numbers.h"

namespace zor::prob {

namespace {

// The nearest whole number, halves to even, as a table index.
long nearestIndex(double x) { return std::lrint(x); }

}  // namespace

// 170! is the largest that double holds; from 171 on the result is infinity.
double factorial(int m) {
  double f = 1;
  for (int i = 2; i <= m; ++i) f *= i;
  return f;
}

int binomialTop(float trials) { return static_cast<int>(std::floor(trials + 0.5f)); }

int poissonTop(float lambda, float highestAsked) {
  const float t = std::max(lambda, highestAsked);
  // With lambda 8 and 12 as the highest value asked for, k is 18; when the larger of the two is 4,
  // k is 6 and is raised to 10.
  const int k = static_cast<int>(std::floor(1.5f * t));
  return std::clamp(k, 10, 26);
}

std::vector<double> binomialTable(double trials, double p, int top) {
  // The whole number of trials in the ways and in both powers, so that the
  // table is a distribution (a power of 1 - p with a part of a trial in it
  // would give P(X = 3) of 0.1261 for 3.5 trials at p = .999, and 0 raised
  // to -0.5 an infinite bar).
  const long whole = nearestIndex(trials);
  std::vector<double> table(static_cast<std::size_t>(std::max(top, 0) + 1), 0.0);
  for (int x = 0; x <= top; ++x) {
    if (x > whole) continue;
    const long rest = whole - x;
    const double ways = factorial(static_cast<int>(whole)) / (factorial(x) * factorial(static_cast<int>(rest)));
    table[static_cast<std::size_t>(x)] = ways * std::pow(p, x) * std::pow(1 - p, static_cast<double>(rest));
  }
  return table;
}

std::vector<double> poissonTable(double lambda, int top) {
  std::vector<double> table(static_cast<std::size_t>(std::max(top, 0) + 1), 0.0);
  const double e = std::exp(-lambda);
  for (int x = 0; x <= top; ++x) table[static_cast<std::size_t>(x)] = std::pow(lambda, x) * e / factorial(x);
  return table;
}

double pointProbability(const std::vector<double>& table, double x) {
  const long i = nearestIndex(x);
  if (i < 0 || i >= static_cast<long>(table.size())) return 0;
  return table[static_cast<std::size_t>(i)];
}

double rangeProbability(const std::vector<double>& table, double lo, double hi) {
  const long first = std::max(nearestIndex(lo), 0L);
  const long last = std::min(nearestIndex(hi), static_cast<long>(table.size()) - 1);
  double sum = 0;
  for (long i = first; i <= last; ++i) sum += table[static_cast<std::size_t>(i)];
  return sum;
}

double zValue(double a, double m, double s) {
  if (s == 0) {
    if (a == m) return 0;
    return a > m ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  }
  return (a - m) / s;
}

double upperTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

double areaFromMean(double z) { return 0.5 - upperTail(std::fabs(z)); }

double areaAbove(double z) { return upperTail(z); }

double areaBetween(double zA, double zB) {
  // Each form subtracts the two smaller tails, so that areas far out keep
  // their digits.
  if (zA >= 0) return upperTail(zA) - upperTail(zB);
  if (zB <= 0) return upperTail(-zB) - upperTail(-zA);
  // The mean lies between the two values, so both outer tails come off the whole: -1 and 1 give 1
  // - 0.1587 - 0.1587, about 0.683.
  return 1 - upperTail(zB) - upperTail(-zA);
}

int zColumn(double z) {
  if (std::isnan(z)) z = 0;  // no position to give: the middle, never a NaN made a column
  const float held = static_cast<float>(std::clamp(z, -3.0, 3.0));
  float w = 80.0f - 12.0f * std::fabs(held);
  w = w * held + 138.0f;
  const int column = static_cast<int>(std::floor(w * 0.2857143f));
  return std::clamp(column, 2, 79);
}

int freeLabelStart(int wanted, int width, const std::vector<LabelSpan>& placed) {
  constexpr int kLastColumn = 80;
  const int highest = std::max(kLastColumn - width + 1, 1);
  wanted = std::clamp(wanted, 1, highest);
  auto covered = [&](int start) -> const LabelSpan* {
    for (const LabelSpan& p : placed) {
      if (start <= p.last && start + width - 1 >= p.first) return &p;
    }
    return nullptr;
  };
  const LabelSpan* hit = covered(wanted);
  if (!hit) return wanted;
  // The side the label lies towards from the one it would cover.
  const bool rightFirst = 2 * wanted + width - 1 >= hit->first + hit->last;
  for (int d = 1; d <= kLastColumn; ++d) {
    for (int start : {rightFirst ? wanted + d : wanted - d, rightFirst ? wanted - d : wanted + d}) {
      if (start >= 1 && start <= highest && !covered(start)) return start;
    }
  }
  return wanted;  // no free room at all: where it was wanted
}

std::string_view resultPicture(double p) {
  if (p > static_cast<double>(0.09999f)) return "#.####";
  if (p > static_cast<double>(0.009999f)) return "#.#####";
  if (p > static_cast<double>(0.00009999f)) return "#.######";
  return "#.#######";
}

}  // namespace zor::prob
