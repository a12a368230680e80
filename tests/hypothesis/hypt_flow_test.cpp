// The roads through the hypothesis form: new problems with summary or raw
// data, raw data just typed, editing, the critical value and the hand-overs.
#include "tests/hypothesis/hypt_fixture.h"

namespace zor::test {
namespace {

// The key strings follow the stages: the attribute form, S for summary data, the summary form,
// then alpha. No critical value is typed, because 36 values are enough for the table. Two sided
// leaves setupList[4] at 0, and one population gives 36 - 1 = 35 degrees of freedom.
TEST_F(HyptTest, SummaryDataOfOnePopulation) {
  keyboard();
  const RunResult r = run("2\nS\nM\n1\n50\nF" "S\n" "36\n52\n6\nF" ".05\n");
  expectHandOver(r, "ZORFULL");
  const SharedState& st = s();
  EXPECT_EQ(st.dataState, 1);
  EXPECT_EQ(st.problemOption1, 1);
  EXPECT_EQ(st.problemOption2, 1);
  EXPECT_EQ(st.problemOption3, 0);
  EXPECT_EQ(st.columnCount, 1);
  EXPECT_EQ(st.setupList[3], 2);
  EXPECT_EQ(st.setupList[4], 0);
  EXPECT_EQ(st.setupList[5], 2);
  EXPECT_EQ(st.setupList[6], 0);
  EXPECT_EQ(st.setupList[7], 3);
  EXPECT_EQ(st.criticalF, 50.0);
  EXPECT_EQ(st.pointCount[1], 36);
  EXPECT_EQ(st.dataTable[3][1], 52);
  EXPECT_EQ(st.dataTable[3][2], 6);
  EXPECT_EQ(st.alphaError, 0.05);
  EXPECT_EQ(st.criticalValue, 1.96);  // from the normal table: more than 30 values
  EXPECT_EQ(st.degreesOfFreedom, 35.0f);
  // The empty entry at index 0 lines this list up with formLabels, which is compared from 1. The
  // blanks at the end check that slots past the three statistics hold nothing.
  const std::vector<std::string> labels = {"",
                                           "Alpha Error:",
                                           "Test Statistic (Critical Z-value)",
                                           "Population Mean:",
                                           "Test Procedure:",
                                           "Two Sided",
                                           "Sample Size:",
                                           "Sample Mean:",
                                           "Standard Deviation:",
                                           "",
                                           "",
                                           ""};
  for (std::size_t k = 1; k < labels.size(); ++k) EXPECT_EQ(st.formLabels[k], labels[k]) << k;
}

// One shape of problem and what it must leave behind. sizes, group1 and group2 have two entries
// even where the problem has fewer statistics; the spare ones are 0.
struct LabelCase {
  const char* form;     // attribute form keys, F included
  const char* summary;  // summary form keys, F included
  std::vector<std::string> labels;
  std::vector<int> sizes;
  std::vector<double> group1, group2;  // mean (or proportion) and deviation
  float degrees;
};

class SummaryData : public HyptTest, public ::testing::WithParamInterface<LabelCase> {};

// The test adds the keys common to the cases: S for summary data, alpha, and 2.1 for the critical
// value where it is asked. Statistic labels start at formLabels[6], setupList[7] must equal their
// number, and later slots must be blank.
TEST_P(SummaryData, LabelsAndCells) {
  const LabelCase& c = GetParam();
  keyboard();
  const RunResult r = run(std::string(c.form) + "S\n" + c.summary + ".05\n2.1\n");
  expectHandOver(r, "ZORFULL");
  ASSERT_EQ(s().setupList[7], static_cast<int>(c.labels.size()));
  for (std::size_t k = 0; k < c.labels.size(); ++k) EXPECT_EQ(s().formLabels[6 + k], c.labels[k]);
  for (std::size_t k = 6 + c.labels.size(); k < s().formLabels.size(); ++k) EXPECT_EQ(s().formLabels[k], "");
  EXPECT_EQ(s().pointCount[1], c.sizes[0]);
  EXPECT_EQ(s().pointCount[2], c.sizes[1]);
  EXPECT_EQ(s().dataTable[3][1], c.group1[0]);
  EXPECT_EQ(s().dataTable[3][2], c.group1[1]);
  EXPECT_EQ(s().dataTable[4][1], c.group2[0]);
  EXPECT_EQ(s().dataTable[4][2], c.group2[1]);
  EXPECT_EQ(s().degreesOfFreedom, c.degrees);
}

// The summary form asks by statistic but the cells are stored by group. In the first case 10.5,
// 9.25, 2, 3 are typed, giving group 1 the pair 10.5 and 2 and group 2 the pair 9.25 and 3.
// Degrees of freedom are 12 + 15 - 2 = 25, 60 + 50 - 2 = 108 and 20 - 1 = 19.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, SummaryData,
    ::testing::Values(
        // two unmatched populations, means, equal variances
        LabelCase{"2\nS\nM\n2\nU\nY\n0\nF",
                  "12\n15\n10.5\n9.25\n2\n3\nF",
                  {"Sample Size for Group 1:", "Sample Size for Group 2:", "Sample Mean for Group 1:",
                   "Sample Mean for Group 2:", "Standard Deviation for Group 1:", "Standard Deviation for Group 2:"},
                  {12, 15},
                  {10.5, 2},
                  {9.25, 3},
                  25},
        // two unmatched proportions: no deviations
        LabelCase{"2\nS\nP\n2\nU\nN\n0\nF",
                  "60\n50\n.45\n.3\nF",
                  {"Sample Size for Group 1:", "Sample Size for Group 2:", "Sample Proportion for Group 1:",
                   "Sample Proportion for Group 2:"},
                  {60, 50},
                  {0.45, 0},
                  {0.3, 0},
                  108},
        // one proportion
        LabelCase{"2\nS\nP\n1\n.5\nF", "20\n.56\nF", {"Sample Size:", "Sample Proportion:"}, {20, 0}, {0.56, 0}, {0, 0}, 19}));

// Six statistics take every second row from 7 to 17, with rules between them. The keys end after
// the first size, so the screen shows one answered item at row 7 and the open field of the next at
// row 9.
TEST_F(HyptTest, SummaryFormLayout) {
  keyboard();
  expectWaiting(run("2\nS\nM\n2\nU\nY\n0\nF" "S\n" "12\n"));
  EXPECT_EQ(m.row(3), "                   Hypothesis Testing - Enter Summary Data                      ");
  EXPECT_EQ(m.text(6, 5, 57), "┌──────────────────────────────────────┬────────────────┐");
  EXPECT_EQ(m.text(7, 5, 57), "│ Sample Size for Group 1:             │  12            │");
  EXPECT_EQ(m.text(8, 5, 40), "├──────────────────────────────────────┤");
  EXPECT_EQ(m.text(9, 5, 42), "│ Sample Size for Group 2:             │?█");
  EXPECT_EQ(m.text(17, 5, 57), "│ Standard Deviation for Group 2:      │                │");
  EXPECT_EQ(m.text(18, 5, 57), "└──────────────────────────────────────┴────────────────┘");
  EXPECT_EQ(m.text(22, 38, 41), "Enter a numeric value for each statistic.");
  EXPECT_EQ(m.text(23, 38, 41), "Naturally, sample sizes must be > one    ");
  EXPECT_EQ(m.text(24, 38, 41), "and standard deviations must be ≥ zero.  ");
}

// A refused value leaves the cursor on its item, so the next number typed answers the same
// question. The accepted values sit on the limits: a size of 2 and a deviation of 0.
TEST_F(HyptTest, SummaryInputsRefuseWhatCannotBeAStatistic) {
  keyboard();
  // size 1 and 2.5 refused, then 2; deviation -1 refused, then 0
  const RunResult r = run("2\nS\nM\n1\n50\nF" "S\n" "1\n2.5\n2\n52\n-1\n0\nF" ".05\n4.3\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(s().pointCount[1], 2);
  EXPECT_EQ(s().dataTable[3][2], 0);
  EXPECT_EQ(s().criticalValue, 4.3);  // two values: typed
  EXPECT_EQ(s().formLabels[2], "Test Statistic (Critical T-value)");
}

// 1.5 is refused and .7 then answers the same item. If 1.5 were taken, .7 would not end up in
// dataTable[3][1].
TEST_F(HyptTest, SummaryProportionsAboveOneAreRefused) {
  keyboard();
  expectHandOver(run("2\nS\nP\n1\n.5\nF" "S\n" "20\n1.5\n.7\nF" ".05\n2\n"), "ZORFULL");
  EXPECT_EQ(s().dataTable[3][1], 0.7);
}

// Down leaves the second size at 0 while the means and deviations are filled in. Sizes are checked
// again on F, because an item passed over was never checked on entry; the cursor goes back to the
// first item at row 7.
TEST_F(HyptTest, SummarySizesOfTwoPassAndAMissingSizeIsReported) {
  keyboard();
  const RunResult r = run("2\nS\nM\n2\nU\nN\n0\nF" "S\n" "2\n{DOWN}3\n4\n1\n1\nF");
  expectWaiting(r);
  // The second size was skipped: the check refuses and the form comes again.
  EXPECT_EQ(m.beeps(), 1);
  EXPECT_EQ(s().pointCount[2], 0);
  EXPECT_EQ(m.console.row(), 7);
}

// The message has 40 characters and the help line under it 41, so it needs trailing blanks to
// cover the rest.
TEST_F(HyptTest, TheSizeMessageTakesTheWholeHelpLine) {
  // The message stands over the longer help line while the form pauses:
  // nothing of that line is left after it.
  keyboard();
  // The message is visible just during the pause, so the screens are captured at pauses and the
  // last one is examined. Offset 37 is column 38, where the help line starts.
  const std::vector<Screen> pauses = runKeepingPauses(m, "2\nS\nM\n1\n50\nF" "S\n" "{DOWN}52\n6\nF", "ZORHYPT");
  ASSERT_FALSE(pauses.empty());
  EXPECT_EQ(rowText(pauses.back(), 22).substr(37, 42), "Sample size must be greater than one !!!  ");
}

// After 36 the cursor is on the mean. The first Up returns to the size, the second wraps to the
// deviation at row 11, so two fields have been left without a new answer.
TEST_F(HyptTest, LeavingAnItemLeavesNoAnswerMarkBehind) {
  // Up out of the mean (empty) and out of the size: each shows its value
  // again, not the "?" of its answer field.
  keyboard();
  expectWaiting(run("2\nS\nM\n1\n50\nF" "S\n" "36\n{UP}{UP}"));
  EXPECT_EQ(m.text(7, 45, 16), "  36            ");
  EXPECT_EQ(m.text(9, 45, 16), "                ");
  EXPECT_EQ(m.text(11, 45, 2), "?\u2588") << "the item being read";
}

// Enter on the last statistic wraps to the first, so 1 and 2.5 are typed at the size again.
// Neither may reach the stored size, which the field goes on offering.
TEST_F(HyptTest, ARefusedValueLeavesTheValueInMemoryOffered) {
  // Back at the size of 36, 1 and 2.5 are refused: the field offers 36 again.
  keyboard();
  expectWaiting(run("2\nS\nM\n1\n50\nF" "S\n" "36\n52\n6\n" "1\n2.5\n"));
  EXPECT_EQ(m.text(7, 45, 4), "? 36") << m.screen();
}

// The same road as above, but with Enter on the offered value: it must store 36 and not the
// refused 1. With 36 values the table then gives the critical value, so alpha is the last key
// needed.
TEST_F(HyptTest, EnterAfterARefusedValueKeepsTheValueInMemory) {
  keyboard();
  expectHandOver(run("2\nS\nM\n1\n50\nF" "S\n" "36\n52\n6\n" "1\n\nF" ".05\n"), "ZORFULL");
  EXPECT_EQ(s().pointCount[1], 36);
}

// The smallest sizes the form accepts, for both groups: 2 + 2 - 2 = 2 degrees of freedom.
TEST_F(HyptTest, SummarySizesOfTwoAndTwoPass) {
  keyboard();
  expectHandOver(run("2\nS\nM\n2\nU\nN\n0\nF" "S\n" "2\n2\n3\n4\n1\n1\nF" ".05\n4.3\n"), "ZORFULL");
  EXPECT_EQ(s().pointCount[1], 2);
  EXPECT_EQ(s().pointCount[2], 2);
  EXPECT_EQ(s().degreesOfFreedom, 2.0f);
}

// Raw data are typed in another program, so the run hands over with dataState 0 and an empty
// entryMode. The number of columns and the kind of samples (problemOption3 of 1, unmatched) must
// be set by then.
TEST_F(HyptTest, RawDataGoesToTheProblemSetUp) {
  keyboard();
  expectHandOver(run("2\nS\nM\n2\nU\nY\n0\nF" "R\n"), "ZORENTRY");
  EXPECT_EQ(s().problemOption1, 0);
  EXPECT_EQ(s().entryMode, "");
  EXPECT_EQ(s().dataState, 0);
  EXPECT_EQ(s().columnCount, 2);
  EXPECT_EQ(s().problemOption3, 1);
}

// problemOption1 starts at 1 to show that a leftover summary choice is overwritten. Matched
// samples skip the equal-variances question as well as the S or R one, so the keys stop at F. They
// share one size and one deviation, which makes four labels.
TEST_F(HyptTest, MatchedSamplesNeedRawDataWithoutAsking) {
  keyboard();
  s().problemOption1 = 1;
  expectHandOver(run("2\nS\nM\n2\nM\n0\nF"), "ZORENTRY");
  EXPECT_EQ(s().problemOption1, 0);
  EXPECT_EQ(s().setupList[6], 0);
  EXPECT_EQ(s().formLabels[6], "Sample Size:");
  EXPECT_EQ(s().formLabels[7], "Sample Mean for Group 1:");
  EXPECT_EQ(s().formLabels[8], "Sample Mean for Group 2:");
  EXPECT_EQ(s().formLabels[9], "Standard Deviation:");
  EXPECT_EQ(s().setupList[7], 4);
}

// Raw data just typed in the table editor: the editor hands back with "NEW".
class TypedData : public HyptTest {
 protected:
  // n2 of 0 means one population, and matched counts only when n2 is given. problemOption3 becomes
  // 0 for one population, 1 for unmatched and 2 for matched samples. The data cells stay unfilled,
  // as these tests look at sizes alone.
  void typed(int sides, int n1, int n2 = 0, int matched = 0) {
    SharedState& st = s();
    st.entryMode = "NEW";
    st.dataState = 1;
    st.problemOption1 = 0;
    st.problemOption2 = 1;
    st.setupList[3] = sides;
    st.setupList[4] = sides == 1 ? 1 : 0;
    st.setupList[5] = 2;
    st.columnCount = n2 > 0 ? 2 : 1;
    st.problemOption3 = n2 > 0 ? (matched ? 2 : 1) : 0;
    st.setupList[6] = n2 > 0 && !matched ? 1 : 0;
    st.pointCount[1] = n1;
    st.pointCount[2] = n2;
  }
};

// keys holds alpha and, where the table has no answer, the critical value. label is the letter
// expected in formLabels[2].
struct CriticalCase {
  int sides, n1, n2;
  const char* keys;
  const char* label;
  double critical;
  float degrees;
};

class CriticalValue : public TypedData, public ::testing::WithParamInterface<CriticalCase> {};

// With entryMode NEW the run begins at the test statistics. Reaching the disk file question proves
// how many answers were wanted: had a critical value been asked for in a case that gives only
// alpha, the run would have stopped before it.
TEST_P(CriticalValue, FromTheTableOrTyped) {
  const CriticalCase& c = GetParam();
  typed(c.sides, c.n1, c.n2);
  expectWaiting(run(c.keys));
  EXPECT_TRUE(m.shows("Create a disk file with this new data? Y/N")) << m.screen();
  EXPECT_EQ(s().formLabels[2], std::string("Test Statistic (Critical ") + c.label + "-value)");
  EXPECT_EQ(s().criticalValue, c.critical);
  EXPECT_EQ(s().degreesOfFreedom, c.degrees);
  EXPECT_EQ(s().dataState, 1);
}

// Two limits lie side by side: the label turns to Z at 30 values, but the table is used from 31
// on. So 29 gives T and typed, 30 gives Z and typed, 31 gives Z and 1.96. The table serves alpha
// .1, .05 and .01, one or two sided; .02 has to be typed. With two groups, a first size of 20
// keeps the T label though the second is 40.
INSTANTIATE_TEST_SUITE_P(
    SampleSizesAndAlpha, CriticalValue,
    ::testing::Values(CriticalCase{2, 29, 0, ".05\n2.048\n", "T", 2.048, 28},
                      CriticalCase{2, 30, 0, ".05\n2.045\n", "Z", 2.045, 29},  // Z, but 30 values are typed
                      CriticalCase{2, 31, 0, ".05\n", "Z", 1.96, 30},
                      CriticalCase{1, 31, 0, ".05\n", "Z", 1.645, 30},
                      CriticalCase{2, 40, 0, ".01\n", "Z", 2.58, 39},
                      CriticalCase{1, 40, 0, ".01\n", "Z", 2.33, 39},
                      CriticalCase{2, 40, 0, ".1\n", "Z", 1.645, 39},
                      CriticalCase{1, 40, 0, ".1\n", "Z", 1.28, 39},
                      CriticalCase{2, 40, 0, ".02\n2.326\n", "Z", 2.326, 39},  // no table value
                      CriticalCase{2, 40, 35, ".05\n", "Z", 1.96, 73},         // two unmatched: n1 + n2 - 2
                      CriticalCase{2, 20, 40, ".05\n2.0\n", "T", 2.0, 58},     // the label follows n1
                      CriticalCase{2, 31, 0, "{UP}F{DOWN}.05\n", "Z", 1.96, 30}));  // Up, F, Down ask again

// Twelve pairs give 12 - 1 = 11 degrees of freedom, not the 12 + 12 - 2 = 22 of unmatched samples.
TEST_F(TypedData, MatchedSamplesCountTheirPairs) {
  typed(2, 12, 12, 1);
  expectWaiting(run(".05\n2.2\n"));
  EXPECT_EQ(s().degreesOfFreedom, 11.0f);
}

// Stopping after alpha shows both states of a field: alpha written back as 0.050, and the critical
// value still waiting, since 12 values are too few for the table.
TEST_F(TypedData, TestStatisticsFormLayout) {
  typed(2, 12);
  expectWaiting(run(".05\n"));
  EXPECT_EQ(m.row(3), "                  Hypothesis Testing - Enter Test Statistics                    ");
  EXPECT_EQ(m.text(6, 5, 23), "Degrees of Freedom:  11");
  EXPECT_EQ(m.text(12, 5, 38), "Enter Alpha Error (0-1) and hit ENTER ");
  EXPECT_EQ(m.text(12, 60, 12), "      0.050 ");
  EXPECT_EQ(m.text(18, 5, 54), "Enter Test Statistic (Critical T-value) and hit ENTER ");
  EXPECT_EQ(m.text(18, 60, 2), "?\u2588");
  EXPECT_EQ(m.fg(3, 30), s().miscColor[kind::kNewEntry]);
  EXPECT_EQ(m.fg(6, 5), s().inputColor[kind::kNewEntry]);
  EXPECT_EQ(m.fg(12, 5), s().messageColor[kind::kNewEntry]);
}

// Yes hands over to the file program with actionCode 2 for saving. entryMode must no longer be NEW
// by then.
TEST_F(TypedData, SaveQuestionYesSavesTheData) {
  typed(2, 12);
  const RunResult r = run(".05\n2.2\nY\n");
  expectHandOver(r, "ZORDFOPP");
  EXPECT_EQ(s().fileKind, 1);
  EXPECT_EQ(s().actionCode, 2);
  EXPECT_EQ(s().entryMode, "");
}

// No clears entryMode too, but dataState stays 1: the typed data remain the current problem
// without being on disk.
TEST_F(TypedData, SaveQuestionNoReturnsToTheOptionsMenu) {
  typed(2, 12);
  expectHandOver(run(".05\n2.2\nN\n"), "ZORFULL");
  EXPECT_EQ(s().entryMode, "");
  EXPECT_EQ(s().dataState, 1);
}

TEST_F(TypedData, SaveQuestionBox) {
  typed(2, 12);
  expectWaiting(run(".05\n2.2\n"));
  // The bar is built in a loop because the character takes several bytes in UTF-8 and the fill
  // constructor of std::string repeats a single char. The 73 bars and two corners span columns 3
  // to 77.
  EXPECT_EQ(m.text(21, 3, 75), "╔" + [] {
    std::string t;
    for (int i = 0; i < 73; ++i) t += "═";
    return t;
  }() + "╗");
  EXPECT_EQ(m.text(22, 3, 1), "║");
  EXPECT_EQ(m.text(23, 77, 1), "║");
  EXPECT_EQ(m.text(24, 3, 1), "╚");
  EXPECT_EQ(m.text(22, 4, 64), " Want to Create a disk file with this new data? Y/N & hit ENTER ");
  EXPECT_EQ(m.fg(21, 3), s().miscColor[kind::kNewEntry]);
  EXPECT_EQ(m.fg(22, 10), s().messageColor[kind::kNewEntry]);
}

}  // namespace
}  // namespace zor::test
