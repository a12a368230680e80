// ZORCHART: the three structure charts, read back from the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

struct Charts {
  TestMachine m;
  Charts() { m.use({registerZorChart}); }
  RunResult run(const std::string& keys, const std::string& returnTo = "ZORMENU") {
    m.state.entryMode = returnTo;
    m.keys(keys);
    return m.run("ZORCHART");
  }
};

// The arms of the line-drawing characters: up, down, left, right (1 single,
// 2 double).
struct Arms {
  int up = 0, down = 0, left = 0, right = 0;
};

const std::map<int, Arms>& lineGlyphs() {
  static const std::map<int, Arms> glyphs = {
      {196, {0, 0, 1, 1}}, {179, {1, 1, 0, 0}}, {218, {0, 1, 0, 1}}, {191, {0, 1, 1, 0}},
      {192, {1, 0, 0, 1}}, {217, {1, 0, 1, 0}}, {195, {1, 1, 0, 1}}, {180, {1, 1, 1, 0}},
      {194, {0, 1, 1, 1}}, {193, {1, 0, 1, 1}}, {197, {1, 1, 1, 1}}, {205, {0, 0, 2, 2}},
      {198, {1, 1, 0, 2}}, {181, {1, 1, 2, 0}},
  };
  return glyphs;
}

// The arms of the character on the screen at a cell; none off the screen.
Arms armsAt(const TestMachine& m, int r, int c) {
  if (r < 1 || r > 25 || c < 1 || c > 80) return {};
  const auto& glyphs = lineGlyphs();
  auto it = glyphs.find(m.ch(r, c));
  return it == glyphs.end() ? Arms{} : it->second;
}

// Every line a frame or connector character sends out meets a character that
// takes it: no connector ends in the open, none stops short of its box.
void expectLinesJoin(const TestMachine& m, int chart) {
  auto arms = [&](int r, int c) { return armsAt(m, r, c); };
  int lines = 0;
  for (int r = 2; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const Arms a = arms(r, c);
      if (!a.up && !a.down && !a.left && !a.right) continue;
      ++lines;
      const std::string at = "chart " + std::to_string(chart) + " row " + std::to_string(r) + " column " + std::to_string(c);
      if (a.up) {
        EXPECT_EQ(arms(r - 1, c).down, a.up) << at << " up";
      }
      if (a.down) {
        EXPECT_EQ(arms(r + 1, c).up, a.down) << at << " down";
      }
      if (a.left) {
        EXPECT_EQ(arms(r, c - 1).right, a.left) << at << " left";
      }
      if (a.right) {
        EXPECT_EQ(arms(r, c + 1).left, a.right) << at << " right";
      }
    }
  }
  EXPECT_GT(lines, 300) << "chart " << chart;
}

TEST(StructureCharts, EveryConnectorJoinsTheBoxesItNames) {
  for (int chart = 0; chart < 3; ++chart) {
    Charts t;
    std::string keys;
    for (int i = 0; i < chart; ++i) keys += "{RIGHT}";
    EXPECT_EQ(t.run(keys).how, RunEnd::ScriptEnded);
    expectLinesJoin(t.m, chart);
  }
}

// The boxes of the three charts as a student should see them: the frame's
// top row and left column, its width and height, the colour of its texts
// (M the Messages colour of the main box, H a heading in Misc. over a list in
// the Input colour, I the Input colour), its texts from the row below the top
// line ("*" stands for the small dot that starts a list item) and the rows
// on which a line divides its heading from its list.
struct Box {
  int row, col, width, height;
  char pen;
  std::vector<std::string> lines;
  std::vector<int> dividers = {};
};

