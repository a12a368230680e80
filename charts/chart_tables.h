// The three structure charts as constant data: each chart's title, its boxes
// with their texts, and the connector lines drawn over them in order.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zor::charts {

struct ChartBox {
  int row = 1;     // the top frame line
  int col = 1;     // the left frame line
  int width = 2;   // columns covered, both frame lines included
  int height = 2;  // rows covered, both frame lines included
  std::vector<std::string> lines;  // the texts inside, from the row below the top line
  bool heading = false;            // lines 0 and 1 are the box's heading (Misc. colour)
};

// A connector: a vertical line of n rows from a bottom frame line down to a
// top one (┬, │ ..., ┴), a horizontal one of n columns between two side
// frame lines (├, ─ ..., ┤), or glyphs placed as they stand.
struct Connector {
  enum class Kind { Vertical, Horizontal, Glyphs };
  Kind kind = Kind::Glyphs;
  int row = 1;
  int col = 1;
  int n = 0;         // Vertical, Horizontal: rows or columns covered
  std::string text;  // Glyphs: the code page 437 bytes
};

struct ChartDefinition {
  std::string title;
  std::vector<ChartBox> boxes;  // drawn in this order
  std::vector<Connector> connectors;  // drawn after the boxes, in this order
  // The first text line of box 0 stands this many rows below its top line.
  int firstBoxTextRow = 1;
  // The paging hint on row 25.
  int hintColumn = 1;
  std::string onward;  // what the right cursor key does: "go on" or "proceed"
};

// Charts 0, 1 and 2: the module chart, the operational overview and the
// modular overview of the data base functions.
const std::array<ChartDefinition, 3>& structureCharts();

}  // namespace zor::charts
