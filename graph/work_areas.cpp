/*
 * Resets module-specific blocks of the shared data table to zero. clearCalculationAreas picks the
 * blocks from the current module, the column count and the point count of column 1, and clearRange
 * trims each block to the table before clearing it.
 */
#include "graph/work_areas.h"

#include <algorithm>

#include "framework/modules.h"

namespace zor::graph {
namespace {

constexpr int kColumns = 25;
constexpr int kPoints = 100;

// Zeroes columns c1..c2, points p1..p2 (held within the table); a column
// cleared from point 1 also loses its count and name.
void clearRange(SharedState& s, int c1, int c2, int p1, int p2) {
  c1 = std::max(c1, 1);
  c2 = std::min(c2, kColumns);
  p1 = std::max(p1, 1);
  p2 = std::min(p2, kPoints);
  for (int c = c1; c <= c2; ++c) {
    for (int p = p1; p <= p2; ++p) s.dataTable[c][p] = 0;
    // Runs even when p2 is 0, so a problem with no points still loses the column's count and name.
    if (p1 == 1) {
      s.pointCount[c] = 0;
      s.columnName[c] = "";
    }
  }
}

}  // namespace

void clearCalculationAreas(SharedState& s) {
  const Module m = moduleOf(s);
  const int n = s.pointCount[1];
  if (m == Module::DSTA) {
    clearRange(s, s.columnCount + 1, 8, 1, kPoints);
    // With 30 points this clears 31 to 100; starting past point 1 keeps the data columns' counts
    // and names.
    clearRange(s, 1, s.columnCount, n + 1, kPoints);
  } else if (m == Module::SREG) {
    clearRange(s, 21, 23, 1, n);
  } else if (m == Module::CHIS) {
    // Starting at point 21 leaves counts and names alone.
    if (s.problemOption1 == 0) clearRange(s, 1, s.columnCount + 1, 21, n + 22);
  } else if (m == Module::MREG) {
    clearRange(s, 12, 23, 1, n);
  } else if (m == Module::TIMS) {
    clearRange(s, 2, 23, 1, n);
  }
  if (m != Module::HYPT && m != Module::MREG) {
    for (int i = 1; i <= 10; ++i) s.setupList[i] = 0;
  }
}

}  // namespace zor::graph
