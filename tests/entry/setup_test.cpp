// The new-problem sequence: the questions of every module, the entry form in
// both modes and layouts, the confirmation.
#include "tests/entry/entry_fixture.h"

namespace zor::test {
namespace {

// One row of the table below: what the state holds before the run, what is typed, and the shape
// that must stand in the state at the hand over.
struct SetupCase {
  const char* module;
  int columnCount;         // set before the run (hypothesis form), 0 if not
  int problemOption3;      // set before the run (hypothesis form)
  const char* keys;
  int expectColumns;
  // Entry 0 belongs to column 1, because pointCount and columnName are read from index 1; in {10,
  // 12} the 12 is compared with pointCount[2].
  std::vector<int> expectCounts;
  std::vector<std::string> expectNames;
};

// gtest builds a new fixture object for each row, so nothing that one module's set-up leaves in
// the state reaches the next row.
class NewProblem : public EntryTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(NewProblem, ReachesTheTableEditorWithTheShapeSet) {
  const SetupCase& c = GetParam();
  module(c.module);
  // These presets stand in for the hypothesis form and must be in place before the run, since they
  // decide the questions: 1 column asks one count, 2 columns with option 1 ask two counts (10 and
  // 12), 2 columns with option 2 ask one count shared by both (15 and 15).
  m.state.columnCount = c.columnCount;
  m.state.problemOption3 = c.problemOption3;
  RunResult r = run(c.keys);
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.entryMode, "");
  EXPECT_EQ(m.state.columnCount, c.expectColumns);
  // The loops go by the length of the expected lists, so a column left out of a row's list is not
  // compared; a new row should list as many entries as expectColumns says.
  for (std::size_t i = 0; i < c.expectCounts.size(); ++i) {
    EXPECT_EQ(m.state.pointCount[i + 1], c.expectCounts[i]) << "column " << i + 1;
  }
  for (std::size_t i = 0; i < c.expectNames.size(); ++i) {
    EXPECT_EQ(m.state.columnName[i + 1], c.expectNames[i]) << "column " << i + 1;
  }
}

// In the scripts F closes the counts form without an ENTER, so in "12\nFA\nB\n{END}Y\n" the A
// after it already begins the first name; {END} closes the names form and the last Y confirms. The
// ANOV row goes from F straight to {END}, which is why its three names are blanks. The TIMS row
// types 5 years and expects 20 points, 5 x 4. Grouped DSTA and the goodness of fit row ask no
// names and get fixed ones.
INSTANTIATE_TEST_SUITE_P(
    EveryModule, NewProblem,
    ::testing::Values(
        SetupCase{"DSTA", 0, 0, "R\n25\nAge\nY\n", 1, {25}, {"Age"}},
        SetupCase{"DSTA", 0, 0, "G\n5\nY\n", 3, {5, 5, 5}, {"Lower", "Upper", "Count"}},
        SetupCase{"CHIS", 0, 0, "1\n4\n.05\n7.81\nY\n", 2, {4, 4}, {"Obs", "Exp"}},
        SetupCase{"CHIS", 0, 0, "2\n3\n4\n.05\n12.59\nA\nB\nC\n{END}Y\n", 3, {4, 4, 4}, {"A", "B", "C"}},
        SetupCase{"SREG", 0, 0, "10\n.05\n2.306\nX\nY\n{END}Y\n", 2, {10, 10}, {"X", "Y"}},
        SetupCase{"MREG", 0, 0, "R\n3\n20\nY1\nX1\nX2\n{END}Y\n", 3, {20, 20, 20}, {"Y1", "X1", "X2"}},
        SetupCase{"NPAR", 0, 0, "1\n.05\n10\n12\nFA\nB\n{END}Y\n", 2, {10, 12}, {"A", "B"}},
        SetupCase{"ANOV", 0, 0, "1\n3\n.05\n5\n6\n7\nF{END}Y\n", 3, {5, 6, 7}, {" ", " ", " "}},
        SetupCase{"TIMS", 0, 0, "2\nY\n5\nSales\nY\n", 1, {20}, {"Sales"}},
        SetupCase{"DBAS", 0, 0, "2\n5\n6\nFP\nQ\n{END}Y\n", 2, {5, 6}, {"P", "Q"}},
        SetupCase{"HYPT", 1, 0, "20\nX\nY\n", 1, {20}, {"X"}},
        SetupCase{"HYPT", 2, 1, "10\n12\nFA\nB\n{END}Y\n", 2, {10, 12}, {"A", "B"}},
        SetupCase{"HYPT", 2, 2, "15\nA\nB\n{END}Y\n", 2, {15, 15}, {"A", "B"}}));

// Esc at the set-up's first question, whatever it is, leaves the set-up with
// the problem that was in memory before it; after N at the confirmation the
// first question is asked again and takes Esc again. Later questions ignore it.
TEST(SetUpWayOut, EscAtTheFirstQuestionGivesBackTheProblemInMemory) {
  // An empty next marks the case where Esc must have no effect: the program is then expected to be
  // still asking rather than to have handed over.
  struct Case {
    const char* module;
    int columnCount;  // as the hypothesis form leaves it
    int problemOption3;
    const char* keys;
    const char* next;
  };
  // DBAS goes back to ZORDBAS, the other modules to ZORFULL. The two HYPT cases begin at different
  // first questions, one sample size or the counts form, and both must take Esc. In the last case
  // R has already answered the first question, so Esc falls on the second.
  for (const Case& c : {Case{"DSTA", 0, 0, "{ESC}", "ZORFULL"}, Case{"ANOV", 0, 0, "{ESC}", "ZORFULL"},
                        Case{"SREG", 0, 0, "{ESC}", "ZORFULL"}, Case{"DBAS", 0, 0, "{ESC}", "ZORDBAS"},
                        Case{"HYPT", 1, 0, "{ESC}", "ZORFULL"}, Case{"HYPT", 2, 1, "{ESC}", "ZORFULL"},
                        Case{"DSTA", 0, 0, "R\n25\nAge\nN\n{ESC}", "ZORFULL"},
                        Case{"DSTA", 0, 0, "R\n{ESC}", ""}}) {
    SCOPED_TRACE(std::string(c.module) + " " + c.keys);
    // A machine of its own for each case, since this is a plain TEST without a fixture and
    // left-over state would blur what was given back.
    TestMachine t;
    t.use({registerZorEntry});
    SharedState& s = t.state;
    s.moduleCode = c.module;
    s.moduleName = "Module";
    // The old problem gets values that differ from the cleared ones set further down, so the
    // checks at the end can tell a restored field from one that was just left alone.
    s.levelCount = 1;
    s.columnCount = 1;
    s.pointCount[1] = 2;
    s.columnName[1] = "OLD";
    s.dataTable[1][1] = 4;
    s.dataTable[1][2] = 5;
    s.problemOption1 = 1;
    s.dataState = 1;
    s.currentFileName = "OLD";
    // As the options menu keeps the state and clears the problem.
    keepStateBeforeSetUp(s);
    // The clearing has to follow keepStateBeforeSetUp: done earlier, the kept copy would hold the
    // empty problem. With the HYPT case of 2 columns, columnCount goes from 1 to 2 here and must
    // come back as 1.
    s.columnCount = c.columnCount;
    s.pointCount[1] = 0;
    s.columnName[1] = "";
    s.dataTable[1] = {};
    s.problemOption1 = 0;
    s.problemOption3 = c.problemOption3;
    s.dataState = 0;
    s.currentFileName = "";
    s.entryMode = "";
    t.keys(c.keys);
    const RunResult r = t.run("ZORENTRY");
    // Here the set-up has not been left, so there is nothing to give back yet and the checks below
    // are skipped.
    if (std::string(c.next).empty()) {
      EXPECT_EQ(r.how, RunEnd::ScriptEnded) << t.screen();
      EXPECT_EQ(t.text(8, 5, 21), "Number of Data Points") << "still asking";
      continue;
    }
    EXPECT_EQ(t.lastProgram(), c.next) << t.screen();
    EXPECT_EQ(s.columnCount, 1);
    EXPECT_EQ(s.pointCount[1], 2);
    EXPECT_EQ(s.columnName[1], "OLD");
    EXPECT_EQ(s.dataTable[1][2], 5);
    EXPECT_EQ(s.problemOption1, 1);
    EXPECT_EQ(s.dataState, 1);
    EXPECT_EQ(s.currentFileName, "OLD");
    // The kept copy must be used up by the way out; a copy still standing would describe a set-up
    // that is already over.
    EXPECT_FALSE(s.beforeSetUp);
  }
}

// The script ends at the third question, so the two answered prompts are still on the screen with
// their answers. text takes row, column and length, and the expected string must be as long as the
// length asked for, trailing blanks included.
TEST_F(EntryTest, HeadingAndPromptsFollowThePromptConvention) {
  module("MREG", "Multiple Regression");
  RunResult r = run("R\n4\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(3, 12, 55), "Multiple Regression - Problem Set Up for Keyboard Entry");
  EXPECT_EQ(m.text(6, 5, 50), "Raw or Correlation Data: Enter R or C & hit ENTER ");
  // An answer is shown in a field three characters wide at column 60, filled from the right: "  R"
  // here and "  4" for the number of variables.
  EXPECT_EQ(m.text(6, 60, 3), "  R");
  EXPECT_EQ(m.text(8, 5, 47), "Number of Variables: Enter 2 - 10  & hit ENTER ");
  EXPECT_EQ(m.text(8, 60, 3), "  4");
  // Four variables need at least five points.
  EXPECT_EQ(m.text(10, 5, 49), "Number of Data Points: Enter 5 - 100  & hit ENTER");
  EXPECT_EQ(m.state.columnCount, 4);
  EXPECT_EQ(m.fg(6, 5), m.state.messageColor[3]);
}

// The lower bound follows from the answer before it: with 4 variables it is 5 points, so the
// second 4 is refused, and pointCount must stay 0 instead of taking the refused number.
TEST_F(EntryTest, MultipleRegressionWithFourVariablesRefusesFourPoints) {
  module("MREG");
  RunResult r = run("R\n4\n4\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.pointCount[1], 0);
  EXPECT_EQ(m.text(10, 60, 2), "?\u2588");  // the field is read again, empty
}

// The refused 4 is followed by a 5 in the same field, which is taken. The one count typed goes to
// all four columns, hence the look at pointCount[4], and also to observationCount. {END} without
// names is enough to finish the form.
TEST_F(EntryTest, MultipleRegressionCountsTheObservations) {
  module("MREG");
  RunResult r = run("R\n4\n4\n5\n{END}Y\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.pointCount[4], 5);
  EXPECT_EQ(m.state.observationCount, 5);
}

// For this choice the typed rows, 4, give 4 - 1 = 3 degrees of freedom, and the two columns are
// fixed. The set-up's screen still stands when the run stops at the hand over, so its prompts can
// be looked for then.
TEST_F(EntryTest, GoodnessOfFitNeverAsksForColumns) {
  module("CHIS");
  RunResult r = run("1\n4\n.05\n7.81\nY\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_FALSE(m.shows("Number of Columns"));
  EXPECT_TRUE(m.shows("Number of Rows: Enter 2 - 10"));
  EXPECT_EQ(m.state.problemOption1, 1);
  EXPECT_EQ(m.state.alphaError, 0.05);
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 3);
  EXPECT_EQ(m.state.criticalValue, 7.81);
  EXPECT_TRUE(m.shows("Degrees of Freedom:  3"));
  EXPECT_TRUE(m.shows("Enter Critical Chi Square Value & hit ENTER"));
}

// Menu choice 2 is stored as problemOption1 0, while the goodness of fit choice 1 is stored as 1.
// The script stops after alpha, at which point the degrees of freedom must already be worked out.
TEST_F(EntryTest, TestForIndependenceDegreesOfFreedom) {
  module("CHIS");
  RunResult r = run("2\n3\n4\n.05\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.problemOption1, 0);
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 6);  // (3 - 1) x (4 - 1)
}

// Ten pairs give 10 - 2 = 8 degrees of freedom. No question asks which variable is dependent: it
// is set to the second column.
TEST_F(EntryTest, BivariateRegressionStatistics) {
  module("SREG");
  RunResult r = run("10\n.05\n2.306\nX\nY\n{END}Y\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.dependentVariable, 2);
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 8);
  EXPECT_EQ(m.state.criticalValue, 2.306);
}

// The prompt shows .05 / 2 = .025, written without a leading zero and with a blank behind it, so
// the text searched for needs that blank before the bracket.
TEST_F(EntryTest, CriticalTValueShowsHalfTheAlpha) {
  module("SREG");
  RunResult r = run("10\n.05\n");
  expectWaiting(r);
  EXPECT_TRUE(m.shows("Enter Critical T-Value (Alpha/2 = .025 ) & hit ENTER"));
}

// Y to the seasonal question makes the next number one of years: 5 years of 4 quarters give 20
// points. The 4 is kept in problemOption2 and the product, not the years, goes to pointCount.
TEST_F(EntryTest, SeasonalYearsAreQuarters) {
  module("TIMS");
  RunResult r = run("2\nY\n5\nSales\nY\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.problemOption1, 1);
  EXPECT_EQ(m.state.problemOption2, 4);
  EXPECT_EQ(m.state.pointCount[1], 20);
  EXPECT_TRUE(m.shows("Number of Years: Enter 2 - 10"));
  EXPECT_TRUE(m.shows("    Number of points =  20 "));
}

// The smoothing coefficient is kept in criticalValue, the field that holds the critical chi square
// or t value in other modules, so code that reads it has to know the module.
TEST_F(EntryTest, AnalysisMethodReplacesTheOptionLines) {
  module("TIMS");
  // Trend, exponential smoothing: a coefficient of 1.5 is refused, .3 taken.
  RunResult r = run("1\n2\n1.5\n.3\n12\nX\nY\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.problemOption1, 0);
  EXPECT_EQ(m.state.problemOption2, 2);
  EXPECT_EQ(m.state.criticalValue, 0.3);
  EXPECT_EQ(m.text(6, 5, 16), "ANALYSIS METHOD:");
  EXPECT_EQ(m.text(6, 25, 19), "1 = Moving Averages");
  EXPECT_EQ(m.text(8, 25, 17), "3 = Least Squares");
  EXPECT_EQ(m.text(9, 1, 79), std::string(79, ' '));  // the old question is gone
  EXPECT_EQ(m.text(10, 5, 40), "Enter a number (1-3) for Analysis Type &");
  EXPECT_EQ(m.text(12, 5, 30), "Enter Smoothing Coefficient & ");
}

// N to the seasons leads to the method list, where 3 is taken, and then to the model, where O is
// stored as 2. The list is written over the rows of the earlier questions, so row 11 has to be
// blanked.
TEST_F(EntryTest, ClassicalWithoutSeasonsAsksTheMethodInPlace) {
  module("TIMS");
  RunResult r = run("2\nN\n3\nO\n12\nX\nY\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.problemOption1, 1);
  EXPECT_EQ(m.state.problemOption2, 3);
  EXPECT_EQ(m.state.problemOption3, 2);  // logarithmic
  EXPECT_EQ(m.text(6, 5, 16), "ANALYSIS METHOD:");
  EXPECT_EQ(m.text(11, 1, 79), std::string(79, ' '));  // the seasonal question is gone
  EXPECT_EQ(m.state.pointCount[1], 12);
}

// The reminder about ranks comes up with the option lines still standing, which the looks at rows
// 6 and 9 check; the TIMS set-up replaces its lines instead.
TEST_F(EntryTest, SpearmanNeedsRanks) {
  module("NPAR");
  RunResult r = run("4\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.problemOption1, 4);
  EXPECT_TRUE(m.shows("Spearman Model REQUIRES Rank Data!"));
  EXPECT_EQ(m.text(6, 5, 8), "OPTIONS:");
  EXPECT_EQ(m.fg(6, 5), m.state.inputColor[3]);
  EXPECT_EQ(m.text(9, 25, 29), "4 = Spearman Rank Correlation");
}

// The second round has to overwrite the first completely: one column "A" of 10 points turns into
// three columns of 5, the first of them named "Lower".
TEST_F(EntryTest, NoAtTheConfirmationAsksEverythingAgain) {
  module("DSTA");
  RunResult r = run("R\n10\nA\nN\nG\n5\nY\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.problemOption1, 1);
  EXPECT_EQ(m.state.columnCount, 3);
  EXPECT_EQ(m.state.pointCount[1], 5);
  EXPECT_EQ(m.state.columnName[1], "Lower");
}

// The range differs from that of regression: a data base file may have a single variable, so the
// prompt says 1 - 10 and not 2 - 10.
TEST_F(EntryTest, ConfirmationSaysFileForTheDataBase) {
  module("DBAS", "Data Base");
  expectWaiting(run(""));
  EXPECT_EQ(m.text(3, 26, 27), "Data Base - Set Up New File");
  EXPECT_EQ(m.text(6, 5, 46), "Number of Variables: Enter 1 - 10  & hit ENTER");
  RunResult r = run("1\n5\nF{END}");
  expectWaiting(r);
  EXPECT_EQ(m.text(23, 13, 48), "Is the file set up correctly? Y/N and hit ENTER ");
  EXPECT_EQ(m.fg(23, 13), m.state.miscColor[3]);
}

// N does not ask the questions again here as it does for DSTA: the number of samples came from the
// hypothesis form, so control goes back to ZORHYPT.
TEST_F(EntryTest, HypothesisRefusalGoesBackToTheForm) {
  module("HYPT");
  m.state.columnCount = 1;
  RunResult r = run("20\nX\nN\n");
  expectHandOver(r, "ZORHYPT");
}

// The single name question refuses the seven letters as a whole and reads again; the names form,
// by contrast, drops the sixth character while it is typed and keeps the first five.
TEST_F(EntryTest, SingleNameLongerThanFiveIsReadAgain) {
  module("DSTA");
  RunResult r = run("R\n10\nABCDEFG\nABC\nY\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.columnName[1], "ABC");
}

// ENTER alone is an accepted name, stored as one blank and not as an empty string.
TEST_F(EntryTest, EmptySingleNameBecomesABlank) {
  module("TIMS");
  RunResult r = run("1\n1\n12\n\nY\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.columnName[1], " ");
}

// ------------------------------------------------------------ the entry form

TEST_F(EntryTest, CountsFormIgnoresADigitThatWouldPassTheBound) {
  module("NPAR");
  RunResult r = run("1\n.05\n101\n");
  expectWaiting(r);
  // Of "101" the last digit would make the value exceed 100, so it is dropped as it is typed and
  // ENTER stores 10.
  EXPECT_EQ(m.state.pointCount[1], 10);
  EXPECT_EQ(m.text(7, 44, 4), " 10 ");
  EXPECT_EQ(m.text(7, 22, 12), "Population 1");
  // The cursor went on to the second field.
  EXPECT_EQ(m.ch(8, 45), 222);
  EXPECT_TRUE(m.blinks(8, 45));
}

// The limit counts characters, not value: three zeros fill the field, so the 5 is lost and the
// stored count is 0.
TEST_F(EntryTest, CountsFormTakesAtMostThreeDigits) {
  module("DBAS");
  RunResult r = run("1\n0005\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.pointCount[1], 0);  // "000": the fourth digit is not taken
  EXPECT_EQ(m.text(7, 44, 4), " 0  ");
}

// The second count is still 0, so F is answered by one beep and the form stays open, with the
// bounds reminder on row 25 in the message colour.
TEST_F(EntryTest, CountsFormRefusesToFinishWithACountOutOfBounds) {
  module("NPAR");
  RunResult r = run("1\n.05\n10\nF");
  expectWaiting(r);
  EXPECT_EQ(m.beeps(), 1);
  EXPECT_EQ(m.text(25, 53, 15), "from 1 to 100 .");
  EXPECT_EQ(m.fg(25, 53), m.state.messageColor[3]);
  EXPECT_FALSE(m.blinks(25, 53));
}

// The first F beeps because field 2 is empty; the form goes on at that field, takes 12, and the
// second F closes it. A beep count of 1 shows that the second F was accepted quietly.
TEST_F(EntryTest, CountsFormFinishesOnlyWithEveryFieldInBounds) {
  module("NPAR");
  RunResult r = run("1\n.05\n10\nF12\nF{END}Y\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.beeps(), 1);
  EXPECT_EQ(m.state.pointCount[1], 10);
  EXPECT_EQ(m.state.pointCount[2], 12);
}

// ABCDEF is cut to ABCDE at the keyboard. The labels put the independent variable first, which
// matches dependentVariable being 2 for this module.
TEST_F(EntryTest, NamesFormIgnoresTheSixthCharacter) {
  module("SREG");
  RunResult r = run("10\n.05\n2.3\nABCDEF\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.columnName[1], "ABCDE");
  EXPECT_EQ(m.text(7, 22, 20), "Independent Variable");
  EXPECT_EQ(m.text(8, 22, 18), "Dependent Variable");
  EXPECT_EQ(m.text(4, 23, 34), "SREG Module - Enter Variable Names");
}

// Field 1 is passed with a bare ENTER and field 3 is not reached at all; both get the same single
// blank when {END} closes the form.
TEST_F(EntryTest, NamesFormEmptyNamesBecomeBlanksAndTheHelpIsCleared) {
  module("MREG");
  RunResult r = run("R\n3\n10\n\nB\n{END}");
  expectWaiting(r);
  EXPECT_EQ(m.state.columnName[1], " ");
  EXPECT_EQ(m.state.columnName[2], "B");
  EXPECT_EQ(m.state.columnName[3], " ");
  EXPECT_EQ(m.text(20, 1, 80), std::string(80, ' '));
  EXPECT_EQ(m.text(21, 1, 80), std::string(80, ' '));
}

// The panel fills rows 20 to 25, and the characters at columns 29, 39 and 51 divide it into its
// parts; a text moved across one of those columns would break the frame.
TEST_F(EntryTest, NamesFormHelpPanel) {
  module("MREG");
  RunResult r = run("R\n3\n10\n");
  expectWaiting(r);
  EXPECT_EQ(m.ch(20, 1), 223);
  EXPECT_EQ(m.ch(20, 29), 219);
  EXPECT_EQ(m.ch(20, 39), 219);
  EXPECT_EQ(m.ch(20, 51), 219);
  EXPECT_EQ(m.ch(20, 80), 223);
  EXPECT_EQ(m.ch(25, 51), 219);
  EXPECT_EQ(m.fg(20, 1), m.state.border[3]);
  EXPECT_EQ(m.text(21, 1, 19), " To Move Cursor   :");
  EXPECT_EQ(m.text(22, 41, 9), "Press end");
  EXPECT_EQ(m.fg(22, 47), m.state.miscColor[3]);
  EXPECT_EQ(m.text(21, 53, 26), "hit ENTER to complete each");
  EXPECT_EQ(m.text(24, 53, 25), "Variable Names can be 0-5");
  EXPECT_EQ(m.text(25, 53, 21), "characters in length.");
  EXPECT_EQ(m.ch(23, 52), 249);
  EXPECT_EQ(m.text(8, 45, 5), "_____");
  EXPECT_EQ(m.text(9, 27, 10), "Variable 3");
}

TEST_F(EntryTest, NamesFormCursorKeys) {
  module("MREG");
  // Down twice, a name in field 3 (the cursor stays on the last field), up
  // twice to field 1; Up is ignored while something is typed, Backspace
  // takes the Q back.
  RunResult r = run("R\n3\n10\n{DOWN}{DOWN}Z\n{UP}{UP}Q{UP}{BS}W\n{END}");
  expectWaiting(r);
  EXPECT_EQ(m.state.columnName[1], "W");
  // Field 2 was only passed over by the cursor, so it gets the blank given to unnamed variables.
  EXPECT_EQ(m.state.columnName[2], " ");
  EXPECT_EQ(m.state.columnName[3], "Z");
}

// Left takes characters off the entry but leaves them on the screen: ABC becomes A after two of
// them, Right takes the B back, and ENTER stores AB.
TEST_F(EntryTest, NamesFormRightTakesTheShownCharacterAgain) {
  module("MREG");
  RunResult r = run("R\n3\n10\nABC{LEFT}{LEFT}{RIGHT}\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.columnName[1], "AB");
}

// Two Lefts empty the entry and Down leaves without ENTER, so nothing is stored and the field goes
// back to the five underscores of an empty name.
TEST_F(EntryTest, LeavingAHalfTypedFieldShowsItsValueAgain) {
  module("MREG");
  RunResult r = run("R\n3\n10\nAB{LEFT}{LEFT}{DOWN}");
  expectWaiting(r);
  EXPECT_EQ(m.state.columnName[1], "");
  EXPECT_EQ(m.text(7, 45, 5), "_____");
}

TEST_F(EntryTest, AnalysisOfVarianceTwoFactorGrid) {
  module("ANOV");
  // Two variables, 3 rows, 4 columns, alpha, then eleven of the twelve counts.
  std::string keys = "2\n3\n4\n.05\n";
  // Cells are numbered along the rows, cell = (row - 1) x 4 + column, so the eleventh ENTER fills
  // row 3, column 3: 2 x 4 + 3.
  for (int i = 0; i < 11; ++i) keys += "5\n";
  RunResult r = run(keys);
  expectWaiting(r);
  EXPECT_EQ(m.state.levelCount, 3);
  EXPECT_EQ(m.state.columnCount, 4);
  EXPECT_EQ(m.text(7, 17, 8), "Column 1");
  EXPECT_EQ(m.text(7, 47, 8), "Column 4");
  EXPECT_EQ(m.text(9, 5, 5), "Row 1");
  EXPECT_EQ(m.text(11, 5, 5), "Row 3");
  EXPECT_EQ(m.text(9, 19, 3), " 5 ");
  EXPECT_EQ(m.text(11, 39, 3), " 5 ");  // cell 11: row 3, column 3
  // The twelfth field, row 3, column 4, waits with the mark.
  EXPECT_EQ(m.ch(11, 50), 222);
  EXPECT_EQ(m.text(12, 1, 80), std::string(80, ' '));
  EXPECT_EQ(m.text(23, 21, 5), "\u25c4- -\u25ba");  // the grid's left-right help
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(m.state.pointCount[k], 5) << k;
  EXPECT_EQ(m.state.pointCount[12], 0);
}

TEST_F(EntryTest, AnalysisOfVarianceTwoFactorComplete) {
  module("ANOV");
  std::string keys = "2\n3\n4\n.05\n";
  // Cell k gets the count k + 1, from 2 to 13, so two cells exchanged or shifted would show; equal
  // counts would hide it.
  for (int i = 0; i < 12; ++i) keys += std::to_string(i + 2) + "\n";
  keys += "F{END}Y\n";
  RunResult r = run(keys);
  expectHandOver(r, "ZORTABLE");
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(m.state.pointCount[k], k + 1) << k;
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(m.state.columnName[k], " ") << k;
  EXPECT_EQ(m.state.alphaError, 0.05);
}

TEST_F(EntryTest, GridCursorMovesStopAtTheEdges) {
  module("ANOV");
  // 2 rows x 2 columns; Right, Down, Right again (stays), then a count into
  // cell 4; Left, Up: cell 1.
  RunResult r = run("2\n2\n2\n.05\n{RIGHT}{DOWN}{RIGHT}7\n{LEFT}{UP}9\n");
  expectWaiting(r);
  // Row 2, column 2 of a grid two wide is cell (2 - 1) x 2 + 2 = 4. ENTER on this last cell leaves
  // the cursor there, which is why one Left and one Up reach cell 1.
  EXPECT_EQ(m.state.pointCount[4], 7);
  EXPECT_EQ(m.state.pointCount[1], 9);
}

TEST_F(EntryTest, TwoFactorAnalysisOfVarianceAsksRowsAndColumns) {
  module("ANOV");
  RunResult r = run("2\n3\n4\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(10, 5, 18), "Variable #1 (Rows)");
  EXPECT_EQ(m.text(12, 5, 42), "Number of Groups: Enter 2 - 5  & hit ENTER");
  EXPECT_EQ(m.text(15, 5, 21), "Variable #2 (Columns)");
  EXPECT_EQ(m.fg(15, 5), m.state.miscColor[3]);
  EXPECT_EQ(m.text(17, 5, 42), "Number of Groups: Enter 2 - 5  & hit ENTER");
  EXPECT_EQ(m.text(19, 5, 32), "Enter Alpha Error ( 0 - 1 ) and ");
}

// With one factor the state holds a single level and the groups are its columns; the headings for
// rows and columns must stay away.
TEST_F(EntryTest, OneFactorAnalysisOfVarianceAsksGroups) {
  module("ANOV");
  RunResult r = run("1\n3\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.levelCount, 1);
  EXPECT_EQ(m.state.columnCount, 3);
  EXPECT_TRUE(m.shows("Number of Groups: Enter 2 - 5  & hit ENTER"));
  EXPECT_FALSE(m.shows("Variable #1 (Rows)"));
}

TEST_F(EntryTest, HypothesisUnmatchedSamplesCountsAtLeastTwo) {
  module("HYPT");
  m.state.columnCount = 2;
  m.state.problemOption3 = 1;
  RunResult r = run("1\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(7, 27, 13), "Sample Size 1");
  EXPECT_EQ(m.text(25, 53, 13), "from 2 to 100");
  // ENTER stores the 1 although the reminder asks for 2 or more; the lower bound plays no part in
  // storing a single field.
  EXPECT_EQ(m.state.pointCount[1], 1);
}

}  // namespace
}  // namespace zor::test
