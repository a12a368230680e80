// The chart frame, the axis numbers and the layout of the relative frequency
// chart.
#include <gtest/gtest.h>

#include "graph/chart_frame.h"
#include "graph/frequency_chart.h"
#include "tests/support/test_machine.h"

namespace zor::graph {
namespace {

TEST(FrequencyLayout, BarsShareTheColumnsInsideTheFrame) {
  struct Case {
    int classes, width;
  };
  // Columns 12 to 79: three classes or one would otherwise reach the frame's
  // right line on column 80.
  for (const Case& c : {Case{10, 6}, Case{25, 2}, Case{2, 34}, Case{3, 22}, Case{1, 68}, Case{23, 2}}) {
    FrequencyLayout lay = layOutFrequencyChart(std::vector<double>(static_cast<std::size_t>(c.classes), 0.1));
    EXPECT_EQ(lay.width, c.width) << c.classes << " classes";
    ASSERT_EQ(static_cast<int>(lay.bars.size()), c.classes);
    for (int i = 0; i < c.classes; ++i) EXPECT_EQ(lay.bars[i].left, 11 + i * c.width);
    EXPECT_LE(lay.bars.back().left + c.width, 79);
  }
}

TEST(FrequencyLayout, RowsAndTopMarks) {
  // The largest of 0.4 fills 20 rows; 0.02 is one row.
  FrequencyLayout lay = layOutFrequencyChart({0.4, 0.2, 0.206, 0.212, 0.0, 0.004, 0.0125});
  struct Want {
    int rows, top;
  };
  const Want want[] = {
      {20, 0},    // the maximum: all rows, no mark above the frame's top line
      {10, 0},    // exactly ten rows
      {10, '_'},  // 10.3 rows: a quarter or more
      {10, 220},  // 10.6 rows: half or more
      {0, 0},     // nothing
      {0, 0},     // 0.2 of a row: below a quarter
      {0, 220},   // 0.625 of a row: half or more
  };
  for (std::size_t i = 0; i < lay.bars.size(); ++i) {
    EXPECT_EQ(lay.bars[i].rows, want[i].rows) << "bar " << i + 1;
    EXPECT_EQ(lay.bars[i].top, want[i].top) << "bar " << i + 1;
    EXPECT_EQ(lay.bars[i].fill, i % 2 == 0 ? 219 : 176);
  }
  EXPECT_EQ(lay.largest, 0.4);
}

TEST(FrequencyLayout, CountsInWholeRowsFillThemWithoutAMark) {
  // Relative frequencies as the calculation stores them, count / total:
  // 4 of 12 against a largest 5 of 12 is 16 rows exactly, though 1/3 over
  // 5/12 comes out a hair below 0.8.
  struct Case {
    int total;
    std::vector<int> counts;
    std::vector<int> rows;
    std::vector<int> tops;
  };
  const Case cases[] = {
      {12, {3, 5, 4}, {12, 20, 16}, {0, 0, 0}},
      {5, {3, 4}, {15, 20}, {0, 0}},
      {10, {3, 8}, {7, 20}, {220, 0}},  // 7.5 rows: the half block
      {12, {1, 10, 1}, {2, 20, 2}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<double> relative;
    for (int n : c.counts) relative.push_back(static_cast<double>(n) / c.total);
    const FrequencyLayout lay = layOutFrequencyChart(relative);
    for (std::size_t i = 0; i < c.counts.size(); ++i) {
      EXPECT_EQ(lay.bars[i].rows, c.rows[i]) << c.counts[i] << " of " << c.total;
      EXPECT_EQ(lay.bars[i].top, c.tops[i]) << c.counts[i] << " of " << c.total;
    }
  }
}

TEST(FrequencyLayout, NoFrequenciesDrawNoBars) {
  FrequencyLayout lay = layOutFrequencyChart({0, 0, 0});
  for (const FrequencyBar& b : lay.bars) {
    EXPECT_EQ(b.rows, 0);
    EXPECT_EQ(b.top, 0);
  }
}

TEST(AxisNumber, TextWithinTheWidth) {
  struct Case {
    double v;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {12, 6, "12"},            // no sign blank
      {-3.5, 6, "-3.5"},        // a negative number keeps its sign
      {0.25, 6, ".25"},         // no 0 before the point
      {1234567, 6, "%34567"},   // too wide: the last five characters after "%"
      {0.125, 3, "%25"},
      {-0.123456, 3, "-.12"},   // a negative number too wide: two decimals
      {0, 1, "0"},
      {123456.789, 10, "123456.789"},      // a typed value's digits when they fit
      {123456.789, 8, "123456.8"},         // else its seven significant digits
      {1061.0 / 11, 8, "96.45455"},        // the double's, not the single's 96.45454
      {0.1 + 0.2, 8, ".3"},                // a computed value's seven digits
  };
  for (const Case& c : cases) EXPECT_EQ(axisNumberText(c.v, c.width), c.text) << c.v << " in " << c.width;
}

class ChartScreen : public ::testing::Test {
 protected:
  test::TestMachine m;
  Ui ui{m.console, m.state};
};

TEST_F(ChartScreen, AxisNumberEndsTwoColumnsBeforeItsEndColumn) {
  printAxisNumber(ui, 10, 23, 20, 6);
  EXPECT_EQ(m.text(23, 17, 2), "10");
  EXPECT_EQ(m.ch(23, 19), ' ');
  printAxisNumber(ui, 12345, 23, 3, 6);  // held at column 1
  EXPECT_EQ(m.text(23, 1, 5), "12345");
}

TEST_F(ChartScreen, ClassLimitsUnderTheBarsKeepABlankBetweenThem) {
  struct Case {
    double from, interval;
    int classes;
    const char* row23;
  };
  const Case cases[] = {
      // five-digit limits in bars 6 wide: the second label would touch the
      // first, which ends one column later than the others; six digits would
      // touch everywhere
      {30000, 12000, 10, "     30000 %000 54000 66000 78000 90000 %2000 %4000 %6000 %8000 %0000"},
      {10, 5, 3, "        10                   15                    20                    25"},
      // a negative limit that even rounding can't shorten is left out
      {-30000, 12000, 10, "    -30000      -6000  6000 18000 30000 42000 54000 66000 78000 90000"},
  };
  for (const Case& c : cases) {
    test::TestMachine t;
    Ui chart{t.console, t.state};
    std::vector<FrequencyClass> classes;
    for (int i = 0; i < c.classes; ++i) {
      classes.push_back({c.from + i * c.interval, c.from + (i + 1) * c.interval, 1.0 / c.classes});
    }
    drawRelativeFrequencyChart(chart, classes);
    std::string row = t.row(23);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.row23) << c.from;
    // The bars, all of equal height here, leave the frame's right line.
    for (int r = 2; r <= 21; ++r) EXPECT_EQ(t.ch(r, 80), 179) << c.classes << " classes, row " << r;
  }
}

TEST_F(ChartScreen, FrameCornersSidesAndCentredTitle) {
  ui.kind = kind::kNewEntry;
  const std::string title = "   R E L A T I V E    F R E Q U E N C Y   ";
  drawChartFrame(ui, title, 9, 22);
  EXPECT_EQ(m.ch(1, 9), 218);
  EXPECT_EQ(m.ch(1, 10), 196);
  EXPECT_EQ(m.ch(1, 79), 196);
  EXPECT_EQ(m.ch(1, 80), 191);
  for (int r = 2; r <= 21; ++r) {
    EXPECT_EQ(m.ch(r, 9), 179);
    EXPECT_EQ(m.ch(r, 80), 179);
    EXPECT_EQ(m.ch(r, 10), ' ');
  }
  EXPECT_EQ(m.ch(22, 9), 192);
  EXPECT_EQ(m.ch(22, 50), 196);
  EXPECT_EQ(m.ch(22, 80), 217);
  EXPECT_EQ(m.ch(23, 9), ' ');
  EXPECT_EQ(m.ch(1, 8), ' ');
  // (80 - 9 - 42) / 2 + 9 = 23.5, rounded to even
  EXPECT_EQ(m.text(1, 24, static_cast<int>(title.size())), title);
  EXPECT_EQ(m.ch(1, 23), 196);
  EXPECT_EQ(m.fg(1, 26), m.state.miscColor[3]);
  EXPECT_EQ(m.fg(1, 9), m.state.border[3]);
  EXPECT_EQ(m.bg(1, 9), m.state.background[3]);
  EXPECT_EQ(m.bg(12, 40), m.state.background[3]);
}

TEST_F(ChartScreen, FrameDownToRow24DoesNotScroll) {
  ui.kind = kind::kNewEntry;
  drawChartFrame(ui, "T", 5, 24);
  EXPECT_EQ(m.ch(1, 5), 218);
  EXPECT_EQ(m.ch(1, 80), 191);
  EXPECT_EQ(m.ch(24, 5), 192);
  EXPECT_EQ(m.ch(24, 80), 217);
  EXPECT_EQ(m.ch(25, 1), ' ');
}

}  // namespace
}  // namespace zor::graph
