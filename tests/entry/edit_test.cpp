// The edit menu: its items per module, every action, the end checks and the
// save question.
#include "tests/entry/entry_fixture.h"

namespace zor::test {
namespace {

// One menu to expect: the module code, the two option values that can change its items, and the
// item texts in screen order with the return last. The position of a text in the list is the
// number the user types, less one.
struct MenuCase {
  const char* module;
  int problemOption1;
  int problemOption2;
  std::vector<std::string> items;
};

class EditMenuItems : public EntryTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(EditMenuItems, AreNumberedWithTheReturnLast) {
  const MenuCase& c = GetParam();
  module(c.module, "Some Module");
  // module() leaves both problem options alone, so a case that depends on them has to set them
  // itself. TIMS shows why: options 0 and 1 give four items with "Edit Analysis Type", options 1
  // and 4 give three without it.
  m.state.problemOption1 = c.problemOption1;
  m.state.problemOption2 = c.problemOption2;
  editing({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}});
  // One past the last item is refused; the menu still waits.
  RunResult r = run(std::to_string(c.items.size() + 1) + "\n");
  expectWaiting(r);
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    const int row = 10 + static_cast<int>(i);
    // The prefix " 1   =  " is 8 cells wide, hence 8 plus the length of the item. The sum holds
    // for one-digit item numbers.
    EXPECT_EQ(m.text(row, 22, 8 + static_cast<int>(c.items[i].size())),
              " " + std::to_string(i + 1) + "   =  " + c.items[i]);
    EXPECT_EQ(m.ch(row, 16), 179);
    EXPECT_EQ(m.ch(row, 64), 179);
  }
  // The left side closes on the row right below the last item: row 13 for three items, row 15 for
  // the five of MREG.
  EXPECT_EQ(m.ch(10 + static_cast<int>(c.items.size()), 16), 192);
  EXPECT_EQ(m.text(8, 28, 23), "Some Module - Edit Menu");
}

INSTANTIATE_TEST_SUITE_P(
    EveryModule, EditMenuItems,
    ::testing::Values(
        MenuCase{"DSTA", 0, 0, {"Edit Data Values", "Edit Variable Names", "Return to DSTA Menu"}},
        MenuCase{"DBAS", 0, 0, {"Edit Data Values", "Edit Variable Names", "Return to DBAS Menu"}},
        MenuCase{"CHIS", 0, 0,
                 {"Edit Data Values", "Edit Variable Names", "Edit Test Statistics", "Return to CHIS Menu"}},
        MenuCase{"ANOV", 0, 0,
                 {"Edit Data Values", "Edit Variable Names", "Edit Test Statistic", "Return to ANOV Menu"}},
        MenuCase{"TIMS", 1, 4, {"Edit Data Values", "Edit Variable Names", "Return to TIMS Menu"}},
        MenuCase{"TIMS", 0, 1,
                 {"Edit Data Values", "Edit Variable Names", "Edit Analysis Type", "Return to TIMS Menu"}},
        MenuCase{"HYPT", 0, 1,
                 {"Edit Data Values", "Edit Variable Names", "Edit Options & Statistics", "Return to HYPT Menu"}},
        MenuCase{"MREG", 0, 0,
                 {"Edit Data Values", "Edit Variable Names", "Edit Test Statistics", "Edit Regression Type",
                  "Return to MREG Menu"}}));

