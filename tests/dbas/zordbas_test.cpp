// The data base menu: its screen and choices, the edit sub-menu, the
// catalogue of the data disk and the quick-review viewer with its module map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/modules.h"
#include "framework/programs.h"
#include "platform/failure.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The state keeps its colours in arrays indexed by screen kind; the checks compare with these
// entries instead of fixed colour numbers.
constexpr int kMenu = 5;  // the screen kind of the menu and the map

// A fresh machine with the data base menu, set up, then run on the keys.
std::unique_ptr<TestMachine> dbasRun(std::string_view keys,
                                     const std::function<void(TestMachine&)>& setup = [](TestMachine&) {}) {
  auto t = std::make_unique<TestMachine>();
  // Only the data base menu is registered. Every other program it hands over to is unknown to the
  // machine, which ends the run there and leaves its name in lastProgram().
  t->use({registerZorDbas});
  selectModule(t->state, Module::DBAS);
  // Runs after the module is selected and before the program starts, so a test can overwrite any
  // of the state, the disks or the faults and the program sees it from its first step.
  setup(*t);
  t->keys(keys);
  t->run("ZORDBAS");
  return t;
}

// The fixture holds one machine that is ready but not started, for tests that change its state
// first or look at it afterwards. Tests that need several runs make a fresh machine for each, so
// nothing carries over from one to the next.
class DbasTest : public ::testing::Test {
 protected:
  DbasTest() {
    m.use({registerZorDbas});
    selectModule(m.state, Module::DBAS);
  }

  RunResult run(std::string_view keys) {
    m.keys(keys);
    return m.run("ZORDBAS");
  }

  // Unregistered is the good outcome here: the menu passed control on, and the name shows to whom.
  // The screen goes into the message, because a refused key usually shows there.
  void expectHandOver(const std::string& program) {
    EXPECT_EQ(m.result().how, RunEnd::Unregistered) << m.screen();
    EXPECT_EQ(m.lastProgram(), program) << m.screen();
  }

  TestMachine m;
};

// ------------------------------------------------------------ the menu

TEST_F(DbasTest, MenuWindowInAFieldOfCrosses) {
  // With no keys at all the program draws its menu, asks for a key and the script is at its end.
  // That stops the run with the finished screen still in place to be examined.
  EXPECT_EQ(run("").how, RunEnd::ScriptEnded);
  const SharedState& s = m.state;
  EXPECT_EQ(m.text(1, 1, 50), s.screenTitle);
  // ASSERT stops at the first wrong column instead of reporting up to 320 cells. In code page 437,
  // 196 is the single horizontal line and 206 the double cross.
  for (int c = 1; c <= 80; ++c) {
    ASSERT_EQ(m.ch(2, c), 196) << c;
    ASSERT_EQ(m.ch(3, c), 206) << c;
    ASSERT_EQ(m.ch(20, c), 206) << c;
    ASSERT_EQ(m.ch(21, c), 196) << c;
  }
  EXPECT_EQ(m.fg(2, 1), s.miscColor[kMenu]);
  EXPECT_EQ(m.bg(2, 1), s.border[kMenu]);
  EXPECT_EQ(m.fg(3, 1), s.border[kMenu]);
  EXPECT_EQ(m.bg(3, 1), s.background[kMenu]);
  EXPECT_EQ(m.fg(21, 1), s.miscColor[kMenu]);

  // The third argument counts screen cells, not bytes: the line characters take three bytes each
  // in UTF-8 but one cell on the screen.
  EXPECT_EQ(m.text(5, 27, 27), "╬ ┌─────────────────────┐ ╬");
  EXPECT_EQ(m.text(6, 27, 27), "╬ │      DBAS MENU      │ ╬");
  EXPECT_EQ(m.text(7, 19, 43), "╬ ┌───────┴─────────────────────┴───────┐ ╬");
  EXPECT_EQ(m.text(8, 19, 43), "╬ │       1  =  Create Data File        │ ╬");
  EXPECT_EQ(m.text(16, 19, 43), "╬ │       9  =  Return to Main Menu     │ ╬");
  EXPECT_EQ(m.text(17, 19, 43), "╬ │      10  =  Quit                    │ ╬");
  EXPECT_EQ(m.text(18, 19, 43), "╬ └─────────────────────────────────────┘ ╬");
  EXPECT_EQ(m.text(12, 28, 22), " 5  =  Catalog Data Di");
  EXPECT_EQ(m.fg(5, 29), s.miscColor[kMenu]);
  EXPECT_EQ(m.fg(6, 36), s.messageColor[kMenu]);
  // The text of row 17 starts in column 19, so column 28 is the first digit of "10", 32 the equals
  // sign, 59 the right frame and 61 the last cross: four parts in four colours.
  EXPECT_EQ(m.fg(17, 28), s.inputColor[kMenu]);
  EXPECT_EQ(m.fg(17, 32), s.messageColor[kMenu]);
  EXPECT_EQ(m.fg(17, 59), s.miscColor[kMenu]);
  EXPECT_EQ(m.fg(17, 61), s.border[kMenu]);

  const std::string prompt = "Enter a number (1-10) for selection from DBAS Menu & hit ENTER ?";
  EXPECT_EQ(m.text(22, 5, static_cast<int>(prompt.size())), prompt);
  EXPECT_EQ(m.fg(22, 5), s.messageColor[kMenu]);
}

