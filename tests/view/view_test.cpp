// ZORVIEW: the information-entered and results reports on the screen, the
// printer and a results file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "framework/modules/hypt.h"
#include "framework/programs.h"
#include "tests/view/view_support.h"
#include "view/report.h"
#include "view/zorview.h"

namespace zor::test {
namespace {

// The expected first row. The later pieces overwrite the earlier ones, and the 21-character date
// starting at column 59 ends exactly at column 79. The date is a literal, so a report matches only
// while the test machine's clock gives this same moment. An empty results name leaves columns 47
// to 58 blank.
std::string heading(const std::string& module, const std::string& results = "") {
  if (results.empty()) return line({{1, "ZOR-" + module}, {59, "12-22-2026 - 10:30:00"}});
  return line({{1, "ZOR-" + module}, {47, "O-" + results}, {59, "12-22-2026 - 10:30:00"}});
}

// The viewer is the single program registered here. When it hands over to another program, the run
// ends as Unregistered and lastProgram() names the target, which is how the tests check where the
// viewer returns to. Each test fills m.state, queues the keys, runs ZORVIEW and then reads the
// screen, the printer or a file.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    m.use({registerZorView});
    m.state.moduleName = "Descriptive Statistics";
    m.state.moduleCode = "DSTA";
    m.state.levelCount = 1;
  }

  // Raw data 3, 1, 2, 2 with the results the calculation stores: mean 2,
  // median (2 + 2) / 2 = 2, one mode (2), range 2, variance 2 / 3,
  // standard deviation sqrt(2 / 3).
  void rawDsta() {
    // Columns and rows of the table count from 1, with the column index first. Column 1 holds the
    // data as entered, column 4 the same values sorted and column 8 the modes. Many later tests
    // start from this state and change just the fields they need.
    SharedState& s = m.state;
    // With 2 the report goes on to the results. Tests of entered data alone set 1 instead.
    s.dataState = 2;
    s.problemOption1 = 0;
    s.problemOption2 = 0;
    s.columnCount = 1;
    s.pointCount[1] = 4;
    s.columnName[1] = "Score";
    const double values[] = {3, 1, 2, 2};
    const double sorted[] = {1, 2, 2, 3};
    for (int j = 1; j <= 4; ++j) {
      s.dataTable[1][j] = values[j - 1];
      s.dataTable[4][j] = sorted[j - 1];
    }
    // The list of modes starts here. How many of its entries count is told by resultValue[3], not
    // by the column itself.
    s.dataTable[8][1] = 2;
    s.observationCount = 4;
    ResultsRecord& r = s.results;
    // Labels 1 to 6 belong to the raw results and 7 to 12 to the group results, so "Mean:" and
    // "Median:" appear twice. The empty entry 0 keeps the array in step with the record, whose
    // labels are filled from index 1.
    const char* labels[] = {"",      "Mean:",         "Median:",       "Mode:",        "Range:",
                            "Variance (S):", "Standard Deviation (S):", "Mean:", "Median:", "Modal Class:",
                            "Interval:", "Variance (S):", "Standard Deviation (S):"};
    for (int k = 1; k <= 12; ++k) r.resultLabel[k] = labels[k];
    r.resultCount = 12;
    r.resultValue[1] = 2;
    r.resultValue[2] = 2;
    // The number of modes, not the mode: the 2 printed beside "Mode:" comes from column 8.
    r.resultValue[3] = 1;
    r.resultValue[4] = 2;
    // The squared deviations from the mean 2 are 1, 1, 0 and 0. Their sum 2 divided by n - 1 = 3
    // prints as 0.6667, and its root as 0.8165.
    r.resultValue[5] = 2.0f / 3.0f;
    r.resultValue[6] = std::sqrt(2.0f / 3.0f);
  }

  // The expected pages of the raw problem above (heading with or without
  // the results file name).
  std::vector<std::string> rawPages(const std::string& results = "") {
    // Both pages in one run of 32 lines, 16 for each. Files and printer output are compared with
    // the whole run, while the screen test splits it. An empty row is 79 blanks, not an empty
    // string, because the report pads its lines.
    return {
        // Page 1: rows 1-16.
        heading("Descriptive Statistics", results),
        line({}),
        line({{30, "Information Entered"}}),
        line({}),
        line({}),
        line({{5, "Data Form:"}, {45, "Raw"}}),
        line({{5, "Number of Data points:"}, {45, " 4 "}}),
        line({}),
        line({{9, "Score"}}),
        line({}),
        line({{1, "   1 =     3 "}}),
        line({{1, "   2 =     1 "}}),
        line({{1, "   3 =     2 "}}),
        line({{1, "   4 =     2 "}}),
        line({}),
        line({}),
        // Page 2: rows 3-18.
        line({{36, "Results"}}),
        line({}),
        line({}),
        line({{5, "Mean:"}, {40, "          2"}}),
        line({}),
        line({{5, "Median:"}, {40, "          2"}}),
        line({}),
        line({{5, "Mode:"}, {40, "              2"}}),
        line({}),
        line({}),
        line({{5, "Range:"}, {40, "          2"}}),
        line({}),
        line({{5, "Variance (S):"}, {40, "          0.6667"}}),
        line({}),
        line({{5, "Standard Deviation (S):"}, {40, "          0.8165"}}),
        line({}),
    };
  }

  // Reads a results file back from 'B'. The name needs its "O-" prefix, since the viewer adds that
  // to the name typed at the prompt: DSTA1 becomes O-DSTA1.
  std::vector<std::string> fileLines(const std::string& name) const { return crlfLines(m.readFile('B', name)); }

  // Holds the shared state, the queued keys, the injected faults and the outputs. GoogleTest
  // builds a new fixture for each test, so nothing carries over between tests; two runs inside one
  // test do share it.
  TestMachine m;
};

// S sends the report to the screen, one ENTER leaves each of the two pages, and R leaves the
// viewer. With results present the way out is ZORGRAPH, and the data state drops from 2 to 1.
TEST_F(ViewTest, DstaReportReadOnTheScreenPageByPage) {
  rawDsta();
  std::ostringstream trace;
  // The trace must be set before the run. The screen keeps just the last picture, so page 1 could
  // not be read afterwards.
  m.face.setTrace(&trace);
  m.keys("S\n\n\nR\n");
  RunResult r = m.run("ZORVIEW");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  EXPECT_EQ(m.state.dataState, 1);

  const auto pages = pageScreens(trace.str());
  // An ASSERT rather than an EXPECT, because the loops below index both pages and would read past
  // the vector if one were absent.
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string> expected = rawPages();
  for (int row = 1; row <= 16; ++row) {
    EXPECT_EQ(pages[0][static_cast<std::size_t>(row - 1)].substr(0, 79), expected[static_cast<std::size_t>(row - 1)])
        << "page 1 row " << row;
  }
  for (int row = 3; row <= 18; ++row) {
    // Page 2 follows the 16 lines of page 1 and starts at row 3, so row 3 is entry 16 and row 18
    // is entry 31.
    EXPECT_EQ(pages[1][static_cast<std::size_t>(row - 1)].substr(0, 79), expected[static_cast<std::size_t>(16 + row - 3)])
        << "page 2 row " << row;
  }
}

