// The probability functions as plain functions over plain data: the tables of
// the binomial and Poisson distributions, their point and range
// probabilities, the normal distribution's areas, and the numbers that place
// them on the chart. Probabilities are double throughout; the normal areas
// come from the exact distribution (erfc) for every z, however far out.
#pragma once

#include <string_view>
#include <vector>

#include "framework/modules/prob.h"

namespace zor::prob {

// m! in double; 0 and 1 (and anything below) give 1.
double factorial(int m);

// The highest value K of a binomial table: the whole part of n + 0.5.
int binomialTop(float trials);
// The highest value K of a Poisson table: 1.5 times the larger of lambda and
// the highest value asked for, whole part, held to 10 ... 26.
int poissonTop(float lambda, float highestAsked);

// p(0..K) of the binomial distribution for n trials with success
// probability p: N!/(x!(N-x)!) p^x (1-p)^(N-x), N the nearest whole number to
// n (halves to even), in the ways and the powers alike; there are no ways of
// more successes than N trials.
std::vector<double> binomialTable(double trials, double p, int top);
// p(0..K) of the Poisson distribution with mean lambda.
std::vector<double> poissonTable(double lambda, int top);

// The table's entry at the nearest whole number to x (0 outside the table).
double pointProbability(const std::vector<double>& table, double x);
// The sum of the entries from the nearest whole number to lo up to the
// nearest whole number to hi (0 when that range is empty).
double rangeProbability(const std::vector<double>& table, double lo, double hi);

// z of the value a for mean m and deviation s. Without a spread (s = 0)
// every value but the mean is infinitely far out on its own side.
double zValue(double a, double m, double s);
// P(Z > z), accurate in both tails.
double upperTail(double z);
// The area between the mean and a value at z: P(M < X < A) or P(A < X < M).
double areaFromMean(double z);
// P(X > A).
double areaAbove(double z);
// P(A < X < B) for zA <= zB.
double areaBetween(double zA, double zB);

// The screen column (2 ... 79) of a z value on the normal chart; z is held to
// -3 ... 3 for the position only.
int zColumn(double z);

// A label's columns on the normal chart's axis row, first and last.
struct LabelSpan {
  int first = 0;
  int last = 0;
};
// Where a label of the given width starts on the axis row: at wanted when
// its columns are free of the labels placed before it, else at the nearest
// start that is (on equal distance, on the side the label lies towards from
// the label it would cover), within columns 1 to 80. A label's width takes in
// its trailing blank, so labels side by side keep a blank between them.
int freeLabelStart(int wanted, int width, const std::vector<LabelSpan>& placed);

// The picture a probability is shown with by its size: four decimals above
// 0.09999, five above 0.009999, six above 0.00009999, else seven (the limits
// are the single precision numbers, compared in double).
std::string_view resultPicture(double p);

}  // namespace zor::prob
