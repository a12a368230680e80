// Time series analysis as plain functions over plain data: the trend models
// (three-period moving averages, exponential smoothing, the least-squares
// trend), the mean square error of a smoothed series, the cyclical indices of
// a classical analysis and the seasonal indices of quarterly data.
//
// A series is y(1..n) held as y[0..n-1]; period t = i + 1. Everything is
// computed in double; a value a formula cannot give (a division by a zero
// trend, a fit with too few periods) is a NaN, which the reports show as
// "undefined".
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zor::tims {

// Periods 1 and 2 as they are, then the mean of each period and the two
// before it.
std::vector<double> movingAverages(std::span<const double> y);

// s(1) = y(1), s(t) = a y(t) + (1 - a) s(t - 1).
std::vector<double> exponentialSmoothing(std::span<const double> y, double a);

// Each smoothed value taken as the forecast of the next period: the sum over
// t = 2..n of (y(t) - s(t - 1))^2, divided by n - 1. NaN for fewer than two
// periods.
double meanSquareError(std::span<const double> y, std::span<const double> smoothed);

// The least-squares line y = b0 + b1 t through the periods, from centred
// sums, with its measures of fit:
//   SSE = sum (y - b0 - b1 t)^2, SST = sum (y - mean)^2,
//   R2 = 1 - SSE / SST (0 when SST is 0),
//   Se = sqrt(SSE / (n - 2)) (0 when SSE is 0), SB1 = Se / sqrt(sum (t - mt)^2)
//   (0 when Se is 0).
struct LeastSquaresTrend {
  double b0 = 0;
  double b1 = 0;
  double sse = 0;
  double sst = 0;
  double r2 = 0;
  double se = 0;
  double sb1 = 0;
  std::vector<double> trend;  // b0 + b1 t for every period
  // y - trend of every period; 0 within the rounding of the values it is
  // worked from, so that a series on a straight line has an error of 0.
  std::vector<double> residual;
};
LeastSquaresTrend leastSquaresTrend(std::span<const double> y);

// A logarithmic trend is fitted to the natural logarithms of the values; it
// needs every value above 0.
bool allAboveZero(std::span<const double> y);
std::vector<double> logarithms(std::span<const double> y);
// The trend of a logarithmic fit in the series' own units: exp(b0 + b1 t).
std::vector<double> exponentials(std::span<const double> logTrend);

// y(t) / trend(t): the cyclical index of a classical analysis; NaN where the
// trend is 0.
std::vector<double> cyclicalIndices(std::span<const double> y, std::span<const double> trend);

// The seasonal analysis of quarterly data (period 1 the first quarter of the
// first year).
//   centred(t): the centred four-quarter moving average of periods t - 2 to
//     t + 2, the two ends with half weight, for t = 3..n - 2; NaN for the two
//     first and two last periods, which have none.
//   ratio(t): y(t) / centred(t), the specific seasonal (seasonal-irregular)
//     ratio for t = 3..n - 2 (NaN where the moving average is 0); 0 for the
//     periods without a moving average.
//   years: n / 4 rounded to the nearest whole number.
//   average(q): the sum of the ratios of quarter q over the years, divided by
//     years - 1 (each quarter has one ratio fewer than there are years).
//   index(q): average(q) x 4 / (the sum of the four averages), so that the
//     four indices add up to exactly 4.
struct SeasonalAnalysis {
  std::vector<double> centred;
  std::vector<double> ratio;
  int years = 0;
  std::array<double, 4> average{};
  std::array<double, 4> index{};
};
SeasonalAnalysis seasonalAnalysis(std::span<const double> y);

// The series' name as the model lines show it: "Y" for a series left
// unnamed (an empty name, or blanks).
std::string modelLineName(std::string_view name);

// v rounded to three decimals, halves up: floor(1000 v + 0.5) / 1000 on its
// decimal value (0.0125 gives .013 though its double lies below the half).
double roundThousandths(double v);

// The model line of a least-squares trend, "Model:  NAME =" B0 "  + " B1
// " * (time)", with "  - " and |B1| for a falling trend: both coefficients
// rounded to three decimals and written as the plain number form without its
// trailing blank (so "Model:  Y = 0  +  2 * (time)").
std::string leastSquaresModelLine(std::string_view name, double b0, double b1);

}  // namespace zor::tims
