// Editing a problem with the form, and problems fetched from a data file:
// the column choice, the move into position and the refusals of files that
// can't be a hypothesis problem.
#include "tests/hypothesis/hypt_fixture.h"

namespace zor::test {
namespace {

// Fixture for a problem that already exists. It fills the shared state directly with the codes and
// values the form would otherwise have left, so a run starts in edit mode with originals to show.
class Editing : public HyptTest {
 protected:
  // A one-population problem of means, two sided, set up earlier.
  void existing(int summary, int n = 20) {
    // The codes matter to what the tests expect: problemOption1 is 1 for summary data and 0 for
    // raw data, problemOption2 is 1 for means, and setupList[7] counts the labels in use from
    // formLabels[6] on. For summary data the mean stands in dataTable[3][1] and the deviation in
    // dataTable[3][2].
    SharedState& st = s();
    st.entryMode = "EDIT";
    st.dataState = 1;
    st.problemOption1 = summary;
    st.problemOption2 = 1;
    st.columnCount = 1;
    st.setupList[3] = 2;
    st.setupList[5] = 2;
    st.setupList[7] = 3;
    st.formLabels[6] = "Sample Size:";
    st.formLabels[7] = "Sample Mean:";
    st.formLabels[8] = "Standard Deviation:";
    st.criticalF = 50;
    st.alphaError = 0.05;
    st.criticalValue = 2.093;
    st.pointCount[1] = n;
    st.dataTable[3][1] = 52.5;
    st.dataTable[3][2] = 6;
  }
};

// Screen row of form items 1 to 9. Index 0 is a filler so that item numbers can be used as they
// are: item 3 is at row 10, item 9 at row 19.
constexpr int kRow[10] = {0, 7, 8, 10, 12, 13, 15, 16, 17, 19};

// The right-hand column must turn stored codes back into the form's answers: setupList[3] of 2
// shows as 2, setupList[5] of 2 as S, problemOption2 of 1 as M, columnCount of 1 as 1, and
// criticalF as 50 in the last row.
TEST_F(Editing, FormShowsTheOriginalValuesAndReachesOnlySidesVarianceAndNull) {
  existing(0);
  expectWaiting(run("{DOWN}"));
  EXPECT_EQ(m.row(3), "                       Hypothesis Testing - Edit Problem                        ");
  EXPECT_EQ(m.text(4, 70, 8), "Original");
  EXPECT_EQ(m.text(5, 70, 7), " Values");
  EXPECT_EQ(m.text(6, 52, 28), "┬─────────────┬────────────┐");
  EXPECT_EQ(m.text(7, 66, 14), "│ 2          │");
  EXPECT_EQ(m.text(10, 68, 4), "S   ");
  EXPECT_EQ(m.text(12, 68, 4), "M   ");
  EXPECT_EQ(m.text(15, 68, 4), "1   ");
  EXPECT_EQ(m.text(19, 68, 11), "     50    ");
  EXPECT_EQ(m.fg(7, 66), s().border[kind::kEditData]);
  EXPECT_EQ(m.console.row(), kRow[3]);  // two sided: no limit item
}

// With one two-sided population the cursor moves among items 1, 3 and 9 and wraps at both ends, so
// Up from item 1 lands on 9 and a third Down comes back to 1. Answering 1 for the sides opens item
// 2, which is skipped otherwise.
TEST_F(Editing, ItemMoves) {
  const struct {
    const char* keys;
    int item;
  } cases[] = {{"{DOWN}{DOWN}", 9}, {"{UP}", 9}, {"{DOWN}{DOWN}{UP}", 3}, {"{DOWN}{DOWN}{DOWN}", 1}, {"1\n", 2}};
  // The five cases share one machine, so the shared state is replaced by that of a fresh one
  // before each run. SetUp has to follow, because the copy also overwrites the module code and
  // name, and existing() must come last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestMachine fresh;
    m.state = fresh.state;
    SetUp();
    existing(0);
    expectWaiting(run(c.keys));
    EXPECT_EQ(m.console.row(), kRow[c.item]);
  }
}

// F leaves the attribute form, then the two Downs pass over alpha and the critical value, which
// must keep 0.05 and 2.093. existing() never sets formLabels[2], so finding the T label there
// shows that the run wrote it for the 20 values.
TEST_F(Editing, RawDataGoBackToTheEditMenuKeepingWhatDownSkips) {
  existing(0);
  const RunResult r = run("F{DOWN}{DOWN}");
  expectHandOver(r, "ZORENTRY");
  EXPECT_EQ(s().entryMode, "EDIT");
  EXPECT_EQ(s().dataState, 1);
  EXPECT_EQ(s().alphaError, 0.05);
  EXPECT_EQ(s().criticalValue, 2.093);
  EXPECT_EQ(s().formLabels[2], "Test Statistic (Critical T-value)");
}

// The new alpha of .1 has been entered when the keys run out at the critical value, yet row 10
// still shows the original .05.
TEST_F(Editing, TestStatisticsFormShowsTheCurrentValues) {
  existing(0);
  expectWaiting(run("F.1\n"));
  EXPECT_EQ(m.row(3), "                   Hypothesis Testing - Edit Test Statistics                    ");
  EXPECT_EQ(m.text(10, 5, 25), "Current Alpha Error:  .05");
  EXPECT_EQ(m.text(16, 5, 48), "Current Test Statistic (Critical T-value) 2.093 ");
  EXPECT_EQ(m.text(23, 18, 46), "Use ↓ to skip over entry (keep current value).");
  EXPECT_EQ(m.fg(10, 5), s().miscColor[kind::kEditData]);
}

// Summary data put their own form after the attribute form. The size of 20 appears twice: in the
// column of originals and as the value offered in the answer field.
TEST_F(Editing, SummaryFormShowsTheOriginalValues) {
  existing(1);
  expectWaiting(run("F"));
  EXPECT_EQ(m.row(3), "                    Hypothesis Testing - Edit Summary Data                      ");
  EXPECT_EQ(m.text(6, 44, 36), "┬────────────────┬─────────────────┐");
  EXPECT_EQ(m.text(7, 61, 19), "│  20             │");
  EXPECT_EQ(m.text(9, 61, 8), "│  52.5 ");
  EXPECT_EQ(m.text(7, 45, 6), "? 20_ ");
}

// Raising the size from 20 to 40 passes the limit of 30, so alpha .05 two sided brings 1.96 from
// the table in place of the stored 2.093 and no critical value is typed. F right after the size
// leaves the mean untouched, and the degrees of freedom become 40 - 1 = 39.
TEST_F(Editing, SummarySizeChangedToFortyTakesTheZTable) {
  existing(1);
  expectHandOver(run("F" "40\nF" ".05\n"), "ZORFULL");
  EXPECT_EQ(s().pointCount[1], 40);
  EXPECT_EQ(s().formLabels[2], "Test Statistic (Critical Z-value)");
  EXPECT_EQ(s().criticalValue, 1.96);
  EXPECT_EQ(s().degreesOfFreedom, 39.0f);
  EXPECT_EQ(s().dataTable[3][1], 52.5);  // kept
}

// ---------------------------------------------------------------- data file

TEST_F(HyptTest, DataFileColumnsAreListedAndChosen) {
  // Columns of unequal length: the third has just two values. Two populations out of three columns
  // make the run stop and ask which column is group 1.
  fetched({{1, 2, 3}, {4.5, 5, 6, 7}, {8, 9}});
  expectWaiting(run("2\nS\nM\n2\nU\nY\n0\nF"));
  EXPECT_EQ(m.text(3, 1, 42), "     Var 1 V1      Var 2 V2      Var 3 V3 ");
  EXPECT_EQ(m.text(4, 1, 42), "        1.000         4.500         8.000 ");
  EXPECT_EQ(m.text(5, 1, 42), "        2.000         5.000         9.000 ");
  EXPECT_EQ(m.text(11, 1, 3), "≡≡≡");
  EXPECT_EQ(m.text(14, 5, 46), "Enter Variable # for Group 1 and hit ENTER    ");
  EXPECT_EQ(m.text(14, 60, 2), "?\u2588");
}

// Group 1 takes column 3 and group 2 takes column 1. Column 1 is thus both a target and a source,
// and its values 1, 2, 3 must survive the arrival of 8 and 9. Cells beyond the new lengths must be
// zero, such as dataTable[2][4], which held 7, and the unused third column is emptied. The degrees
// of freedom are 2 + 3 - 2 = 3.
TEST_F(HyptTest, DataFileChosenColumnsMoveIntoPlace) {
  fetched({{1, 2, 3}, {4.5, 5, 6, 7}, {8, 9}});
  const RunResult r = run("2\nS\nM\n2\nU\nY\n0\nF" "3\n1\n" ".05\n4.3\n");
  expectHandOver(r, "ZORFULL");
  const SharedState& st = s();
  EXPECT_EQ(st.columnCount, 2);
  EXPECT_EQ(st.setupList[1], 3);
  EXPECT_EQ(st.setupList[2], 1);
  EXPECT_EQ(st.pointCount[1], 2);
  EXPECT_EQ(st.pointCount[2], 3);
  EXPECT_EQ(st.dataTable[1][1], 8);
  EXPECT_EQ(st.dataTable[1][3], 0);
  EXPECT_EQ(st.dataTable[2][3], 3);
  EXPECT_EQ(st.dataTable[2][4], 0);
  EXPECT_EQ(st.pointCount[3], 0);
  EXPECT_EQ(st.dataTable[3][1], 0);
  EXPECT_EQ(st.columnName[1], "V3");
  EXPECT_EQ(st.columnName[2], "V1");
  EXPECT_EQ(st.currentFileName, "");  // no longer the file it came from
  EXPECT_EQ(st.problemOption1, 0);
  EXPECT_EQ(st.dataState, 1);
  EXPECT_EQ(st.degreesOfFreedom, 3.0f);
}

// With a single column there is nothing to choose, so the keys go from F straight to alpha.
// Nothing is moved, and the data keep their file name.
TEST_F(HyptTest, DataFileOfOneColumnServesOnePopulationAsItIs) {
  fetched({{1, 2, 3}});
  expectHandOver(run("2\nS\nM\n1\n2\nF" ".05\n4.3\n"), "ZORFULL");
  EXPECT_EQ(s().currentFileName, "SAMPLE");
  EXPECT_EQ(s().pointCount[1], 3);
  EXPECT_EQ(s().dataTable[1][3], 3);
  EXPECT_EQ(s().setupList[1], 1);
}

// Two groups from one column: no choice is asked here either, and the column is copied so that
// group 2 has its own three values.
TEST_F(HyptTest, DataFileOfOneColumnGivesBothGroupsTheSameValues) {
  fetched({{1, 2, 3}});
  expectHandOver(run("2\nS\nM\n2\nU\nN\n0\nF" ".05\n4.3\n"), "ZORFULL");
  EXPECT_EQ(s().columnCount, 2);
  EXPECT_EQ(s().pointCount[2], 3);
  EXPECT_EQ(s().dataTable[2][3], 3);
}

// The two columns of the file do not count as the answer to the number of populations. F is
// refused with a beep and the set-up form stays.
TEST_F(HyptTest, DataFileThePopulationsMustBeAnswered) {
  fetched({{1, 2, 3}, {4, 5, 6}});
  expectWaiting(run("2\nS\nM\nF"));
  EXPECT_EQ(m.text(15, 55, 4), "    ");
  EXPECT_EQ(m.beeps(), 1);  // population not set
  EXPECT_EQ(m.row(3), "                     Hypothesis Testing - Problem Set Up                        ");
}

// One file that must be turned down. levels goes into levelCount, keys lead up to the message
// without the Enter that dismisses it, and reason is text the screen must show.
struct RefusalCase {
  std::vector<std::vector<double>> columns;
  int levels;
  const char* keys;
  const char* reason;
};

class DataFileRefused : public HyptTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal drops the fetched data (dataState 0, no file name) and goes back to the file program.
// entryMode must still be DATA there, and actionCode is 1, where saving uses 2.
TEST_P(DataFileRefused, AnotherFileIsAskedFor) {
  const RefusalCase& c = GetParam();
  fetched(c.columns);
  s().levelCount = c.levels;
  m.keys(c.keys);
  m.keys("\n");  // past the message
  const RunResult r = m.run("ZORHYPT");
  expectHandOver(r, "ZORDFOPP");
  EXPECT_EQ(s().entryMode, "DATA");
  EXPECT_EQ(s().actionCode, 1);
  EXPECT_EQ(s().dataState, 0);
  EXPECT_EQ(s().currentFileName, "");
  EXPECT_TRUE(m.shows(c.reason)) << m.screen();
  EXPECT_TRUE(m.shows("YOU WILL HAVE TO USE ANOTHER FILE"));
}

// In order: the chosen column has one value; the second group's column has one value; matched
// samples have 3 and 2 values; the level count is 2; there are no columns. The last two are
// refused before the form, so their keys are empty.
INSTANTIATE_TEST_SUITE_P(
    UnfitFiles, DataFileRefused,
    ::testing::Values(RefusalCase{{{5}, {1, 2}}, 1, "2\nS\nM\n1\n0\nF1\n", "2 DATA POINTS IN EVERY SAMPLE"},
                      RefusalCase{{{5, 6}, {1}}, 1, "2\nS\nM\n2\nU\nN\n0\nF1\n2\n", "2 DATA POINTS IN EVERY SAMPLE"},
                      RefusalCase{{{1, 2, 3}, {4, 5}}, 1, "2\nS\nM\n2\nM\n0\nF1\n2\n", "THE SAME NUMBER OF POINTS"},
                      RefusalCase{{{1, 2}, {3, 4}}, 2, "", "CAN ONLY BE USED WITH ANOV"},
                      RefusalCase{{}, 1, "", "THE FILE HOLDS NO DATA COLUMNS"}));

// The value 2 cannot be a yes/no answer, so the run stops at an explanation before it goes on.
TEST_F(HyptTest, DataFileProportionsOutsideZeroAndOneBecomeMeans) {
  fetched({{0, 1, 2}});
  expectWaiting(run("2\nS\nP\n1\n.5\nF"));
  EXPECT_EQ(m.text(8, 10, 51), "Proportion data values are in the form 0=no, 1=yes.");
  EXPECT_EQ(m.text(14, 10, 50), "Use edit mode to correct the null hypothesis, etc.");
}

// The lone Enter after F passes the explanation. The switch to means must also redo the labels,
// since a single proportion has no deviation label.
TEST_F(HyptTest, DataFileProportionsOutsideZeroAndOneAreTestedAsMeans) {
  fetched({{0, 1, 2}});
  expectHandOver(run("2\nS\nP\n1\n.5\nF" "\n" ".05\n4.3\n"), "ZORFULL");
  EXPECT_EQ(s().problemOption2, 1);
  EXPECT_EQ(s().formLabels[7], "Sample Mean:");
  EXPECT_EQ(s().formLabels[8], "Standard Deviation:");
}

// There is no Enter between F and alpha here: a column of zeros and ones must bring up no message,
// and problemOption2 stays 2 for proportions.
TEST_F(HyptTest, DataFileProportionsOfZerosAndOnesStay) {
  fetched({{0, 1, 1, 0}});
  expectHandOver(run("2\nS\nP\n1\n.5\nF" ".05\n4.3\n"), "ZORFULL");
  EXPECT_EQ(s().problemOption2, 2);
  EXPECT_EQ(s().formLabels[7], "Sample Proportion:");
}

}  // namespace
}  // namespace zor::test
