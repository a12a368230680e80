// The data files of the regression tests, read as columns.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

inline std::filesystem::path regressionData(const std::string& name) { return testDataDir() / "mreg" / name; }

}  // namespace zor::test
