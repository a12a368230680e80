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

// Seven significant digits of the value itself (96.45455 for 96.454545...,
// not the 96.45454 of the single nearest it).
std::string numberText(double v) { return withoutSignBlank(textRounded(v, 7)); }

}  // namespace

std::string axisNumberText(double v, int width) {
  // A value with few digits (one typed, as a null hypothesis of 123456.789)
  // shows them all when they fit.
  const std::string exact = withoutSignBlank(textDoubleExact(v));
  if (static_cast<int>(exact.size()) <= width) return exact;
  std::string t = numberText(v);
  if (static_cast<int>(t.size()) <= width) return t;
  if (v > 0) {
    const std::size_t keep = static_cast<std::size_t>(std::max(width - 1, 0));
    return "%" + t.substr(t.size() - std::min(keep, t.size()));
  }
  return numberText(roundHalfUp(v, std::max(width - 1, 0)));
}

void printAxisNumber(Ui& ui, double v, int row, int end, int width) {
  const std::string t = axisNumberText(v, width);
  const int start = std::max(1, end - static_cast<int>(t.size()) - 1);
  ui.printAt(row, start, t);
}

int printAxisLabel(Ui& ui, double v, int row, int end, int width, int from) {
  // The room runs from column from to two columns before end: end 17 and from 10 leave 6
  // characters, columns 10 to 15.
  const int room = std::min(width, end - 1 - std::max(from, 1));
  const std::string t = room > 0 ? axisNumberText(v, room) : std::string();
  // Rounding limits only the decimals, so the length is checked again. Returning from - 2 lets a
  // caller that passes the result plus 2 keep the same start for its next label.
  if (t.empty() || static_cast<int>(t.size()) > room) return from - 2;
  const int start = end - static_cast<int>(t.size()) - 1;
  ui.printAt(row, start, t);
  return start + static_cast<int>(t.size()) - 1;
}

double plotStep(double lo, double hi, int steps) {
  const double step = (hi - lo) / steps;
  // plotRow divides by the step, so it must not be 0.
  return step == 0 || !std::isfinite(step) ? 1.0 : step;
}

int heldPosition(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;  // below, or not a number
  // Both bounds are tested before the cast, because converting a double beyond the range of int is
  // undefined.
  if (v >= hi) return hi;
  return std::clamp(static_cast<int>(std::nearbyint(v)), lo, hi);
}

int plotRow(double v, double ymax, double step) { return heldPosition((ymax - v) / step + 1, 2, 21); }

std::vector<StaircaseRun> layOutStaircaseLine(int y1, int y2, int firstColumn, int columns) {
  std::vector<StaircaseRun> runs;
  const int k = std::abs(y1 - y2) + 1;
  if (k == 1) {
    runs.push_back({y1, firstColumn, columns, 249});
    return runs;
  }
  const int d = y2 > y1 ? 1 : -1;
  // The remainder of columns / k goes one column at a time to runs spread
  // along the line (run i takes one when (i + 1) r / k passes a whole number).
  const int base = columns / k;
  const int remainder = columns - k * base;
  int column = firstColumn;
  for (int i = 0; i < k; ++i) {
    const int extra = (i + 1) * remainder / k - i * remainder / k;
    const int length = base + extra;
    runs.push_back({y1 + d * i, column, length, '-'});
    column += length;
  }
  return runs;
}

void drawStaircaseLine(Ui& ui, int y1, int y2, int firstColumn, int columns) {
  ui.useMisc();
  for (const StaircaseRun& r : layOutStaircaseLine(y1, y2, firstColumn, columns)) {
    for (int c = r.column; c < r.column + r.length; ++c) putChar(ui.con(), r.row, c, r.glyph);
  }
}

}  // namespace zor::graph