const std::vector<std::vector<Box>>& chartBoxes() {
  static const std::vector<std::vector<Box>> charts = {
      {
          {11, 25, 36, 6, 'M', {" Veltrana", "        M A I N    M E N U"}},
          {3, 30, 12, 4, 'I', {"Data Base", "Management"}},
          {3, 43, 13, 4, 'I', {"Descriptive", "Statistics"}},
          {6, 56, 13, 4, 'I', {"Probability", " Functions"}},
          {10, 68, 12, 4, 'I', {"  Random", " Sampling"}},
          {14, 68, 12, 4, 'I', {"Hypothesis", " Testing"}},
          {18, 56, 13, 4, 'I', {"Chi-Square", " Analysis"}},
          {22, 47, 12, 4, 'I', {"Bi-Variate", "Regression"}},
          {22, 27, 19, 4, 'I', {"Multiple Variable", "   Regression"}},
          {18, 17, 13, 4, 'I', {"Analysis of", " Variance"}},
          {14, 2, 16, 4, 'I', {"Non-Parametric", "  Statistics"}},
          {10, 2, 16, 4, 'I', {"   Bayesian", "   Analysis"}},
          {6, 17, 13, 4, 'I', {"Time Series", " Analysis"}},
      },
      {
          {3, 33, 17, 4, 'M', {"Define Problem", " Collect Data"}},
          {6, 33, 17, 3, 'I', {"Select Analysis"}},
          {10, 8, 18, 3, 'H', {"   Enter Data"}},
          {13, 2, 10, 13, 'H',
           {"Keyboard", "", "*Set Up", " Problem", "*Enter", " Data", "*Test", " Stat(s)", "*Option", " Save", " Data"},
           {15}},
          {13, 12, 11, 10, 'H', {"Data File", "", "*Fetch", " Data", "*Finish", " Set Up", "*Test", " Stat(s)"}, {15}},
          {13, 23, 9, 4, 'H', {"Example", "Problem"}},
          {10, 33, 10, 7, 'H', {" View", "Problem", "", "*Screen", "*Printer"}, {13}},
          {10, 44, 11, 12, 'H',
           {"Edit Data", "", "*Data", " Values", "*Labels", "*Test", " Stat(s)", "*Option", " Save", " Data"},
           {12}},
          {10, 60, 16, 3, 'H', {" Run Problem"}},
          {13, 56, 8, 3, 'I', {"Screen"}},
          {13, 64, 9, 3, 'I', {"Printer"}},
          {13, 73, 7, 7, 'I', {" Disk", " File", "", "*Name", " File"}, {16}},
          {21, 58, 20, 5, 'I', {"*Problem Data", "*Basic Results", "*Optional Analysis"}},
      },
      {
          {2, 31, 20, 3, 'M', {"  DBAS Main Menu"}},
          {6, 2, 12, 12, 'H',
           {"  Create", " Data File", "", "*Set Up", "", "*Enter", " Data", " Values", "", "*Name File"},
           {9}},
          {6, 17, 11, 18, 'H',
           {"   View", "", "*Input or", " Output", " File", "", "*Current", " File in", " Memory", "  -or-", " fetch",
            " new file", "", "*Screen", "", "*Printer"},
           {8}},
          {6, 39, 13, 3, 'H', {" Edit Menu"}},
          {10, 29, 9, 3, 'I', {" Data"}},
          {10, 39, 13, 3, 'I', {"Restructure"}},
          {10, 54, 7, 3, 'I', {"Merge"}},
          {12, 31, 28, 4, 'I', {"use current file in memory", "  -or- fetch a new file"}},
          {16, 29, 9, 5, 'I', {"*Data", " Vals", "*Labels"}},
          {16, 39, 13, 7, 'I', {"*Add column", "*Delete", " column", "*Change col", " length"}},
          {16, 54, 7, 5, 'I', {"*Get", " 2nd", " File"}},
          {23, 31, 29, 3, 'I', {"Save? as new or as old file"}},
          {6, 66, 11, 3, 'H', {"Misc Menu"}},
          {9, 63, 18, 15, 'I',
           {"View Directory", "", "Erase Input or", "Output file", "", "Configuration", "Menu (set up",
            "disk and colors)", "", "View Charts", "", "View any Quick", "Review screens"},
           {11, 14, 18, 20}},
      },
  };
  return charts;
}

