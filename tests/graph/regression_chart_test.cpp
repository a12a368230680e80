// The staircase line shared by the charts that plot a model, and the
// regression model chart.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "graph/chart_frame.h"
#include "graph/regression_chart.h"
#include "tests/support/test_machine.h"

namespace zor::graph {
namespace {

TEST(StaircaseLine, CoversEveryColumnAndEveryRowExactlyOnce) {
  for (int y1 = 2; y1 <= 21; ++y1) {
    for (int y2 = 2; y2 <= 21; ++y2) {
      SCOPED_TRACE(std::to_string(y1) + " to " + std::to_string(y2));
      const std::vector<StaircaseRun> runs = layOutStaircaseLine(y1, y2);
      ASSERT_EQ(static_cast<int>(runs.size()), std::abs(y1 - y2) + 1);
      int column = 17;
      std::set<int> rows;
      for (std::size_t i = 0; i < runs.size(); ++i) {
        const StaircaseRun& r = runs[i];
        EXPECT_EQ(r.column, column) << "run " << i + 1;
        EXPECT_GE(r.length, 60 / static_cast<int>(runs.size()));
        EXPECT_LE(r.length, 60 / static_cast<int>(runs.size()) + 1);
        EXPECT_TRUE(rows.insert(r.row).second);
        column += r.length;
      }
      EXPECT_EQ(column, 77);  // the last run ends in column 76
      EXPECT_EQ(runs.front().row, y1);
      EXPECT_EQ(runs.back().row, y2);
      EXPECT_EQ(*rows.rbegin() - *rows.begin() + 1, static_cast<int>(rows.size()));  // no row left out
    }
  }
}

TEST(StaircaseLine, OverTheColumnsOfSomePeriodsToo) {
  // The trend line of 12 periods (columns 18 to 73) and of 40 (18 to 57).
  for (const auto& [first, columns] : std::vector<std::pair<int, int>>{{18, 56}, {18, 40}}) {
    for (const auto& [y1, y2] : std::vector<std::pair<int, int>>{{21, 2}, {5, 9}, {7, 7}}) {
      const std::vector<StaircaseRun> runs = layOutStaircaseLine(y1, y2, first, columns);
      int column = first;
      for (const StaircaseRun& r : runs) {
        EXPECT_EQ(r.column, column);
        column += r.length;
      }
      EXPECT_EQ(column, first + columns) << first << " " << columns << ": " << y1 << " to " << y2;
      EXPECT_EQ(runs.back().row, y2);
    }
  }
}

TEST(StaircaseLine, FlatLineIsSixtyDotsAndFiveRowsAreFiveRunsOfTwelve) {
  const std::vector<StaircaseRun> flat = layOutStaircaseLine(9, 9);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0].glyph, 249);
  EXPECT_EQ(flat[0].length, 60);
  EXPECT_EQ(flat[0].column, 17);

  const std::vector<StaircaseRun> down = layOutStaircaseLine(21, 17);
  ASSERT_EQ(down.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(down[i].row, 21 - i);
    EXPECT_EQ(down[i].length, 12);
    EXPECT_EQ(down[i].column, 17 + 12 * i);
    EXPECT_EQ(down[i].glyph, '-');
  }
}

TEST(PlotRow, RoundedAndHeldWithinTheArea) {
  // Y from 0 to 20: one unit a row, the largest value on row 2 (row 1 is
  // the frame).
  struct Case {
    double v;
    int row;
  };
  for (const Case& c : {Case{20, 2}, Case{19, 2}, Case{0, 21}, Case{-5, 21}, Case{10.5, 10}, Case{9.5, 12},
                        Case{NAN, 2}}) {
    EXPECT_EQ(plotRow(c.v, 20, plotStep(0, 20, 20)), c.row) << c.v;
  }
  EXPECT_EQ(plotStep(5, 5, 20), 1);
}

RegressionChartData sample() {
  RegressionChartData d;
  d.b0 = 1;
  d.b1 = 2;
  d.x = {0, 31, 62};
  d.y = {1, 41, 121};
  d.minX = 0;
  d.maxX = 62;
  d.minY = 1;
  d.maxY = 121;
  d.model = "SALES =  1  +  2 YEAR";
  d.xName = "YEAR";
  d.yName = "SALES";
  return d;
}

