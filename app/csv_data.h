// Spreadsheet data in and out: the sheet of a CSV file's text, and the CSV
// text of a data set.
//
// Reading takes CSV as spreadsheets write it: quoted cells with doubled quotes,
// CR LF, LF or CR line ends, a byte-order mark at the start, empty lines at the
// end; cells separated by commas, or by semicolons when the first line
// separates its cells with semicolons (its commas, if any, stand between
// digits); then a decimal comma reads as a point. A first line "# levels: N"
// gives the level count of two-factor data. The first row is the row of names
// when one of its cells is text, or when its cells are quoted over unquoted
// numbers; without it the columns are left unnamed. Empty cells at the end of
// a column are not values: the column has ended there.
//
// Writing gives what reading takes back unchanged: the level comment when the
// level count is not 1, the names quoted, then the values row by row in the
// shortest text that reads back to the same double, empty cells where a
// column has ended; CR LF line ends.
#pragma once

#include <cstdint>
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

// What a cell holds.
enum class CellKind : std::uint8_t {
  Empty,       // nothing, or blanks
  Missing,     // a marker of a missing value: NA, NaN, N/A, #N/A or "."
  Number,      // a number within double precision
  OutOfRange,  // a number beyond double precision
  Text,        // anything else
};

// The cells of a CSV file, column by column. Rows are counted as a
// spreadsheet counts them (the first line of the file is row 1).
class CsvSheet {
 public:
  struct Cell {
    std::uint32_t offset = 0;  // of its text in the sheet's text
    std::uint32_t length = 0;
    CellKind kind = CellKind::Empty;
    bool quoted = false;
  };
  struct Column {
    std::string name;          // the cell of the names row (UTF-8), "" without one
    bool nameQuoted = false;
    std::vector<Cell> cells;   // one per data row, up to the column's last value
  };

  int levelCount = 1;
  bool levelLine = false;    // the file began with "# levels: N"
  bool named = false;        // a row of names stands above the values
  int firstDataRow = 1;      // the row number of the first row of values
  int dataRows = 0;          // rows of values, up to the last that holds one
  bool decimalComma = false;
  std::vector<Column> columns;

  // The cell of a column in data row i (0-based); an empty one past the
  // column's end.
  const Cell& cell(std::size_t column, std::size_t row) const;
  // A cell's text as read (an unquoted cell without the blanks around it).
  std::string_view text(const Cell& c) const;
  // The value of a Number cell.
  double number(const Cell& c) const;

  // The cells' texts one after the other (filled while reading).
  std::string texts;
};

// The sheet of a CSV file's text. Throws CsvError for a file that is not CSV
// (a broken quote, a NUL character, a value beyond the last column of the names
// row, a damaged level line, no data at all).
CsvSheet readCsvSheet(std::string_view text);

// The lines of the CSV file of a data set, without their line ends (names as
// UTF-8). Throws CsvError for a data set without columns.
std::vector<std::string> csvLines(const DataSet& set);

// The longest name a column may have: what the problem set-up accepts.
inline constexpr std::size_t kMaxColumnNameLength = 5;

// A spreadsheet's letters for column k (1 A, 26 Z, 27 AA).
std::string columnLetters(int k);

// "row 3, column 2 (B)" and "column 2 (B)", as messages name them.
std::string cellPlace(int row, int column);
std::string columnPlace(int column);
// "1 row", "2 rows": a count and its word, as messages write them.
std::string counted(std::size_t n, const std::string& word);

}  // namespace zor