// One run writes the file first and then prints, so the second copy also shows that the file name
// does not linger in the heading.
TEST_F(ViewTest, DstaReportSavedAndPrintedMatchesTheScreen) {
  rawDsta();
  m.keys("D\nDSTA1\nP\nP\nR\n");
  m.run("ZORVIEW");
  std::vector<std::string> expected = rawPages("DSTA1");
  // These two lines are truly empty, unlike the blank rows of the report, which are 79 characters
  // long. The comparison is exact and tells the two apart.
  expected.insert(expected.end(), {"", "", "*** End of Results ***"});
  EXPECT_EQ(fileLines("O-DSTA1"), expected);

  // The printed copy carries no results name, so the expected heading is built again without it.
  expected = rawPages();
  expected.insert(expected.end(), {"", "", "*** End of Results ***"});
  EXPECT_EQ(crlfLines(m.printerOutput()), expected);
}

// The keys end while page 1 still waits for ENTER, so its text and colours can be read straight
// from the screen without a trace. Positions are row and column, both counted from 1.
TEST_F(ViewTest, HeadingColoursAndDataFileName) {
  rawDsta();
  m.state.currentFileName = "SCORES";
  m.keys("S\n");
  m.run("ZORVIEW");
  // The data file name takes column 34, between the title, which ends at column 26, and the
  // results name at column 47.
  EXPECT_EQ(m.text(1, 34, 8), "I-SCORES");
  EXPECT_EQ(m.fg(1, 1), m.state.titleColor);
  // The mask keeps the low three bits, so the expected background is a value from 0 to 7; a border
  // colour of 12, for example, gives 4.
  EXPECT_EQ(m.bg(1, 1), m.state.border[4] & 7);
  EXPECT_EQ(m.fg(3, 30), m.state.miscColor[4]);
  EXPECT_EQ(m.fg(6, 5), m.state.inputColor[4]);
  EXPECT_EQ(m.fg(9, 9), m.state.messageColor[4]);
  // In the row "   1 =     3 " column 4 is the item number and column 12 the value. The two have
  // different colours, so both positions are checked.
  EXPECT_EQ(m.fg(11, 4), m.state.messageColor[4]);
  EXPECT_EQ(m.fg(11, 12), m.state.inputColor[4]);
}

// Without results the viewer leaves for ZORFULL instead of ZORGRAPH, and the data state stays 1.
TEST_F(ViewTest, EnteredDataOnlyThenBackToTheOptionsMenu) {
  rawDsta();
  // The results record stays filled from rawDsta(), so it is the state, not an empty record, that
  // marks this problem as not yet calculated.
  m.state.dataState = 1;
  // Whole values below 1000 need 6 columns; 2.25 widens every column to 8,
  // the whole values keep no decimals.
  m.state.pointCount[1] = 3;
  m.state.dataTable[1][1] = 5;
  m.state.dataTable[1][2] = 999;
  m.state.dataTable[1][3] = 2.25;
  m.keys("S\n\nD\nR\n");
  RunResult r = m.run("ZORVIEW");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.state.dataState, 1);
}

// The item number takes 7 columns and the value column grows with the decimals: 6 wide for whole
// values, 8 once 2.25 needs two decimals and 10 for 1.203. The rows are therefore 13, 15 and 17
// characters long. The column name is set flush right to the same width.
TEST_F(ViewTest, ListingWidthFollowsTheValues) {
  rawDsta();
  m.state.dataState = 1;
  m.state.pointCount[1] = 3;
  m.state.dataTable[1][1] = 5;
  m.state.dataTable[1][2] = 999;
  m.state.dataTable[1][3] = 2.25;
  m.keys("S\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(9, 1, 15), "          Score");
  // The 5 stands in the same column as the units digit of 2.25, with blanks where the point and
  // decimals would be, so the digits stay aligned.
  EXPECT_EQ(m.text(11, 1, 15), "   1 =     5   ");
  EXPECT_EQ(m.text(12, 1, 15), "   2 =   999   ");
  EXPECT_EQ(m.text(13, 1, 15), "   3 =     2.25");

  // A second run on the same machine: with 7 in place of 2.25 the column shrinks back to 6, so the
  // width comes from the present data and not from the earlier listing.
  m.state.dataTable[1][3] = 7;
  m.keys("\nS\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(9, 1, 13), "        Score");
  EXPECT_EQ(m.text(11, 1, 13), "   1 =     5 ");
  EXPECT_EQ(m.text(13, 1, 13), "   3 =     7 ");

  // 1.203 shows its three decimals, not 1.2.
  m.state.dataTable[1][3] = 1.203;
  m.keys("\nS\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(11, 1, 17), "   1 =     5     ");
  EXPECT_EQ(m.text(13, 1, 17), "   3 =     1.203 ");
}

// The expected counts are those left after rounding to three decimals and dropping the trailing
// zeros. 2.0004 becomes 2.000 and needs none, 0.9996 becomes 1.000 and needs none, 2.0006 becomes
// 2.001 and needs three, and 0.1234 is held to three. The sign has no influence.
TEST(ListingDecimals, TheDecimalsAValueNeeds) {
  struct Case {
    double x;
    int decimals;
  };
  // A second decimal of 0 does not hide a third one (1.203, 2.105, 0.001).
  for (Case c : {Case{7, 0}, Case{0.3, 1}, Case{0.25, 2}, Case{0.125, 3}, Case{0.1234, 3}, Case{2.0004, 0},
                 Case{12.5, 1}, Case{-2.5, 1}, Case{-0.75, 2}, Case{1.203, 3}, Case{2.105, 3}, Case{0.001, 3},
                 Case{-1.203, 3}, Case{5.05, 2}, Case{123456.3, 1}, Case{0.9996, 0}, Case{2.0006, 3}}) {
    // The value is added to the message because all cases share this one line, and a failure would
    // otherwise not tell which case it was.
    EXPECT_EQ(view::listingDecimals(c.x), c.decimals) << c.x;
  }
}

// Column 8 still holds the 2 from rawDsta(), so the word "none" must come from the count of 0, not
// from an empty list.
TEST_F(ViewTest, RawDataWithoutModesShowsNone) {
  rawDsta();
  m.state.results.resultValue[3] = 0;
  // The second ENTER leaves the page of entered data. The keys then run out on the results page,
  // which stays on the screen for the checks.
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(10, 5, 5), "Mode:");
  EXPECT_EQ(m.text(10, 40, 12), "      none  ");
}

// Modes are listed two rows apart, at rows 10 and 12. The second one pushes "Range:" from row 13,
// its place with a single mode, to row 15. The whole 5 prints without decimals and 7.5 with four.
TEST_F(ViewTest, TwoModesEachOnTheirLine) {
  rawDsta();
  m.state.results.resultValue[3] = 2;
  m.state.dataTable[8][1] = 5;
  m.state.dataTable[8][2] = 7.5;
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(10, 40, 15), "              5");
  EXPECT_EQ(m.text(12, 40, 20), "              7.5000");
  EXPECT_EQ(m.text(15, 5, 6), "Range:");
}

TEST_F(ViewTest, ModeCountBeyondTheModeColumnListsTheColumn) {
  // The mode column holds at most 100 values; a count beyond any whole
  // number still lists them, from the first.
  rawDsta();
  // Far outside the range of int, and converting such a float to int is undefined in C++. The
  // count therefore has to be limited before it can serve as a loop bound.
  m.state.results.resultValue[3] = 1e30f;
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(10, 5, 5), "Mode:");
  EXPECT_EQ(m.text(10, 40, 15), "              2");
}

