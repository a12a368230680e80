// ZORCHART: the three structure charts, read back from the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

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

// Every line a frame or connector character sends out meets a character that
// takes it: no connector ends in the open, none stops short of its box.
void expectLinesJoin(const TestMachine& m, int chart) {
  const auto& glyphs = lineGlyphs();
  auto arms = [&](int r, int c) -> Arms {
    if (r < 1 || r > 25 || c < 1 || c > 80) return {};
    auto it = glyphs.find(m.ch(r, c));
    return it == glyphs.end() ? Arms{} : it->second;
  };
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
