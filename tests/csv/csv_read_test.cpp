// CSV files as spreadsheets write them, read into data sets: what each gives,
// and the one-line error each fault gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/csv_data.h"

namespace zor::test {
namespace {

// A column as it should be stored: the name already cut to five characters and turned into code
// page 437, the values without the empty cells below them.
struct Column {
  std::string name;
  std::vector<double> values;
};

// levelCount is 1 where the CSV has no level comment. An empty list of notes is a demand too: the
// file must then be read without any note.
struct ReadCase {
  const char* what;
  std::string csv;
  int levelCount;
  std::vector<Column> columns;
  std::vector<std::string> notes;  // each note in full, without the file name
};

// Two kinds of missing name are kept apart: " " for every column when the file has no names row,
// "" for a blank cell in a names row. Row 1 counts as values when it holds only numbers, but
// quoted numbers there are names if the numbers below are unquoted: "1990" over 5 is a name, "1"
// over "3" is a value. With semicolons, "1,5;-2,25" gives 1.5 and -2.25. A name ends at a comma or
// line break and at five characters, and each such cut gives a note.
std::vector<ReadCase> readCases() {
  return {
      {"names row, commas, LF", "X,Y\n1,2\n3,4\n", 1, {{"X", {1, 3}}, {"Y", {2, 4}}}, {}},
      {"quoted names: a comma cuts, a doubled quote is one quote",
       "\"Ht, cm\",\"a\"\"b\"\n1,2\n",
       1,
       {{"Ht", {1}}, {"a\"b", {2}}},
       {"column 1 (A): the name \"Ht, cm\" is cut to \"Ht\""}},
      {"semicolons with decimal commas; UTF-8 names in code page 437",
       "L\xC3\xA4nge;Breite\n1,5;-2,25\n3;4e-3\n",
       1,
       {{"L\x84nge", {1.5, 3}}, {"Breit", {-2.25, 0.004}}},
       {"column 2 (B): the name \"Breite\" is cut to \"Breit\""}},
      {"semicolons with decimal commas and no names row",
       "1,5;2\n3,25;4\n",
       1,
       {{" ", {1.5, 3.25}}, {" ", {2, 4}}},
       {"row 1 holds numbers only: it is read as values and the columns are left unnamed"}},
      {"byte-order mark, CR LF, empty lines at the end", "\xEF\xBB\xBF" "A,B\r\n1,2\r\n\r\n\r\n", 1,
       {{"A", {1}}, {"B", {2}}}, {}},
      {"CR line ends", "A\r1\r2\r", 1, {{"A", {1, 2}}}, {}},
      {"no line end after the last row", "A\n1\n2", 1, {{"A", {1, 2}}}, {}},
      {"ragged columns; a named column without values",
       "A,B,C\n1,2,\n3,,\n4\n",
       1,
       {{"A", {1, 3, 4}}, {"B", {2}}, {"C", {}}},
       {}},
      {"unnamed empty columns at the right are dropped", "A,B,,\n1,2,,\n", 1, {{"A", {1}}, {"B", {2}}}, {}},
      {"an unnamed column with values keeps no name", "A,,C\n1,2,3\n", 1, {{"A", {1}}, {"", {2}}, {"C", {3}}}, {}},
      {"names only", "A,B\n", 1, {{"A", {}}, {"B", {}}}, {}},
      {"quoted numbers in every row are values",
       "\"1\",\"2\"\n\"3\",\"4\"\n",
       1,
       {{" ", {1, 3}}, {" ", {2, 4}}},
       {"row 1 holds numbers only: it is read as values and the columns are left unnamed"}},
      {"quoted numbers over unquoted numbers are names", "\"1990\",\"1991\"\n5,6\n", 1,
       {{"1990", {5}}, {"1991", {6}}}, {}},
      {"quoted blanks over numbers are names", "\" \",\"\"\n5,6\n", 1, {{" ", {5}}, {"", {6}}}, {}},
      {"the level comment of two-factor data", "# levels: 2\nA,B,C,D\n1,2,3,4\n", 2,
       {{"A", {1}}, {"B", {2}}, {"C", {3}}, {"D", {4}}}, {}},
      {"the level comment as a spreadsheet saves it", "# Levels 3,,\nA,B,C\n1,2,3\n", 3,
       {{"A", {1}}, {"B", {2}}, {"C", {3}}}, {}},
      {"a name that begins with # is a name", "#items,B\n1,2\n", 1, {{"#item", {1}}, {"B", {2}}},
       {"column 1 (A): the name \"#items\" is cut to \"#item\""}},
      {"a names row that begins with # chooses the separator", "#a;b\n", 1, {{"#a", {}}, {"b", {}}}, {}},
      {"a line break in a quoted name ends it", "\"Ht\ncm\",B\n1,2\n", 1, {{"Ht", {1}}, {"B", {2}}},
       {"column 1 (A): the name \"Ht\ncm\" is cut to \"Ht\""}},
      {"a character the code page lacks", "\xE2\x82\xACuro\n1\n", 1, {{"?uro", {1}}},
       {"column 1 (A): the name \"\xE2\x82\xACuro\" is stored as \"?uro\""}},
      {"a leading quote, which a data file gives back", "\"\"\"q\"\"\"\n1\n", 1, {{"\"q\"", {1}}}, {}},
      {"blanks around names and values; quoted blanks stay", "  A  ,\" B\"\n 1 , 2\n", 1,
       {{"A", {1}}, {" B", {2}}}, {}},
      {"numbers in other spellings", "A\n+3\n.5\n-0\n1E3\n2.50e-1\n", 1, {{"A", {3, .5, -0.0, 1000, .25}}}, {}},
  };
}

TEST(CsvRead, EachFileGivesItsDataSet) {
  for (const ReadCase& c : readCases()) {
    SCOPED_TRACE(c.what);
    CsvImport got;
    // The error is caught for each case, so one file wrongly refused is reported under its own
    // description and the remaining cases still run.
    try {
      got = dataSetFromCsv(c.csv);
    } catch (const CsvError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_EQ(got.set.levelCount, c.levelCount);
    // The loop below indexes both lists by the same k, so a wrong number of columns must stop the
    // test before it reads past the end.
    ASSERT_EQ(got.set.columns.size(), c.columns.size());
    for (std::size_t k = 0; k < c.columns.size(); ++k) {
      EXPECT_EQ(got.set.columns[k].name, c.columns[k].name) << "column " << k + 1;
      // The values are compared exactly, without a tolerance: reading has to give the double
      // nearest to the text. This comparison takes -0.0 and 0.0 as equal, so the sign of zero
      // needs the separate test below.
      EXPECT_EQ(got.set.columns[k].values, c.columns[k].values) << "column " << k + 1;
    }
    EXPECT_EQ(got.notes, c.notes);
  }
}

TEST(CsvRead, MinusZeroKeepsItsSign) {
  const CsvImport got = dataSetFromCsv("A\n-0\n");
  EXPECT_TRUE(std::signbit(got.set.columns[0].values[0]));
}

// Every cell of a row holds that row's number: columnsOf(2, 2) gives "C1,C2\n1,1\n2,2\n". Value j
// therefore stands in row j + 1 of the file, under the names. The std::string around "C" is needed
// because two string literals can't be joined with +.
std::string columnsOf(int columns, int rows) {
  std::string csv;
  for (int k = 1; k <= columns; ++k) csv += (k > 1 ? "," : "") + std::string("C") + std::to_string(k);
  csv += "\n";
  for (int j = 1; j <= rows; ++j) {
    for (int k = 1; k <= columns; ++k) csv += (k > 1 ? "," : "") + std::to_string(j);
    csv += "\n";
  }
  return csv;
}

// The largest table that is accepted, both limits reached at once; one column more and one value
// more are among the faults further down. The last value is 100 because row j holds j.
TEST(CsvRead, TheTableHoldsTwentyFiveColumnsOfAHundredValues) {
  const CsvImport got = dataSetFromCsv(columnsOf(25, 100));
  ASSERT_EQ(got.set.columns.size(), 25u);
  EXPECT_EQ(got.set.columns[24].name, "C25");
  EXPECT_EQ(got.set.columns[24].values.size(), 100u);
  EXPECT_EQ(got.set.columns[24].values[99], 100);
}

// error is the complete text of the exception, without the command and file name that zor import
// puts before it.
struct ErrorCase {
  const char* what;
  std::string csv;
  std::string error;
};

TEST(CsvRead, EachFaultIsNamedOnOneLine) {
  // Rows are counted from 1 and include the names row. A quoted line break does not start a new
  // row: in "\"a\nb\",B\n1,2\nx,3\n" the x is in row 3 although it is on the fourth line of text.
  // An empty cell is a fault only when a value follows below it, so the message names both rows.
  // In a file of commas "3,5" is two cells, and the 5 falls beyond the single named column. The
  // 101st value of a column stands in row 102.
  const std::vector<ErrorCase> cases = {
      {"an empty cell in the middle of a column", "A,B\n1,2\n,3\n4,5\n",
       "row 3, column 1 (A): an empty cell above the column's last value (row 4)"},
      {"a short row in the middle", "A,B\n1,2\n3\n4,5\n",
       "row 3, column 2 (B): an empty cell above the column's last value (row 4)"},
      {"an empty line in the middle", "A\n1\n\n2\n", "row 3, column 1 (A): an empty cell above the column's last value (row 4)"},
      {"text where a number belongs", "A\n1\nabc\n", "row 3, column 1 (A): \"abc\" is not a number"},
      {"a decimal comma in a file of commas splits the value", "A\n3,5\n",
       "row 2, column 2 (B): a value beyond the last column of the names row"},
      {"a point and a comma in a value", "A;B\n1.234,5;2\n", "row 2, column 1 (A): \"1.234,5\" is not a number"},
      {"infinity", "A\ninf\n", "row 2, column 1 (A): \"inf\" is not a number"},
      {"not a number", "A\nnan\n", "row 2, column 1 (A): \"nan\" is not a number"},
      {"hexadecimal", "A\n0x10\n", "row 2, column 1 (A): \"0x10\" is not a number"},
      {"a number beyond double precision", "A\n1e999\n", "row 2, column 1 (A): \"1e999\" is beyond double precision"},
      {"a quoted cell not closed", "A,\"b\n1,2\n", "row 1, column 2 (B): a quoted cell is not closed"},
      {"a quote inside a cell", "A,b\"c\n1,2\n", "row 1, column 2 (B): a quote inside a cell that does not begin with one"},
      {"text after a closing quote", "\"A\"x,B\n1,2\n",
       "row 1, column 1 (A): text after the closing quote of a quoted cell"},
      {"rows are counted as a spreadsheet counts them", "\"a\nb\",B\n1,2\nx,3\n",
       "row 3, column 1 (A): \"x\" is not a number"},
      {"an empty file", "", "it holds no data"},
      {"a byte-order mark and empty lines", "\xEF\xBB\xBF\r\n\r\n", "it holds no data"},
      {"empty cells only", ",,\n,,\n", "it holds no data"},
      {"a level count beyond the table", "# levels: 30\nA\n1\n",
       "row 1: the level comment wants a count from 0 to 25 and nothing beside it, as in \"# levels: 2\""},
      {"a level count that is no number", "# levels: two\nA\n1\n",
       "row 1: the level comment wants a count from 0 to 25 and nothing beside it, as in \"# levels: 2\""},
      {"levels that do not divide the columns", "# levels: 2\nA,B,C\n1,2,3\n",
       "row 1: 2 levels need a multiple of 2 columns (the columns of every level side by side); it has 3"},
      {"more levels than columns", "# levels: 3\nA\n1\n",
       "row 1: 3 levels need a multiple of 3 columns (the columns of every level side by side); it has 1"},
      {"twenty-six columns", columnsOf(26, 1), "it has 26 columns; a data file holds at most 25"},
      {"a hundred and one values", columnsOf(1, 101),
       "column 1 (A): more than 100 values (the next is in row 102); a data file holds at most 100 in a column"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      dataSetFromCsv(c.csv);
      // Reached only if no exception was thrown; without it a fault that goes unnoticed would pass
      // the test.
      ADD_FAILURE() << "read without an error";
    } catch (const CsvError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

// Columns count from 1 and the letters have no zero, so Z (26) is followed by AA. 52 is 26 + 26,
// the last of the A pairs, and 703 is 26 + 676 + 1, the first name of three letters.
TEST(CsvRead, ColumnLettersGoOnAsASpreadsheetsDo) {
  EXPECT_EQ(columnLetters(1), "A");
  EXPECT_EQ(columnLetters(26), "Z");
  EXPECT_EQ(columnLetters(27), "AA");
  EXPECT_EQ(columnLetters(52), "AZ");
  EXPECT_EQ(columnLetters(703), "AAA");
}

}  // namespace
}  // namespace zor::test