// Covers the group layout: other labels, the modal class printed as its two limits, and results 7
// to 12 of the record instead of 1 to 6.
TEST_F(ViewTest, GroupDataResultsWithTheModalClass) {
  // Classes 0-10, 10-20, 20-30 with counts 2, 5, 3: N = 10, mean
  // (5 x 2 + 15 x 5 + 25 x 3) / 10 = 16, median 10 + (5 - 2) / 5 x 10 = 16,
  // modal class 10-20 (count 5), variance (121 x 2 + 1 x 5 + 81 x 3) / 9.
  rawDsta();
  SharedState& s = m.state;
  // Marks the data as groups, which changes the data form to "Group" and the count line to "Number
  // of Groups:".
  s.problemOption1 = 1;
  s.columnCount = 3;
  s.pointCount[1] = s.pointCount[2] = s.pointCount[3] = 3;
  s.columnName[1] = "Lower";
  s.columnName[2] = "Upper";
  s.columnName[3] = "Count";
  const double classes[3][3] = {{0, 10, 2}, {10, 20, 5}, {20, 30, 3}};
  for (int i = 1; i <= 3; ++i) {
    // The classes go into the entry columns 1 to 3 and also into columns 5 to 7, where the
    // calculation keeps its class table. The converted problem has its classes in the second place
    // alone, so both must be filled to copy a real group problem.
    for (int c = 0; c < 3; ++c) s.dataTable[1 + c][i] = s.dataTable[5 + c][i] = classes[i - 1][c];
  }
  s.observationCount = 3;
  ResultsRecord& r = s.results;
  r.resultValue[7] = 16;
  r.resultValue[8] = 16;
  // The count of the modal class, not its limits. The report shows 10 - 20 because the class with
  // count 5 has those limits.
  r.resultValue[9] = 5;
  r.resultValue[10] = 10;
  // 121 x 2 + 1 x 5 + 81 x 3 = 490, divided by N - 1 = 9, prints as 54.4444, and its root as
  // 7.3786.
  r.resultValue[11] = 490.0f / 9.0f;
  r.resultValue[12] = std::sqrt(490.0f / 9.0f);
  r.tableTitle[0] = "Relative Frequency Table";
  std::ostringstream trace;
  m.face.setTrace(&trace);
  // After the two pages the viewer offers the frequency table. N declines it, so the trace holds
  // two pages and not three.
  m.keys("S\n\n\nN\nR\n");
  m.run("ZORVIEW");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][5].substr(44, 5), "Group");
  // The label is padded to 40 characters and the count adds 3, which gives the length of 43.
  EXPECT_EQ(pages[0][6].substr(4, 43), padTo("Number of Groups:", 40) + " 3 ");
  const auto& results = pages[1];
  EXPECT_EQ(results[5].substr(4, 46), padTo("Mean:", 35) + "         16");
  EXPECT_EQ(results[7].substr(4, 46), padTo("Median:", 35) + "         16");
  EXPECT_EQ(results[9].substr(4, 62), padTo("Modal Class:", 35) + "     10      -     20      ");
  EXPECT_EQ(results[12].substr(4, 46), padTo("Interval:", 35) + "         10");
  EXPECT_EQ(results[14].substr(4, 51), padTo("Variance (S):", 35) + "         54.4444");
  EXPECT_EQ(results[16].substr(4, 51), padTo("Standard Deviation (S):", 35) + "          7.3786");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
}

// Both class counts equal the stored modal count of 0. A plain search for an equal count would
// report the class 0 - 10, so the missing mode has to be recognised first.
TEST_F(ViewTest, NoModalClassShowsNone) {
  rawDsta();
  SharedState& s = m.state;
  s.problemOption1 = 1;
  s.columnCount = 3;
  s.observationCount = 2;
  for (int i = 1; i <= 2; ++i) {
    s.dataTable[5][i] = 10 * (i - 1);
    s.dataTable[6][i] = 10 * i;
    s.dataTable[7][i] = 0;  // a class count of 0 must not match "no mode"
  }
  s.results.resultValue[9] = 0;
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(10, 5, 12), "Modal Class:");
  EXPECT_EQ(m.text(10, 40, 12), "      none  ");
  // Looks at the whole screen, since a range printed on another row would go unnoticed by the two
  // checks above.
  EXPECT_FALSE(m.shows(" -  "));
}

// ------------------------------------------------------------ converted data

class ConvertedTest : public ViewTest {
 protected:
  // Raw data 1, 2, 2, 3, 4 converted into the classes 0-2 (count 1) and 2-4
  // (count 4): midpoints 1 and 3, N = 5, mean 13 / 5 = 2.6, median
  // 2 + (2.5 - 1) / 4 x 2 = 2.75, modal class value 4, interval 2, variance
  // (1.6^2 + 4 x 0.4^2) / 4 = 0.8, deviation sqrt(0.8).
  ConvertedTest() {
    // Starts from the raw problem, replaces its data and adds the group results. Entry columns 1
    // to 3 are not given the classes, because the problem itself stays raw with one column.
    rawDsta();
    SharedState& s = m.state;
    // Marks raw data that were also converted into classes. The report then has the raw pages
    // first and the converted pages after them.
    s.problemOption2 = 1;
    s.pointCount[1] = 5;
    const double values[] = {1, 2, 2, 3, 4};
    // The values are already in ascending order, so the entered column 1 and the sorted column 4
    // can be filled alike.
    for (int j = 1; j <= 5; ++j) s.dataTable[1][j] = s.dataTable[4][j] = values[j - 1];
    // Counts the classes here, not the five raw values, which pointCount[1] holds.
    s.observationCount = 2;
    const double classes[2][3] = {{0, 2, 1}, {2, 4, 4}};
    ResultsRecord& r = s.results;
    for (int i = 1; i <= 2; ++i) {
      for (int c = 0; c < 3; ++c) {
        s.dataTable[5 + c][i] = classes[i - 1][c];
        r.resultTable[i][c] = static_cast<float>(classes[i - 1][c]);
      }
      // The relative frequency, count divided by N = 5: 1 / 5 = 0.2 and 4 / 5 = 0.8. The classes
      // are doubles, so the division keeps its fraction. Rows of this table count from 1 but its
      // columns from 0.
      r.resultTable[i][3] = static_cast<float>(classes[i - 1][2] / 5);
      r.tableRowLabel[i] = "    " + std::to_string(i) + "    ";
    }
    r.resultValue[7] = 2.6f;
    r.resultValue[8] = 2.75f;
    r.resultValue[9] = 4;
    r.resultValue[10] = 2;
    r.resultValue[11] = 0.8f;
    r.resultValue[12] = std::sqrt(0.8f);
    r.tableTitle[0] = "Relative Frequency Table";
    r.tableTitle[1] = std::string(17, ' ') + "Lower" + std::string(11, ' ') + "Upper" + std::string(27, ' ') + "Relative";
    r.tableTitle[2] = "   Group         Limit           Limit             Count         Frequency";
    // Two formats of the same width of 16: the first for whole values, the second for values with
    // a fraction. Equal widths keep the columns aligned when a row mixes both, as 1 and 0.200 do.
    r.tableFormat[0] = " ###,###,###    ";
    r.tableFormat[1] = " ###,###,###.###";
    r.tableRows = 2;
    // The index of the last column, counted from 0, so 3 gives four values per row.
    r.tableColumns = 3;
    // Must stay the last statement: fields set after the copy would differ from it and make the
    // comparisons fail.
    before = s;
  }