TEST_F(DbasTest, EachChoiceHandsOverWithItsFields) {
  // The keys of a whole trip through the menu and the state the next program finds on taking over.
  struct Case {
    const char* keys;
    const char* next;
    const char* entryMode;
    int actionCode;  // what the menu leaves in it (7 before: kept)
  };
  // The answers with a fraction show that it is cut off, not rounded: 3.7 opens the edit sub-menu
  // of choice 3, where rounding would have given 4, the erase choice. In the sub-menu 3.2 likewise
  // counts as 3.
  for (const Case& c : {
           Case{"1\n", "ZORENTRY", "", 1},
           Case{"2\n", "ZORDFOPP", "VIEW", 1},
           Case{"3\n1\n", "ZORDFOPP", "EDIT", 7},
           Case{"3.7\n2\n", "ZORDFOPP", "RESTRUCTURE", 7},
           Case{"3\n3.2\n", "ZORDFOPP", "MERGE", 7},
           Case{"4\n", "ZORDFOPP", "ERASE", 5},
           Case{"6\n", "ZORSETDD", "ZORDBAS", 7},
           Case{"8\n", "ZORCHART", "ZORDBAS", 7},
           Case{"9\n", "ZORMENU", "X", 7},
       }) {
    SCOPED_TRACE(c.keys);
    TestMachine t;
    t.use({registerZorDbas});
    selectModule(t.state, Module::DBAS);
    // "X" and 7 are marks that tell a field left alone from one that was set: choice 9 must keep
    // both, while choice 1 must empty the entry mode and put 1 in the action code.
    t.state.entryMode = "X";
    t.state.actionCode = 7;
    t.state.fileKind = 2;
    t.keys(c.keys);
    EXPECT_EQ(t.run("ZORDBAS").how, RunEnd::Unregistered) << t.screen();
    EXPECT_EQ(t.lastProgram(), c.next);
    EXPECT_EQ(t.state.entryMode, c.entryMode);
    EXPECT_EQ(t.state.actionCode, c.actionCode);
  }
}

