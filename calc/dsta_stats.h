// Descriptive statistics as plain functions over plain data: the statistics
// of raw values, the grouping of raw values into classes, the statistics of
// grouped data and the relative frequency table. Everything is computed in
// double; a value a formula cannot give (the variance of one value, the mean
// of no values) is a NaN, which the reports show as "undefined".
#pragma once

#include <vector>

#include "framework/modules/dsta.h"

namespace zor::dsta {

struct RawStats {
  double mean = 0;
  double median = 0;
  double range = 0;
  double variance = 0;  // NaN for fewer than two values
  double deviation = 0;
  std::vector<double> sorted;  // ascending
  std::vector<double> modes;   // ascending; empty when no value repeats
};

RawStats rawStatistics(const std::vector<double>& values);

struct GroupedStats {
  double interval = 0;  // width of the first class
  double total = 0;     // N, the sum of the counts
  double mean = 0;
  double median = 0;     // interpolated within the class holding the N/2-th value
  double modalCount = 0; // the largest count; 0 when no class holds more than one value
  double variance = 0;
  double deviation = 0;
};

GroupedStats groupedStatistics(const std::vector<Group>& groups);

// Rounding to three decimals, halves up: floor(v * 1000 + 0.5) / 1000 on the
// value's decimal digits.
double round3(double v);

// The interval proposed for G classes from the lower limit L up to the
// highest value: the whole number floor((highest - L) / G + 0.5), unless that
// is 0 or leaves the highest value above the last class; then the smallest
// interval of three decimals whose classes reach the highest value.
double proposedInterval(double highest, double lower, int groups);

// True when G classes of width w from L hold the highest value (the last
// class includes its upper limit).
bool intervalCovers(double highest, double lower, double width, int groups);

// G classes of width w from L, with the counts of the values: a value counts
// in the first class with lower <= v < upper, the last class also takes its
// upper limit; values outside every class are not counted. Limits and values
// are compared after rounding to three decimals.
std::vector<Group> makeGroups(const std::vector<double>& values, double lower, double width, int groups);

// How many of the values fall in none of the G classes of width w from L.
int valuesOutside(const std::vector<double>& values, double lower, double width, int groups);

// Relative frequencies: count / T with T the sum of the counts rounded to a
// whole number; all 0 when T is 0.
std::vector<double> relativeFrequencies(const std::vector<Group>& groups);

}  // namespace zor::dsta
