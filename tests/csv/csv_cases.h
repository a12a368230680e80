// What the import tests compare: a CSV text imported with options gives these
// columns, this level count and these notes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/csv_import.h"

namespace zor::test {

struct Column {
  std::string name;
  std::vector<double> values;
};

inline void expectImported(const std::string& csv, const ImportOptions& options, int levelCount,
                           const std::vector<Column>& columns, const std::vector<std::string>& notes) {
  CsvImport got;
  try {
    got = importCsv(csv, options);
  } catch (const CsvError& e) {
    ADD_FAILURE() << e.what();
    return;
  }
  EXPECT_EQ(got.set.levelCount, levelCount);
  ASSERT_EQ(got.set.columns.size(), columns.size());
  for (std::size_t k = 0; k < columns.size(); ++k) {
    EXPECT_EQ(got.set.columns[k].name, columns[k].name) << "column " << k + 1;
    EXPECT_EQ(got.set.columns[k].values, columns[k].values) << "column " << k + 1;
  }
  EXPECT_EQ(got.notes, notes);
}

}  // namespace zor::test
