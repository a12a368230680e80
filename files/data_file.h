// The data file: a problem's data set on the data disk, as "I-" text files.
//
// One item to a line, each line ended by CR LF:
//   levelCount                      (1 for ordinary data, the number of row groups of a
//                                    two-factor analysis of variance)
//   C                               number of columns in the file
//   C counts                        number of values in column k (0-100)
//   the values, column after column double precision numbers
//   C names                         the column names
// Numbers are in the plain form (sign position, digits, trailing blank); values are
// written with the shortest digits that read back to the same double; a name is
// written as it stands, or quoted when it would not read back so. Reading is
// lenient within the items (blanks, commas as separators, E or D exponents), but
// nothing may follow the last name.
//
// These are plain functions over a DataSet so that every program part that reads
// or writes data files (fetch and save, the data base functions, merge, the random
// number generator) shares one reader and one writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/shared_state.h"
#include "platform/files.h"

namespace zor {

inline constexpr int kMaxDataColumns = 25;
inline constexpr int kMaxDataPoints = 100;

// Failure code of a count beyond what the data table holds (a column count above
// 25, a point count above 100, a negative count): the subscript the count would
// need is out of range.
inline constexpr int kSubscriptOutOfRange = 9;

struct DataColumn {
  std::string name;
  std::vector<double> values;  // at most 100
};

struct DataSet {
  int levelCount = 1;
  std::vector<DataColumn> columns;  // the file's C columns, at most 25
};

// The lines of the data file (without their CR LF).
std::vector<std::string> dataFileLines(const DataSet& set);

// Reads a data file item by item. Throws DeviceError: 62 when the file ends
// early (also inside the last name, before its line end); 13 for text where
// a number belongs, a count that is not whole, a column count that is no
// multiple of the row groups, or anything after the last name; 6 for a value
// beyond double precision; 9 for a count beyond the table (a level line of 0
// too).
DataSet readDataFile(TextReader& in);
DataSet readDataFile(std::string content);

// The codes with which reading a data file fails when the file is not one this
// system can hold: damaged, cut short, too large (6, 9, 13, 62), or a file the
// host will not hand over whole (75). A folder, a pipe or a file far too large
// under the name is refused with 70 and a reason that isNoTextFile knows.
bool isDamagedFileCode(int code);

// The data set of the problem in memory: C = columnCount, or levelCount x
// columnCount for two-factor data, columns 1 to C of the data table.
DataSet dataSetFromState(const SharedState& s);

// The columnCount a data set gives the problem: C, or C / levelCount
// (rounded) for two-factor data.
int columnCountOf(const DataSet& set);

// Makes a data set the problem in memory: columns 1-25 (values 1-100, counts and
// names) are cleared first, so nothing of an earlier problem survives; then
// levelCount, the columns, and columnCount = C, divided by levelCount (rounded)
// for two-factor data. Element 0 of the arrays is not touched.
void storeDataSet(SharedState& s, const DataSet& set);

}  // namespace zor
