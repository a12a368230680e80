// Random sampling as plain functions: the seed taken from the clock, the
// random digits of a table column, the sample means of the sampling demo with
// their relative frequencies, and the sample sizes of a test of a mean.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <vector>

#include "framework/modules/rand.h"

namespace zor::rand {

// The generator's seed at the program's start: the time as hhmmss and the
// date as mmddyy read as decimal numbers and added, brought below 32768 by
// taking 32767 off as often as needed.
int clockSeed(const std::tm& at);

// The largest number of a column of k digits: 9, 99, ... 99999.
int digitsLimit(int digits);
// A random number of k digits from a uniform u in [0, 1): 0 ... 10^k - 1.
double randomDigits(double u, int digits);

// A uniform number in [0, 1) per call.
using Uniform = std::function<double()>;

// The sampling demo: 100 samples of n draws, each a whole number 0 ... 99; a
// sample's mean is rounded to the nearest whole number (halves up).
inline constexpr int kSamples = 100;
std::vector<double> sampleMeans(int sampleSize, const Uniform& uniform);

// The ten bins of the histogram: bin i holds the means from 10i to 10i + 9.
inline constexpr int kBins = 10;
std::array<int, kBins> binCounts(const std::vector<double>& means);
// A bin's relative frequency among the samples.
inline double relativeFrequency(int count) { return count / static_cast<double>(kSamples); }

// Sample sizes, infinite where the formula has no finite value.
// From the alpha and beta errors: ((za + zb) / |mu0 - mu1| x sigma)^2.
double sizeFromErrors(double sigma, double zAlpha, double zBeta, double mu0, double mu1);
// From the sampling error: (sigma x za / E)^2.
double sizeFromSamplingError(double sigma, double zAlpha, double error);
// A size as a whole number of observations: rounded up, except that a value
// no further from a whole number than the rounding of the arithmetic behind
// it (relativeError times the value) is that whole number.
double wholeSampleSize(double n, double relativeError);
// The whole sizes the screen shows: each formula's value rounded up, with
// the rounding error its double arithmetic can make on the typed decimals
// (more where the two critical values or the two means nearly cancel).
double wholeSizeFromErrors(double sigma, double zAlpha, double zBeta, double mu0, double mu1);
double wholeSizeFromSamplingError(double sigma, double zAlpha, double error);

}  // namespace zor::rand
