#include "graph/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "framework/numbers.h"

namespace zor::graph {

void putChar(Console& con, int row, int col, int code) { con.putCharAt(row, col, static_cast<std::uint8_t>(code)); }

void drawChartFrame(Ui& ui, std::string_view title, int left, int bottom) {
  Console& con = ui.con();
  ui.useBorder();
  con.cls();
  const int run = 79 - left;
  // Top and bottom lines: the corner at column 80 is written as a cell, so
  // that no line wraps or scrolls the screen.
  con.printAt(1, left, chr(218) + rep(196, run));
  putChar(con, 1, 80, 191);
  for (int r = 2; r <= bottom - 1; ++r) {
    putChar(con, r, left, 179);
    putChar(con, r, 80, 179);
  }
  con.printAt(bottom, left, chr(192) + rep(196, run));
  putChar(con, bottom, 80, 217);
  ui.useMisc();
  const double centre = (80.0 - left - static_cast<double>(title.size())) / 2 + left;
  ui.printAt(1, std::max(1, static_cast<int>(std::nearbyint(centre))), title);
}

namespace {

std::string numberText(double v) {
  std::string t = textSingle(static_cast<float>(v));
  if (v >= 0 && !t.empty() && t[0] == ' ') t.erase(0, 1);
  return t;
}

}  // namespace

std::string axisNumberText(double v, int width) {
  std::string t = numberText(v);
  if (static_cast<int>(t.size()) <= width) return t;
  if (v > 0) {
    const std::size_t keep = static_cast<std::size_t>(std::max(width - 1, 0));
    return "%" + t.substr(t.size() - std::min(keep, t.size()));
  }
  const double scale = std::pow(10.0, std::max(width - 1, 0));
  return numberText(std::floor(v * scale + 0.5) / scale);
}

void printAxisNumber(Ui& ui, double v, int row, int end, int width) {
  const std::string t = axisNumberText(v, width);
  const int start = std::max(1, end - static_cast<int>(t.size()) - 1);
  ui.printAt(row, start, t);
}

}  // namespace zor::graph
