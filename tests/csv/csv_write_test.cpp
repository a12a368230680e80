// Data sets written as CSV, and the round trips: a data file written as CSV
// and read back is the same file byte for byte; a spreadsheet's CSV read in
// and written out gives back its values and names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/csv_import.h"

namespace zor::test {
namespace {

// Builds a set straight from its parts, without the importer and its rules for names and lengths,
// so the writer can be tested by itself.
DataSet dataSet(int levelCount, std::vector<DataColumn> columns) {
  DataSet s;
  s.levelCount = levelCount;
  s.columns = std::move(columns);
  return s;
}

// The longest column sets the number of rows, and every row has a cell for each column: with
// lengths 3, 1 and 0 the first row is "1,2," and the others "3,," and "5,,". A value gets as many
// digits as it takes to read back the same double: 0.1 needs one, while 0.1 + 0.2 needs seventeen.
TEST(CsvWrite, NamesQuotedThenValuesRowByRow) {
  const struct {
    const char* what;
    DataSet set;
    std::vector<std::string> lines;
  } cases[] = {
      {"ragged columns end in empty cells",
       dataSet(1, {{"X", {1, 3, 5}}, {"Y", {2}}, {"Z", {}}}),
       {"\"X\",\"Y\",\"Z\"", "1,2,", "3,,", "5,,"}},
      {"two-factor data begin with their level count",
       dataSet(2, {{"P1", {1}}, {"P2", {2}}, {"Q1", {3}}, {"Q2", {4}}}),
       {"# levels: 2", "\"P1\",\"P2\",\"Q1\",\"Q2\"", "1,2,3,4"}},
      {"the shortest text of each value",
       dataSet(1, {{"V", {0.1, 1.0 / 3, -0.5, 1e-7, 1e21, 123456, -0.0, 0.1 + 0.2}}}),
       {"\"V\"", "0.1", "0.3333333333333333", "-0.5", "1e-07", "1e+21", "123456", "-0", "0.30000000000000004"}},
      {"quotes doubled, code page 437 names as UTF-8",
       dataSet(1, {{"a\"b", {1}}, {"\x84\x01", {2}}, {" ", {3}}, {"", {4}}}),
       {"\"a\"\"b\",\"\xC3\xA4\xE2\x98\xBA\",\" \",\"\"", "1,2,3,4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(csvLines(c.set), c.lines);
  }
}

TEST(CsvWrite, ADataSetWithoutColumnsIsRefused) {
  EXPECT_THROW(csvLines(DataSet{}), CsvError);
}

// Each line gets its CR LF, the last one too, so the result is the text of a complete file that
// importCsv can take.
std::string csvText(const DataSet& set) {
  std::string text;
  for (const std::string& line : csvLines(set)) text += line + "\r\n";
  return text;
}

// From -48.9 for j = 1 up to about 60 for j = 100. As 1.1 has no exact binary form, the values
// exercise the writer's digits, not just whole numbers.
std::vector<double> spread(int n) {
  std::vector<double> v;
  for (int j = 1; j <= n; ++j) v.push_back(j * 1.1 - 50);
  return v;
}

// Both sets are compared as the lines of a data file.
TEST(CsvRoundTrip, ADataFileWrittenAsCsvAndReadBackIsTheSameFile) {
  // The smallest positive double, below the normal range; the case also holds
  // 2.2250738585072014e-308, the smallest normal one. 9007199254740993.0 is 2^53 + 1, which no
  // double holds, so the set really contains 9007199254740992.
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double huge = std::numeric_limits<double>::max();
  std::vector<DataColumn> wide;
  for (int k = 1; k <= 25; ++k) wide.push_back({"C" + std::to_string(k), spread(100)});
  const struct {
    const char* what;
    DataSet set;
  } cases[] = {
      {"values at the edges of double precision",
       dataSet(1, {{"X", {0.1, 1.0 / 3, tiny, -tiny, huge, -huge, 2.2250738585072014e-308, -0.0, 9007199254740993.0}}})},
      {"names a data file holds", dataSet(1, {{" ", {1}}, {"", {2}}, {"1990", {3}}, {"X 1", {4}}, {"a\"b", {5}}})},
      {"names in code page 437", dataSet(1, {{"\x84\x94\x81", {1}}, {"\x01\x7f\xe1", {2}}})},
      {"columns without values", dataSet(1, {{"A", {}}, {"B", {7}}, {"C", {}}})},
      {"two factors", dataSet(2, {{"P1", {1, 2}}, {"P2", {3}}, {"P3", {}}, {"Q1", {-4.5}}, {"Q2", {.5}}, {"Q3", {6, 7}}})},
      {"the whole table", dataSet(1, wide)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CsvImport back = importCsv(csvText(c.set));
    EXPECT_EQ(dataFileLines(back.set), dataFileLines(c.set));
    // The message is built only when the check fails, and then there is a note to show; front() is
    // never called on an empty list.
    EXPECT_TRUE(back.notes.empty()) << back.notes.front();
  }
}

TEST(CsvRoundTrip, ASpreadsheetsCsvReadAndWrittenGivesBackItsValuesAndNames) {
  const struct {
    const char* what;
    std::string csv;
    std::string written;
  } cases[] = {
      {"commas, CR LF, ragged", "Ht,Wt\r\n1.75,70\r\n1.6,\r\n", "\"Ht\",\"Wt\"\r\n1.75,70\r\n1.6,\r\n"},
      {"semicolons, decimal commas, a byte-order mark", "\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e;Alter\n1,5;20\n2,25;31\n",
       "\"Gr\xC3\xB6\xC3\x9F" "e\",\"Alter\"\r\n1.5,20\r\n2.25,31\r\n"},
      {"spellings of numbers become the shortest", "V\n+3.50\n1E3\n.25\n", "\"V\"\r\n3.5\r\n1000\r\n0.25\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CsvImport first = importCsv(c.csv);
    const std::string written = csvText(first.set);
    EXPECT_EQ(written, c.written);
    // The written text has commas and decimal points whatever the first file used, so this second
    // reading takes another path for the semicolon case and must still end at the same data file.
    const CsvImport again = importCsv(written);
    EXPECT_EQ(dataFileLines(again.set), dataFileLines(first.set));
  }
}

}  // namespace
}  // namespace zor::test