TEST_F(DbasTest, CreateStartsFromAnEmptyProblem) {
  // A reference, so the checks after the run read the same state that is filled with old data
  // here.
  SharedState& s = m.state;
  s.columnCount = 12;
  s.levelCount = 2;
  // Fills the elements 0 as well, although the problem's data start at 1. Only so can the checks
  // at the end notice a clearing loop that begins too early.
  for (int k = 0; k <= 25; ++k) {
    s.pointCount[k] = 100;
    s.columnName[k] = "OLD";
    for (int j = 0; j <= 100; ++j) s.dataTable[k][j] = 9;
  }
  s.currentFileName = "OLD";
  s.dataState = 1;
  s.fileKind = 2;
  run("1\n");
  expectHandOver("ZORENTRY");
  EXPECT_EQ(s.columnCount, 0);
  EXPECT_EQ(s.levelCount, 1);
  EXPECT_EQ(s.currentFileName, "");
  EXPECT_EQ(s.dataState, 0);
  EXPECT_EQ(s.fileKind, 1);
  for (int k = 1; k <= 25; ++k) {
    ASSERT_EQ(s.pointCount[k], 0) << k;
    ASSERT_EQ(s.columnName[k], "") << k;
    for (int j = 1; j <= 100; ++j) ASSERT_EQ(s.dataTable[k][j], 0) << k << "," << j;
  }
  // Elements 0 are not the problem's.
  EXPECT_EQ(s.pointCount[0], 100);
  EXPECT_EQ(s.dataTable[3][0], 9);
  EXPECT_EQ(s.dataTable[0][3], 9);
  // The work box of the data file program's kind.
  EXPECT_EQ(m.text(14, 28, 25), s.messages[3]);
  // The program handed over to never draws, so the work box stays on the screen as the menu left
  // it.
  EXPECT_EQ(m.text(16, 20, 42), "p r e p a r i n g    w o r k    a r e a s ");
  EXPECT_EQ(m.fg(16, 20), s.messageColor[6]);
  EXPECT_EQ(m.ch(12, 10), 219);
  EXPECT_EQ(m.ch(19, 69), 219);
}

// Each answer is tried twice. Alone, it must leave the program waiting at an emptied answer field;
// followed by 9, it must lead to the main menu, which proves that the question was really asked
// again.
TEST_F(DbasTest, RefusedAnswersAreReadAgain) {
  for (const char* refused : {"0\n", "11\n", "x\n", "-3\n"}) {
    SCOPED_TRACE(refused);
    auto t = dbasRun(refused);
    EXPECT_EQ(t->result().how, RunEnd::ScriptEnded);
    // The prompt has 64 characters from column 5 on, so it ends in column 68 and these are its
    // last 11 cells. The answer stood to the right of it, where the next line wants blanks.
    EXPECT_EQ(t->text(22, 58, 11), "hit ENTER ?") << t->screen();
    EXPECT_EQ(t->text(22, 70, 8), "        ");
    t = dbasRun(std::string(refused) + "9\n");
    EXPECT_EQ(t->result().how, RunEnd::Unregistered);
    EXPECT_EQ(t->lastProgram(), "ZORMENU");
  }
}

TEST_F(DbasTest, QuitClearsTheScreenAndEndsTheRun) {
  // Ended, not Unregistered: the run stops by itself and hands over to no other program.
  EXPECT_EQ(run("10\n").how, RunEnd::Ended);
  // The dump of the screen may hold only blanks and line breaks; npos means that no other
  // character was found.
  EXPECT_EQ(m.screen().find_first_not_of(" \n"), std::string::npos);
}

TEST_F(DbasTest, EditSubMenuOverTheWindow) {
  run("3\n");
  const SharedState& s = m.state;
  EXPECT_EQ(m.text(11, 25, 31), "╔═════════════════════════════╗");
  EXPECT_EQ(m.text(12, 25, 31), "║    1 = Edit Data Values     ║");
  EXPECT_EQ(m.text(13, 25, 31), "║    2 = Restructure File     ║");
  EXPECT_EQ(m.text(14, 25, 31), "║    3 = Merge Two Files      ║");
  EXPECT_EQ(m.text(15, 25, 31), "║    4 = Skip Edit            ║");
  EXPECT_EQ(m.text(16, 25, 31), "╚═════════════════════════════╝");
  EXPECT_EQ(m.fg(11, 25), s.miscColor[kMenu]);
  EXPECT_EQ(m.fg(12, 30), s.messageColor[kMenu]);
  EXPECT_EQ(m.fg(12, 32), s.inputColor[kMenu]);
  const std::string prompt = "Enter a number (1-4) for type of editing & hit ENTER ?";
  EXPECT_EQ(m.text(22, 5, static_cast<int>(prompt.size())), prompt);
  // The sub-menu asks in the input colour, unlike the menu, whose prompt on the same row has the
  // message colour.
  EXPECT_EQ(m.fg(22, 5), s.inputColor[kMenu]);
}

