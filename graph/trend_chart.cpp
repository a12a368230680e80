/*
 * Turns a time series and its model values into cells of the text screen and paints them. The
 * layout is worked out first, without touching the screen: the periods get columns, the values
 * drawn set the range and scale, and each value then becomes a row, with row 0 meaning that
 * nothing is drawn. Drawing reads the finished layout and goes from the frame and axes to the
 * trend line, the actual values and last the model values, so a later mark replaces an earlier one
 * in the same cell.
 */
#include "graph/trend_chart.h"

#include <algorithm>
#include <cmath>

#include "graph/chart_frame.h"
#include "platform/glyphs.h"

namespace zor::graph {

namespace {

constexpr int kSquare = 254;   // an actual value
constexpr int kDiamond = 4;    // a model value on its period's actual value

bool drawsModelValues(TrendModel m) {
  return m == TrendModel::MovingAverages || m == TrendModel::ExponentialSmoothing;
}

}  // namespace

std::string trendChartTitle(TrendModel model) {
  switch (model) {
    case TrendModel::MovingAverages:
      return "   M O V I N G    A V E R A G E S   ";
    case TrendModel::ExponentialSmoothing:
      return "   E X P O N E N T I A L    S M O O T H I N G   ";
    case TrendModel::LinearTrend:
      return "   R E G R E S S I O N    ( L I N E A R )    ";
    case TrendModel::LogarithmicTrend:
      return "   R E G R E S S I O N    ( L O G A R I T H M I C )    ";
  }
  return "";
}

std::vector<int> periodColumns(int n) {
  std::vector<int> x(static_cast<std::size_t>(std::max(n, 0)));
  if (n <= 0) return x;
  // Whole-number division keeps the last period within column 77: 7 periods stand 8 columns apart,
  // in 18 to 66, while 31 to 60 periods stand side by side.
  if (n <= 60) {
    const int step = 60 / n;
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = 18 + i * step;
    return x;
  }
  // Periods 1 and 2 in column 20, 3 and 4 in 21, and so on.
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = 20 + i / 2;
  return x;
}

TrendLayout layOutTrendChart(const TrendChartData& d) {
  TrendLayout lay;
  const int n = static_cast<int>(d.actual.size());
  lay.columns = periodColumns(n);
  const bool modelValues = drawsModelValues(d.model);
  lay.line = d.model == TrendModel::LinearTrend && n > 0;

  // The range of what is drawn.
  bool any = false;
  double lo = 0, hi = 0;
  // The first finite value sets both ends; with none, both stay 0.
  auto take = [&](double v) {
    if (!std::isfinite(v)) return;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  };
  for (double v : d.actual) take(v);
  // A linear trend's model values widen the range too, though they get no marks of their own, so
  // that the line is not flattened at its edges.
  if (modelValues || lay.line) {
    for (std::size_t i = 0; i < d.predicted.size() && i < d.actual.size(); ++i) take(d.predicted[i]);
  }

  // The whole range must lie above the limit: 1200 to 3400 is shown as 1.2 to 3.4, but a smallest
  // value of exactly 1000 is divided by 100 only.
  if (lo > 10000 && hi > 10000) {
    lay.exponent = 4;
  } else if (lo > 1000 && hi > 1000) {
    lay.exponent = 3;
  } else if (lo > 100 && hi > 100) {
    lay.exponent = 2;
  }
  const double scale = std::pow(10.0, lay.exponent);
  lay.ymin = lo / scale;
  lay.ymax = hi / scale;
  lay.yStep = plotStep(lay.ymin, lay.ymax, 20);

  auto rowOf = [&](double v) { return std::isfinite(v) ? plotRow(v / scale, lay.ymax, lay.yStep) : 0; };
  for (double v : d.actual) lay.actualRows.push_back(rowOf(v));
  // Periods beyond the end of a shorter model series keep row 0.
  lay.modelRows.assign(d.actual.size(), 0);
  if (modelValues) {
    for (std::size_t i = 0; i < d.predicted.size() && i < d.actual.size(); ++i) lay.modelRows[i] = rowOf(d.predicted[i]);
  }
  if (lay.line) {
    const auto lineRow = [&](double t) {
      const double y = std::clamp((d.b0 + d.b1 * t) / scale, lay.ymin, lay.ymax);
      return plotRow(y, lay.ymax, lay.yStep);
    };
    // The line is evaluated at the period numbers 1 and n, which stand in the first and last
    // columns.
    lay.lineStartRow = lineRow(1);
    lay.lineEndRow = lineRow(n);
  }
  return lay;
}

void drawTrendChart(Ui& ui, const TrendChartData& d) {
  Console& con = ui.con();
  constexpr int kL = TrendLayout::kLeft;
  constexpr int kB = TrendLayout::kBottom;
  const TrendLayout lay = layOutTrendChart(d);
  const int n = static_cast<int>(lay.columns.size());

  drawChartFrame(ui, trendChartTitle(d.model), kL, kB);
  ui.useMisc();
  ui.printAt(25, 34, "please wait...");

  // The periods along the axis: a tick, the last digit below it, and the
  // tens digit above that at every tenth period.
  for (int i = 1; i <= n; ++i) {
    const int x = lay.columns[static_cast<std::size_t>(i - 1)];
    ui.useBorder();
    putChar(con, kB, x, glyph::singleBottomTee);
    ui.useMessage();
    putChar(con, kB + 2, x, '0' + i % 10);
    // Where two periods share a column, the even one is written last and its digit stays.
    if (i % 10 == 0 && i < 100) putChar(con, kB + 1, x, '0' + i / 10);
  }
  ui.useBorder();
  for (int r = 2; r <= 20; r += 2) putChar(con, r, kL, glyph::singleLeftTee);

  ui.useMessage();
  // The start moves left as zeros are added, so the closing bracket stays in column 6.
  if (lay.exponent > 0) ui.printAt(11, 5 - lay.exponent, "(" + std::string(static_cast<std::size_t>(lay.exponent), '0') + ")");
  printAxisNumber(ui, lay.ymax, 2, 8, 8);
  printAxisNumber(ui, lay.ymin, 21, 8, 8);

  if (lay.line) {
    drawStaircaseLine(ui, lay.lineStartRow, lay.lineEndRow, lay.columns.front(),
                      lay.columns.back() - lay.columns.front() + 1);
  }

  ui.useInput();
  ui.printAt(13, 1, "actual " + chr(kSquare));
  for (int i = 0; i < n; ++i) {
    const int row = lay.actualRows[static_cast<std::size_t>(i)];
    if (row > 0) putChar(con, row, lay.columns[static_cast<std::size_t>(i)], kSquare);
  }
  if (drawsModelValues(d.model)) {
    ui.useMisc();
    ui.printAt(14, 1, "pred.  +");
    ui.useMessage();
    ui.printAt(15, 1, "both   " + chr(kDiamond));
    for (int i = 0; i < n; ++i) {
      const int row = lay.modelRows[static_cast<std::size_t>(i)];
      // Tested before the comparison, as two missing values would otherwise match on row 0.
      if (row == 0) continue;
      // Rows are compared, not values: close values that round to one row count as both.
      const bool both = row == lay.actualRows[static_cast<std::size_t>(i)];
      if (both) {
        ui.useMessage();
      } else {
        ui.useMisc();
      }
      putChar(con, row, lay.columns[static_cast<std::size_t>(i)], both ? kDiamond : '+');
    }
  }
  ui.useMisc();
  ui.printAt(25, 34, blanks(14));
  con.locate(25, 1);
}

}  // namespace zor::graph
