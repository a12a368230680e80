// ZORGRAPH on the test machine: the questions, the relative frequency chart,
// its printer copy, the clean-up and the hand-over to the options menu.
#include <gtest/gtest.h>

#include "framework/programs.h"
#include "graph/zorgraph.h"
#include "platform/failure.h"
#include "tests/calc/calc_fixture.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// Group data of ten classes 0-10 .. 90-100 with counts 1 to 9 and 5 (50 in
// all), as the calculation and the viewer leave them.
class GraphMachine : public TestMachine {
 public:
  static constexpr double kCounts[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 5};

  GraphMachine() {
    use({registerZorGraph});
    state.moduleCode = "DSTA";
    state.moduleName = "Descriptive Statistics";
    state.dataState = 1;
    state.problemOption1 = 1;
    state.columnCount = 3;
    state.observationCount = 10;
    for (int k = 1; k <= 3; ++k) state.pointCount[k] = 10;
    state.columnName[1] = "Lower";
    state.columnName[2] = "Upper";
    state.columnName[3] = "Count";
    auto& t = state.dataTable;
    for (int i = 1; i <= 10; ++i) {
      t[1][i] = t[4][i] = t[5][i] = 10.0 * (i - 1);
      t[2][i] = t[6][i] = 10.0 * i;
      t[3][i] = t[7][i] = kCounts[i - 1];
      state.results.resultTable[i][0] = static_cast<float>(t[1][i]);
      state.results.resultTable[i][1] = static_cast<float>(t[2][i]);
      state.results.resultTable[i][2] = static_cast<float>(kCounts[i - 1]);
      state.results.resultTable[i][3] = static_cast<float>(kCounts[i - 1] / 50);
    }
    state.results.tableRows = 10;
    state.results.tableColumns = 3;
    state.results.resultCount = 12;
    for (int i = 1; i <= 10; ++i) state.setupList[i] = i;
  }
};

// Bar i occupies columns 12 + 6 (i - 1) to 17 + 6 (i - 1).
int barColumn(int i) { return 12 + 6 * (i - 1); }

TEST(Zorgraph, WantGraphicsBox) {
  GraphMachine m;
  m.run("ZORGRAPH");
  EXPECT_EQ(m.result().how, RunEnd::ScriptEnded);
  EXPECT_EQ(m.text(20, 24, 14), "Want Graphics?");
  EXPECT_EQ(m.text(21, 24, 24), "Enter Y/N and hit ENTER ");
  EXPECT_EQ(m.fg(20, 24), m.state.inputColor[4]);
  EXPECT_EQ(m.bg(20, 24), m.state.background[4]);
  for (int r : {18, 23}) {
    EXPECT_EQ(m.ch(r, 20), 178);
    EXPECT_EQ(m.ch(r, 59), 178);
  }
  EXPECT_EQ(m.ch(19, 21), 178);
  EXPECT_EQ(m.ch(19, 22), ' ');
  EXPECT_EQ(m.ch(19, 58), 178);
}

TEST(Zorgraph, RelativeFrequencyChartOfTenClasses) {
  GraphMachine m;
  m.keys("Y\n");
  m.run("ZORGRAPH");
  ASSERT_EQ(m.result().how, RunEnd::ScriptEnded);  // waiting at the printer question

  // Scale: the largest frequency .18 over 20 rows.
  EXPECT_EQ(m.text(2, 1, 6), "0.1800");
  EXPECT_EQ(m.text(22, 6, 1), "0");
  for (int r = 7; r <= 13; ++r) EXPECT_EQ(m.text(r, 6, 1), std::string(1, "PERCENT"[r - 7]));
  // Class 9 (.18) fills rows 2-21 and leaves the frame's top line alone.
  for (int r = 2; r <= 21; ++r) {
    for (int c = barColumn(9); c < barColumn(10); ++c) ASSERT_EQ(m.ch(r, c), 219) << r << "," << c;
  }
  EXPECT_EQ(m.text(1, 24, 42), "   R E L A T I V E    F R E Q U E N C Y   ");
  // Class 10 (.1, even): 11.1 rows of light shade, no mark.
  EXPECT_EQ(m.ch(11, barColumn(10)), 176);
  EXPECT_EQ(m.ch(10, barColumn(10)), ' ');
  // Class 2 (.04): 4.44 rows, an underscore above.
  EXPECT_EQ(m.ch(18, barColumn(2)), 176);
  EXPECT_EQ(m.text(17, barColumn(2), 6), "______");
  // Class 3 (.06): 6.67 rows, a half block above.
  EXPECT_EQ(m.ch(16, barColumn(3)), 219);
  EXPECT_EQ(m.ch(15, barColumn(3)), 220);
  EXPECT_EQ(m.ch(15, barColumn(3) + 5), 220);
  EXPECT_EQ(m.ch(14, barColumn(3)), ' ');
  EXPECT_EQ(m.fg(21, barColumn(1)), m.state.inputColor[3]);
  // Axis: the lower limits under the bars' left edges and the last upper limit.
  EXPECT_EQ(m.text(23, 10, 1), "0");
  EXPECT_EQ(m.text(23, 14, 2), "10");
  EXPECT_EQ(m.text(23, 62, 2), "90");
  EXPECT_EQ(m.text(23, 67, 3), "100");
  EXPECT_EQ(m.text(25, 1, 27), "Send Copy to Printer (Y/N) ");
  EXPECT_EQ(m.fg(25, 1), m.state.miscColor[3]);
}