  // The converted page shows this problem in group form, with three named columns. The check makes
  // sure that the raw form, one column with its own name and data, is back afterwards. The data
  // state is not compared, because a viewer run may lower it from 2 to 1.
  void expectProblemUnchanged() {
    EXPECT_EQ(m.state.columnCount, 1);
    EXPECT_EQ(m.state.problemOption1, 0);
    EXPECT_EQ(m.state.problemOption2, 1);
    EXPECT_EQ(m.state.pointCount, before.pointCount);
    EXPECT_EQ(m.state.columnName, before.columnName);
    EXPECT_EQ(m.state.dataTable, before.dataTable);
  }

  // The problem as it was before any run. It serves for comparing afterwards and for giving a
  // second machine the same start.
  SharedState before;
};

// The order of the five pages is entered data, raw results, converted data, group results and
// frequency table. The fifth appears because Y accepts it, and one more ENTER leaves it before R.
TEST_F(ConvertedTest, ConvertedDataAndGroupResultsFollowTheRawResults) {
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\n\n\nY\n\nR\n");
  m.run("ZORVIEW");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 5u);
  const auto& converted = pages[2];
  EXPECT_EQ(converted[2].substr(32, 14), "Converted Data");
  EXPECT_EQ(converted[5].substr(4, 10), "Data Form:");
  EXPECT_EQ(converted[5].substr(44, 5), "Group");
  EXPECT_EQ(converted[6].substr(4, 43), padTo("Number of Groups:", 40) + " 2 ");
  EXPECT_EQ(converted[8].substr(0, 25), "        Lower Upper Count");
  EXPECT_EQ(converted[10].substr(0, 25), "   1 =     0     2     1 ");
  EXPECT_EQ(converted[11].substr(0, 25), "   2 =     2     4     4 ");

  const auto& group = pages[3];
  EXPECT_EQ(group[2].substr(30, 18), "Group Data Results");
  EXPECT_EQ(group[5].substr(4, 51), padTo("Mean:", 35) + "          2.6000");
  EXPECT_EQ(group[7].substr(4, 51), padTo("Median:", 35) + "          2.7500");
  // The modal count 4 belongs to the class 2 to 4, so these limits are printed and not the count.
  EXPECT_EQ(group[9].substr(4, 62), padTo("Modal Class:", 35) + "      2      -      4      ");
  EXPECT_EQ(group[12].substr(4, 46), padTo("Interval:", 35) + "          2");

  const auto& table = pages[4];
  EXPECT_EQ(table[2].substr(27, 24), "Relative Frequency Table");
  // A row label of 9 characters and four values of 16 each make the 73 characters compared.
  EXPECT_EQ(table[7].substr(0, 73),
            "    1    " "           0    " "           2    " "           1    " "           0.200");
  expectProblemUnchanged();
}

// Runs the same report twice: once undisturbed, to learn the line number of the converted page,
// and once on a second machine with a printer fault aimed at that page. Finding the line by its
// text keeps the test valid when earlier pages change length.
TEST_F(ConvertedTest, SkipDuringTheConvertedPageLeavesTheProblemAsItWas) {
  // Find the line where the converted page starts, then fail the printer
  // two lines later.
  m.keys("P\nP\nN\nR\n");
  m.run("ZORVIEW");
  const std::vector<std::string> clean = crlfLines(m.printerOutput());
  std::size_t start = 0;
  while (start < clean.size() && clean[start].find("Converted Data") == std::string::npos) ++start;
  // If the title were not found, start would equal the number of lines and the fault would be set
  // after the end of the report.
  ASSERT_LT(start, clean.size());
  expectProblemUnchanged();

  TestMachine n;
  n.use({registerZorView});
  // Copies the state from before the first run, since the run on m may have lowered its data state
  // and the report would then lack its results.
  n.state = before;
  // The last field lets start + 2 lines through, so the title of the converted page and one line
  // after it are printed before the paper runs out.
  n.faults.add({FileOp::PrinterWrite, "", failure::kOutOfPaper, 1, static_cast<int>(start) + 2});
  // Here S answers the printer failure and skips the rest of the output. No table is offered any
  // more, so the N of the first run is not needed.
  n.keys("P\nP\nS\nR\n");
  n.run("ZORVIEW");
  const std::vector<std::string> lines = crlfLines(n.printerOutput());
  EXPECT_EQ(lines.back(), "output aborted");
  // The start + 2 printed lines and three closing ones, the last being "output aborted". With
  // start at 40, that is 42 + 3 = 45 lines.
  EXPECT_EQ(lines.size(), start + 2 + 3);
  EXPECT_EQ(n.state.dataTable, before.dataTable);
  EXPECT_EQ(n.state.columnName, before.columnName);
  EXPECT_EQ(n.state.pointCount, before.pointCount);
  EXPECT_EQ(n.state.columnCount, 1);
  EXPECT_EQ(n.state.problemOption1, 0);
}

// Unlike a skipped printout, this failure ends the whole program. The problem must still be put
// back on that way out, and the unfinished results file must not stay behind.
TEST_F(ConvertedTest, ErrorStopDuringTheConvertedPageLeavesTheProblemAsItWas) {
  // The pattern covers the results file whatever its name. The 40 writes let through go past the
  // 32 lines of the raw pages and so reach the converted part.
  m.faults.add({FileOp::Write, "O-*", failure::kPathAccess, 1, 40});
  m.keys("D\nCONV\n");
  RunResult r = m.run("ZORVIEW");
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
  EXPECT_TRUE(m.shows("An unrecoverable error has occured:  75  20030"));
  expectProblemUnchanged();
  EXPECT_FALSE(m.fileExists('B', "O-CONV"));
}

// ------------------------------------------------------------ generic printers

class HypothesisTest : public ViewTest {
 protected:
  // The built-in hypothesis example: summary data of one population.
  HypothesisTest() {
    // The problem comes from the module's own example, while the results below are invented to
    // reach particular formats and do not follow from it.
    SharedState& s = m.state;
    s.moduleCode = "HYPT";
    s.moduleName = "Hypothesis Testing";
    hypt::loadBuiltInExample(s);
    s.dataState = 2;
    ResultsRecord& r = s.results;
    r.resultLabel[1] = "Whole enough:";
    // 12.00004 lies within 0.0001 of a whole number and prints as 12. The next value, 12.0002,
    // lies outside and keeps four decimals. Both differences are large enough to survive in a
    // float.
    r.resultValue[1] = 12.00004f;
    r.resultLabel[2] = "Four decimals:";
    r.resultValue[2] = 12.0002f;
    r.resultLabel[3] = "Negative:";
    r.resultValue[3] = -1234.5f;
    r.resultCount = 3;
    // 0 stands for a rejected null hypothesis and brings up the wide-spaced banner below the
    // results.
    r.nullDecision = 0;
    r.tableTitle[0] = "Power Curve";
    r.tableTitle[1] = std::string(25, ' ') + "Actual" + std::string(15, ' ') + "Beta" + std::string(15, ' ') + "1-Beta";
    r.tableFormat[0] = "    ###,###,###     ";
    r.tableFormat[1] = "    ###,###,###.####";
    r.tableRows = 2;
    // The last column index again: columns 0 to 2 are printed. The values 777 and 888 in column 3
    // are markers that must not appear.
    r.tableColumns = 2;
    r.tableRowLabel[1] = "          1";
    r.tableRowLabel[2] = "          2";
    const float body[2][4] = {{27000, 0.25f, 0.75f, 777}, {27500, 0.5f, 0.5f, 888}};
    for (int row = 0; row < 2; ++row) {
      for (int c = 0; c < 4; ++c) r.resultTable[row + 1][c] = body[row][c];
    }
  }
};

