/*
 * Reads back the mode count and the classes left in the shared state, and can make those classes
 * the problem's own data.
 */
#include "framework/modules/dsta.h"

#include <algorithm>
#include <cmath>

namespace zor::dsta {

namespace {

int classCount(const SharedState& s) { return std::clamp(s.observationCount, 0, 100); }

}  // namespace

int modeCount(const ResultsRecord& r) {
  const double count = r.resultValue[line::kModeCount];
  // Floor makes a fraction such as 0.9 give 0, where rounding alone would give 1.
  if (!std::isfinite(count) || std::floor(count) <= 0) return 0;
  // Capped before the cast, so 250 gives 100 and a huge value cannot overflow int.
  return static_cast<int>(std::nearbyint(std::min(count, 100.0)));
}

std::vector<Group> classes(const SharedState& s) {
  std::vector<Group> out;
  for (int j = 1; j <= classCount(s); ++j) {
    out.push_back({s.dataTable[column::kClassLower][j], s.dataTable[column::kClassUpper][j],
                   s.dataTable[column::kClassCount][j]});
  }
  return out;
}

void nameGroupColumns(SharedState& s) {
  s.columnName[column::kLower] = "Lower";
  s.columnName[column::kUpper] = "Upper";
  s.columnName[column::kCount] = "Count";
}

void putClassesInDataColumns(SharedState& s) {
  auto& t = s.dataTable;
  const int n = classCount(s);
  for (int j = 1; j <= n; ++j) {
    t[column::kLower][j] = t[column::kClassLower][j];
    t[column::kUpper][j] = t[column::kClassUpper][j];
    t[column::kCount][j] = t[column::kClassCount][j];
  }
  for (int k = column::kLower; k <= column::kCount; ++k) s.pointCount[k] = n;
  nameGroupColumns(s);
  s.problemOption1 = kGroupData;
  // clearWorkAreas clears whole columns from columnCount + 1, so 3 here keeps the new ones.
  s.columnCount = 3;
}

void clearWorkAreas(SharedState& s) {
  clearTableRange(s, s.columnCount + 1, column::kLastWorking, 1, kTablePoints);
  // Column 1's length stands for every entered column: with 12 points, clearing starts at point
  // 13.
  clearTableRange(s, 1, s.columnCount, s.pointCount[1] + 1, kTablePoints);
  clearSetupList(s);
}

}  // namespace zor::dsta