// The sub-menu covers rows 11 to 16 and columns 25 to 55 of the window. The comparison with a
// machine that never opened it takes in rows 6 to 17 and columns 21 to 59, so anything left at the
// edges shows too.
TEST_F(DbasTest, SkipEditLeavesTheTenItemsAndAsksAgain) {
  EXPECT_EQ(run("3\n4\n").how, RunEnd::ScriptEnded);
  auto fresh = dbasRun("");
  // The window is as the menu drew it: no trace of the sub-menu.
  for (int row = 6; row <= 17; ++row) EXPECT_EQ(m.text(row, 21, 39), fresh->text(row, 21, 39)) << row;
  EXPECT_EQ(m.text(22, 5, 64), "Enter a number (1-10) for selection from DBAS Menu & hit ENTER ?");
  // No digit of the earlier answers may remain behind the prompt.
  EXPECT_EQ(m.text(22, 71, 9), std::string(9, ' '));
  auto next = dbasRun("3\n4\n9\n");
  EXPECT_EQ(next->result().how, RunEnd::Unregistered);
  EXPECT_EQ(next->lastProgram(), "ZORMENU");
}

// ------------------------------------------------------------ the catalogue

TEST_F(DbasTest, CatalogListsEveryFileOfTheDataDisk) {
  // Written out of order and with names of several forms, so the listing has to sort them and may
  // not pick by the I- or O- at the front.
  for (const char* name : {"I-SALES", "O-SALES", "I-A.DAT", "NOTES.TXT", "O-Z", "I-B"}) m.writeFile('B', name, "x");
  run("5\n");
  const SharedState& s = m.state;
  EXPECT_EQ(m.text(3, 29, 22), "all files on data disk");
  EXPECT_EQ(m.fg(3, 29), s.miscColor[6]);
  // Each name has a field of 16 cells and a row holds five: they start in columns 1, 17, 33, 49
  // and 65, and the sixth name opens the next row.
  EXPECT_EQ(m.text(5, 1, 71), "I-A.DAT         I-B             I-SALES         NOTES.TXT       O-SALES");
  EXPECT_EQ(m.text(6, 1, 4), "O-Z ");
  EXPECT_EQ(m.fg(5, 1), s.inputColor[6]);
  EXPECT_EQ(m.text(25, 35, 10), "hit ENTER ");
  // ENTER: the menu again.
  auto t = dbasRun("5\n\n");
  EXPECT_EQ(t->text(6, 36, 9), "DBAS MENU");
}

TEST_F(DbasTest, CatalogAsksForTheDataDiskOnlyOnAOneDriveMachine) {
  // The files are there from the start, so their absence from the first screen can only mean that
  // the program waits for ENTER before it lists them.
  auto oneDrive = [](TestMachine& t) {
    t.writeFile('B', "I-X", "x");
    t.state.driveCount = "1";
  };
  auto t = dbasRun("5\n", oneDrive);
  EXPECT_EQ(t->text(12, 24, 27), "Insert DATA disk in drive B");
  EXPECT_FALSE(t->shows("I-X"));
  t = dbasRun("5\n\n", oneDrive);
  EXPECT_EQ(t->text(5, 1, 3), "I-X");
  // The same disk without the change of driveCount: the list comes at once, with no question about
  // the disk.
  t = dbasRun("5\n", [](TestMachine& t) { t.writeFile('B', "I-X", "x"); });
  EXPECT_EQ(t->text(5, 1, 3), "I-X");
}

