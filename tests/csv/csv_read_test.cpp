// CSV files as spreadsheets write them, read into data sets: what each gives,
// and the one-line error each fault gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/csv_import.h"
#include "tests/csv/csv_cases.h"

namespace zor::test {
namespace {

// One file that must be read without error, with the whole result it must give. The rows of the
// table fill the fields by position, so a new field belongs at the end or every row has to change.
struct ReadCase {
  const char* what;
  // Raw bytes as they would stand in the file: names are UTF-8 here, while the expected columns
  // hold them in code page 437. In the semicolon case the two bytes C3 A4 of the file become the
  // one byte 84.
  std::string csv;
  int levelCount;
  std::vector<Column> columns;
  std::vector<std::string> notes;  // each note in full, without the file name
};

// Rows worth tracing before a change. "Sepal.Width" is cut to "Sepal", which is taken; "Sepa2" is
// the own name of column 3, so it becomes "Sepa3" and column 4 "Sepa4". In the case of empty cells
// the wholly empty line counts as a row: A reads 1, gap, 4, gap, 5 and B reads 2, 3, gap, gap, 6,
// hence 2 missing values in each.
std::vector<ReadCase> readCases() {
  // A hex escape takes in every hex digit that follows it. That is why the byte-order mark stands
  // in a literal of its own before "A,B": joined to it, the A would be read as part of the last
  // escape.
  return {
      {"names row, commas, LF", "X,Y\n1,2\n3,4\n", 1, {{"X", {1, 3}}, {"Y", {2, 4}}}, {}},
      {"quoted names: a comma cuts, a doubled quote is one quote",
       "\"Ht, cm\",\"a\"\"b\"\n1,2\n",
       1,
       {{"Ht", {1}}, {"a\"b", {2}}},
       {"column 1 (A) \"Ht, cm\" is named \"Ht\": a name ends at a comma or a line break"}},
      {"semicolons with decimal commas; UTF-8 names in code page 437",
       "L\xC3\xA4nge;Breite\n1,5;-2,25\n3;4e-3\n",
       1,
       {{"L\x84nge", {1.5, 3}}, {"Breit", {-2.25, 0.004}}},
       {"column 2 (B) \"Breite\" is named \"Breit\": a name has at most 5 characters"}},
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
       {"column 1 (A) \"#items\" is named \"#item\": a name has at most 5 characters"}},
      {"a names row that begins with # chooses the separator", "#a;b\n", 1, {{"#a", {}}, {"b", {}}}, {}},
      {"a line break in a quoted name ends it", "\"Ht\ncm\",B\n1,2\n", 1, {{"Ht", {1}}, {"B", {2}}},
       {"column 1 (A) \"Ht\ncm\" is named \"Ht\": a name ends at a comma or a line break"}},
      {"a character the code page lacks", "\xE2\x82\xACuro\n1\n", 1, {{"?uro", {1}}},
       {"column 1 (A) \"\xE2\x82\xACuro\" is named \"?uro\": a character the screen can't show becomes \"?\""}},
      {"a leading quote, which a data file gives back", "\"\"\"q\"\"\"\n1\n", 1, {{"\"q\"", {1}}}, {}},
      {"blanks around names and values; quoted blanks stay", "  A  ,\" B\"\n 1 , 2\n", 1,
       {{"A", {1}}, {" B", {2}}}, {}},
      {"numbers in other spellings", "A\n+3\n.5\n-0\n1E3\n2.50e-1\n", 1, {{"A", {3, .5, -0.0, 1000, .25}}}, {}},
      {"empty cells above a column's last value are missing values, left out", "A,B\n1,2\n,3\n4\n\n5,6\n", 1,
       {{"A", {1, 4, 5}}, {"B", {2, 3, 6}}},
       {"missing values are left out: 2 of column 1 (A) \"A\" and 2 of column 2 (B) \"B\" (--complete leaves out "
        "every row that lacks a value instead)"}},
      {"the markers of missing values R, spreadsheets and SAS write", "X\nNA\n1\nNaN\n2\nN/A\n#N/A\n.\nna\n\"NA\"\n3\n",
       1, {{"X", {1, 2, 3}}},
       {"missing values are left out: 7 of column 1 (A) \"X\" (--complete leaves out every row that lacks a value "
        "instead)"}},
      {"a column that ends early has no missing values", "A,B\n1,2\n3,\n", 1, {{"A", {1, 3}}, {"B", {2}}}, {}},
      {"text columns are left out, named in one line", "Name,Ht,Sex\nAnn,1.6,F\nBo,1.8,M\n", 1, {{"Ht", {1.6, 1.8}}},
       {"column 1 (A) \"Name\" holds text (\"Ann\" in row 2) and column 3 (C) \"Sex\" holds text (\"F\" in row 2): "
        "they are left out (--columns chooses the columns to take)"}},
      {"one cell of text makes a column of text", "A,B\n1,2\n3,x2\n", 1, {{"A", {1, 3}}},
       {"column 2 (B) \"B\" holds text (\"x2\" in row 3): it is left out (--columns chooses the columns to take)"}},
      {"text that looks like a number is text", "A,B\n1,inf\n2,0x10\n3,nan5\n", 1, {{"A", {1, 2, 3}}},
       {"column 2 (B) \"B\" holds text (\"inf\" in row 2): it is left out (--columns chooses the columns to take)"}},
      {"R's row names: an unnamed first column of quoted row numbers",
       "\"\",\"x\",\"g\"\n\"1\",3.5,\"a\"\n\"2\",4,\"b\"\n", 1, {{"x", {3.5, 4}}},
       {"column 1 (A) holds the row numbers and column 3 (C) \"g\" holds text (\"a\" in row 2): they are left out "
        "(--columns chooses the columns to take)"}},
      {"row numbers from 0, unquoted, under an unquoted empty name", ",x\n0,7\n1,8\n", 1, {{"x", {7, 8}}},
       {"column 1 (A) holds the row numbers: it is left out (--columns chooses the columns to take)"}},
      {"an exported unnamed column of 1, 2, ... is data", "\"\",\"x\"\n1,7\n2,8\n", 1, {{"", {1, 2}}, {"x", {7, 8}}},
       {}},
      {"numbers that do not count the rows are data", "\"\",\"x\"\n\"1\",7\n\"3\",8\n", 1,
       {{"", {1, 3}}, {"x", {7, 8}}}, {}},
      {"a blank name is a name, not row numbers", "\" \",\"x\"\n\"1\",7\n\"2\",8\n", 1,
       {{" ", {1, 2}}, {"x", {7, 8}}}, {}},
      {"cut names stay distinct", "Sepal.Length,Sepal.Width,Sepa2,Sepal.Area\n1,2,3,4\n", 1,
       {{"Sepal", {1}}, {"Sepa3", {2}}, {"Sepa2", {3}}, {"Sepa4", {4}}},
       {"column 1 (A) \"Sepal.Length\" is named \"Sepal\": a name has at most 5 characters",
        "column 2 (B) \"Sepal.Width\" is named \"Sepa3\", as \"Sepal\" is the name of an earlier column",
        "column 4 (D) \"Sepal.Area\" is named \"Sepa4\", as \"Sepal\" is the name of an earlier column"}},
      {"names the file repeats are made distinct; blank names may repeat", "A,A,\" \",\" \"\n1,2,3,4\n", 1,
       {{"A", {1}}, {"A2", {2}}, {" ", {3}}, {" ", {4}}},
       {"column 2 (B) \"A\" is named \"A2\", as \"A\" is the name of an earlier column"}},
  };
}

// All cases run with default options, so the notes that mention --columns and --complete show what
// happens when neither was asked for.
TEST(CsvRead, EachFileGivesItsDataSet) {
  // The vector is a temporary, but the range-for keeps it alive until the loop ends, so the
  // reference c stays valid in each pass.
  for (const ReadCase& c : readCases()) {
    // All cases share one test, so the trace is what tells in a failure message which file was
    // being read.
    SCOPED_TRACE(c.what);
    expectImported(c.csv, ImportOptions{}, c.levelCount, c.columns, c.notes);
  }
}

// The sign needs its own test, because -0.0 == 0.0 is true: a comparison of values can't tell
// whether the minus was lost.
TEST(CsvRead, MinusZeroKeepsItsSign) {
  const CsvImport got = importCsv("A\n-0\n");
  EXPECT_TRUE(std::signbit(got.set.columns[0].values[0]));
}

// Builds a file of any size for the tests of the table's limits. Row j holds the number j in every
// column, so a value tells which row it came from: columnsOf(2, 3) gives "C1,C2", "1,1", "2,2",
// "3,3", each with a line feed.
std::string columnsOf(int columns, int rows) {
  std::string csv;
  // The comma goes before each name but the first, so no line ends in a separator, which would add
  // an empty cell. The std::string around "C" is needed too: two plain character pointers can't be
  // added.
  for (int k = 1; k <= columns; ++k) csv += (k > 1 ? "," : "") + std::string("C") + std::to_string(k);
  csv += "\n";
  for (int j = 1; j <= rows; ++j) {
    for (int k = 1; k <= columns; ++k) csv += (k > 1 ? "," : "") + std::to_string(j);
    csv += "\n";
  }
  return csv;
}

// The largest table that is accepted. The cases of twenty-six columns and of a hundred and one
// rows below take the next step on each side and must fail, so the three together fix both limits
// exactly.
TEST(CsvRead, TheTableHoldsTwentyFiveColumnsOfAHundredValues) {
  const CsvImport got = importCsv(columnsOf(25, 100));
  // An ASSERT, since the lines below index column 24: with fewer columns the test has to stop here
  // instead of reading past the end of the vector.
  ASSERT_EQ(got.set.columns.size(), 25u);
  EXPECT_EQ(got.set.columns[24].name, "C25");
  EXPECT_EQ(got.set.columns[24].values.size(), 100u);
  // The last row is row 100 and holds its own number, so this shows that the final row arrived and
  // that none was shifted.
  EXPECT_EQ(got.set.columns[24].values[99], 100);
}

// One file that must be refused. The error is the complete text of the exception, compared word
// for word, so a change of wording in the importer has to be made here as well.
struct ErrorCase {
  const char* what;
  // A std::string made from a bare literal ends at the first NUL byte. The NUL cases therefore
  // pass a length: 4 + 4 bytes for the first two lines, 3 for "3,4", one NUL and one line feed
  // make 13.
  std::string csv;
  std::string error;
};

// Rows in the messages count from 1 with the names row included, so "abc" in "A\n1\nabc\n" is in
// row 3. A line break inside quotes starts no new row: after the name "a\nb" the cells 3,4,5 stand
// on the fourth line of text but in row 3.
TEST(CsvRead, EachFaultIsNamedOnOneLine) {
  const std::vector<ErrorCase> cases = {
      {"a column of text only", "A\n1\nabc\n", "it holds no column of numbers: column 1 (A) \"A\" holds text (\"abc\" in row 3)"},
      {"a decimal comma in a file of commas splits the value", "A\n3,5\n",
       "row 2, column 2 (B): a value beyond the last column of the names row"},
      {"a number beyond double precision", "A\n1e999\n", "row 2, column 1 (A): \"1e999\" is beyond double precision"},
      {"a quoted cell not closed", "A,\"b\n1,2\n", "row 1, column 2 (B): a quoted cell is not closed"},
      {"a quote inside a cell", "A,b\"c\n1,2\n", "row 1, column 2 (B): a quote inside a cell that does not begin with one"},
      {"text after a closing quote", "\"A\"x,B\n1,2\n",
       "row 1, column 1 (A): text after the closing quote of a quoted cell"},
      {"rows are counted as a spreadsheet counts them", "\"a\nb\",B\n1,2\n3,4,5\n",
       "row 3, column 3 (C): a value beyond the last column of the names row"},
      {"a NUL character", std::string("A,B\n1,2\n3,4\0\n", 13),
       "row 3, column 2 (B): a NUL character (byte 0), which a CSV file, being text, never holds"},
      {"a file of NUL characters", std::string(5, '\0'),
       "row 1, column 1 (A): a NUL character (byte 0), which a CSV file, being text, never holds"},
      {"an empty file", "", "it holds no data"},
      {"a byte-order mark and empty lines", "\xEF\xBB\xBF\r\n\r\n", "it holds no data"},
      {"empty cells only", ",,\n,,\n", "it holds no data"},
      {"a level count beyond the table", "# levels: 30\nA\n1\n",
       "row 1: the level line wants a count from 1 to 25 and nothing beside it, as in \"# levels: 2\""},
      {"a level count of 0", "# levels: 0\nA\n1\n",
       "row 1: the level line wants a count from 1 to 25 and nothing beside it, as in \"# levels: 2\""},
      {"a level count that is no number", "# levels: two\nA\n1\n",
       "row 1: the level line wants a count from 1 to 25 and nothing beside it, as in \"# levels: 2\""},
      {"levels that do not divide the columns", "# levels: 2\nA,B,C\n1,2,3\n",
       "row 1: 2 levels need a multiple of 2 columns (the columns of every level side by side); it has 3"},
      {"more levels than columns", "# levels: 3\nA\n1\n",
       "row 1: 3 levels need a multiple of 3 columns (the columns of every level side by side); it has 1"},
      {"twenty-six columns", columnsOf(26, 1),
       "it has 26 columns of numbers, and a data file holds at most 25: --columns chooses which to take"},
      {"a hundred and one rows", columnsOf(1, 101),
       "there are 101 rows of values, more than the 100 a column of the data table holds: --first 100 takes the "
       "first 100 rows, --sample 100 takes 100 rows at random"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only CsvError is caught. An exception of another type leaves the loop, fails the whole test
    // and keeps the remaining cases from running.
    try {
      importCsv(c.csv);
      // Reached only when importCsv returns. It records a failure without throwing, so the loop
      // goes on with the next case.
      ADD_FAILURE() << "read without an error";
    } catch (const CsvError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

// The letters count from 1 and have no zero digit, so the interesting numbers lie where a length
// is used up. Z is 26 and AA follows as 27; 52 is 1 * 26 + 26, thus AZ; two letters end with ZZ at
// 26 * 26 + 26 = 702, so 703 is AAA.
TEST(CsvRead, ColumnLettersGoOnAsASpreadsheetsDo) {
  EXPECT_EQ(columnLetters(1), "A");
  EXPECT_EQ(columnLetters(26), "Z");
  EXPECT_EQ(columnLetters(27), "AA");
  EXPECT_EQ(columnLetters(52), "AZ");
  EXPECT_EQ(columnLetters(703), "AAA");
}

}  // namespace
}  // namespace zor::test