// With an empty script the run ends at the first prompt, so the screen is read as first drawn,
// before any key changes it.
TEST_F(EntryTest, EditMenuFrameAndPrompt) {
  module("DSTA");
  editing({{1, 2, 3}});
  RunResult r = run("");
  expectWaiting(r);
  EXPECT_EQ(m.ch(6, 13), 219);
  EXPECT_EQ(m.ch(6, 67), 219);
  EXPECT_EQ(m.ch(7, 16), 218);
  EXPECT_EQ(m.ch(7, 64), 191);
  EXPECT_EQ(m.ch(9, 16), 198);
  EXPECT_EQ(m.ch(9, 64), 181);
  // The colours are compared with the shared state rather than with fixed numbers. The menu takes
  // entry 5 of each colour array, while the edit forms reached from it take entry 4.
  EXPECT_EQ(m.fg(6, 13), m.state.border[5]);
  EXPECT_EQ(m.fg(7, 16), m.state.miscColor[5]);
  EXPECT_EQ(m.fg(10, 23), m.state.inputColor[5]);
  EXPECT_EQ(m.fg(10, 27), m.state.messageColor[5]);
  // Three items: the frame closes on row 13, three rows, the bottom row 17.
  EXPECT_EQ(m.ch(17, 13), 219);
  EXPECT_EQ(m.ch(17, 67), 219);
  EXPECT_EQ(m.ch(15, 66), 219);
  EXPECT_EQ(m.text(15, 16, 40), "Enter number from edit menu & hit ENTER ");
}