// A chart on the screen, with colours that tell the roles apart.
struct ShownChart {
  Charts t;
  explicit ShownChart(int chart) {
    SharedState& s = t.m.state;
    s.border[3] = 3;
    s.messageColor[3] = 15;
    s.miscColor[3] = 12;
    s.inputColor[3] = 14;
    std::string keys;
    for (int i = 0; i < chart; ++i) keys += "{RIGHT}";
    t.run(keys);
  }
};

TEST(StructureCharts, EveryBoxStandsWhereItsChartPutsIt) {
  for (int chart = 0; chart < 3; ++chart) {
    ShownChart shown(chart);
    const TestMachine& m = shown.t.m;
    const SharedState& s = m.state;
    const std::vector<Box>& boxes = chartBoxes()[static_cast<std::size_t>(chart)];
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      const Box& x = boxes[b];
      SCOPED_TRACE("chart " + std::to_string(chart) + " box " + std::to_string(b));
      const int bottom = x.row + x.height - 1;
      const int right = x.col + x.width - 1;
      auto arms = [&](int r, int c) { return armsAt(m, r, c); };
      // The frame: its corners turn the right way (a connector or a box
      // drawn later may have put a junction there), its edges run whole.
      EXPECT_TRUE(arms(x.row, x.col).down && arms(x.row, x.col).right) << "top left";
      EXPECT_TRUE(arms(x.row, right).down && arms(x.row, right).left) << "top right";
      EXPECT_TRUE(arms(bottom, x.col).up && arms(bottom, x.col).right) << "bottom left";
      EXPECT_TRUE(arms(bottom, right).up && arms(bottom, right).left) << "bottom right";
      for (int c = x.col + 1; c < right; ++c) {
        EXPECT_TRUE(arms(x.row, c).left && arms(x.row, c).right) << "top, column " << c;
        EXPECT_TRUE(arms(bottom, c).left && arms(bottom, c).right) << "bottom, column " << c;
      }
      for (int r = x.row + 1; r < bottom; ++r) {
        EXPECT_TRUE(arms(r, x.col).up && arms(r, x.col).down) << "left, row " << r;
        EXPECT_TRUE(arms(r, right).up && arms(r, right).down) << "right, row " << r;
      }
      // The dividers run across the box from frame to frame.
      for (int r : x.dividers) {
        EXPECT_EQ(m.ch(r, x.col), 195) << "divider, row " << r;
        std::string line;
        for (int i = 0; i < x.width - 2; ++i) line += "─";
        EXPECT_EQ(m.text(r, x.col + 1, x.width - 2), line) << "divider, row " << r;
        EXPECT_EQ(m.ch(r, right), 180) << "divider, row " << r;
      }
      // The texts, from the row below the top line (the main menu's a row
      // lower), inside the left frame line.
      const int first = x.row + 1 + (chart == 0 && b == 0 ? 1 : 0);
      for (std::size_t l = 0; l < x.lines.size(); ++l) {
        std::string text = x.lines[l];
        if (text.empty()) continue;
        const int r = first + static_cast<int>(l);
        int c = x.col + 1;
        SCOPED_TRACE(text);
        if (text[0] == '*') {
          EXPECT_EQ(m.ch(r, c), 249);
          text.erase(0, 1);
          ++c;
        }
        EXPECT_EQ(m.text(r, c, static_cast<int>(text.size())), text);
        int pen = s.inputColor[3];
        if (x.pen == 'M') pen = s.messageColor[3];
        if (x.pen == 'H' && l <= 1) pen = s.miscColor[3];
        EXPECT_EQ(m.fg(r, x.col + 1), pen);
      }
    }
  }
}

