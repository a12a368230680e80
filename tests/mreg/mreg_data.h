// The data files of the regression tests, read as columns.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/shared_state.h"
#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace zor::test {

struct DataColumns {
  std::vector<std::vector<double>> values;
  std::vector<std::string> names;
};

// A data file's columns, the dependent variable (numbered from 1) moved last
// and the others in their order, as the set-up leaves them.
inline DataColumns readDataColumns(const std::filesystem::path& path, int dependent) {
  TextReader in(readHostFile(path));
  in.readInteger();  // the level count
  const int columns = in.readInteger();
  std::vector<int> counts;
  for (int k = 0; k < columns; ++k) counts.push_back(in.readInteger());
  DataColumns file;
  for (int k = 0; k < columns; ++k) {
    std::vector<double> column;
    for (int j = 0; j < counts[static_cast<std::size_t>(k)]; ++j) column.push_back(in.readNumber());
    file.values.push_back(column);
  }
  for (int k = 0; k < columns; ++k) file.names.push_back(in.readString());
  DataColumns moved;
  for (int k = 1; k <= columns; ++k) {
    if (k == dependent) continue;
    moved.values.push_back(file.values[static_cast<std::size_t>(k - 1)]);
    moved.names.push_back(file.names[static_cast<std::size_t>(k - 1)]);
  }
  moved.values.push_back(file.values[static_cast<std::size_t>(dependent - 1)]);
  moved.names.push_back(file.names[static_cast<std::size_t>(dependent - 1)]);
  return moved;
}

// A regression problem in memory, not yet run: alpha 0.05, critical t 2.1
// and F 3.2.
inline void regressionProblem(SharedState& s) {
  s.moduleCode = "MREG";
  s.moduleName = "Multiple Variable Regression";
  s.dataState = 1;
  s.levelCount = 1;
  s.alphaError = 0.05;
  s.criticalValue = 2.1;
  s.criticalF = 3.2;
}

// Puts raw data into the problem as the set-up leaves it: one column per
// variable with its name and count, the dependent variable last.
inline void putRawData(SharedState& s, const DataColumns& data) {
  s.problemOption1 = 0;
  s.columnCount = static_cast<int>(data.values.size());
  s.dependentVariable = s.columnCount;
  s.observationCount = static_cast<int>(data.values[0].size());
  for (int k = 1; k <= s.columnCount; ++k) {
    const auto& column = data.values[static_cast<std::size_t>(k - 1)];
    s.columnName[k] = data.names[static_cast<std::size_t>(k - 1)];
    s.pointCount[k] = static_cast<int>(column.size());
    for (std::size_t j = 0; j < column.size(); ++j) s.dataTable[k][j + 1] = column[j];
  }
}

inline std::filesystem::path regressionData(const std::string& name) { return testDataDir() / "mreg" / name; }

}  // namespace zor::test