// An empty folder and one that can't be read are different answers with different messages. Both
// wait for ENTER, and after a failed reading the menu must still work, which the 9 in the second
// script shows.
TEST_F(DbasTest, CatalogOfAnEmptyOrMissingDisk) {
  run("5\n");
  EXPECT_EQ(m.text(5, 1, 21), "No files in directory");
  EXPECT_EQ(m.text(25, 35, 10), "hit ENTER ");

  auto noDisk = [](TestMachine& t) { fs::remove_all(t.drivePath('B')); };
  auto t = dbasRun("5\n", noDisk);
  EXPECT_EQ(t->text(10, 5, 37), "unable to read directory on data disk");
  EXPECT_EQ(t->text(25, 35, 10), "hit ENTER ");
  t = dbasRun("5\n\n9\n", noDisk);
  EXPECT_EQ(t->lastProgram(), "ZORMENU");

  // A folder that fails part way, or may not be read, is a disk that can't
  // be read as well.
  for (int code : {failure::kDeviceIO, failure::kWriteProtected}) {
    // Captures the code by reference, which holds because both runs that use it lie within the
    // same pass of the loop.
    auto failing = [&](TestMachine& t) { t.faults.add({FileOp::ReadFolder, "B", code}); };
    t = dbasRun("5\n", failing);
    EXPECT_EQ(t->text(10, 5, 37), "unable to read directory on data disk") << code;
    t = dbasRun("5\n\n9\n", failing);
    EXPECT_EQ(t->lastProgram(), "ZORMENU") << code;
  }
}

TEST_F(DbasTest, CatalogFailureOutsideTheListIsUnrecoverable) {
  // This fault hits the operation List rather than ReadFolder. The catalogue answers the latter
  // with a message and goes on; this one must stop the run.
  m.faults.add({FileOp::List, "", failure::kDiskFull});
  EXPECT_EQ(run("5\n").how, RunEnd::ErrorStop);
  EXPECT_EQ(m.text(1, 1, 30), "unrecoverable error  61  4100 ");
}

// ------------------------------------------------------------ quick reviews

// The highlight colours of a box: the frame's and the text's foreground and
// their background, read at the top-left corner and the first text cell.
struct BoxColours {
  int frame;
  int text;
  int background;
  // Compares the three fields, which lets highlighted() match boxes with == and the tests use
  // EXPECT_EQ on whole sets of colours.
  bool operator==(const BoxColours&) const = default;
};

// A screen position counted from 1, as the machine's text and colour calls take it. In the table
// below, index 0 is the box of instructions, so that the numbers 1 to 12 can be used as they are.
struct MapCorner {
  int row;
  int col;
};

// Boxes 1-12 by the map: top-left corners.
constexpr MapCorner kBoxes[13] = {{11, 25}, {3, 28},  {3, 43},  {6, 56},  {10, 68}, {14, 68}, {18, 56},
                                  {22, 47}, {22, 27}, {18, 15}, {14, 2},  {10, 2},  {6, 15}};

BoxColours coloursOf(const TestMachine& m, int box) {
  const MapCorner c = kBoxes[box];
  // The corner cell belongs to the frame; one row down and one column right is the first cell
  // inside. For box 2 at (3, 43) the text is thus read at (4, 44).
  return {m.fg(c.row, c.col), m.fg(c.row + 1, c.col + 1), m.bg(c.row + 1, c.col + 1)};
}

// The one box of 1-12 whose colours no other box has; 0 when there is none,
// -1 when there are several.
int highlighted(const TestMachine& m) {
  int found = 0;
  for (int b = 1; b <= 12; ++b) {
    int same = 0;
    // A box always equals itself, so the count is at least 1, and exactly 1 means that no other
    // box looks the same.
    for (int o = 1; o <= 12; ++o) same += coloursOf(m, o) == coloursOf(m, b) ? 1 : 0;
    if (same > 1) continue;
    if (found != 0) return -1;
    found = b;
  }
  return found;
}

