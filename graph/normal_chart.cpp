/*
 * Draws a fixed bell curve and sets a test's limits and statistic against it. limitsOf gives the
 * two limits as values, used both for the axis numbers and by normalMarkColumn, which scales the
 * statistic to a column. The limit lines stand in fixed columns, so the data decide only the
 * numbers, the mark, the sides drawn and the colour of the words.
 */
#include "graph/normal_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "framework/numbers.h"
#include "graph/chart_frame.h"
#include "platform/glyphs.h"

namespace zor::graph {

namespace {

constexpr int kBottom = 22;
constexpr int kAxisRow = 23;
constexpr int kWordRow = 13;
constexpr int kMarkRow = 21;
constexpr int kLowerLine = 8;
constexpr int kUpperLine = 72;
constexpr int kCentre = 40;

// The left half of the bell curve: entry i (1-40) stands in column i + 1 at
// its row; entries 1-38 are drawn again mirrored at column 80 - i.
struct CurvePoint {
  int row;
  char ch;  // '.', ':' or 'o' for the bullet
};
constexpr std::array<CurvePoint, 40> kCurve = {{
    {19, '.'}, {19, '.'}, {19, '.'}, {19, '.'}, {19, 'o'}, {19, 'o'}, {19, 'o'}, {19, ':'},
    {18, '.'}, {18, '.'}, {18, 'o'}, {18, ':'},
    {17, '.'}, {17, 'o'}, {17, ':'},
    {16, '.'}, {16, ':'}, {15, '.'}, {15, ':'},
    {14, ':'}, {13, ':'}, {12, ':'}, {11, ':'}, {10, ':'}, {9, ':'}, {8, ':'}, {7, ':'},
    {6, '.'}, {6, ':'}, {5, '.'}, {5, ':'},
    {4, '.'}, {4, 'o'}, {4, ':'}, {3, '.'}, {3, 'o'}, {3, ':'},
    {2, '.'}, {2, '.'}, {2, '.'},
}};

int curveCode(char ch) { return ch == 'o' ? glyph::bullet : ch; }

void drawBellCurve(Console& con) {
  for (int i = 1; i <= 40; ++i) {
    const CurvePoint& p = kCurve[static_cast<std::size_t>(i - 1)];
    putChar(con, p.row, i + 1, curveCode(p.ch));
    // Entries 39 and 40 already fill columns 40 and 41, which mirror each other, so they are not
    // drawn twice.
    if (79 - i > 40) putChar(con, p.row, 80 - i, curveCode(p.ch));
  }
}

std::pair<double, double> limitsOf(const NormalChartTest& t) {
  return {t.nullHypothesis - t.standardError * t.critical, t.nullHypothesis + t.standardError * t.critical};
}

}  // namespace

int normalMarkColumn(const NormalChartTest& t) {
  const auto [a, b] = limitsOf(t);
  const double x = t.statistic;
  // The limits lie 60 columns apart. With hypothesis 100, standard error 2 and critical value 1.96
  // they are 96.08 and 103.92, so a statistic of 103 comes to about 62.96.
  const double scale = std::fabs(b - a) / 60;
  double at = kCentre;
  if (std::isfinite(scale) && scale > 0) {
    at = (x - t.nullHypothesis) / scale + kCentre;
  } else if (x != t.nullHypothesis) {
    // Limits without a width (a critical value of 0): the statistic is on
    // one side or the other.
    at = x < t.nullHypothesis ? 2 : 79;
  }
  // std::clamp lets a value that is not a number through, so it is replaced here, before the
  // rounding.
  if (std::isnan(at)) at = kCentre;
  int col = roundInt(std::clamp(at, 2.0, 79.0));
  // Beyond a limit the mark stands beyond its line, where the test rejects.
  if (x < a && col >= kLowerLine) col = kLowerLine - 1;
  // The limit itself falls in column 70, short of the line at 72, so a statistic just above it
  // would look accepted; it moves to 73.
  if (x > b && col <= kUpperLine) col = kUpperLine + 1;
  return col;
}

void drawNormalCurveChart(Ui& ui, const NormalChartTest& t) {
  Console& con = ui.con();
  drawChartFrame(ui, "   Standard Normal Distribution   ", 1, kBottom);
  ui.useInput();
  printAxisNumber(ui, t.nullHypothesis, kAxisRow, 43, 10);
  ui.useMessage();
  drawBellCurve(con);

  ui.useInput();
  const auto [a, b] = limitsOf(t);
  for (int r = 15; r <= kMarkRow; ++r) {
    if (t.lowerTested) putChar(con, r, kLowerLine, glyph::singleVertical);
    if (t.upperTested) putChar(con, r, kUpperLine, glyph::singleVertical);
  }
  if (t.lowerTested) {
    ui.printAt(kWordRow, 2, "reject");
    printAxisNumber(ui, a, kAxisRow, 10, 10);
  }
  if (t.upperTested) {
    ui.printAt(kWordRow, 73, "reject");
    printAxisNumber(ui, b, kAxisRow, 80, 10);
  }
  ui.printAt(kWordRow, 37, "accept");

  ui.useMisc();
  putChar(con, kMarkRow, normalMarkColumn(t), glyph::mediumShade);
  // The words are already there in the input colour; printing one again in the Misc. colour marks
  // it as decided.
  if (t.statistic < a && t.lowerTested) ui.printAt(kWordRow, 2, "reject");
  if (t.statistic > b && t.upperTested) ui.printAt(kWordRow, 73, "reject");
  if (t.accepted) ui.printAt(kWordRow, 37, "accept");
  con.locate(25, 1);
}

}  // namespace zor::graph
