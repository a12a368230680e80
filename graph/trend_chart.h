// The trend chart of a time series: the actual values as small squares, one
// period a column (two periods a column beyond 60), with the moving averages
// or smoothed values as "+" (a diamond where one falls on its period's
// actual value) or the least-squares trend as a staircase line, in a frame
// from column 10 with its axis on row 22. Values above 100, 1000 or 10000
// at both ends of the range are shown in hundreds, thousands or
// ten-thousands, marked "(00)", "(000)" or "(0000)".
#pragma once

#include <string>
#include <vector>

#include "framework/ui.h"

namespace zor::graph {

enum class TrendModel { MovingAverages, ExponentialSmoothing, LinearTrend, LogarithmicTrend };

struct TrendChartData {
  TrendModel model = TrendModel::MovingAverages;
  std::vector<double> actual;  // period 1..N
  std::vector<double> predicted;  // the model's value of each period (not a number: none)
  double b0 = 0, b1 = 0;       // the least-squares line y = b0 + b1 t
};

struct TrendLayout {
  static constexpr int kLeft = 10;    // frame's left column
  static constexpr int kBottom = 22;  // frame's bottom row, the period axis
  std::vector<int> columns;           // X(i) of every period
  int exponent = 0;                   // p: the values are shown divided by 10^p
  double ymin = 0, ymax = 0;          // the range, divided by 10^p
  double yStep = 1;                   // value of one row
  std::vector<int> actualRows;        // row of each actual value; 0: not drawn
  std::vector<int> modelRows;         // row of each model value; 0: not drawn
  bool line = false;                  // a linear trend's line is drawn
  int lineStartRow = 0;               // at period 1, in its column
  int lineEndRow = 0;                 // at period N, in its column
};

// The chart's title for the model.
std::string trendChartTitle(TrendModel model);

// X(i): from column 18, int(60 / N) columns a period; beyond 60 periods two
// periods a column from column 20 (an odd last period a column of its own).
std::vector<int> periodColumns(int n);

// The range spans the values drawn: the actual values, and the model's
// values or line unless the trend is logarithmic (whose chart shows the
// actual values only). The line runs from the first period's column to the
// last period's, so that every value stands where it is against it.
TrendLayout layOutTrendChart(const TrendChartData& d);

// Draws the chart in the current screen kind; the cursor ends on row 25,
// column 1.
void drawTrendChart(Ui& ui, const TrendChartData& d);

}  // namespace zor::graph