TEST_F(DbasTest, ModuleMapWithItsTitleAndBoxes) {
  run("7\n");
  const SharedState& s = m.state;
  // 5 blanks, 8 letters, 43 blanks, 18 letters and 6 blanks fill the 80 columns; the whole row is
  // compared, so nothing else may stand in it.
  EXPECT_EQ(m.row(1), std::string(5, ' ') + "Veltrana" + std::string(43, ' ') + "View Quick Reviews" + "      ");
  EXPECT_EQ(m.fg(1, 6), s.titleColor);
  // A background has only the colours 0 to 7, so the low three bits of the border colour count: 12
  // would show as 4.
  EXPECT_EQ(m.bg(1, 6), s.border[kMenu] & 7);
  EXPECT_EQ(m.bg(2, 1), s.background[kMenu]);
  // The instructions close the box when the prompt suffix has ten characters.
  EXPECT_EQ(m.text(11, 25, 36), "┌──────────────────────────────────┐");
  EXPECT_EQ(m.text(12, 25, 36), "│ To View: highlight desired module│");
  EXPECT_EQ(m.text(13, 25, 36), "│          and hit ENTER           │");
  EXPECT_EQ(m.text(14, 25, 36), "│  -► to move box clockwise        │");
  EXPECT_EQ(m.text(15, 25, 36), "│  ◄- to move box counter-clockwise│");
  EXPECT_EQ(m.text(16, 25, 36), "└──────────────────────────────────┘");
  EXPECT_EQ(m.fg(12, 27), s.inputColor[kMenu]);  // box 0 keeps the frame colour
  // A module box, and the two on the bottom row.
  EXPECT_EQ(m.text(3, 43, 13), "┌───────────┐");
  EXPECT_EQ(m.text(4, 43, 13), "│Descriptive│");
  EXPECT_EQ(m.text(5, 43, 13), "│Statistics │");
  EXPECT_EQ(m.text(6, 43, 13), "└───────────┘");
  EXPECT_EQ(m.text(23, 27, 19), "│Multiple Variable│");
  EXPECT_EQ(m.text(25, 27, 32), "└─────────────────┘ └──────────┘");
  EXPECT_EQ(m.text(11, 68, 12), "│  Random  │");
  // Box 1 starts highlighted: text and background exchanged.
  EXPECT_EQ(m.text(4, 28, 15), "│  Exit View  │");
  // The extra parentheses are needed: without them the preprocessor would split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ(coloursOf(m, 1), (BoxColours{s.inputColor[kMenu], s.background[kMenu], s.messageColor[kMenu] & 7}));
  EXPECT_EQ(coloursOf(m, 2), (BoxColours{s.inputColor[kMenu], s.messageColor[kMenu], s.background[kMenu]}));
}

TEST_F(DbasTest, HighlightMovesAroundTheMapAndWraps) {
  struct Case {
    const char* keys;
    int box;
  };
  // The walk starts at box 1, so eleven steps right reach box 12 and one step left reaches it as
  // well, over the wrap. Other keys, such as UP or a letter, must neither move the highlight nor
  // end the viewer.
  for (const Case& c : {Case{"", 1}, Case{"{RIGHT}", 2}, Case{"{LEFT}", 12}, Case{"{LEFT}{LEFT}{LEFT}", 10},
                        Case{"{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", 12},
                        Case{"{LEFT}{RIGHT}", 1}, Case{"{LEFT}{RIGHT}{RIGHT}", 2}, Case{"{UP}x{DOWN}{RIGHT}", 2}}) {
    SCOPED_TRACE(c.keys);
    auto t = dbasRun(std::string("7\n") + c.keys);
    EXPECT_EQ(highlighted(*t), c.box) << t->screen();
  }
}

