/*
 * Runs the main menu program alone on a scripted test machine and checks its screen, the shared
 * state it hands to the chosen module, and how the run ends. Keys go in first, the run plays them,
 * and the screen and state left behind are then compared. The menu is the one program registered,
 * so a valid choice from 1 to 12 ends the run at the start of the next program, while a script
 * that runs out leaves the menu's screen standing for inspection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

struct Menu {
  TestMachine m;
  Menu() { m.use({registerZorMenu}); }
  // The keys must be in place before the run starts. Every test makes a fresh Menu for each run,
  // so no screen or state carries over.
  RunResult run(const std::string& keys) {
    m.keys(keys);
    return m.run("ZORMENU");
  }
};

TEST(MainMenu, ScreenTextsAndColours) {
  Menu t;
  // With no keys the run stops at the menu's first read, with the full screen drawn.
  EXPECT_EQ(t.run("").how, RunEnd::ScriptEnded);
  TestMachine& m = t.m;
  const SharedState& s = m.state;
  EXPECT_EQ(m.text(2, 1, 50), " Z.O.R.  -  Statistics for the Introductory Course");
  EXPECT_EQ(m.fg(2, 2), s.inputColor[0]);
  EXPECT_EQ(m.bg(2, 2), s.background[0]);
  EXPECT_EQ(m.bg(1, 1), s.background[0]);
  // The frame: black on the Misc. colour (9 is drawn as 1).
  EXPECT_EQ(m.ch(4, 10), 221);
  // The frame's corners are at columns 11 and 70 of rows 4 and 20; the checks at columns 10 and 71
  // look just outside it.
  EXPECT_EQ(m.ch(4, 11), 201);
  EXPECT_EQ(m.ch(4, 12), 205);
  EXPECT_EQ(m.ch(4, 70), 187);
  EXPECT_EQ(m.ch(4, 71), 222);
  EXPECT_EQ(m.ch(12, 10), 221);
  EXPECT_EQ(m.ch(12, 11), 186);
  EXPECT_EQ(m.ch(12, 12), 222);
  EXPECT_EQ(m.ch(12, 70), 186);
  EXPECT_EQ(m.ch(20, 11), 200);
  EXPECT_EQ(m.ch(20, 70), 188);
  EXPECT_EQ(m.fg(12, 11), 0);
  // The background keeps the low three bits, 9 & 7 = 1, while the title's foreground below is
  // compared with the whole value.
  EXPECT_EQ(m.bg(12, 11), s.miscColor[0] & 7);
  EXPECT_EQ(m.text(4, 29, 22), "  M A I N    M E N U  ");
  EXPECT_EQ(m.fg(4, 31), s.miscColor[0]);
  EXPECT_EQ(m.bg(4, 31), s.background[0]);
  // Items, odd in the Messages colour, even in the Input colour.
  EXPECT_EQ(m.text(6, 20, 36), "  1   =  DBAS - Data Base Management");
  // Item n is on row n + 5, so item 8 is on row 13 and the odd items fall on even rows.
  EXPECT_EQ(m.text(13, 20, 44), "  8   =  MREG - Multiple Variable Regression");
  EXPECT_EQ(m.text(17, 20, 36), " 12   =  TIMS - Time Series Analysis");
  EXPECT_EQ(m.text(18, 20, 42), " 13   =  EXIT - Return to Operating System");
  EXPECT_EQ(m.fg(6, 22), s.messageColor[0]);
  EXPECT_EQ(m.fg(7, 22), s.inputColor[0]);
  EXPECT_EQ(m.fg(18, 22), s.messageColor[0]);
  // Built from the shared messages, so the expected text and its width follow their wording.
  const std::string prompt = s.messages[0] + s.messages[2] + s.promptSuffix;
  EXPECT_EQ(m.text(23, 9, static_cast<int>(prompt.size()) + 2), prompt + "? ");
  EXPECT_EQ(m.fg(23, 9), s.inputColor[0]);
}

// Several numbers start the same program, as 3 and 4 both start ZORPRRA; the module code tells
// them apart.
struct Choice {
  int number;
  const char* program;
  const char* code;
  const char* name;
};

TEST(MainMenu, EveryChoiceStoresItsModuleAndStartsItsProgram) {
  const std::vector<Choice> choices = {
      {1, "ZORDBAS", "DBAS", "Data Base Management"},
      {2, "ZORFULL", "DSTA", "Descriptive Statistics"},
      {3, "ZORPRRA", "PROB", "Probability Functions"},
      {4, "ZORPRRA", "RAND", "Random Sampling"},
      {5, "ZORFULL", "HYPT", "Hypothesis Testing"},
      {6, "ZORFULL", "CHIS", "Chi-Square Analysis"},
      {7, "ZORFULL", "SREG", "Bi-Variate Analysis"},
      {8, "ZORFULL", "MREG", "Multiple Variable Regression"},
      {9, "ZORFULL", "ANOV", "Analysis of Variance"},
      {10, "ZORFULL", "NPAR", "Non-Parametric Statistics"},
      {11, "ZORBAYN", "BAYN", "Bayesian Analysis"},
      {12, "ZORFULL", "TIMS", "Time Series Analysis"},
  };
  for (const Choice& c : choices) {
    Menu t;
    // Whatever the previous module left.
    t.m.state.dataState = 2;
    t.m.state.currentFileName = "SALES";
    t.m.state.entryMode = "EDIT";
    t.m.state.actionCode = 7;
    RunResult r = t.run(std::to_string(c.number) + "\n");
    // Unregistered is the success here: the menu got as far as starting the program, whose name
    // the machine still reports.
    EXPECT_EQ(r.how, RunEnd::Unregistered) << c.number;
    EXPECT_EQ(t.m.lastProgram(), c.program) << c.number;
    const SharedState& s = t.m.state;
    EXPECT_EQ(s.moduleCode, c.code);
    EXPECT_EQ(s.moduleName, c.name);
    // These four were set to other values before the run, so the checks fail unless the menu
    // clears them.
    EXPECT_EQ(s.dataState, 0);
    EXPECT_EQ(s.currentFileName, "");
    EXPECT_EQ(s.entryMode, "");
    EXPECT_EQ(s.actionCode, 0);
  }
}

TEST(MainMenu, DescriptionLinesKeepTheirBlanks) {
  Menu dbas;
  dbas.run("1\n");
  EXPECT_EQ(dbas.m.state.moduleDescription1, "");
  EXPECT_EQ(dbas.m.state.moduleDescription2, "");
  Menu prob;
  prob.run("3\n");
  EXPECT_EQ(prob.m.state.moduleDescription1, " THIS PROGRAM CALCULATES PROBABILITY VALUES ");
  EXPECT_EQ(prob.m.state.moduleDescription2, " FOR SELECTED STATISTICAL FUNCTIONS ");
  Menu rand;
  rand.run("4\n");
  EXPECT_EQ(rand.m.state.moduleDescription1, " THIS PROGRAM GENERATES MULTIPLE DIGIT RANDOM NUMBERS ");
  EXPECT_EQ(rand.m.state.moduleDescription2, " AND ILLUSTRATES THE CENTRAL LIMIT THEOREM ");
  Menu chis;
  chis.run("6\n");
  EXPECT_EQ(chis.m.state.moduleDescription1, " THIS PROGRAM PERFORM CHI-SQUARE ANALYSIS FOR BOTH ");
  Menu tims;
  tims.run("12\n");
  EXPECT_EQ(tims.m.state.moduleDescription1, " THIS PROGRAM DEVELOPS A TIME SERIES MODEL USING MOVING AVERAGES, ");
  EXPECT_EQ(tims.m.state.moduleDescription2, " EXPONENTIAL SMOOTHING, AND REGRESSION TECHNIQUES ");
}

TEST(MainMenu, AnswersAreRoundedAndAnythingElseIsReadAgain) {
  struct Case {
    const char* keys;
    const char* code;
  };
  // 4.6 is 5; halves go to the even number; letters, empty answers, 0 and 14
  // are blanked and read again.
  for (const Case& c : {Case{"4.6\n", "HYPT"}, Case{"1.5\n", "DSTA"}, Case{"2.5\n", "DSTA"},
                        Case{"12.5\n", "TIMS"}, Case{"abc\n\n0\n14\n0.5\n13.6\n99999999\n-3\n7\n", "SREG"}}) {
    // In the last case 0.5 rounds to 0 and 13.6 to 14, both outside 1 to 13, so reading goes on
    // until 7 selects SREG.
    Menu t;
    RunResult r = t.run(c.keys);
    EXPECT_EQ(r.how, RunEnd::Unregistered) << c.keys;
    EXPECT_EQ(t.m.state.moduleCode, c.code) << c.keys;
  }
  Menu t;
  t.run("abc\n");
  // The refused answer is blanked: six blanks over "? abc".
  const SharedState& s = t.m.state;
  // The prompt starts at column 9, so adding its length gives the column of the question mark.
  const int field = 9 + static_cast<int>((s.messages[0] + s.messages[2] + s.promptSuffix).size());
  EXPECT_EQ(t.m.text(23, field, 6), "?     ");
  // A refused answer longer than the six columns leaves nothing of itself.
  Menu longer;
  // Ten digits after the question mark and its blank reach twelve columns; the fourteen compared
  // also cover two beyond them.
  longer.run("1234567890\n");
  EXPECT_EQ(longer.m.text(23, field, 14), "?" + std::string(13, ' '));
}

TEST(MainMenu, ThirteenClearsTheScreenAndEndsTheRun) {
  Menu t;
  RunResult r = t.run("13\n");
  // Choice 13 ends the run itself and starts nothing, so the list of programs holds the menu
  // alone.
  EXPECT_EQ(r.how, RunEnd::Ended);
  EXPECT_EQ(r.programs, std::vector<std::string>{"ZORMENU"});
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(t.m.row(row), std::string(80, ' ')) << row;
}

TEST(MainMenu, AMissingProgramAsksForTheProgramDisk) {
  Menu t;
  // The file must go before the run. The same key ends as Unregistered in the test of every
  // choice; here the menu asks for the disk and waits until the script runs out.
  std::filesystem::remove(t.m.drivePath('A') / "ZORFULL.EXE");
  RunResult r = t.run("2\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(t.m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
}

}  // namespace
}  // namespace zor::test