TEST(RegressionLayout, LineEndsAndPointsOnTheGrid) {
  RegressionChartData d = sample();
  RegressionLayout lay = layOutRegressionChart(d);
  EXPECT_EQ(lay.yStep, 6);
  EXPECT_EQ(lay.xStep, 1);
  EXPECT_EQ(lay.lineStartRow, 21);  // 1 at X = 0
  EXPECT_EQ(lay.lineEndRow, 2);     // 125 at X = 62, held at the largest Y
  ASSERT_EQ(lay.points.size(), 3u);
  EXPECT_EQ(lay.points[0], std::make_pair(21, 14));
  EXPECT_EQ(lay.points[1], std::make_pair(14, 45));  // (121 - 41) / 6 + 1 = 14.33
  EXPECT_EQ(lay.points[2], std::make_pair(2, 76));

  // One X value and one Y value: the steps are 1, nothing divides by 0.
  d.x = {5, 5};
  d.y = {3, 3};
  d.minX = d.maxX = 5;
  d.minY = d.maxY = 3;
  d.b0 = 3;
  d.b1 = 0;
  lay = layOutRegressionChart(d);
  EXPECT_EQ(lay.xStep, 1);
  EXPECT_EQ(lay.yStep, 1);
  EXPECT_EQ(lay.lineStartRow, 2);
  EXPECT_EQ(lay.lineEndRow, 2);
  EXPECT_EQ(lay.points[0], std::make_pair(2, 14));
}

class RegressionScreen : public ::testing::Test {
 protected:
  test::TestMachine m;
  Ui ui{m.console, m.state};
};

TEST_F(RegressionScreen, FrameTicksNamesAxisNumbersLineAndPoints) {
  ui.kind = kind::kNewEntry;
  drawRegressionChart(ui, sample());
  const int border = m.state.border[3], input = m.state.inputColor[3], misc = m.state.miscColor[3],
            messages = m.state.messageColor[3];
  EXPECT_TRUE(m.row(1).find("   R E G R E S S I O N    M O D E L    ") != std::string::npos);
  EXPECT_EQ(m.ch(1, 10), 218);
  for (int r = 2; r <= 20; r += 2) {
    EXPECT_EQ(m.ch(r, 10), 195) << r;
    EXPECT_EQ(m.fg(r, 10), border);
    EXPECT_EQ(m.ch(r + 1, 10), 179) << r + 1;
  }
  for (int c = 15; c <= 75; c += 6) EXPECT_EQ(m.ch(22, c), 193) << c;
  EXPECT_EQ(m.ch(22, 16), 196);
  EXPECT_EQ(m.text(12, 12, 5), "SALES");
  EXPECT_EQ(m.text(21, 45, 4), "YEAR");
  // Y's extremes end at column 8 (start at 8 - length - 1), X's at 17 and 78.
  EXPECT_EQ(m.text(2, 4, 3), "121");
  EXPECT_EQ(m.fg(2, 4), input);
  EXPECT_EQ(m.text(20, 6, 1), "1");
  EXPECT_EQ(m.text(23, 15, 1), "0");
  EXPECT_EQ(m.text(23, 75, 2), "62");
  // The model line centred on row 23: (80 - 21) / 2 = 29.5, rounded to 30.
  EXPECT_EQ(m.text(23, 30, 21), "SALES =  1  +  2 YEAR");
  EXPECT_EQ(m.fg(23, 30), messages);
  // The line from row 21 up to row 2: 20 runs of 3 columns; the points over it.
  EXPECT_EQ(m.ch(21, 17), '-');
  EXPECT_EQ(m.fg(21, 17), misc);
  EXPECT_EQ(m.ch(2, 76), 254);  // the last point sits on the line's end
  EXPECT_EQ(m.ch(2, 74), '-');
  EXPECT_EQ(m.ch(21, 14), 254);
  EXPECT_EQ(m.fg(21, 14), input);
  EXPECT_EQ(m.ch(14, 45), 254);
  EXPECT_EQ(m.console.row(), 25);
  EXPECT_EQ(m.console.col(), 1);
}

TEST_F(RegressionScreen, FlatLineIsOneRowOfDots) {
  ui.kind = kind::kNewEntry;
  RegressionChartData d = sample();
  d.b1 = 0;
  d.b0 = 61;
  drawRegressionChart(ui, d);
  // 61 is (121 - 61) / 6 + 1 = 11 rows down.
  for (int c = 17; c <= 76; ++c) {
    if (c == 45) continue;  // not the point (41 is on row 14)
    EXPECT_EQ(m.ch(11, c), 249) << c;
  }
  EXPECT_EQ(m.ch(11, 16), ' ');
  EXPECT_EQ(m.ch(11, 77), ' ');
}

}  // namespace
}  // namespace zor::graph
