// A test machine with a descriptive-statistics problem in memory, ready for
// ZORCALC, and the loading of a reference case's data file.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/programs.h"
#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace zor::test {

class CalcMachine : public TestMachine {
 public:
  CalcMachine() {
    use({registerZorCalc});
    state.moduleCode = "DSTA";
    state.moduleName = "Descriptive Statistics";
    state.dataState = 1;
    state.levelCount = 1;
  }

  void rawData(const std::vector<double>& values) {
    state.problemOption1 = 0;
    state.columnCount = 1;
    state.pointCount[1] = static_cast<int>(values.size());
    state.columnName[1] = "DATA";
    for (std::size_t j = 0; j < values.size(); ++j) state.dataTable[1][j + 1] = values[j];
  }

  // Classes of width w from lower with the given counts.
  void groupData(double lower, double width, const std::vector<double>& counts) {
    state.problemOption1 = 1;
    state.columnCount = 3;
    const int n = static_cast<int>(counts.size());
    for (int k = 1; k <= 3; ++k) state.pointCount[k] = n;
    state.columnName[1] = "Lower";
    state.columnName[2] = "Upper";
    state.columnName[3] = "Count";
    for (int j = 1; j <= n; ++j) {
      state.dataTable[1][j] = lower + (j - 1) * width;
      state.dataTable[2][j] = lower + j * width;
      state.dataTable[3][j] = counts[static_cast<std::size_t>(j - 1)];
    }
  }

  double value(int line) const { return state.results.resultValue[line]; }
  double cell(int column, int point) const { return state.dataTable[column][point]; }
};

// Loads a data file into the problem: level count, column count, the counts,
// the values column after column, the names.
inline void loadDataFile(SharedState& s, const std::filesystem::path& path) {
  TextReader in(readHostFile(path));
  s.levelCount = in.readInteger();
  s.columnCount = in.readInteger();
  for (int k = 1; k <= s.columnCount; ++k) s.pointCount[k] = in.readInteger();
  for (int k = 1; k <= s.columnCount; ++k) {
    for (int j = 1; j <= s.pointCount[k]; ++j) s.dataTable[k][j] = in.readNumber();
  }
  for (int k = 1; k <= s.columnCount; ++k) s.columnName[k] = in.readString();
}

}  // namespace zor::test
