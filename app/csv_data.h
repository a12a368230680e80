// Spreadsheet data in and out: a data set from the text of a CSV file, and the
// CSV text of a data set.
//
// Reading takes CSV as spreadsheets write it: quoted cells with doubled quotes,
// CR LF, LF or CR line ends, a byte-order mark at the start, empty lines at the
// end; cells separated by commas, or by semicolons when the first line
// separates its cells with semicolons (its commas, if any, stand between
// digits); then a decimal comma reads as a point. A first line "# levels: N"
// gives the level count of two-factor data. The first row is the row of names
// when one of its cells is text, or when its cells are quoted over unquoted
// numbers; without it the columns are left unnamed. Empty cells at the end of
// a column are not values.
//
// Writing gives what reading takes back unchanged: the level comment when the
// level count is not 1, the names quoted, then the values row by row in the
// shortest text that reads back to the same double, empty cells where a
// column has ended; CR LF line ends.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_file.h"

namespace zor {

// A CSV file that cannot become a data set, or a data set that cannot be
// written as one; the text is one line and names the row and column.
class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CsvImport {
  DataSet set;
  // What was changed on the way in (a name cut to what a data file holds, no
  // row of names), one line each.
  std::vector<std::string> notes;
};

// The data set of a CSV file's text (UTF-8 names become code page 437).
// Throws CsvError.
CsvImport dataSetFromCsv(std::string_view text);

// The lines of the CSV file of a data set, without their line ends (names as
// UTF-8). Throws CsvError for a data set without columns.
std::vector<std::string> csvLines(const DataSet& set);

// The longest name a column may have: what the problem set-up accepts.
inline constexpr std::size_t kMaxColumnNameLength = 5;

// A spreadsheet's letters for column k (1 A, 26 Z, 27 AA).
std::string columnLetters(int k);

}  // namespace zor
