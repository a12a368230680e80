// Descriptive statistics: what the set-up, the calculation, the report and
// the chart agree on.
//
// Data table: column 1 the raw values (group data: columns 1-3 the lower
// limits, upper limits and counts of the classes); the calculation writes
// column 4 the values sorted (a copy of column 1 for group data), columns 5-7
// the classes it used (observationCount of them) and column 8 the modes of
// raw data.
#pragma once

#include <vector>

#include "framework/data_table.h"
#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::dsta {

inline constexpr Module kModule = Module::DSTA;

// problemOption1: the form of the data.
inline constexpr int kRawData = 0;
inline constexpr int kGroupData = 1;
// problemOption2, set by the calculation: raw data converted to groups.
inline constexpr int kConverted = 1;

inline bool isGroupData(const SharedState& s) { return s.problemOption1 == kGroupData; }
// Raw data the calculation also grouped (the report adds the converted data,
// the graphics program asks whether they replace the raw data). Only raw data
// are ever converted.
inline bool isConverted(const SharedState& s) { return s.problemOption2 == kConverted; }
// The results hold classes (the relative frequency table): group data, or raw
// data the calculation grouped, whether or not the groups replace them.
inline bool hasClasses(const SharedState& s) {
  return (isGroupData(s) || isConverted(s)) && s.results.tableRows > 0;
}

// Result lines.
namespace line {
inline constexpr int kMean = 1;
inline constexpr int kMedian = 2;
inline constexpr int kModeCount = 3;  // group data: the number of classes
inline constexpr int kRange = 4;
inline constexpr int kVariance = 5;
inline constexpr int kDeviation = 6;
inline constexpr int kGroupMean = 7;
inline constexpr int kGroupMedian = 8;
inline constexpr int kModalCount = 9;  // the largest class count; 0 when no class holds more than one value
inline constexpr int kInterval = 10;
inline constexpr int kGroupVariance = 11;
inline constexpr int kGroupDeviation = 12;
inline constexpr int kCount = 12;
}  // namespace line

// Data-table columns.
namespace column {
inline constexpr int kValues = 1;
inline constexpr int kLower = 1;  // group data as entered
inline constexpr int kUpper = 2;
inline constexpr int kCount = 3;
inline constexpr int kSorted = 4;
inline constexpr int kClassLower = 5;  // the classes the calculation used
inline constexpr int kClassUpper = 6;
inline constexpr int kClassCount = 7;
inline constexpr int kModes = 8;
inline constexpr int kLastWorking = 8;
}  // namespace column

// The relative frequency table: one row per class.
namespace table {
inline constexpr int kLower = 0;
inline constexpr int kUpper = 1;
inline constexpr int kCount = 2;
inline constexpr int kRelative = 3;
}  // namespace table

// One class of grouped data.
struct Group {
  double lower = 0;
  double upper = 0;
  double count = 0;
};

// The number of modes of raw data (at most the 100 that column 8 holds; 0
// when no value repeats or the line holds no number).
int modeCount(const ResultsRecord& r);

// The classes the calculation used (columns 5-7, observationCount of them).
std::vector<Group> classes(const SharedState& s);

// The names of the three columns of group data.
void nameGroupColumns(SharedState& s);

// The classes the calculation used become the problem's data: columns 1-3
// hold them, named Lower, Upper and Count, and the problem is group data.
void putClassesInDataColumns(SharedState& s);

// Clears what the calculation wrote: columns columnCount + 1 to 8, the
// entered columns past their points, and the set-up list.
void clearWorkAreas(SharedState& s);

}  // namespace zor::dsta
