// zor import as a pipeline of small steps, each a plain function that can be
// tried alone: read the sheet (app/csv_data.h), choose the columns, choose the
// rows, reshape into named columns of values, make the data set. Every step
// says what it did as notes, one sentence each, and refuses what it can't do
// with a CsvError of one sentence; none guesses silently.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/csv_data.h"
#include "files/data_file.h"

namespace zor {

struct ImportOptions {
  // The columns to take and their order, by name or by number (1 for the
  // first); empty: every column of numbers. With groups, the column of
  // values to split.
  std::vector<std::string> columns;
  // The column whose cells name the group of each row (long form): the values
  // become one column per group.
  std::optional<std::string> groups;
  // Only rows with a value in every column taken.
  bool complete = false;
  // The first N rows, or N rows at random (without replacement, in the file's
  // order) drawn with the seed.
  std::optional<int> first;
  std::optional<int> sample;
  unsigned long long seed = 0;
};

// The columns a file's values come from.
struct ColumnChoice {
  std::vector<std::size_t> values;         // the sheet's columns, in the order taken
  std::optional<std::size_t> groups;       // the column of groups, for a split
  std::vector<std::string> notes;
};
ColumnChoice chooseColumns(const CsvSheet& sheet, const ImportOptions& options);

// The rows taken (the sheet's data rows, 0-based, in the file's order).
struct RowChoice {
  std::vector<std::size_t> rows;
  std::vector<std::string> notes;
};
RowChoice chooseRows(const CsvSheet& sheet, const ColumnChoice& columns, const ImportOptions& options);

// The columns of the data set before they are named: each with the name it is
// given from the file and what it is in messages.
struct NamedValues {
  std::string name;    // as in the file (UTF-8)
  std::string source;  // "column 2 (B) \"Ozone\"", "the group \"ctrl\""
  std::vector<double> values;
};
struct Reshaped {
  std::vector<NamedValues> columns;
  bool split = false;      // one column per group
  std::size_t rows = 0;    // the rows they were taken from
  std::vector<std::string> notes;
};
Reshaped reshape(const CsvSheet& sheet, const ColumnChoice& columns, const RowChoice& rows);

struct CsvImport {
  DataSet set;
  // What was changed or left out on the way in, one sentence each.
  std::vector<std::string> notes;
};
// The data set: names as a data file holds them (code page 437, at most five
// characters, distinct), within what the data table holds.
CsvImport dataSetOf(const CsvSheet& sheet, Reshaped reshaped);

// The whole pipeline. Throws CsvError.
CsvImport importCsv(std::string_view text, const ImportOptions& options = {});

}  // namespace zor
