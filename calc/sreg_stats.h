// Bi-variate regression as plain functions over plain data: the least-squares
// line Y = B0 + B1 X of paired values with its sums of squares, coefficient of
// determination, correlation, standard errors and t-score, and the residuals
// of the points. Everything is computed in double from centred sums (deviations from the means), so that X values with a
// large common part (years, values around 100,000) keep their digits. A value
// a formula cannot give is a NaN, which the reports show as "undefined".
#pragma once

#include <span>
#include <vector>

namespace zor::sreg {

struct Line {
  int n = 0;
  double meanX = 0;
  double meanY = 0;
  double sumXX = 0;  // sum of the squared X values (raw, not centred)
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  double sxx = 0;  // sum of (X - mean X)^2
  double sxy = 0;  // sum of (X - mean X)(Y - mean Y)
  // The line; NaN when all X are equal (no slope exists).
  double b0 = 0;
  double b1 = 0;
  double ssRegression = 0;  // SST - SSE
  double ssError = 0;       // SSE, the sum of the squared residuals
  double ssTotal = 0;       // SST, the sum of (Y - mean Y)^2
  double determination = 0; // (SST - SSE) / SST; NaN when all Y are equal
  double correlation = 0;   // NaN when all X or all Y are equal
  // sqrt(SSE / (n - 2)), or 0.0001 when SSE is 0: a perfect line still gets
  // a finite t-score. NaN for fewer than three points.
  double seEstimate = 0;
  double seSlope = 0;  // seEstimate / sqrt(Sxx)
  double tScore = 0;   // |B1| / seSlope
};

// The least-squares line of the pairs (x[i], y[i]) (as many pairs as the
// shorter of the two has values). No values give a Line whose every
// statistic is NaN.
Line fitLine(std::span<const double> x, std::span<const double> y);

// True when the values gave a line (at least two points, X not all equal).
bool hasLine(const Line& line);

// The value of the line at x, B0 + B1 x (computed about the mean of X).
double predicted(const Line& line, double x);

// The residual listing: for every point the predicted value and the residual
// Y - predicted.
struct Residual {
  double actual = 0;
  double predicted = 0;
  double residual = 0;
};
std::vector<Residual> residuals(const Line& line, std::span<const double> x, std::span<const double> y);

}  // namespace zor::sreg
