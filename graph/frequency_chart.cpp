#include "graph/frequency_chart.h"

#include <algorithm>
#include <cmath>

#include "framework/numbers.h"
#include "graph/chart_frame.h"

namespace zor::graph {

FrequencyLayout layOutFrequencyChart(const std::vector<double>& relative) {
  FrequencyLayout lay;
  const int k = static_cast<int>(relative.size());
  if (k == 0) return lay;
  constexpr int kL = FrequencyLayout::kLeft;
  constexpr int kB = FrequencyLayout::kBottom;
  // The bars share the columns from L + 3 to 79, inside the frame's right
  // line on column 80: 68 columns (6 for ten classes, 2 for 25, 22 for 3).
  lay.width = (79 - kL - 2) / k;
  for (double f : relative) {
    if (std::isfinite(f)) lay.largest = std::max(lay.largest, f);
  }
  int x = kL + 2;
  for (int i = 1; i <= k; ++i) {
    FrequencyBar b;
    b.left = x;
    b.fill = i % 2 == 1 ? 219 : 176;
    const double f = relative[static_cast<std::size_t>(i - 1)];
    // Rows of the bar: the largest frequency fills all B - 2 rows.
    double h = lay.largest > 0 && std::isfinite(f) ? f / lay.largest * (kB - 2) : 0;
    if (!(h > 0)) h = 0;
    // The quotient of two frequencies of one total can miss a whole or half
    // row by the last bit (4/12 over 5/12 gives 15.999999999999998 rows): it
    // is taken to the nearest billionth of a row, so such a bar fills its
    // rows without a mark.
    h = std::nearbyint(h * 1e9) / 1e9;
    b.rows = static_cast<int>(std::floor(h));
    const double rest = h - b.rows;
    if (rest >= 0.5) {
      b.top = 220;
    } else if (rest >= 0.25) {
      b.top = '_';
    }
    if (b.rows > kB - 2) {
      b.rows = kB - 2;
      b.top = 220;
    }
    lay.bars.push_back(b);
    x += lay.width;
  }
  return lay;
}

void drawRelativeFrequencyChart(Ui& ui, const std::vector<FrequencyClass>& classes) {
  Console& con = ui.con();
  constexpr int kL = FrequencyLayout::kLeft;
  constexpr int kB = FrequencyLayout::kBottom;
  std::vector<double> relative;
  for (const FrequencyClass& c : classes) relative.push_back(c.relative);
  const FrequencyLayout lay = layOutFrequencyChart(relative);

  drawChartFrame(ui, "   R E L A T I V E    F R E Q U E N C Y   ", kL, kB);
  const std::string word = "PERCENT";
  for (int i = 0; i < static_cast<int>(word.size()); ++i) ui.printAt(7 + i, 6, word.substr(i, 1));

  const int k = static_cast<int>(lay.bars.size());
  const int w = lay.width;
  // The class limits under the bars, each at least one blank from the one
  // before it.
  int lastUsed = -1;
  for (int i = 1; i <= k; ++i) {
    const FrequencyBar& b = lay.bars[static_cast<std::size_t>(i - 1)];
    const FrequencyClass& c = classes[static_cast<std::size_t>(i - 1)];
    lastUsed = printAxisLabel(ui, c.lower, kB + 1, i == 1 ? b.left + 1 : b.left, w, lastUsed + 2);
    if (i == k) printAxisLabel(ui, c.upper, kB + 1, b.left + w, w, lastUsed + 2);
  }
  ui.printAt(kB, 6, "0");
  ui.printAt(2, 1, formatUsing("#.####", lay.largest));

  ui.useInput();
  for (const FrequencyBar& b : lay.bars) {
    for (int r = kB - 1; r >= kB - b.rows; --r) {
      for (int col = b.left + 1; col <= b.left + w; ++col) putChar(con, r, col, b.fill);
    }
    if (b.top != 0) {
      for (int col = b.left + 1; col <= b.left + w; ++col) putChar(con, kB - b.rows - 1, col, b.top);
    }
  }
  con.locate(25, 1);
}

}  // namespace zor::graph
