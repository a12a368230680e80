// The contents of the three structure charts.
#include "charts/chart_tables.h"

#include "platform/glyphs.h"

namespace zor::charts {

namespace {

using Kind = Connector::Kind;

// n counts the cells from the starting row down, both ends included: V(6, 36, 6) covers rows 6 to
// 11.
Connector V(int row, int col, int n) { return {Kind::Vertical, row, col, n, {}}; }
Connector H(int row, int col, int n) { return {Kind::Horizontal, row, col, n, {}}; }
// The length is 0 because the runs themselves fix how many cells are covered.
Connector at(int row, int col, std::initializer_list<glyph::Run> runs) {
  return {Kind::Glyphs, row, col, 0, glyph::text(runs)};
}

// A list item: the small centred dot and its text.
std::string item(const char* text) { return glyph::text({glyph::bullet}) + text; }

constexpr auto topTee = glyph::singleTopTee;
constexpr auto bottomTee = glyph::singleBottomTee;
constexpr auto line = glyph::singleHorizontal;

ChartDefinition moduleChart() {
  ChartDefinition c;
  c.title = " M O D U L E    C H A R T    O F    S T A T I S T I C A L    F U N C T I O N S";
  // The numbers of a box are row, column, width and height, borders included: {11, 25, 36, 6}
  // covers rows 11 to 16 and columns 25 to 60. The main menu has to stay first, since
  // firstBoxTextRow below is meant for it.
  c.boxes = {
      {11, 25, 36, 6, {" Veltrana", "        M A I N    M E N U"}},
      {3, 30, 12, 4, {"Data Base", "Management"}},
      {3, 43, 13, 4, {"Descriptive", "Statistics"}},
      {6, 56, 13, 4, {"Probability", " Functions"}},
      {10, 68, 12, 4, {"  Random", " Sampling"}},
      {14, 68, 12, 4, {"Hypothesis", " Testing"}},
      {18, 56, 13, 4, {"Chi-Square", " Analysis"}},
      {22, 47, 12, 4, {"Bi-Variate", "Regression"}},
      {22, 27, 19, 4, {"Multiple Variable", "   Regression"}},
      {18, 17, 13, 4, {"Analysis of", " Variance"}},
      {14, 2, 16, 4, {"Non-Parametric", "  Statistics"}},
      {10, 2, 16, 4, {"   Bayesian", "   Analysis"}},
      {6, 17, 13, 4, {"Time Series", " Analysis"}},
  };
  // Each connector begins and ends on the borders of the boxes it joins. H(12, 60, 9) runs from
  // the main menu's right border at column 60 to the left border of the sampling box at 68. Moving
  // or resizing a box therefore means changing its connectors too.
  c.connectors = {V(6, 36, 6),  V(6, 50, 6),  V(9, 59, 3),  H(12, 60, 9), H(15, 60, 9), V(16, 59, 3),
                  V(16, 50, 7), V(16, 36, 7), V(16, 26, 3), H(15, 17, 9), H(12, 17, 9), V(9, 26, 3)};
  // The main menu's two lines stand a row lower in their box.
  c.firstBoxTextRow = 2;
  c.hintColumn = 1;
  c.onward = "go on";
  return c;
}

ChartDefinition operationalOverview() {
  ChartDefinition c;
  c.title = "      O P E R A T I O N A L    O V E R V I E W    O F    F U N C T I O N S";
  // The first two boxes share row 6: the upper one covers rows 3 to 6 and the lower one rows 6 to
  // 8. An empty string after a heading keeps a row free for the dividing line, as in the keyboard
  // box, whose heading is on row 14 and divider on row 15.
  c.boxes = {
      {3, 33, 17, 4, {"Define Problem", " Collect Data"}},
      {6, 33, 17, 3, {"Select Analysis"}},
      {10, 8, 18, 3, {"   Enter Data"}, true},
      {13, 2, 10, 13,
       {"Keyboard", "", item("Set Up"), " Problem", item("Enter"), " Data", item("Test"), " Stat(s)", item("Option"),
        " Save", " Data"},
       true},
      {13, 12, 11, 10, {"Data File", "", item("Fetch"), " Data", item("Finish"), " Set Up", item("Test"), " Stat(s)"},
       true},
      {13, 23, 9, 4, {"Example", "Problem"}, true},
      {10, 33, 10, 7, {" View", "Problem", "", item("Screen"), item("Printer")}, true},
      {10, 44, 11, 12,
       {"Edit Data", "", item("Data"), " Values", item("Labels"), item("Test"), " Stat(s)", item("Option"), " Save",
        " Data"},
       true},
      {10, 60, 16, 3, {" Run Problem"}, true},
      {13, 56, 8, 3, {"Screen"}},
      {13, 64, 9, 3, {"Printer"}},
      {13, 73, 7, 7, {" Disk", " File", "", item("Name"), " File"}},
      {21, 58, 20, 5, {item("Problem Data"), item("Basic Results"), item("Optional Analysis")}},
  };
  // The runs are counted to fit the columns. The seam is 1 + 15 + 1 = 17 cells, the width of the
  // two boxes; the line on row 9 is 52 cells, columns 17 to 68. On row 20 the cross falls at 60 +
  // 1 + 7 = 68, where the printer's connector passes down to the box on row 21, and the right
  // corner at 74 lies just below the tee in the disk file box.
  c.connectors = {
      // The double seam where the first two boxes meet.
      at(6, 33, {glyph::singleLeftDoubleTee, {glyph::doubleHorizontal, 15}, glyph::singleRightDoubleTee}),
      V(9, 17, 2), V(9, 68, 2),
      // The line across, whose corners take the place of the two connectors' tops.
      at(9, 17, {glyph::singleTopLeft, {line, 50}, glyph::singleTopRight}),
      V(8, 40, 2), V(9, 37, 2), V(9, 49, 2), V(12, 10, 2), V(12, 17, 2), V(12, 24, 2), V(12, 61, 2), V(12, 68, 2),
      V(12, 74, 2),
      // The headings divided from their lists.
      H(15, 2, 10), H(15, 12, 11), H(12, 44, 11), H(16, 73, 7), H(13, 33, 10),
      V(15, 68, 7), V(15, 60, 6),
      at(20, 60, {glyph::singleBottomLeft, {line, 7}, glyph::singleCross, {line, 5}, glyph::singleBottomRight}),
      at(19, 74, {topTee}),
  };
  c.hintColumn = 20;
  c.onward = "go on";
  return c;
}

ChartDefinition dataBaseOverview() {
  ChartDefinition c;
  c.title = "     M O D U L A R    O V E R V I E W    O F    D B A S    F U N C T I O N S";
  // The box at row 12 shares that row with the bottom borders of the three boxes above it, which
  // cover rows 10 to 12. The Misc Menu box ends on row 8 and its list starts on row 9, so those
  // two touch without sharing a row.
  c.boxes = {
      {2, 31, 20, 3, {"  DBAS Main Menu"}},
      {6, 2, 12, 12,
       {"  Create", " Data File", "", item("Set Up"), "", item("Enter"), " Data", " Values", "", item("Name File")},
       true},
      {6, 17, 11, 18,
       {"   View", "", item("Input or"), " Output", " File", "", item("Current"), " File in", " Memory", "  -or-",
        " fetch", " new file", "", item("Screen"), "", item("Printer")},
       true},
      {6, 39, 13, 3, {" Edit Menu"}, true},
      {10, 29, 9, 3, {" Data"}},
      {10, 39, 13, 3, {"Restructure"}},
      {10, 54, 7, 3, {"Merge"}},
      {12, 31, 28, 4, {"use current file in memory", "  -or- fetch a new file"}},
      {16, 29, 9, 5, {item("Data"), " Vals", item("Labels")}},
      {16, 39, 13, 7, {item("Add column"), item("Delete"), " column", item("Change col"), " length"}},
      {16, 54, 7, 5, {item("Get"), " 2nd", " File"}},
      {23, 31, 29, 3, {"Save? as new or as old file"}},
      {6, 66, 11, 3, {"Misc Menu"}, true},
      {9, 63, 18, 15,
       {"View Directory", "", "Erase Input or", "Output file", "", "Configuration", "Menu (set up", "disk and colors)",
        "", "View Charts", "", "View any Quick", "Review screens"}},
  };
  // Where borders or lines lie on neighbouring rows there is no room for a vertical line, so a top
  // tee above and a bottom tee below make the joint, as at rows 4 and 5 of column 40. Row 12 gets
  // tees where the sides of the upper boxes meet the top border of the box they share it with.
  // V(20, 33, 4) and V(20, 57, 4) span the gap under the two shorter boxes, while the middle one
  // reaches row 22 and needs just a pair of tees.
  c.connectors = {
      at(12, 31, {topTee}), at(12, 37, {bottomTee, line, bottomTee}), at(12, 51, {bottomTee, {line, 2}, bottomTee}),
      at(12, 58, {topTee}),
      at(5, 7, {glyph::singleTopLeft, {line, 62}, glyph::singleTopRight}),
      at(5, 22, {topTee}), at(5, 44, {topTee}), at(4, 40, {topTee}), at(5, 40, {bottomTee}), at(6, 7, {bottomTee}),
      at(6, 22, {bottomTee}), at(6, 44, {bottomTee}), at(6, 70, {bottomTee}), at(8, 70, {topTee}),
      at(9, 70, {bottomTee}), at(8, 44, {topTee}),
      at(9, 33, {glyph::singleTopLeft, {line, 23}, glyph::singleTopRight}), at(9, 44, {glyph::singleCross}),
      at(10, 33, {bottomTee}), at(10, 44, {bottomTee}), at(10, 57, {bottomTee}), at(15, 33, {topTee}),
      at(15, 44, {topTee}), at(15, 57, {topTee}), at(16, 33, {bottomTee}), at(16, 44, {bottomTee}),
      at(16, 57, {bottomTee}),
      V(20, 33, 4), V(20, 57, 4),
      at(22, 44, {topTee}), at(23, 44, {bottomTee}),
      H(9, 2, 12), H(8, 17, 11), H(11, 63, 18), H(14, 63, 18), H(18, 63, 18), H(20, 63, 18),
  };
  c.hintColumn = 1;
  c.onward = "proceed";
  return c;
}

}  // namespace

// The charts are built on the first call and kept until the program ends, so the reference stays
// valid and later calls cost nothing. Callers that pick a chart by index depend on this order:
// modules, operations, data base.
const std::array<ChartDefinition, 3>& structureCharts() {
  static const std::array<ChartDefinition, 3> charts = {moduleChart(), operationalOverview(), dataBaseOverview()};
  return charts;
}

}  // namespace zor::charts