// Each item has its own form: whole amounts get thousands separators and no decimals, the others
// four decimals. The lines are two rows apart, starting at row 6.
TEST_F(HypothesisTest, ProblemBlockShowsTheFormItemsAndTheSummaryStatistics) {
  m.keys("S\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(6, 5, 62), padTo("Test Procedure:", 40) + "One Sided, Lower Limit");
  EXPECT_EQ(m.text(8, 5, 60), padTo("Alpha Error:", 40) + "              0.0100");
  EXPECT_EQ(m.text(10, 5, 60), padTo("Test Statistic (Critical T-value):", 40) + "              2.5390");
  EXPECT_EQ(m.text(12, 5, 55), padTo("Population Mean:", 40) + "         28,000");
  EXPECT_EQ(m.text(14, 5, 55), padTo("Sample Size:", 40) + "             20");
  EXPECT_EQ(m.text(16, 5, 55), padTo("Sample Mean:", 40) + "         26,500");
  EXPECT_EQ(m.text(18, 5, 55), padTo("Standard Deviation:", 40) + "          1,000");
  // No data listing for summary data.
  EXPECT_FALSE(m.shows("please wait"));
  EXPECT_FALSE(m.shows(" 1 ="));
}

TEST_F(HypothesisTest, ResultValuesWholeWithinATenThousandth) {
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(6, 5, 60), padTo("Whole enough:", 40) + "             12     ");
  EXPECT_EQ(m.text(8, 5, 60), padTo("Four decimals:", 40) + "             12.0002");
  EXPECT_EQ(m.text(10, 5, 60), padTo("Negative:", 40) + "         -1,234.5000");
  EXPECT_EQ(m.text(13, 18, 45), "R E J E C T    N U L L    H Y P O T H E S I S");
  EXPECT_EQ(m.fg(13, 18), m.state.miscColor[4]);
  // The record is left as the calculation stored it.
  EXPECT_EQ(m.state.results.resultLabel[11], "");
}

// The labels and values are still in the record, so it is the count that keeps them off the page.
// The page itself appears with its title.
TEST_F(HypothesisTest, NoResultLinesWhenTheCountIsZero) {
  m.state.results.resultCount = 0;
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_FALSE(m.shows("Whole enough:"));
  EXPECT_FALSE(m.shows("Four decimals:"));
  EXPECT_EQ(m.text(3, 36, 7), "Results");
}

// A NaN is unequal to every number, itself included, and cannot be converted to an integer, so the
// test for whole values needs it handled apart. nullDecision is still 0 here, yet the banner must
// not appear, because no decision can rest on an undefined statistic.
TEST_F(HypothesisTest, UndefinedStatisticShowsTheWordAndNoBanner) {
  m.state.results.resultValue[2] = std::numeric_limits<float>::quiet_NaN();
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(8, 45, 20), "           undefined");
  EXPECT_FALSE(m.shows("N U L L"));
}

TEST_F(HypothesisTest, TableColumnsTwoPrintsThreeValuesPerRow) {
  m.keys("S\n\n\nY\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(3, 34, 11), "Power Curve");
  EXPECT_EQ(m.text(5, 1, 71), m.state.results.tableTitle[1]);
  // A label of 11 characters and three values of 20 each give 71, the same length as the title
  // line above. 27000 is whole and takes the first format, 0.25 the second.
  EXPECT_EQ(m.text(7, 1, 71), "          1" "         27,000     " "              0.2500" "              0.7500");
  EXPECT_EQ(m.text(8, 1, 71), "          2" "         27,500     " "              0.5000" "              0.5000");
  EXPECT_FALSE(m.shows("777"));
  EXPECT_FALSE(m.shows("888"));
}

// The three rows show four, three and two values. The unused places at the end of a row print as
// blanks of full width.
TEST_F(ViewTest, AnalysisOfVarianceTableHasShorterLastRows) {
  SharedState& s = m.state;
  s.moduleCode = "ANOV";
  s.moduleName = "Analysis of Variance";
  s.dataState = 2;
  s.columnCount = 3;
  s.alphaError = 0.05;
  for (int k = 1; k <= 3; ++k) {
    s.pointCount[k] = 2;
    s.columnName[k] = "G" + std::to_string(k);
    s.dataTable[k][1] = k;
    s.dataTable[k][2] = k + 1;
  }
  ResultsRecord& r = s.results;
  r.tableRows = 3;
  r.tableColumns = 3;
  r.tableFormat[0] = "##,###,###     ";
  r.tableFormat[1] = "##,###,###.### ";
  r.tableRowLabel[1] = "     Between  ";
  r.tableRowLabel[2] = "     Within   ";
  r.tableRowLabel[3] = "     Total    ";
  // The nines are fillers in the places that must stay blank. The 8 ends the first row, which is
  // the complete one.
  const float body[3][4] = {{4, 2, 2, 8}, {1.5f, 3, 0.5f, 9}, {5.5f, 5, 9, 9}};
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 4; ++c) r.resultTable[row + 1][c] = body[row][c];
  }
  r.resultCount = 1;
  r.resultLabel[1] = "Critical F-Value (Col):";
  r.resultValue[1] = 9.55;
  // For this module the decision belonging to the first critical value is read from the setup
  // list: 0 gives "Reject Null Hypothesis" beside it.
  s.setupList[1] = 0;
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.row(7).substr(0, 74), "     Between  " "         4     " "         2     " "         2     " "         8     ");
  EXPECT_EQ(m.row(8).substr(0, 74), "     Within   " "         1.500 " "         3     " "         0.500 " + std::string(15, ' '));
  // The label takes 14 characters, two values 15 each, and the two blank places 30, which makes 74
  // as in the rows above.
  EXPECT_EQ(m.row(9).substr(0, 74), "     Total    " "         5.500 " "         5     " + std::string(30, ' '));
  EXPECT_EQ(m.text(12, 5, 29), "Critical F-Value (Col): 9.55 ");
  EXPECT_EQ(m.text(12, 45, 22), "Reject Null Hypothesis");
}

