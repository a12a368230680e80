// The frame every text chart is drawn in, and the numbers along its axes.
// Shared by all charts of the graphics program (relative frequency, normal
// curve, chi-square, regression, time series).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/ui.h"

namespace zor::graph {

// Clears the screen in the Border colour on the Background colour of the
// current screen kind and draws a single-line frame from column left to
// column 80, rows 1 to bottom; the title sits on the top line in the Misc.
// colour, centred between the frame's left column and the screen's edge.
void drawChartFrame(Ui& ui, std::string_view title, int left, int bottom);

// The text of an axis number at most width characters wide, without the sign
// blank of a positive value: all the digits of a value that has few (the
// shortest that give it back) when they fit, else its seven significant
// digits; a positive number too wide even then keeps its last width - 1
// characters after a "%", any other is rounded to width - 1 decimals.
std::string axisNumberText(double v, int width);

// Prints the axis number on the row so that it ends two columns before the
// end column (it starts at end - length - 1, but never left of column 1).
void printAxisNumber(Ui& ui, double v, int row, int end, int width);

// One of a row of axis numbers: printed as printAxisNumber does, but starting
// no further left than column from, so that it keeps a blank after the label
// before it; a label too wide for that is shortened by the same rule as one
// wider than width, and left out when even that does not fit. Returns the
// last column the label took (from - 2, where the one before it ended, when it
// was left out).
int printAxisLabel(Ui& ui, double v, int row, int end, int width, int from);

// Writes a character at a cell in the current colours without moving the
// cursor, so that column 80 can be drawn without a wrap.
void putChar(Console& con, int row, int col, int code);

// The plotting area of the charts that plot values against a model: rows 2
// to 21 inside a frame whose bottom line is row 22, the value ymax on the top
// row. The step of one row (or column): (hi - lo) / steps, or 1 when the
// range is empty.
double plotStep(double lo, double hi, int steps);
// The row of a value: round((ymax - v) / step + 1), held within rows 2-21.
int plotRow(double v, double ymax, double step);
// A whole screen position: v rounded (halves to even), held within lo..hi; a
// value that is not a number goes to lo.
int heldPosition(double v, int lo, int hi);

// A straight line drawn as a staircase from row y1, column 17, to row y2,
// column 76 (or over the given columns from the first): one horizontal run
// of "-" per row, or small dots (249) when both rows are one. The runs share
// the columns as evenly as whole columns allow, so every column and every
// row from y1 to y2 is covered exactly once.
struct StaircaseRun {
  int row = 0;
  int column = 0;  // the run's first column
  int length = 0;
  int glyph = 0;  // '-' or 249
};
inline constexpr int kStaircaseFirstColumn = 17;
inline constexpr int kStaircaseColumns = 60;
std::vector<StaircaseRun> layOutStaircaseLine(int y1, int y2, int firstColumn = kStaircaseFirstColumn,
                                              int columns = kStaircaseColumns);
// Draws the line in the Misc. colour.
void drawStaircaseLine(Ui& ui, int y1, int y2, int firstColumn = kStaircaseFirstColumn,
                       int columns = kStaircaseColumns);

}  // namespace zor::graph
