// The Bayesian analysis program: its options menu, the examples, the
// keyboard set-up, the quick review and the hand-overs.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/bayes/bayn_fixture.h"

namespace zor::test {
namespace {

TEST(BaynMenu, TheOptionsMenuScreen) {
  BaynRun b;
  // The menu colours share a number by default; here every role has its own.
  b.m.state.inputColor[1] = 10;
  b.run("");
  const TestMachine& m = b.m;
  const SharedState& s = m.state;
  EXPECT_EQ(m.row(1).substr(0, s.screenTitle.size()), s.screenTitle);
  EXPECT_EQ(m.fg(1, 2), 14);
  EXPECT_EQ(m.text(3, 32, 17), "Bayesian Analysis");
  EXPECT_EQ(m.text(4, 15, 51), "┌────────────── PROGRAM OPTIONS MENU ─────────────┐");
  EXPECT_EQ(m.text(17, 15, 1), "└");
  EXPECT_EQ(m.text(16, 65, 1), "│");
  // Frame and name in the Misc. colour, the description lines in the Border
  // colour, items and numbers in the Messages colour.
  EXPECT_EQ(m.fg(4, 15), s.miscColor[1]);
  EXPECT_EQ(m.fg(3, 32), s.miscColor[1]);
  EXPECT_EQ(m.fg(24, 10), s.border[1]);
  EXPECT_EQ(m.fg(25, 30), s.border[1]);
  EXPECT_EQ(m.text(25, 27, 27), "FROM PRIOR PROBABILITY DATA");
  const char* items[] = {"ENTER DATA FROM KEYBOARD", "ENTER EXAMPLE PROBLEM #1", "ENTER EXAMPLE PROBLEM #2",
                         "VIEW CURRENT PROBLEM",     "EDIT CURRENT PROBLEM",     "QUICK REVIEW",
                         "RUN PROBLEM",              "RETURN TO MAIN MENU",      "QUIT"};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(m.text(7 + i, 25, 3), " " + std::to_string(i + 1) + " ");
    EXPECT_EQ(m.text(7 + i, 28, 5), "  =  ");
    EXPECT_EQ(m.text(7 + i, 33, std::string(items[i]).size()), items[i]);
    EXPECT_EQ(m.fg(7 + i, 33), s.messageColor[1]);
  }
  EXPECT_EQ(m.text(20, 9, 57), "Enter a number (1-9) for your selection from this menu & ");
  EXPECT_EQ(m.fg(20, 9), s.inputColor[1]);
}

TEST(BaynMenu, ViewEditAndRunNeedAProblem) {
  for (const char* choice : {"4", "5", "7"}) {
    SCOPED_TRACE(choice);
    BaynRun b;
    b.run(std::string(choice) + "\n");
    // The data flash at column 29, a beep, then blanks; the choice is read again.
    EXPECT_EQ(b.m.beeps(), 1);
    EXPECT_EQ(b.m.text(22, 29, 30), std::string(30, ' '));
    EXPECT_EQ(b.m.result().how, RunEnd::ScriptEnded);
    EXPECT_EQ(b.m.result().programs, std::vector<std::string>{"ZORBAYN"});
    EXPECT_TRUE(b.m.shows("PROGRAM OPTIONS MENU"));
  }
}

TEST(BaynMenu, AnswersOutsideTheMenuAreReadAgain) {
  BaynRun b;
  b.run("0\n10\nx\n8.4\n");
  EXPECT_EQ(b.m.lastProgram(), "ZORMENU");
  EXPECT_EQ(b.m.state.actionCode, 8);
}

TEST(BaynMenu, ExamplesAreLoadedIntoTheKeptTables) {
  struct Case {
    const char* keys;
    int states;
    std::vector<std::vector<float>> conditional;
    std::vector<float> priors;
  };
  const Case cases[] = {
      {"2\n", 2, {{0.9f, 0.1f}, {0.2f, 0.8f}}, {0.9f, 0.1f}},
      {"3\n", 4, {{0.8f, 0.2f}, {0.6f, 0.4f}, {0.3f, 0.7f}, {0.1f, 0.9f}}, {0.2f, 0.4f, 0.3f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    BaynRun b;
    SharedState& s = b.m.state;
    // What an earlier problem left: the reset clears columns 1 to 25.
    b.problem(wideConditional(), widePriors());
    s.dataTable[25][100] = 7;
    s.pointCount[3] = 9;
    s.columnName[21] = "X";
    s.currentFileName = "OLD";
    b.run(c.keys);
    EXPECT_EQ(s.dataState, 1);
    EXPECT_EQ(s.observationCount, c.states);
    EXPECT_EQ(s.columnCount, 2);
    for (int st = 1; st <= c.states; ++st) {
      for (int p = 1; p <= 2; ++p) EXPECT_EQ(s.dataTable[p][39 + st], double(c.conditional[st - 1][p - 1]));
      EXPECT_EQ(s.dataTable[1][79 + st], double(c.priors[st - 1]));
    }
    EXPECT_EQ(s.dataTable[3][40], 0);
    EXPECT_EQ(s.dataTable[1][80 + c.states], 0);
    EXPECT_EQ(s.dataTable[20][59], 0);
    EXPECT_EQ(s.dataTable[25][100], 0);
    EXPECT_EQ(s.pointCount[3], 0);
    EXPECT_EQ(s.columnName[21], "");
    EXPECT_EQ(s.currentFileName, "");
    // The menu is back where the pop-up stood, and the next choice is read.
    EXPECT_EQ(b.m.text(10, 33, 20), "VIEW CURRENT PROBLEM");
    EXPECT_EQ(b.m.text(12, 22, 2), "  ");
    EXPECT_EQ(b.m.result().how, RunEnd::ScriptEnded);
  }
}

TEST(BaynSetUp, TheTableDimensionsAreAskedUntilConfirmed) {
  BaynRun b;
  // 0 and 21 are refused, 2.5 is 2 (halves to even); N asks again.
  b.run("1\n0\n21\n2.5\n20\nN\n3\n4\nY\n");
  const SharedState& s = b.m.state;
  EXPECT_EQ(b.m.lastProgram(), "ZORTABLE");
  EXPECT_EQ(s.observationCount, 3);
  EXPECT_EQ(s.columnCount, 4);
  EXPECT_EQ(s.entryMode, "");
  EXPECT_EQ(s.dataState, 0);
  const std::vector<ScreenRows> screens = b.screens();
  // The set-up screen as it asks for the states.
  auto setUp = std::find_if(screens.begin(), screens.end(),
                            [](const ScreenRows& r) { return r[6].find("Table Dimensions") != std::string::npos; });
  ASSERT_NE(setUp, screens.end());
  const ScreenRows& first = *setUp;
  EXPECT_EQ(first[3].substr(15, 40), "BAYN..." + s.messages[12] + " for keyboard entry");
  EXPECT_EQ(first[6].substr(31, 16), "Table Dimensions");
  EXPECT_EQ(first[9].substr(9, 50), "Enter Number of States (Rows: 1-20) and " + s.promptSuffix);
  EXPECT_EQ(first[9].substr(69, 1), "?");  // the answer field at column 70
}

TEST(BaynSetUp, EscAtTheFirstQuestionBringsTheProblemBack) {
  // Example 1 in memory; keyboard entry, then Esc at the number of states,
  // also after N: the menu with the example as it was.
  for (const char* keys : {"2\n1\n{ESC}", "2\n1\n3\n4\nN\n{ESC}"}) {
    BaynRun b;
    b.run(keys);
    const SharedState& s = b.m.state;
    EXPECT_TRUE(b.m.shows("PROGRAM OPTIONS MENU")) << keys << b.m.screen();
    EXPECT_EQ(s.dataState, 1) << keys;
    EXPECT_EQ(s.observationCount, 2) << keys;
    EXPECT_EQ(s.columnCount, 2) << keys;
    EXPECT_EQ(s.dataTable[1][40], static_cast<double>(0.9f)) << keys;
    EXPECT_EQ(s.dataTable[1][81], static_cast<double>(0.1f)) << keys;
    EXPECT_FALSE(s.beforeSetUp);
  }
}

TEST(BaynSetUp, TheSetUpScreenColours) {
  BaynRun b;
  b.run("1\n2\n2\n");
  const TestMachine& m = b.m;
  const SharedState& s = m.state;
  EXPECT_EQ(m.fg(4, 16), s.miscColor[3]);
  EXPECT_EQ(m.fg(7, 32), s.inputColor[3]);
  EXPECT_EQ(m.fg(10, 10), s.messageColor[3]);
  EXPECT_EQ(m.fg(12, 10), s.messageColor[3]);
  EXPECT_EQ(m.text(12, 10, 45), "Enter Number of Predictions (Cols: 1-20) and ");
  EXPECT_EQ(m.text(16, 10, 41), "Is the problem set up correctly? Y/N and ");
  EXPECT_EQ(m.fg(16, 10), s.miscColor[3]);
  EXPECT_EQ(m.bg(16, 10), s.background[3]);
}

TEST(BaynMenu, HandOvers) {
  struct Case {
    const char* keys;
    const char* program;
  };
  for (const Case& c : {Case{"5\n", "ZORTABLE"}, Case{"8\n", "ZORMENU"}}) {
    SCOPED_TRACE(c.keys);
    BaynRun b;
    b.problem({{1}}, {1});
    b.run(c.keys);
    EXPECT_EQ(b.m.result().how, RunEnd::Unregistered);
    EXPECT_EQ(b.m.lastProgram(), c.program);
    // An edit keeps the problem for the editor to show.
    EXPECT_EQ(b.m.state.dataState, 1);
  }
  BaynRun quit;
  quit.run("9\n");
  EXPECT_EQ(quit.m.result().how, RunEnd::Ended);
  EXPECT_EQ(quit.m.row(1), std::string(80, ' '));
}

TEST(BaynMenu, QuickReview) {
  BaynRun b;
  b.m.state.inputColor[1] = 10;  // not the Messages colour
  b.run("6\n");
  // After the title line and two empty lines, items 143 to 159 without their
  // first character.
  EXPECT_EQ(b.m.text(4, 1, 54), "                    BAYESIAN ANALYSIS  -  QUICK REVIEW");
  EXPECT_EQ(b.m.text(20, 1, 47), " Use the revised probabilities to choose the be");
  EXPECT_EQ(b.m.text(21, 1, 20), std::string(20, ' '));
  EXPECT_EQ(b.m.fg(4, 20), b.m.state.inputColor[1]);
  EXPECT_EQ(b.m.text(24, 35, 10), b.m.state.promptSuffix);
  // ENTER: the menu again.
  BaynRun back;
  back.run("6\n\n");
  EXPECT_TRUE(back.m.shows("PROGRAM OPTIONS MENU"));
}

TEST(BaynRoad, AKeyboardProblemThroughTheTableEditorIsRun) {
  BaynRun b;
  b.m.use({registerZorBayn, registerZorTable});
  // Two states, three predictions: the third is impossible in both.
  b.run("1\n2\n3\nY\n"
        ".5\n.5\n0\n.25\n.75\n0\nF"
        ".4\n.6\nF"
        "7\nD\nROAD\nR\n");
  EXPECT_EQ(b.m.result().programs, (std::vector<std::string>{"ZORBAYN", "ZORTABLE", "ZORBAYN"}));
  EXPECT_EQ(b.m.state.dataState, 1);
  const std::vector<std::string> lines = b.fileLines("O-ROAD");
  // The marginals 0.2 + 0.15, 0.2 + 0.45 and 0; the revised probabilities
  // .2 / .35, .15 / .35, .2 / .65, .45 / .65.
  const Printed marginal = readTable(lines, "Prediction Marginal Probabilities", false);
  EXPECT_EQ(marginal, (Printed{{{1, 1}, "0.3500"}, {{2, 1}, "0.6500"}, {{3, 1}, "0"}}));
  const Printed revised = readTable(lines, "Pred Revised Probabilities", true);
  EXPECT_EQ(revised, (Printed{{{1, 1}, "0.5714"},
                              {{1, 2}, "0.4286"},
                              {{2, 1}, "0.3077"},
                              {{2, 2}, "0.6923"},
                              {{3, 1}, "undefined"},
                              {{3, 2}, "undefined"}}));
  EXPECT_EQ(lines.back(), b.m.state.messages[11]);
}

}  // namespace
}  // namespace zor::test