// The listing gains a "Total" column and a " Total" row that are not part of the data. Rows add to
// 10 + 30 = 40 and 20 + 40 = 60, columns to 30 and 70, and both ways to 100.
TEST_F(ViewTest, ContingencyListingHasTotalsAndLeavesTheTableAsItWas) {
  SharedState& s = m.state;
  s.moduleCode = "CHIS";
  s.moduleName = "Chi-Square Analysis";
  s.dataState = 1;
  s.problemOption1 = 0;
  s.columnCount = 2;
  s.pointCount[1] = s.pointCount[2] = 2;
  s.columnName[1] = "Yes";
  s.columnName[2] = "No";
  s.dataTable[1][1] = 10;
  s.dataTable[1][2] = 20;
  s.dataTable[2][1] = 30;
  s.dataTable[2][2] = 40;
  // A copy, whereas s is a reference to the machine's state. After the run s shows what the viewer
  // left, and this copy what it was given.
  const SharedState before = s;
  m.keys("S\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(3, 23, 34), "Information Entered - Observations");
  const int top = 12;  // after the five problem lines and an empty line
  EXPECT_EQ(m.text(top, 1, 25), "        Yes   No    Total");
  EXPECT_EQ(m.text(top + 2, 1, 25), "   1 =    10    30    40 ");
  EXPECT_EQ(m.text(top + 3, 1, 25), "   2 =    20    40    60 ");
  EXPECT_EQ(m.text(top + 4, 1, 25), " Total    30    70   100 ");
  EXPECT_EQ(s.dataTable, before.dataTable);
  EXPECT_EQ(s.pointCount, before.pointCount);
  EXPECT_EQ(s.columnName, before.columnName);
  // The totals act as a third column on the page, so the count must be back at 2, or the next
  // program would take them for data.
  EXPECT_EQ(s.columnCount, 2);
}

// The data state is 1 as for an ordinary problem without results, but this module code leads back
// to ZORDBAS instead of ZORFULL.
TEST_F(ViewTest, DataBaseViewHasNoProblemBlockAndReturnsToTheDataBaseMenu) {
  SharedState& s = m.state;
  s.moduleCode = "DBAS";
  s.moduleName = "Data Base Management";
  s.dataState = 1;
  s.columnCount = 1;
  s.pointCount[1] = 1;
  s.columnName[1] = "X";
  s.dataTable[1][1] = 4;
  m.keys("S\n\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORDBAS");
}

// ------------------------------------------------------------ other modules

class RegressionTest : public ViewTest {
 protected:
  // A self-stepwise regression of Price on four variables, with made-up
  // iterations: iteration it holds it coefficient rows (b = it + row / 2,
  // beta = row / 10, t = 3 row), the intercept 100 + it and the statistics
  // 100 it + i.
  RegressionTest() {
    SharedState& s = m.state;
    s.moduleName = "Multiple Variable Regression";
    s.moduleCode = "MREG";
    s.dataState = 2;
    s.columnCount = 5;
    s.problemOption1 = 0;
    s.problemOption2 = 1;
    s.observationCount = 6;
    s.dependentVariable = 5;
    s.alphaError = 0.05;
    s.criticalValue = 2.1;
    s.criticalF = 4.5;
    const char* names[] = {"", "Age", "Size", "Rooms", "Tax", "Price"};
    for (int k = 1; k <= 5; ++k) {
      s.columnName[k] = names[k];
      s.pointCount[k] = 6;
      for (int j = 1; j <= 6; ++j) s.dataTable[k][j] = k + j;
    }
    // The order in which the variables enter: 2, 1, 4, 3, that is Size, Age, Tax, Rooms. It is
    // also the order of the coefficient rows, so a report that used the column order would show
    // wrong names.
    const int order[] = {0, 2, 1, 4, 3};
    for (int i = 1; i <= 4; ++i) s.setupList[i] = order[i];
    ResultsRecord& r = s.results;
    // For this module the count is the number of iterations and not of result lines.
    r.resultCount = 4;
    r.tableColumns = 2;
    r.tableTitle[1] = "      Variable         B-Coeff             Beta           T-Value";
    r.tableFormat[0] = "###,###,###      ";
    r.tableFormat[1] = "###,###,###.###  ";
    for (int i = 1; i <= 13; ++i) r.resultLabel[i] = "Statistic " + std::to_string(i) + ":";
    for (int it = 1; it <= 4; ++it) {
      for (int row = 1; row <= it; ++row) {
        // Each iteration owns ten places, counted from 0: row 1 of iteration 2 is 10 x 2 - 11 + 1
        // = 10. Column 15 holds the variable number, 16 the coefficient, 17 the beta and 18 the
        // t-value.
        const int p = 10 * it - 11 + row;
        s.dataTable[15][p] = order[row];
        s.dataTable[16][p] = it + row * 0.5;
        s.dataTable[17][p] = 0.1 * row;
        s.dataTable[18][p] = 3 * row;
      }
      // The intercept shares the first place of its iteration's block, but in column 19: place 10
      // for iteration 2.
      s.dataTable[19][10 * it - 10] = 100 + it;
      // The statistics have blocks of twenty, and within them i counts from 1: the first statistic
      // of iteration 2 is at place 21 and has the value 201.
      for (int i = 1; i <= 13; ++i) s.dataTable[12][20 * it - 20 + i] = it * 100 + i;
    }
  }
};

// Nine ENTERs leave the nine pages, one of entered data and two for each of the four iterations.
// The three N answers decline what is offered after them.
TEST_F(RegressionTest, SelfStepwiseGivesACoefficientAndAStatisticsPagePerIteration) {
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n" + std::string(9, '\n') + "N\nN\nN\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 9u);  // the entered data, then 4 x 2
  EXPECT_EQ(pages[0][11].substr(4, 64), padTo("Stepping Sequence:", 40) + "Size  Age   Tax   Rooms ");
  EXPECT_EQ(pages[1][2].substr(29, 21), "Results - Iteration 1");
  EXPECT_EQ(pages[1][7].substr(0, 50), "        Size             1.500            0.100   ");
  EXPECT_EQ(pages[1][10].substr(4, 31), "B0 Intercept:" + std::string(15, ' ') + "101");
  EXPECT_EQ(pages[1][11].substr(4, 35), "Critical T-Value:" + std::string(13, ' ') + "2.100");
  EXPECT_EQ(pages[2][2].substr(27, 24), "Results for Iteration  1");
  EXPECT_EQ(pages[2][5].substr(4, 55), padTo("Statistic 1:", 40) + "            101");
  EXPECT_EQ(pages[2][9].substr(4, 12), "Statistic 4:");
  EXPECT_EQ(pages[2][22].substr(4, 13), "Statistic 13:");
  for (int it = 2; it <= 4; ++it) {
    // Page 0 is the entered data, so iteration it has its coefficients at 2 x it - 1 and its
    // statistics at 2 x it.
    const auto& coefficients = pages[static_cast<std::size_t>(2 * it - 1)];
    EXPECT_EQ(coefficients[2].substr(33, 11), "Iteration " + std::to_string(it)) << it;
    EXPECT_EQ(pages[static_cast<std::size_t>(2 * it)][2].substr(27, 24), "Results for Iteration  " + std::to_string(it));
  }
  // The fourth row of iteration 4 is variable 3, Rooms, with the coefficient 4 + 4 x 0.5 = 6 and
  // the beta 0.1 x 4 = 0.4.
  EXPECT_EQ(pages[7][9].substr(0, 50), "        Rooms            6                0.400   ");
  // The count must survive the report, because it tells how many iterations are stored.
  EXPECT_EQ(m.state.results.resultCount, 4);
}

TEST_F(RegressionTest, FullModelHasOnePairOfPagesWithoutIterationNumbers) {
  m.state.problemOption2 = 0;
  m.state.results.resultCount = 1;
  // The full model uses the first block alone, with its variables in column order. The places
  // count from 0, hence row - 1.
  for (int row = 1; row <= 4; ++row) m.state.dataTable[15][row - 1] = row;
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\n\nN\nN\nN\nR\n");
  m.run("ZORVIEW");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1][2].substr(34, 10), " Results  ");
  EXPECT_EQ(pages[1][10].substr(0, 15), "        Tax    ");
  EXPECT_EQ(pages[2][2].substr(34, 10), " Results  ");
}