TEST_F(DbasTest, EnterOnTheExitBoxLeavesTheViewer) {
  run("7\n{RIGHT}{LEFT}\n");
  EXPECT_EQ(m.text(6, 36, 9), "DBAS MENU");
  EXPECT_EQ(m.text(22, 5, 20), "Enter a number (1-10");
}

// The first item of each module's stretch is its heading.
TEST_F(DbasTest, QuickReviewOfEveryModuleThenTheMapAgain) {
  struct Case {
    int box;
    std::string heading;
  };
  const Case cases[] = {
      {2, "DESCRIPTIVE STATISTICS  -  QUICK REVIEW"},
      {3, "PROBABILITY FUNCTIONS  -  QUICK REVIEW"},
      {4, "RANDOM SAMPLING  -  QUICK REVIEW"},
      {5, "HYPOTHESIS TESTING  -  QUICK REVIEW"},
      {6, "CHI-SQUARE ANALYSIS  -  QUICK REVIEW"},
      {7, "BI-VARIATE REGRESSION ANALYSIS  -  QUICK REVIEW"},
      {8, "MULTIPLE VARIABLE REGRESSION  -  QUICK REVIEW"},
      {9, "ANALYSIS OF VARIANCE  -  QUICK REVIEW"},
      {10, "NON-PARAMETRIC STATISTICS  -  QUICK REVIEW"},
      {11, "BAYESIAN ANALYSIS  -  QUICK REVIEW"},
      {12, "TIME SERIES ANALYSIS  -  QUICK REVIEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    std::string keys = "7\n";
    // Box 1 is highlighted at the start, so box n takes n - 1 steps to the right.
    for (int i = 1; i < c.box; ++i) keys += "{RIGHT}";
    auto t = dbasRun(keys + "\n");
    EXPECT_NE(t->row(4).find(c.heading), std::string::npos) << t->screen();
    EXPECT_EQ(t->text(1, 1, 50), t->state.screenTitle);
    EXPECT_EQ(t->fg(4, 30), t->state.messageColor[kMenu]);
    // The stretch ends before the next module's heading.
    const std::string screen = t->screen();
    // The heading itself contains "QUICK REVIEW", so the search has to start behind it; a second
    // find would be the heading of the next module.
    EXPECT_EQ(screen.find("QUICK REVIEW", screen.find(c.heading) + c.heading.size()), std::string::npos);
    EXPECT_EQ(t->text(24, 35, 10), "hit ENTER ");

    // One more ENTER leaves the review. The highlight must still be on the box just viewed, not
    // back at the exit box.
    t = dbasRun(keys + "\n\n");
    EXPECT_EQ(t->text(1, 6, 8), "Veltrana");
    EXPECT_EQ(highlighted(*t), c.box);
  }
}

TEST_F(DbasTest, QuickReviewsAreReadOncePerRun) {
  // Every opening of the file after the first fails.
  m.faults.add({FileOp::OpenRead, "ZOR-QUI", failure::kFileNotFound, -1, 1});
  // The first part views a review, goes back to the exit box and returns to the menu; the second
  // opens the viewer again within the same run. If that read the file anew, it would meet the
  // fault and ask for the disk.
  run("7\n{RIGHT}\n\n{LEFT}\n" "7\n{RIGHT}\n");
  EXPECT_NE(m.row(4).find("DESCRIPTIVE STATISTICS"), std::string::npos) << m.screen();
  EXPECT_FALSE(m.shows("Insert PROGRAM disk"));
  // A new start of the program reads it again.
  auto t = dbasRun("7\n", [](TestMachine& t) { t.faults.add({FileOp::OpenRead, "ZOR-QUI", failure::kFileNotFound}); });
  EXPECT_EQ(t->text(12, 24, 30), "Insert PROGRAM disk in drive A") << t->screen();
}

TEST_F(DbasTest, MissingQuickReviewFileAsksForTheProgramDiskUntilItIsThere) {
  // Two failures, then success: the opening by "7" fails first, the first further ENTER meets the
  // second failure, and the next one finds the file. Each run below has its own machine and so its
  // own count.
  auto missingTwice = [](TestMachine& t) { t.faults.add({FileOp::OpenRead, "ZOR-QUI", failure::kFileNotFound, 2}); };
  auto t = dbasRun("7\n", missingTwice);
  EXPECT_EQ(t->result().how, RunEnd::ScriptEnded);
  EXPECT_EQ(t->text(12, 24, 30), "Insert PROGRAM disk in drive A") << t->screen();
  // ENTER tries again: still missing.
  t = dbasRun("7\n\n", missingTwice);
  EXPECT_EQ(t->text(12, 24, 30), "Insert PROGRAM disk in drive A");
  // Then there: the map is as it was, and the reviews show.
  t = dbasRun("7\n\n\n", missingTwice);
  EXPECT_EQ(t->text(1, 6, 8), "Veltrana");
  EXPECT_EQ(t->text(12, 25, 36), "│ To View: highlight desired module│");
  EXPECT_EQ(highlighted(*t), 1);
  t = dbasRun("7\n\n\n{RIGHT}\n", missingTwice);
  EXPECT_NE(t->row(4).find("DESCRIPTIVE STATISTICS"), std::string::npos) << t->screen();
}

TEST_F(DbasTest, ShortQuickReviewFileAsksForTheProgramDisk) {
  // The fixture's machine serves only as the source of the complete file; the runs use machines of
  // their own, on which half of it is written back.
  const std::string whole = m.readFile('A', "ZOR-QUI");
  auto cutShort = [&](TestMachine& t) { t.writeFile('A', "ZOR-QUI", whole.substr(0, whole.size() / 2)); };
  // The second script retries once. The file is still cut short, so the same question must come
  // again, without an error stop.
  for (const char* keys : {"7\n", "7\n\n"}) {
    auto t = dbasRun(keys, cutShort);
    EXPECT_EQ(t->result().how, RunEnd::ScriptEnded);
    EXPECT_EQ(t->text(12, 24, 30), "Insert PROGRAM disk in drive A") << t->screen();
  }
}

TEST_F(DbasTest, HighlightColoursOnMonochromeAndCloseColours) {
  struct Case {
    const char* monitor;
    int message;
    int background;
    BoxColours lit;
    BoxColours plain;
  };
  // A colour monitor exchanges text and background: 3 on 5 becomes 5 on 3, with the frame still
  // 14. For 12 and 5 the highlight is black on 7 instead. On monochrome the colours set in the
  // state have no effect on either kind of box.
  for (const Case& c : {
           Case{"N", 15, 5, {0, 0, 7}, {15, 7, 0}},
           Case{"Y", 12, 5, {0, 0, 7}, {14, 12, 5}},  // 12 and 5 differ by exactly 7
           Case{"Y", 3, 5, {14, 5, 3}, {14, 3, 5}},
       }) {
    SCOPED_TRACE(c.monitor + std::to_string(c.message));
    TestMachine t;
    t.use({registerZorDbas});
    selectModule(t.state, Module::DBAS);
    t.state.colorMonitor = c.monitor;
    t.state.messageColor[kMenu] = c.message;
    t.state.background[kMenu] = c.background;
    t.state.inputColor[kMenu] = 14;
    t.keys("7\n{RIGHT}{RIGHT}");
    t.run("ZORDBAS");
    EXPECT_EQ(coloursOf(t, 3), c.lit);
    // Box 2 was highlighted on the way to box 3, so this shows that it got its plain colours back;
    // box 12 was never lit and serves as the comparison.
    EXPECT_EQ(coloursOf(t, 2), c.plain);
    EXPECT_EQ(coloursOf(t, 12), c.plain);
  }
}

}  // namespace
}  // namespace zor::test