// Following the lines from the main box reaches every box: no connector of a
// chart is missing.
TEST(StructureCharts, TheLinesJoinEveryBoxToTheMainOne) {
  for (int chart = 0; chart < 3; ++chart) {
    ShownChart shown(chart);
    const TestMachine& m = shown.t.m;
    const std::vector<Box>& boxes = chartBoxes()[static_cast<std::size_t>(chart)];
    std::set<std::pair<int, int>> reached;
    std::vector<std::pair<int, int>> todo = {{boxes[0].row, boxes[0].col}};
    while (!todo.empty()) {
      const auto [r, c] = todo.back();
      todo.pop_back();
      if (!reached.insert({r, c}).second) continue;
      const Arms a = armsAt(m, r, c);
      if (a.up) todo.push_back({r - 1, c});
      if (a.down) todo.push_back({r + 1, c});
      if (a.left) todo.push_back({r, c - 1});
      if (a.right) todo.push_back({r, c + 1});
    }
    for (std::size_t b = 1; b < boxes.size(); ++b) {
      EXPECT_TRUE(reached.count({boxes[b].row, boxes[b].col + 1}))
          << "chart " << chart << " box " << b << " is not joined to the main box";
    }
  }
}

TEST(StructureCharts, TheModuleChartAroundTheMainMenu) {
  Charts t;
  t.run("");
  const TestMachine& m = t.m;
  const SharedState& s = m.state;
  EXPECT_EQ(m.text(1, 1, 78), " M O D U L E    C H A R T    O F    S T A T I S T I C A L    F U N C T I O N S");
  EXPECT_EQ(m.fg(1, 2), s.inputColor[3]);
  EXPECT_EQ(m.bg(1, 2), s.background[3]);
  // The main menu's box: its lines a row lower than in the other boxes, in
  // the Messages colour; the frame in the Border colour.
  EXPECT_EQ(m.ch(11, 25), 218);
  EXPECT_EQ(m.ch(16, 60), 217);
  EXPECT_EQ(m.fg(11, 25), s.border[3]);
  EXPECT_EQ(m.text(13, 26, 9), " Veltrana");
  EXPECT_EQ(m.text(14, 26, 26), "        M A I N    M E N U");
  EXPECT_EQ(m.fg(14, 34), s.messageColor[3]);
  // A module's box, in the Input colour; a box at the right edge.
  EXPECT_EQ(m.text(4, 31, 9), "Data Base");
  EXPECT_EQ(m.text(5, 31, 10), "Management");
  EXPECT_EQ(m.fg(4, 31), s.inputColor[3]);
  EXPECT_EQ(m.text(11, 69, 8), "  Random");
  EXPECT_EQ(m.ch(10, 79), 191);
  // The connector from Data Base Management down to the main menu.
  EXPECT_EQ(m.ch(6, 36), 194);
  EXPECT_EQ(m.ch(8, 36), 179);
  EXPECT_EQ(m.ch(11, 36), 193);
  EXPECT_EQ(m.fg(8, 36), s.border[3]);
  // The hint: forward only.
  EXPECT_EQ(m.ch(25, 1), '-');
  EXPECT_EQ(m.ch(25, 2), 16);
  EXPECT_EQ(m.text(25, 3, 10), " to go on ");
  EXPECT_EQ(m.fg(25, 1), s.miscColor[3]);
}