TEST_F(RegressionTest, NoIterationsGiveTheInsignificanceBoxAsAPage) {
  m.state.problemOption2 = 2;
  m.state.results.resultCount = 0;
  m.keys("P\nP\nR\n");
  m.run("ZORVIEW");
  const std::vector<std::string> lines = crlfLines(m.printerOutput());
  ASSERT_GE(lines.size(), 8u);
  // The last page holds rows 9 to 13: the box of character 206.
  const std::size_t box = lines.size() - 3 - 5;
  // On paper the box character appears as an asterisk; the screen test of the same box finds
  // character 206. The line is 9 + 60 + 10 = 79 characters long.
  EXPECT_EQ(lines[box], std::string(9, ' ') + std::string(60, '*') + std::string(10, ' '));
  EXPECT_EQ(lines[box + 2].substr(9, 56), "**  NO SIGNIFICANT VARIABLES WITH CURRENT TEST STATISTIC");
  EXPECT_EQ(lines.back(), "*** End of Results ***");
}

// Two iterations of four variables were stored. The five ENTERs leave the entered data and the
// four iteration pages, and the box then stands on the screen, in rows 9 to 13 and columns 10 to
// 69.
TEST_F(RegressionTest, StepwiseStoppedEarlySaysTheRestAreInsignificant) {
  m.state.problemOption2 = 2;
  m.state.results.resultCount = 2;
  m.keys("S\n" + std::string(5, '\n'));
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(11, 14, 45), "        REMAINING VARIABLES ARE INSIGNIFICANT");
  EXPECT_EQ(m.ch(9, 10), 206);
  EXPECT_EQ(m.ch(13, 69), 206);
}

// Ten columns of 8 after a 6-character name would need 86 columns, while nine fit in 78. The
// column of V1 can go, because the matrix prints from the diagonal upwards and that column would
// hold just the 1 of V1 with itself.
TEST_F(RegressionTest, TenVariableCorrelationMatrixLeavesOutTheFirstColumn) {
  SharedState& s = m.state;
  s.problemOption1 = 1;
  s.problemOption2 = 0;
  s.dataState = 1;
  s.columnCount = 10;
  for (int i = 1; i <= 10; ++i) {
    s.columnName[i] = "V" + std::to_string(i);
    for (int j = 1; j <= 10; ++j) s.summaryMatrix[i][j] = i == j ? 1.0f : 0.5f;
    // Columns 11 and 12 of the matrix hold the mean and the standard deviation of each variable,
    // which the last page lists.
    s.summaryMatrix[i][11] = 10.0f * i;
    s.summaryMatrix[i][12] = 0.25f * i;
  }
  // Set on one side of the diagonal only, so the check of row V1 shows that the printed value is
  // taken by row first and column second.
  s.summaryMatrix[1][2] = -0.1234f;
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\n\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 3u);
  // The block of six problem lines leaves no room: the matrix starts a page.
  const auto& matrix = pages[1];
  EXPECT_EQ(matrix[2].substr(0, 24), "        V2      V3      ");
  EXPECT_EQ(matrix[2].substr(70, 10), "  V10     ");
  EXPECT_EQ(matrix[5].substr(0, 22), "V1     -0.1234  0.5000");
  EXPECT_EQ(matrix[5].substr(70, 10), "  0.5000  ");
  EXPECT_EQ(matrix[6].substr(0, 14), "V2      1     ");
  // The last row has its name, 64 blanks for the eight columns V2 to V9, and the 1 of the diagonal
  // under V10.
  EXPECT_EQ(matrix[14].substr(0, 80), "V10   " + std::string(64, ' ') + "  1     " + "  ");
  const auto& means = pages[2];
  EXPECT_EQ(means[2].substr(0, 75), std::string(6, ' ') + "Variable " + std::string(20, ' ') + "Mean Value" +
                                        std::string(12, ' ') + "Standard Deviation");
  EXPECT_EQ(means[4].substr(0, 75), std::string(9, ' ') + "V1    " + std::string(15, ' ') + "         10    " +
                                        std::string(15, ' ') + "          0.250");
}

// Twelve quarters make three years. The year is printed at the first quarter only, and the moving
// values are blank for the first two and last two quarters, where an average centred over four
// quarters lacks neighbours.
TEST_F(ViewTest, SeasonalListingsShowYearsAtFirstQuartersAndBlankMovingValues) {
  SharedState& s = m.state;
  s.moduleCode = "TIMS";
  s.moduleName = "Time Series Analysis";
  s.dataState = 2;
  s.problemOption1 = 1;
  s.problemOption2 = 4;
  s.columnCount = 1;
  s.pointCount[1] = 12;
  s.columnName[1] = "Sales";
  for (int p = 1; p <= 12; ++p) {
    s.dataTable[1][p] = 10 + 2 * p;
    s.dataTable[21][p] = 10 + 2 * p;
    // Filled for all twelve quarters, also those shown blank. The dashes must therefore come from
    // the position in the series; otherwise the first row would show 13.
    s.dataTable[22][p] = 11 + 2 * p;
    s.dataTable[23][p] = 1.5;
  }
  ResultsRecord& r = s.results;
  r.listTitle[0] = "Classical Time Series (Seasonal)";
  r.listTitle[1] = " Period  Quarter" + std::string(11, ' ') + "Value" + std::string(15, ' ') + "Trend" +
                   std::string(17, ' ') + "S-I";
  r.listFormat[0] = "###,###,###,###     ";
  r.listFormat[1] = "###,###,###,###.####";
  // The format for quarters 2 to 4, and the one after it for the first quarter with its year. Both
  // are 16 characters wide, so the value columns start at the same place.
  r.listNumberFormat = std::string(12, ' ') + "#" + std::string(3, ' ');
  r.listYearFormat = "   ##       #   ";
  // As wide as the number formats, 20 characters, so a dash takes the place of a value without
  // shifting the next column.
  r.listBlankText = "               -    ";
  r.tableTitle[0] = "Seasonal Index by Quarter";
  r.tableRows = 4;
  r.tableColumns = 2;
  r.tableFormat[0] = "###,###,###         ";
  r.tableFormat[1] = "###,###,###.####    ";
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\n\nR\n");
  m.run("ZORVIEW");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 3u);
  const auto& entered = pages[0];
  EXPECT_EQ(entered[5].substr(4, 69), padTo("Model Type:", 40) + "Classical - Seasonal Analysis");
  // 12 values divided by 4 quarters: the periods counted here are years.
  EXPECT_EQ(entered[6].substr(4, 43), padTo("Number of Periods:", 40) + " 3 ");
  EXPECT_EQ(entered[8].substr(0, 24), "  Period  Quarter " + std::string(1, ' ') + "Value");
  EXPECT_EQ(entered[10].substr(0, 24), "     1        1      12 ");
  EXPECT_EQ(entered[11].substr(0, 24), "              2      14 ");
  EXPECT_EQ(entered[14].substr(0, 24), "     2        1      20 ");
  EXPECT_EQ(entered[21].substr(0, 24), "              4      34 ");

  const auto& listing = pages[1];
  EXPECT_EQ(listing[8].substr(23, 32), "Classical Time Series (Seasonal)");
  EXPECT_EQ(listing[12].substr(0, 76), "    1       1   " "             12     " "               -    " "               -    ");
  EXPECT_EQ(listing[13].substr(0, 76), "            2   " "             14     " "               -    " "               -    ");
  EXPECT_EQ(listing[14].substr(0, 76), "            3   " "             16     " "             17     " "              1.5000");
  EXPECT_EQ(listing[16].substr(0, 16), "    2       1   ");
  EXPECT_EQ(listing[20].substr(0, 16), "    3       1   ");
  EXPECT_EQ(listing[22].substr(0, 76), "            3   " "             32     " "               -    " "               -    ");

  // The listing breaks after quarter 3 of the last year. The next page repeats the titles before
  // the remaining row, and the index table follows on the same page.
  const auto& rest = pages[2];
  EXPECT_EQ(rest[2].substr(23, 32), "Classical Time Series (Seasonal)");
  EXPECT_EQ(rest[6].substr(0, 76), "            4   " "             34     " "               -    " "               -    ");
  EXPECT_EQ(rest[8].substr(27, 25), "Seasonal Index by Quarter");
}