TEST(Zorgraph, PrinterCopyShowsBarsAsXAndOAndTheFrameAsStars) {
  GraphMachine m;
  m.keys("Y\nY\nP\n");
  m.run("ZORGRAPH");
  ASSERT_EQ(m.lastProgram(), "ZORFULL");
  const std::vector<std::string> out = lines(m.printerOutput());
  ASSERT_EQ(out.size(), 24u);
  for (const std::string& l : out) EXPECT_EQ(l.size(), 79u);
  const std::string title = "   R E L A T I V E    F R E Q U E N C Y   ";
  EXPECT_EQ(out[0], std::string(8, ' ') + std::string(15, '*') + title + std::string(14, '*'));
  EXPECT_EQ(out[1], "0.1800  *" + std::string(50, ' ') + "XXXXXX" + std::string(14, ' '));
  std::string bars;
  for (int i = 0; i < 5; ++i) bars += "XXXXXXOOOOOO";
  EXPECT_EQ(out[20], std::string(8, ' ') + "*  " + bars + std::string(8, ' '));
  EXPECT_EQ(out[21], "     0  " + std::string(71, '*'));
  EXPECT_EQ(out[16].substr(17, 6), "______");
  EXPECT_EQ(out[14].substr(23, 6), "******");  // the half blocks
  EXPECT_EQ(out[22].substr(0, 16), "         0   10 ");
  EXPECT_EQ(out[22].substr(66, 3), "100");
  EXPECT_EQ(out[23], std::string(79, ' '));
  // The printer prompt's box was not copied.
  EXPECT_EQ(out[13].find("Turn On Printer"), std::string::npos);
}

TEST(Zorgraph, PrinterErrorRetryOrSkip) {
  struct Case {
    const char* answer;
    std::size_t lines;
  };
  for (const Case& c : {Case{"R", 24}, Case{"S", 0}}) {
    SCOPED_TRACE(c.answer);
    GraphMachine m;
    m.faults.add({FileOp::PrinterOpen, "", failure::kDeviceUnavailable});
    m.keys(std::string("Y\nY\nP\n") + c.answer + "\n");
    m.run("ZORGRAPH");
    ASSERT_EQ(m.lastProgram(), "ZORFULL");
    EXPECT_EQ(m.beeps(), 1);
    EXPECT_EQ(lines(m.printerOutput()).size(), c.lines);
  }
}

TEST(Zorgraph, NoCopyWithoutAYesAndAProceed) {
  for (const char* keys : {"Y\nN\n", "Y\nY\nS\n"}) {
    GraphMachine m;
    m.keys(keys);
    m.run("ZORGRAPH");
    EXPECT_EQ(m.lastProgram(), "ZORFULL");
    EXPECT_EQ(m.printerOutput(), "");
  }
}

TEST(Zorgraph, NoToGraphicsStillClearsTheWorkAreas) {
  GraphMachine m;
  m.state.dataTable[1][11] = 7;  // past the problem's points
  m.keys("N\n");
  m.run("ZORGRAPH");
  ASSERT_EQ(m.lastProgram(), "ZORFULL");
  for (int c = 4; c <= 8; ++c) {
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(m.state.dataTable[c][j], 0) << c << "," << j;
  }
  EXPECT_EQ(m.state.dataTable[1][11], 0);
  EXPECT_EQ(m.state.dataTable[3][5], 5) << "the entered data stay";
  EXPECT_EQ(m.state.pointCount[3], 10);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(m.state.setupList[i], 0);
  // The wait box of the clean-up.
  EXPECT_EQ(m.ch(12, 24), 219);
  EXPECT_EQ(m.ch(16, 55), 219);
  EXPECT_EQ(m.text(14, 28, 25), "Please wait - working ...");
  EXPECT_EQ(m.fg(14, 28), m.state.miscColor[6]);
}

TEST(Zorgraph, ModulesWithoutAChartAreNotAsked) {
  for (const char* code : {"TIMS", "MREG", "ANOV", "NPAR"}) {
    GraphMachine m;
    m.state.moduleCode = code;
    m.run("ZORGRAPH");  // no keys: a question would end the script
    EXPECT_EQ(m.result().how, RunEnd::Unregistered) << code;
    EXPECT_EQ(m.lastProgram(), "ZORFULL");
  }
}

// ---------------------------------------- converted raw data, from the calculation

class ConvertedMachine : public CalcMachine {
 public:
  ConvertedMachine() {
    use({registerZorGraph});
    std::vector<double> v;
    for (int x = 100; x >= 0; x -= 5) v.push_back(x);  // 21 values
    rawData(v);
    keys("Y\n10\n0\nY\n");
    run("ZORCALC");
    state.dataState = 1;  // as the viewer leaves it
  }
};