TEST(StructureCharts, TheOverviewsHaveHeadingsAndTheirHints) {
  Charts t;
  t.run("{RIGHT}");
  const TestMachine& m = t.m;
  const SharedState& s = m.state;
  EXPECT_EQ(m.text(1, 1, 74), "      O P E R A T I O N A L    O V E R V I E W    O F    F U N C T I O N S");
  // The double seam where Define Problem meets Select Analysis.
  EXPECT_EQ(m.ch(6, 33), 198);
  EXPECT_EQ(m.ch(6, 34), 205);
  EXPECT_EQ(m.ch(6, 49), 181);
  // The Keyboard box: its heading in Misc., divided from its list of dots.
  EXPECT_EQ(m.text(14, 3, 8), "Keyboard");
  EXPECT_EQ(m.fg(14, 3), s.miscColor[3]);
  EXPECT_EQ(m.ch(15, 2), 195);
  EXPECT_EQ(m.ch(15, 11), 180);
  EXPECT_EQ(m.ch(16, 3), 249);
  EXPECT_EQ(m.text(16, 4, 6), "Set Up");
  EXPECT_EQ(m.fg(16, 3), s.inputColor[3]);
  // Define Problem is box 0: Messages colour, no heading.
  EXPECT_EQ(m.fg(4, 34), s.messageColor[3]);
  EXPECT_EQ(m.ch(25, 20), 17);
  EXPECT_EQ(m.text(25, 21, 15), "- to go back, -");
  EXPECT_EQ(m.ch(25, 36), 16);
  EXPECT_EQ(m.text(25, 37, 6), " to go");

  Charts last;
  last.run("{RIGHT}{RIGHT}");
  EXPECT_EQ(last.m.text(1, 1, 76), "     M O D U L A R    O V E R V I E W    O F    D B A S    F U N C T I O N S");
  EXPECT_EQ(last.m.text(7, 3, 8), "  Create");
  EXPECT_EQ(last.m.fg(7, 3), last.m.state.miscColor[3]);
  EXPECT_EQ(last.m.text(10, 64, 14), "View Directory");
  EXPECT_EQ(last.m.fg(10, 64), last.m.state.inputColor[3]);
  EXPECT_EQ(last.m.ch(25, 1), 17);
  EXPECT_EQ(last.m.text(25, 2, 15), "- to go back, -");
  EXPECT_EQ(last.m.ch(25, 17), 16);
  EXPECT_EQ(last.m.text(25, 18, 11), " to proceed");
}

TEST(StructureCharts, OnlyTheHorizontalCursorKeysPage) {
  Charts t;
  // Left on the first chart, ENTER, Escape, letters and other keys do nothing.
  EXPECT_EQ(t.run("{LEFT}\nx{ESC}{UP}{DOWN}{F1}").how, RunEnd::ScriptEnded);
  EXPECT_EQ(t.m.text(1, 1, 15), " M O D U L E   ");
  EXPECT_EQ(t.m.result().programs, (std::vector<std::string>{"ZORCHART"}));

  // Back from the last chart draws the second one whole again.
  Charts back;
  back.run("{RIGHT}{RIGHT}{LEFT}");
  EXPECT_EQ(back.m.text(1, 1, 20), "      O P E R A T I ");
  EXPECT_EQ(back.m.ch(25, 20), 17);
  EXPECT_EQ(back.m.ch(25, 2), 192);  // the Keyboard box ends on the hint's row, clear of it
  EXPECT_EQ(back.m.ch(25, 19), ' ');
  EXPECT_FALSE(back.m.shows("DBAS Main Menu"));
}

TEST(StructureCharts, ForwardFromTheLastChartHandsOverToTheCaller) {
  for (const char* caller : {"ZORMENU", "ZORDBAS"}) {
    Charts t;
    RunResult r = t.run("{RIGHT}{RIGHT}{RIGHT}", caller);
    EXPECT_EQ(r.how, RunEnd::Unregistered);
    EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORCHART", caller}));
    EXPECT_EQ(t.m.state.entryMode, caller);  // nothing in the block changes
  }
}

TEST(StructureCharts, AMissingProgramDiskIsAskedForUntilItIsThere) {
  Charts t;
  std::filesystem::remove(t.m.drivePath('A') / "ZORMENU.EXE");
  RunResult r = t.run("{RIGHT}{RIGHT}{RIGHT}\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(t.m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
}

// From start-up through the three charts to the main menu, in the built zor.
TEST(StructureCharts, StartUpThroughTheChartsToTheMainMenu) {
  TempDir dir;
  const std::filesystem::path screen = dir.path() / "screen.txt";
  std::string out;
  const int rc = runZor({"--home", (dir.path() / "home").string(), "--keys", "-", "--screen", screen.string()},
                        &out, nullptr, "N\nY\n{RIGHT}{LEFT}{RIGHT}{RIGHT}{RIGHT}");
  EXPECT_EQ(rc, 0);
  std::ifstream in(screen);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("M A I N    M E N U"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("13   =  EXIT"), std::string::npos);
}

}  // namespace
}  // namespace zor::test