TEST_F(ViewTest, LeastSquaresTrendListsItsLinesAndTheModelLine) {
  SharedState& s = m.state;
  s.moduleCode = "TIMS";
  s.moduleName = "Time Series Analysis";
  s.dataState = 2;
  s.problemOption1 = 0;
  s.problemOption2 = 3;
  s.problemOption3 = 1;
  s.columnCount = 1;
  s.pointCount[1] = 4;
  s.columnName[1] = "Sales";
  for (int p = 1; p <= 4; ++p) s.dataTable[1][p] = 2 * p;
  ResultsRecord& r = s.results;
  r.resultCount = 3;
  for (int i = 1; i <= 3; ++i) r.resultLabel[i] = "Line " + std::to_string(i) + ":";
  r.resultValue[1] = 2.5f;
  r.resultValue[2] = 3;
  // The model equation sits one place behind the counted lines, at resultCount + 1, and has no
  // value of its own. It is printed as text after an empty row.
  r.resultLabel[4] = "Y = 0 + 2 X";
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\nN\nR\n");
  m.run("ZORVIEW");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][5].substr(4, 70), padTo("Model Type:", 40) + padTo("Trend - Least Squares - linear", 30));
  const auto& results = pages[1];
  EXPECT_EQ(results[5].substr(4, 11), "Model Type:");
  // Without seasons the periods are the values themselves, so 4 is not divided by the quarters.
  EXPECT_EQ(results[6].substr(4, 43), padTo("Number of Periods:", 40) + " 4 ");
  // Three lines double-spaced from row 9, an empty line, the model line.
  EXPECT_EQ(results[8].substr(4, 60), padTo("Line 1:", 40) + "              2.5000");
  EXPECT_EQ(results[10].substr(4, 55), padTo("Line 2:", 40) + "              3");
  EXPECT_EQ(results[12].substr(4, 7), "Line 3:");
  EXPECT_EQ(results[14], std::string(80, ' '));
  EXPECT_EQ(results[15].substr(0, 20), "    Y = 0 + 2 X     ");
  EXPECT_EQ(m.fg(16, 5), s.miscColor[4]);
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
}

// The result lines of this module stand in groups parted by empty rows, not evenly spaced, so the
// checks pin the rows at the edges of the groups. The residual listing is a separate page that Y
// accepts.
TEST_F(ViewTest, BivariateRegressionLayoutWithResidualListing) {
  SharedState& s = m.state;
  s.moduleCode = "SREG";
  s.moduleName = "Bi-Variate Regression";
  s.dataState = 2;
  s.columnCount = 2;
  s.pointCount[1] = s.pointCount[2] = 3;
  s.columnName[1] = "X";
  s.columnName[2] = "Y";
  s.dependentVariable = 2;
  s.criticalValue = 12.71;
  ResultsRecord& r = s.results;
  // X = 1, 2, 3 and Y = 2, 4, 6: B0 0, B1 2.
  for (int j = 1; j <= 3; ++j) {
    s.dataTable[1][j] = j;
    s.dataTable[2][j] = 2 * j;
    // Columns 21 to 23 feed the residual listing: the actual Y, the fitted Y and their difference.
    // The points lie exactly on Y = 2 X, so the difference is 0 throughout.
    s.dataTable[21][j] = 2 * j;
    s.dataTable[22][j] = 2 * j;
    s.dataTable[23][j] = 0;
  }
  for (int i = 1; i <= 13; ++i) r.resultLabel[i] = "Line " + std::to_string(i) + ":";
  r.resultValue[2] = 2;
  r.resultCount = 13;
  r.nullDecision = 0;
  r.listTitle[0] = "Residual Analysis";
  r.listTitle[1] = std::string(11, ' ') + "Number" + std::string(10, ' ') + "Y-Actual";
  r.listFormat[0] = "###,###,###      ";
  r.listFormat[1] = "###,###,###.#### ";
  r.listNumberFormat = std::string(10, ' ') + "#####" + std::string(4, ' ');
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\nY\n\nN\nR\n");
  m.run("ZORVIEW");
  const auto pages = pageScreens(trace.str());
  ASSERT_EQ(pages.size(), 3u);
  const auto& results = pages[1];
  EXPECT_EQ(results[4].substr(4, 7), "Line 1:");
  EXPECT_EQ(results[5].substr(4, 55), padTo("Line 2:", 40) + "              2");
  EXPECT_EQ(results[7].substr(4, 7), "Line 3:");
  EXPECT_EQ(results[11].substr(4, 7), "Line 7:");
  EXPECT_EQ(results[13].substr(4, 7), "Line 8:");
  EXPECT_EQ(results[18].substr(4, 8), "Line 12:");
  EXPECT_EQ(results[19].substr(4, 8), "Line 13:");
  EXPECT_EQ(results[22].substr(17, 11), "R E J E C T");
  const auto& residuals = pages[2];
  EXPECT_EQ(residuals[2].substr(31, 17), "Residual Analysis");
  // The number field is 19 characters wide and the three values 17 each, together 70. The number
  // is set flush right in its five places and so ends at column 15.
  EXPECT_EQ(residuals[6].substr(0, 70), std::string(14, ' ') + "1    " + "          2      " "          2      " "          0      ");
}

// With two factors the data columns run level by level: level 1 has columns 1 and 2, level 2 has 3
// and 4, level 3 has 5 and 6.
TEST_F(ViewTest, TwoFactorLevelsGoToTheRightWhenThePageIsFull) {
  SharedState& s = m.state;
  s.moduleCode = "ANOV";
  s.moduleName = "Analysis of Variance";
  s.dataState = 1;
  s.levelCount = 3;
  s.columnCount = 2;
  s.alphaError = 0.05;
  for (int k = 1; k <= 6; ++k) {
    s.pointCount[k] = 5;
    // The names repeat in every level: columns 1, 3 and 5 are C1, columns 2, 4 and 6 are C2.
    s.columnName[k] = "C" + std::to_string((k - 1) % 2 + 1);
    // The tens give the data column and the units the row, so a misplaced value shows where it
    // came from: 41 is row 1 of column 4.
    for (int j = 1; j <= 5; ++j) s.dataTable[k][j] = 10 * k + j;
  }
  m.keys("S\n");
  m.run("ZORVIEW");
  // Four problem lines and an empty line: level 1 at row 11; level 2 does
  // not fit below (7 rows from row 20) and goes beside it; so does level 3.
  EXPECT_EQ(m.text(11, 1, 19), "  GP 1  C1    C2   ");
  // A block is 7 + 2 x 6 = 19 characters wide, so the three blocks start at columns 1, 20 and 39.
  EXPECT_EQ(m.text(11, 20, 19), "  GP 2  C1    C2   ");
  EXPECT_EQ(m.text(11, 39, 19), "  GP 3  C1    C2   ");
  EXPECT_EQ(m.text(13, 1, 57), "   1 =    11    21 " "   1 =    31    41 " "   1 =    51    61 ");
  EXPECT_EQ(m.text(17, 39, 19), "   5 =    55    65 ");
}

}  // namespace
}  // namespace zor::test
