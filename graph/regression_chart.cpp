/*
 * Plots the points of a regression and its fitted line over axes marked with the extremes.
 * layOutRegressionChart first turns the values into rows and columns; drawRegressionChart then
 * prints frame, axes, line and points, the points last so that they stay visible on the line.
 */
#include "graph/regression_chart.h"

#include <algorithm>
#include <cmath>

#include "graph/chart_frame.h"

namespace zor::graph {

RegressionLayout layOutRegressionChart(const RegressionChartData& d) {
  RegressionLayout lay;
  lay.yStep = plotStep(d.minY, d.maxY, 20);
  lay.xStep = plotStep(d.minX, d.maxX, 62);
  const auto lineRow = [&](double x) {
    // Needs minY no greater than maxY, as std::clamp is undefined otherwise.
    const double y = std::clamp(d.b0 + d.b1 * x, d.minY, d.maxY);
    return plotRow(y, d.maxY, lay.yStep);
  };
  lay.lineStartRow = lineRow(d.minX);
  lay.lineEndRow = lineRow(d.maxX);
  const std::size_t n = std::min(d.x.size(), d.y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int row = plotRow(d.y[i], d.maxY, lay.yStep);
    // The smallest X gives column 14 and the largest 62 + 14 = 76; when the two are equal the step
    // is 1 and points at that X stand in column 14.
    const int column = heldPosition((d.x[i] - d.minX) / lay.xStep + 14, 14, 76);
    lay.points.emplace_back(row, column);
  }
  return lay;
}

void drawRegressionChart(Ui& ui, const RegressionChartData& d) {
  Console& con = ui.con();
  constexpr int kL = RegressionLayout::kLeft;
  constexpr int kB = RegressionLayout::kBottom;
  const RegressionLayout lay = layOutRegressionChart(d);

  drawChartFrame(ui, "   R E G R E S S I O N    M O D E L    ", kL, kB);
  ui.useBorder();
  for (int r = 2; r <= 20; r += 2) putChar(con, r, kL, 195);
  for (int c = 15; c <= 75; c += 6) putChar(con, kB, c, 193);
  ui.printAt(12, 12, d.yName);
  ui.printAt(21, 45, d.xName);

  ui.useInput();
  printAxisNumber(ui, d.maxY, 2, 8, 8);
  printAxisNumber(ui, d.minY, 20, 8, 8);
  printAxisNumber(ui, d.minX, 23, 17, 10);
  printAxisNumber(ui, d.maxX, 23, 78, 10);
  ui.useMessage();
  ui.printCentred(23, d.model);

  drawStaircaseLine(ui, lay.lineStartRow, lay.lineEndRow);
  // Set again because drawStaircaseLine leaves the Misc. colour behind.
  ui.useInput();
  for (const auto& [row, column] : lay.points) putChar(con, row, column, 254);
  con.locate(25, 1);
}

}  // namespace zor::graph