// The 3 picks the return and N declines the save. The entry mode is cleared, but the table, the
// column name and the file name must survive, since ZORFULL is handed the same problem.
TEST_F(EntryTest, DescriptiveReturnIsThreeAndNoKeepsTheProblemRunnable) {
  module("DSTA");
  editing({{1, 2, 3}}, {"Age"});
  m.state.currentFileName = "AGES";
  RunResult r = run("3\nN\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_TRUE(m.shows(" Want to Save edited data in a disk file? Y/N & hit ENTER"));
  EXPECT_EQ(m.state.entryMode, "");
  EXPECT_EQ(m.state.dataState, 1);
  EXPECT_EQ(m.state.pointCount[1], 3);
  EXPECT_EQ(m.state.dataTable[1][3], 3);
  EXPECT_EQ(m.state.columnName[1], "Age");
  EXPECT_EQ(m.state.currentFileName, "AGES");
}

// MREG has two more items than DSTA, which moves the return from 3 to 5. A script for another
// module must use that module's own return number.
TEST_F(EntryTest, MultipleRegressionReturnIsFive) {
  module("MREG");
  editing({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 7}});
  RunResult r = run("5\nN\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.dataState, 1);
}

// Y sends the run to the file program instead of ZORFULL. The request travels in the shared state:
// file kind 1 as after a fetch, but action code 2 where fetched() sets 1.
TEST_F(EntryTest, EditedDataSaved) {
  module("SREG");
  editing({{1, 2, 3, 4}, {2, 3, 4, 5}});
  RunResult r = run("4\nY\n");
  expectHandOver(r, "ZORDFOPP");
  EXPECT_EQ(m.state.entryMode, "");
  EXPECT_EQ(m.state.fileKind, 1);
  EXPECT_EQ(m.state.actionCode, 2);
}

TEST_F(EntryTest, DataBaseEditEndsInTheDataBaseMenu) {
  module("DBAS");
  editing({{1, 2}});
  RunResult r = run("3\nN\n");
  expectHandOver(r, "ZORDBAS");
}

// Leaving for the table editor skips the save question, and the mode stays "EDIT", unlike at the
// return, where it is cleared.
TEST_F(EntryTest, EditDataValuesGoesToTheTableEditor) {
  module("CHIS");
  editing({{1, 2}, {3, 4}});
  RunResult r = run("1\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.entryMode, "EDIT");
}

TEST_F(EntryTest, EditOptionsGoesToTheHypothesisForm) {
  module("HYPT");
  editing({{1, 2, 3}});
  RunResult r = run("3\n");
  expectHandOver(r, "ZORHYPT");
  EXPECT_EQ(m.state.entryMode, "EDIT");
}

// Each run() starts ZORENTRY from its beginning with the state the previous run left. The second
// script therefore has to choose item 2 again before it can type a name.
TEST_F(EntryTest, EditVariableNames) {
  module("NPAR");
  editing({{1, 2, 3}, {4, 5}}, {"Old", "Two"});
  RunResult r = run("2\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(4, 24, 33), "NPAR Module - Edit Variable Names");
  EXPECT_EQ(m.text(8, 45, 5), "Two  ");
  EXPECT_EQ(m.fg(8, 45), m.state.inputColor[4]);
  // The first field: a new name; the second kept; then the menu again.
  RunResult again = run("2\nNew\n{END}4\nN\n");
  expectHandOver(again, "ZORFULL");
  EXPECT_EQ(m.state.columnName[1], "New");
  EXPECT_EQ(m.state.columnName[2], "Two");
}

// The first script stops after the new alpha, so the old values and the degrees of freedom can be
// read: 6 pairs less 2 give 4. The second goes through the whole form and checks what is stored.
TEST_F(EntryTest, EditTestStatisticsOfBivariateRegression) {
  module("SREG");
  editing({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 8}});
  m.state.alphaError = 0.05;
  m.state.criticalValue = 2.776;
  RunResult r = run("3\n.01\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(3, 26, 27), "SREG - Edit Test Statistics");
  EXPECT_EQ(m.text(7, 5, 26), "Current Alpha Error:  .05 ");
  EXPECT_EQ(m.fg(7, 5), m.state.miscColor[4]);
  EXPECT_EQ(m.text(12, 5, 33), "Current Critical T-Value:  2.776 ");
  EXPECT_TRUE(m.shows("Degrees of Freedom:  4 "));
  RunResult again = run("3\n.01\n4.604\n4\nN\n");
  expectHandOver(again, "ZORFULL");
  EXPECT_EQ(m.state.alphaError, 0.01);
  EXPECT_EQ(m.state.criticalValue, 4.604);
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 4);
}

TEST_F(EntryTest, EditTestStatisticsOfMultipleRegressionValues) {
  module("MREG");
  editing({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 7}});
  // load() fills the point counts but not the observation count, so it is set here. With 5
  // observations and 2 columns the form shows 1 / 3, that is 2 - 1 and 5 - 2; the 3 is what ends
  // up in degreesOfFreedom.
  m.state.observationCount = 5;
  m.state.criticalF = 10.1;
  expectWaiting(run("3\n.05\n3.182\n"));
  EXPECT_EQ(m.text(19, 5, 23), "Current F-Value:  10.1 ");
  EXPECT_TRUE(m.shows("Degrees of Freedom:  1 / 3 "));
  RunResult r = run("3\n.05\n3.182\n10.13\n5\nN\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 3);
  EXPECT_EQ(m.state.criticalValue, 3.182);
  EXPECT_EQ(m.state.criticalF, 10.13);
}

TEST_F(EntryTest, EditTestStatisticsOfChiSquare) {
  module("CHIS");
  editing({{1, 2, 3}, {3, 4, 5}, {6, 7, 8}});
  RunResult r = run("3\n.1\n");
  expectWaiting(r);
  EXPECT_TRUE(m.shows("Current Critical Chi-Square Value: "));
  EXPECT_TRUE(m.shows("Degrees of Freedom:  4 "));  // (3 - 1) x (3 - 1)
}

// The first 3 is the menu item, the second the new test method, which replaces the 1 in
// problemOption1. The alpha error is asked for after it.
TEST_F(EntryTest, EditTestMethodOfNonParametricTests) {
  module("NPAR");
  m.state.problemOption1 = 1;
  editing({{1, 2, 3}, {4, 5, 6}});
  expectWaiting(run("3\n3\n"));
  EXPECT_EQ(m.text(7, 5, 27), "Current Test Method is # 1 ");
  EXPECT_EQ(m.text(9, 5, 8), "OPTIONS:");
  EXPECT_EQ(m.text(20, 5, 21), "Current Alpha Error: ");
  RunResult r = run("3\n3\n.1\n4\nN\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.problemOption1, 3);
  EXPECT_EQ(m.state.alphaError, 0.1);
}

TEST_F(EntryTest, EditTestStatisticOfAnalysisOfVariance) {
  module("ANOV");
  editing({{1, 2, 3}, {4, 5, 6}});
  m.state.alphaError = 0.05;
  RunResult r = run("3\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(3, 26, 27), "ANOV - Edit Test Statistic ");
  EXPECT_EQ(m.text(10, 5, 21), "Current Alpha Error: ");
}

TEST_F(EntryTest, EditAnalysisType) {
  module("TIMS");
  m.state.problemOption2 = 1;
  editing({{1, 2, 3, 4, 5}});
  RunResult r = run("3\n2\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(3, 27, 25), "TIMS - Edit Analysis Type");
  EXPECT_EQ(m.text(7, 5, 31), "Current Analysis Method is # 1 ");
  EXPECT_EQ(m.text(9, 5, 16), "ANALYSIS METHOD:");
  EXPECT_EQ(m.text(13, 5, 30), "Enter a number (1-3) for Analy");
  // Method 2 asks for one more value, and the .4 typed for it is stored in criticalValue. Without
  // it the next key, the 4 meant for the menu, would be taken as that value.
  RunResult again = run("3\n2\n.4\n4\nN\n");
  expectHandOver(again, "ZORFULL");
  EXPECT_EQ(m.state.problemOption2, 2);
  EXPECT_EQ(m.state.criticalValue, 0.4);
}

// Column 2 is chosen, so B and Y change places and the order A, B, Y becomes A, Y, B. The values
// must move with the names: B's first value 5 is then in column 3 and Y's 9 in column 2.
// dependentVariable stays 3 because the dependent variable is kept last, and the file name is
// cleared.
TEST_F(EntryTest, EditRegressionTypeReordersAgain) {
  module("MREG");
  editing({{1, 2, 3, 4, 5}, {5, 4, 3, 2, 2}, {9, 8, 8, 7, 7}}, {"A", "B", "Y"});
  m.state.dependentVariable = 3;
  m.state.currentFileName = "REG";
  // Another dependent variable: B; then auto stepwise; back in the menu return.
  RunResult r = run("4\n2\nA\n5\nN\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.columnName[1], "A");
  EXPECT_EQ(m.state.columnName[2], "Y");
  EXPECT_EQ(m.state.columnName[3], "B");
  EXPECT_EQ(m.state.dataTable[3][1], 5);
  EXPECT_EQ(m.state.dataTable[2][1], 9);
  EXPECT_EQ(m.state.dependentVariable, 3);
  EXPECT_EQ(m.state.problemOption2, 2);
  EXPECT_EQ(m.state.currentFileName, "");
}

// The observations add up to 60 + 39.99 = 99.99 against 100 in the other column. The return is
// refused before the save question: after one more ENTER the run goes back to the table editor,
// still in "EDIT" and with the data kept.
TEST_F(EntryTest, EditedGoodnessOfFitIsCheckedAtTheReturn) {
  module("CHIS");
  m.state.problemOption1 = 1;
  editing({{60, 39.99}, {50, 50}});
  RunResult r = run("4\n\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_TRUE(m.shows("Observations:     99.990"));
  EXPECT_EQ(m.state.entryMode, "EDIT");
  EXPECT_EQ(m.state.dataState, 1);
}

// load() writes no totals, so these cells come from the run itself: 3 + 5 = 8 for column 2, 2 + 5
// = 7 across the second values, and 3 + 8 = 11 for the whole table.
TEST_F(EntryTest, EditedContingencyTableGetsNewTotals) {
  module("CHIS");
  editing({{1, 2}, {3, 5}});
  RunResult r = run("4\nN\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.dataTable[2][3], 8);
  EXPECT_EQ(m.state.dataTable[3][2], 7);
  EXPECT_EQ(m.state.dataTable[3][3], 11);
}

// The third column holds the group counts. With no observation in any group the data cannot be
// used, so the return leads to the table editor and not to the save question.
TEST_F(EntryTest, EditedGroupDataIsCheckedAtTheReturn) {
  module("DSTA");
  m.state.problemOption1 = 1;
  editing({{0, 10, 20}, {10, 20, 30}, {0, 0, 0}});
  RunResult r = run("3\n\n");
  expectHandOver(r, "ZORTABLE");  // all counts 0
  EXPECT_TRUE(m.shows("  Descriptive Statistics Group data tests require"));
}

}  // namespace
}  // namespace zor::test
