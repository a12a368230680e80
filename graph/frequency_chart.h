// The relative frequency chart of grouped data: one bar per class in a frame
// of 20 rows, the tallest bar filling them all.
#pragma once

#include <vector>

#include "framework/ui.h"

namespace zor::graph {

struct FrequencyClass {
  double lower = 0;
  double upper = 0;
  double relative = 0;  // relative frequency
};

// Where the bars go and how tall they are.
struct FrequencyBar {
  int left = 0;  // X(i): the bar occupies columns left + 1 .. left + width
  int rows = 0;  // whole rows filled upwards from the row above the axis
  int top = 0;   // the mark on the row above them: '_', 220 (lower half block) or 0
  int fill = 0;  // 219 (full block) for odd classes, 176 (light shade) for even ones
};

struct FrequencyLayout {
  static constexpr int kLeft = 9;     // frame's left column
  static constexpr int kBottom = 22;  // frame's bottom row, the axis
  int width = 0;                      // bar width
  double largest = 0;                 // the largest relative frequency
  std::vector<FrequencyBar> bars;
};

FrequencyLayout layOutFrequencyChart(const std::vector<double>& relative);

// Draws the chart in the current screen kind; the cursor ends on row 25,
// column 1.
void drawRelativeFrequencyChart(Ui& ui, const std::vector<FrequencyClass>& classes);

}  // namespace zor::graph