TEST(ZorgraphConverted, GroupingQuestionIsAskedOnlyOnce) {
  ConvertedMachine m;
  ASSERT_EQ(m.state.problemOption2, 1);
  m.run("ZORGRAPH");
  EXPECT_EQ(m.text(20, 22, 36), "Want to replace raw data with group?");
  EXPECT_EQ(m.text(21, 22, 24), "Enter Y/N and hit ENTER ");
  m.keys("N\nN\n");  // no replacing, no chart
  m.run("ZORGRAPH");
  ASSERT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.state.problemOption2, 0);
  EXPECT_EQ(m.state.problemOption1, 0);
  EXPECT_EQ(m.state.pointCount[1], 21);
  EXPECT_EQ(m.state.dataTable[1][1], 100);
  EXPECT_EQ(m.state.dataTable[5][2], 0) << "the classes are cleared";

  m.run("ZORGRAPH");  // and again: nothing is asked
  EXPECT_EQ(m.result().how, RunEnd::Unregistered);
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
}

TEST(ZorgraphConverted, ConvertedDataKeptRawAreChartedFromTheirGroups) {
  ConvertedMachine m;
  m.keys("N\nY\n");  // the raw data stay; the chart
  m.run("ZORGRAPH");
  ASSERT_EQ(m.result().how, RunEnd::ScriptEnded);  // at the printer question
  // The ten classes 0-10 .. 90-100 of the conversion, not the raw values.
  EXPECT_EQ(m.text(2, 1, 6), "0.1429");
  EXPECT_EQ(m.ch(2, barColumn(10)), 176);
  EXPECT_EQ(m.text(23, 10, 1), "0");
  EXPECT_EQ(m.text(23, 14, 2), "10");
  EXPECT_EQ(m.text(23, 67, 3), "100");

  ConvertedMachine after;
  after.keys("N\nY\nN\n");  // and no printer copy
  after.run("ZORGRAPH");
  ASSERT_EQ(after.lastProgram(), "ZORFULL");
  const SharedState& s = after.state;
  EXPECT_EQ(s.problemOption1, 0) << "still raw data";
  EXPECT_EQ(s.problemOption2, 0);
  EXPECT_EQ(s.pointCount[1], 21);
  EXPECT_EQ(s.dataTable[1][1], 100);
  EXPECT_EQ(s.dataTable[1][21], 0);
}

TEST(ZorgraphConverted, ReplacingTakesTheCalculatedClassesWhateverTheReportLeft) {
  ConvertedMachine m;
  // A report page may have exchanged columns 1 and 4 and put them back, or not.
  for (int j = 1; j <= 21; ++j) std::swap(m.state.dataTable[1][j], m.state.dataTable[4][j]);
  m.state.currentFileName = "RAW";
  m.keys("Y\nN\n");
  m.run("ZORGRAPH");
  ASSERT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.text(20, 24, 14), "Want Graphics?") << "grouped data have a chart";
  const SharedState& s = m.state;
  EXPECT_EQ(s.problemOption1, 1);
  EXPECT_EQ(s.problemOption2, 0);
  EXPECT_EQ(s.columnCount, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.pointCount[k], 10);
  EXPECT_EQ(s.columnName[1], "Lower");
  EXPECT_EQ(s.columnName[2], "Upper");
  EXPECT_EQ(s.columnName[3], "Count");
  EXPECT_EQ(s.currentFileName, "") << "the raw data file is not the grouped data's";
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(s.dataTable[1][i], 10.0 * (i - 1));
    EXPECT_EQ(s.dataTable[2][i], 10.0 * i);
    EXPECT_EQ(s.dataTable[3][i], i < 10 ? 2 : 3);
  }
  for (int j = 11; j <= 21; ++j) EXPECT_EQ(s.dataTable[1][j], 0) << "no raw value stays behind";
  for (int c = 4; c <= 8; ++c) {
    for (int j = 1; j <= 21; ++j) EXPECT_EQ(s.dataTable[c][j], 0);
  }
}

TEST(ZorgraphConverted, ReplacedDataChartTheConvertedClasses) {
  ConvertedMachine m;
  m.keys("Y\nY\n");
  m.run("ZORGRAPH");
  ASSERT_EQ(m.result().how, RunEnd::ScriptEnded);
  // Counts 2 in classes 1-9 and 3 in class 10: only the last bar fills 20 rows.
  EXPECT_EQ(m.text(2, 1, 6), "0.1429");
  EXPECT_EQ(m.ch(2, barColumn(10)), 176);
  EXPECT_EQ(m.ch(2, barColumn(9)), ' ');
  // 2/3 of 20 rows is 13.3: rows 21-9 and an underscore on row 8.
  EXPECT_EQ(m.ch(9, barColumn(1)), 219);
  EXPECT_EQ(m.ch(8, barColumn(1)), '_');
}

}  // namespace
}  // namespace zor::test
