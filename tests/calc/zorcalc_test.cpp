// ZORCALC on the test machine: the frame, the descriptive statistics of raw
// and group data, the conversion of raw data into groups, and the results
// left for the viewer.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

constexpr std::uint8_t kBlock = 219;

// ------------------------------------------------------------------ frame

TEST(CalcFrame, WaitBoxIsCentredOnTheTitleAndResultsGoToTheViewer) {
  struct Case {
    std::string moduleName;
    int left;
  };
  // "Computing Descriptive Statistics" has 32 characters: (80 - 32) / 2 - 4 = 20;
  // a short title would start further right than 25 and is held there.
  for (const Case& c : {Case{"Descriptive Statistics", 20}, Case{"X", 25}}) {
    SCOPED_TRACE(c.moduleName);
    CalcMachine m;
    m.state.moduleName = c.moduleName;
    m.groupData(0, 10, {2, 5, 3});  // group data ask nothing
    RunResult r = m.run("ZORCALC");
    // The machine has no ZORVIEW registered, so the handover itself ends the run; this is the
    // normal finish of a calculation here.
    EXPECT_EQ(r.how, RunEnd::Unregistered);
    EXPECT_EQ(m.lastProgram(), "ZORVIEW");
    EXPECT_EQ(m.state.dataState, 2);

    // With left at 20 the right edge is 59: 40 columns, the 32 of the title plus 4 on either side.
    // For "X" the formula would give (80 - 11) / 2 - 4 = 30, so the limit of 25 applies and the
    // box spans 25 to 54.
    const int right = 79 - c.left;
    for (int row : {12, 19}) {
      for (int col = c.left; col <= right; ++col) ASSERT_EQ(m.ch(row, col), kBlock) << row << "," << col;
    }
    // The side walls are two columns thick, so the inner column of each is checked, and the one
    // inside the right wall must be blank. Row 14 is exempt because in the narrow box the wait
    // text fills columns 28 to 52, and 52 is right - 2.
    for (int row = 13; row <= 18; ++row) {
      EXPECT_EQ(m.ch(row, c.left + 1), kBlock);
      EXPECT_EQ(m.ch(row, right - 1), kBlock);
      if (row != 14 && row != 16) {
        EXPECT_EQ(m.ch(row, right - 2), ' ');
      }
    }
    EXPECT_NE(m.ch(12, right + 1), kBlock);
    EXPECT_EQ(m.fg(12, c.left), m.state.border[0]);
    EXPECT_EQ(m.bg(12, c.left), m.state.background[0] & 7);
    EXPECT_EQ(m.text(14, 28, 25), "Please wait - working ...");
    EXPECT_EQ(m.fg(14, 28), m.state.messageColor[0]);
    const std::string title = "Computing " + c.moduleName;
    EXPECT_EQ(m.text(16, c.left + 4, static_cast<int>(title.size())), title);
    EXPECT_EQ(m.fg(16, c.left + 4), m.state.inputColor[0]);
  }
}

TEST(CalcFrame, AModuleWithoutAUnitStoresNothingAndSaysSo) {
  // Every module of ZORCALC has its unit; one it has none for says so.
  for (const char* code : {"MREG"}) {
    SCOPED_TRACE(code);
    CalcMachine m;
    m.state.moduleCode = code;
    m.state.moduleName = "Some Module";
    // Results of an earlier run, planted so that the checks below can tell whether they survive.
    m.state.results.resultCount = 7;
    m.state.results.resultValue[1] = 42;
    m.keys("\n");
    RunResult r = m.run("ZORCALC");
    EXPECT_EQ(r.how, RunEnd::Unregistered);
    EXPECT_EQ(m.lastProgram(), "ZORFULL");
    EXPECT_TRUE(m.shows("The calculations of Some Module are not yet available."));
    EXPECT_TRUE(m.shows("No results were computed."));
    // The state stays at 1, where a finished calculation sets it to 2.
    EXPECT_EQ(m.state.dataState, 1);
    EXPECT_EQ(m.state.results.resultCount, 7);
    EXPECT_EQ(m.value(1), 42);
  }
}

// -------------------------------------------------------------- raw data

TEST(DstaRaw, StatisticsSortedColumnAndModes) {
  struct Case {
    std::vector<double> values;
    float mean, median, range, variance;
    std::vector<double> sorted, modes;
  };
  // The three sets cover one mode, no mode because no value repeats, and two modes. Variances
  // divide by n - 1: 3, 1, 2, 2 has squared deviations 1 + 1 = 2, over 3 degrees of freedom.
  const Case cases[] = {
      {{3, 1, 2, 2}, 2, 2, 2, 2.0f / 3, {1, 2, 2, 3}, {2}},
      {{1, 2, 3}, 2, 2, 2, 1, {1, 2, 3}, {}},
      {{5, 5, 7, 7}, 6, 6, 2, 4.0f / 3, {5, 5, 7, 7}, {5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    CalcMachine m;
    m.rawData(c.values);
    m.keys("N\n");
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    EXPECT_EQ(m.state.dataState, 2);
    // 0 records that the raw data were not converted; the conversion tests expect 1.
    EXPECT_EQ(m.state.problemOption2, 0);
    // The count is 12 even without groups; the grouped lines are present but hold 0.
    EXPECT_EQ(m.state.results.resultCount, 12);
    EXPECT_FLOAT_EQ(m.value(1), c.mean);
    EXPECT_FLOAT_EQ(m.value(2), c.median);
    EXPECT_EQ(m.value(3), static_cast<float>(c.modes.size()));
    EXPECT_FLOAT_EQ(m.value(4), c.range);
    EXPECT_FLOAT_EQ(m.value(5), c.variance);
    EXPECT_FLOAT_EQ(m.value(6), std::sqrt(c.variance));
    for (int k = 7; k <= 12; ++k) EXPECT_EQ(m.value(k), 0) << "line " << k;
    for (std::size_t j = 0; j < c.sorted.size(); ++j) EXPECT_EQ(m.cell(4, static_cast<int>(j) + 1), c.sorted[j]);
    for (std::size_t j = 0; j < c.modes.size(); ++j) EXPECT_EQ(m.cell(8, static_cast<int>(j) + 1), c.modes[j]);
    // A 0 follows the last mode, so with no modes the column starts with 0.
    EXPECT_EQ(m.cell(8, static_cast<int>(c.modes.size()) + 1), 0);
    EXPECT_EQ(m.state.results.tableRows, 0);
    EXPECT_EQ(m.cell(1, 1), c.values[0]) << "the entered values stay as they were";
  }
}

TEST(DstaRaw, ResultLabels) {
  CalcMachine m;
  m.rawData({1, 2});
  m.keys("N\n");
  m.run("ZORCALC");
  const char* labels[] = {"Mean:", "Median:", "Mode:", "Range:", "Variance (S):", "Standard Deviation (S):",
                          "Mean:", "Median:", "Modal Class:", "Interval:", "Variance (S):",
                          "Standard Deviation (S):"};
  // Result lines are numbered from 1 and the array from 0, hence the k - 1.
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(m.state.results.resultLabel[k], labels[k - 1]);
}

TEST(DstaRaw, ConversionQuestionScreen) {
  CalcMachine m;
  m.rawData({1, 2, 3});
  m.keys("x\n");  // refused: the question waits for Y or N
  m.run("ZORCALC");
  // The script runs dry while the program still waits, so the question screen can be read as it
  // stands.
  EXPECT_EQ(m.result().how, RunEnd::ScriptEnded);
  EXPECT_EQ(m.text(6, 20, 38), "Calculations for raw data are complete");
  EXPECT_EQ(m.fg(6, 20), m.state.miscColor[3]);
  const std::string q = "Want to Convert Raw Data to Group Data (Y/N) and hit ENTER ";
  EXPECT_EQ(m.text(8, 5, static_cast<int>(q.size())), q);
  EXPECT_EQ(m.fg(8, 5), m.state.messageColor[3]);
  EXPECT_EQ(m.text(8, 5 + static_cast<int>(q.size()), 1), "?");
  EXPECT_EQ(m.bg(8, 5), m.state.background[3]);
}

TEST(DstaRaw, OneValueLeavesTheVarianceUndefined) {
  CalcMachine m;
  m.rawData({4});
  m.keys("N\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.value(1), 4);
  EXPECT_EQ(m.value(2), 4);
  EXPECT_EQ(m.value(3), 0);
  EXPECT_EQ(m.value(4), 0);
  // With one value both the sum of squares and n - 1 are 0, and 0 / 0 gives NaN. The handover to
  // the viewer above shows that this does not stop the program.
  EXPECT_TRUE(std::isnan(m.value(5)));
  EXPECT_TRUE(std::isnan(m.value(6)));
}

TEST(DstaRaw, ResultsBeyondSinglePrecisionAreKeptNotAStop) {
  CalcMachine m;
  // Mean and range would still fit single precision, whose limit is about 3.4E+38; the squares
  // behind the variance would not.
  m.rawData({1e30, -1e30, 1e30});
  m.keys("N\n");
  RunResult r = m.run("ZORCALC");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_DOUBLE_EQ(m.value(1), 1e30 / 3);
  EXPECT_DOUBLE_EQ(m.value(4), 2e30);
  // Deviations 2/3, -4/3 and 2/3 E+30: squares 24/9 E+60 over 2 degrees of
  // freedom, beyond any single-precision field.
  EXPECT_DOUBLE_EQ(m.value(5), 4e60 / 3);
}

// ------------------------------------------------------ raw data grouped

std::vector<double> zeroToHundred() {
  std::vector<double> v;
  for (int x = 100; x >= 0; x -= 5) v.push_back(x);  // 21 values, highest first
  return v;
}

TEST(DstaConvert, ZeroToHundredInTenGroupsOfTen) {
  CalcMachine m;
  m.rawData(zeroToHundred());
  // The answers in order: convert, 10 groups, lower limit 0, accept the computed interval of (100
  // - 0) / 10 = 10.
  m.keys("Y\n10\n0\nY\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");

  // The set-up screen as it was left.
  EXPECT_EQ(m.ch(9, 1), 127);
  EXPECT_EQ(m.ch(9, 80), 127);
  EXPECT_EQ(m.fg(9, 40), m.state.border[3]);
  EXPECT_EQ(m.text(11, 5, 37), "Lowest Data Value:              0.000");
  EXPECT_EQ(m.text(12, 5, 37), "Highest Data Value:           100.000");
  EXPECT_EQ(m.text(13, 5, 33), "Number of Groups:              10");
  EXPECT_EQ(m.text(14, 5, 37), "Lower Limit:                    0.000");
  EXPECT_EQ(m.text(16, 5, 21), "Interval:          10");
  EXPECT_EQ(m.fg(16, 5), m.state.miscColor[3]);
  EXPECT_EQ(m.text(19, 5, 43), "Is Computed Interval OK? Y/N and hit ENTER ");
  EXPECT_EQ(m.fg(19, 5), m.state.inputColor[3]);
  EXPECT_EQ(m.text(24, 29, 22), "p l e a s e    w a i t");

  EXPECT_EQ(m.state.problemOption2, 1);
  EXPECT_EQ(m.state.problemOption1, 0);
  // After conversion the observation count is the number of groups, no longer the 21 raw values.
  EXPECT_EQ(m.state.observationCount, 10);
  // A value on a shared limit counts in the upper class: 10 goes to 10-20, not 0-10. The last
  // class also takes its own upper limit, so it holds 90, 95 and 100, and the counts add up to 9 x
  // 2 + 3 = 21.
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(m.cell(5, i), 10.0 * (i - 1));
    EXPECT_EQ(m.cell(6, i), 10.0 * i);
    EXPECT_EQ(m.cell(7, i), i < 10 ? 2 : 3) << "the last class counts 100";
  }
  // Raw lines: 0, 5, ..., 100.
  EXPECT_FLOAT_EQ(m.value(1), 50);
  EXPECT_FLOAT_EQ(m.value(2), 50);
  EXPECT_EQ(m.value(3), 0);
  EXPECT_FLOAT_EQ(m.value(4), 100);
  // Deviations are multiples of 5 from -50 to 50: 25 x 770 = 19250, over 20 degrees of freedom.
  EXPECT_FLOAT_EQ(m.value(5), 962.5f);
  // Grouped lines, midpoints 5 .. 95: sum 1095 over 21; the 10.5th value lies
  // in 50-60 with 10 below and 2 in it.
  EXPECT_FLOAT_EQ(m.value(7), 1095.0f / 21);
  // 50 + (10.5 - 10) / 2 x 10 = 52.5.
  EXPECT_FLOAT_EQ(m.value(8), 52.5f);
  // The modal class line holds the count of the fullest class, not its number or its limits.
  EXPECT_EQ(m.value(9), 3);
  EXPECT_EQ(m.value(10), 10);
  // Squares of the midpoints times counts give 75525; less 1095 x 1095 / 21 that leaves 18428.57,
  // over 20.
  EXPECT_FLOAT_EQ(m.value(11), 921.42857f);
  EXPECT_FLOAT_EQ(m.value(12), 30.355042f);

  const ResultsRecord& r = m.state.results;
  EXPECT_EQ(r.tableRows, 10);
  EXPECT_EQ(r.tableColumns, 3);
  EXPECT_EQ(r.tableTitle[0], "Relative Frequency Table");
  EXPECT_EQ(r.tableTitle[1], "                 Lower           Upper                           Relative");
  EXPECT_EQ(r.tableTitle[2], "   Group         Limit           Limit             Count         Frequency");
  EXPECT_EQ(r.tableTitle[3], "");
  EXPECT_EQ(r.tableFormat[0], " ###,###,###    ");
  EXPECT_EQ(r.tableFormat[1], " ###,###,###.###");
  EXPECT_EQ(r.tableRowLabel[1], "     1    ");
  EXPECT_EQ(r.tableRowLabel[9], "     9    ");
  // The number is right-aligned in six columns and followed by four blanks, so one and two digits
  // line up.
  EXPECT_EQ(r.tableRowLabel[10], "    10    ");
  // Table rows count from 1 and columns from 0: lower limit, upper limit, count, relative
  // frequency.
  EXPECT_EQ(r.resultTable[10][0], 90);
  EXPECT_EQ(r.resultTable[10][1], 100);
  EXPECT_EQ(r.resultTable[10][2], 3);
  EXPECT_FLOAT_EQ(r.resultTable[10][3], 3.0f / 21);
  EXPECT_FLOAT_EQ(r.resultTable[1][3], 2.0f / 21);
}

TEST(DstaConvert, TheLowerLimitAndTheIntervalAreTakenAsTyped) {
  // 70000.3 and 0.2 in single precision are 70000.296875 and 0.200000003:
  // the limits would print as 70,000.297 and, from the fourth class on, the
  // upper limit of one class would not be the lower limit of the next.
  CalcMachine m;
  m.rawData({70000.3, 70000.5, 70000.9, 70001.0});
  // N turns the computed interval down and .2 replaces it. Five classes of 0.2 reach 70001.3 and
  // hold all the data, so no second question follows and the script needs no further Y.
  m.keys("Y\n5\n70000.3\nN\n.2\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.text(14, 5, 37), "Lower Limit:               70,000.300");
  // Element 0 is a filler, so that the index is the class number.
  const double lower[] = {0, 70000.3, 70000.5, 70000.7, 70000.9, 70001.1};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(m.cell(5, i), lower[i]) << i;
    EXPECT_DOUBLE_EQ(m.cell(6, i), lower[i] + 0.2) << i;
    if (i > 1) {
      // Compared exactly, not within a tolerance: if the two limits differed in the last bit, a
      // value could fall between two classes or into both.
      EXPECT_EQ(m.cell(5, i), m.cell(6, i - 1)) << i;
    }
  }
}

TEST(DstaConvert, ValuesTheClassesLeaveOutAreCountedBeforeTheIntervalIsTaken) {
  const std::vector<double> data = {10, 11, 12, 13, 14, 15, 16, 17, 18, 41};
  {
    // The computed interval 10.334 reaches 41: nothing to say.
    CalcMachine m;
    m.rawData(data);
    // The script stops at the interval question. The proposal is 31 / 3 = 10.333..., rounded up in
    // the third decimal so that three classes do not end short of 41.
    m.keys("Y\n3\n10\n");
    m.run("ZORCALC");
    EXPECT_EQ(m.text(19, 5, 25), "Is Computed Interval OK? ");
    EXPECT_EQ(m.text(17, 5, 74), std::string(74, ' '));
  }
  {
    // Classes of 5 from 10 leave 41 out: said with the typed interval, which
    // may be taken or typed again.
    CalcMachine m;
    m.rawData(data);
    m.keys("Y\n3\n10\nN\n5\n");
    m.run("ZORCALC");
    EXPECT_EQ(m.text(16, 5, 21), "Interval:           5");
    EXPECT_EQ(m.text(17, 5, 52), "1 value lies outside these groups and is not counted");
    EXPECT_EQ(m.fg(17, 5), m.state.miscColor[3]);
    // The wording changes from "Computed" to "this" once the interval has been typed.
    EXPECT_EQ(m.text(19, 5, 39), "Is this Interval OK? Y/N and hit ENTER ");
  }
  {
    // A lower limit above 10 and 11 leaves them out of the computed classes.
    CalcMachine m;
    m.rawData(data);
    m.keys("Y\n3\n12\n");
    m.run("ZORCALC");
    // The computed interval starts from the typed lower limit, so it can reach the highest value
    // but not those below the limit.
    EXPECT_EQ(m.text(17, 5, 53), "2 values lie outside these groups and are not counted");
    EXPECT_EQ(m.text(19, 5, 25), "Is Computed Interval OK? ");
  }
  // After a typed interval that leaves values out, Y takes it and N asks for another; the second
  // script uses that second round.
  struct Case {
    const char* keys;
    double counted;
  } cases[] = {
      {"Y\n3\n10\nN\n5\nY\n", 9},       // taken as it is: 41 is not counted
      {"Y\n3\n10\nN\n5\nN\n11\n", 10},  // 10-21, 21-32, 32-43 hold every value
      {"Y\n3\n12\nY\n", 8},
  };
  for (const Case& c : cases) {
    CalcMachine m;
    m.rawData(data);
    m.keys(c.keys);
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW") << c.keys;
    EXPECT_EQ(m.cell(7, 1) + m.cell(7, 2) + m.cell(7, 3), c.counted) << c.keys;
  }
}

TEST(DstaConvert, TypedIntervalOfZeroOrLessIsRefused) {
  CalcMachine m;
  m.rawData(zeroToHundred());
  // 0 and -5 are each refused and the interval is asked for again; 50 is then taken without a
  // question, since two classes from 0 reach 100.
  m.keys("Y\n2\n0\nN\n0\n-5\n50\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.text(19, 5, 39), "Enter Value for Interval and hit ENTER ");
  EXPECT_EQ(m.text(19, 44, 4), "  50");
  EXPECT_EQ(m.text(16, 5, 40), std::string(40, ' '));
  EXPECT_EQ(m.value(10), 50);
  // 0 to 45 are ten values; 50 opens the second class, which with 100 has eleven.
  EXPECT_EQ(m.cell(7, 1), 10);
  EXPECT_EQ(m.cell(7, 2), 11);
}

TEST(DstaConvert, ProposedIntervalReachesTheHighestValueWhenTheWholeNumberCannot) {
  CalcMachine m;
  m.rawData({299.62, 300.07, 299.8});
  // From 299.6 to 300.07 is 0.47, which over 10 groups gives the interval 0.047.
  m.keys("Y\n10\n299.6\nY\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.text(16, 5, 25), "Interval:           0.047");
  double total = 0;
  for (int i = 1; i <= 10; ++i) total += m.cell(7, i);
  EXPECT_EQ(total, 3);
  // 300.07 lies exactly on the upper limit of the last class. A limit that rounding left slightly
  // below it would lose the value.
  EXPECT_EQ(m.cell(7, 10), 1);
  EXPECT_DOUBLE_EQ(m.cell(6, 10), 300.07);
}

TEST(DstaConvert, LowerLimitAboveEveryValueCountsNothingAndLeavesTheGroupedResultsUndefined) {
  CalcMachine m;
  m.rawData({1, 2, 3});
  m.keys("Y\n2\n10\nY\n");
  RunResult r = m.run("ZORCALC");
  ASSERT_EQ(r.how, RunEnd::Unregistered);
  // The highest value less the lower limit is 3 - 10, so the plain division would give a negative
  // width.
  EXPECT_GT(m.value(10), 0) << "the interval is never 0";
  EXPECT_EQ(m.cell(7, 1) + m.cell(7, 2), 0);
  // Nothing was counted, so mean, median and variance have no value and are NaN, while the modal
  // class and the relative frequencies are 0.
  EXPECT_TRUE(std::isnan(m.value(7)));
  EXPECT_TRUE(std::isnan(m.value(8)));
  EXPECT_TRUE(std::isnan(m.value(11)));
  EXPECT_EQ(m.value(9), 0);
  EXPECT_EQ(m.state.results.resultTable[1][3], 0);
  EXPECT_FLOAT_EQ(m.value(1), 2) << "the raw results stay";
}

// ------------------------------------------------------------ group data

TEST(DstaGroups, MedianInterpolatesWithinTheMedianClass) {
  struct Case {
    std::vector<double> counts;
    float median, mean, variance, modal;
  };
  const Case cases[] = {
      // midpoints 5, 15, 25: 16 - 10 and so on; 490 / 9
      {{2, 5, 3}, 16, 16, 490.0f / 9, 5},
      // a first group of 6 of 10: 0 + 5 / 6 x 10; mean (30 + 30 + 50) / 10 = 11,
      // squares 36 x 6 + 16 x 2 + 196 x 2 = 640
      {{6, 2, 2}, 50.0f / 6, 11, 640.0f / 9, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.counts));
    CalcMachine m;
    m.groupData(0, 10, c.counts);
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    EXPECT_FLOAT_EQ(m.value(8), c.median);
    EXPECT_FLOAT_EQ(m.value(7), c.mean);
    EXPECT_FLOAT_EQ(m.value(11), c.variance);
    EXPECT_FLOAT_EQ(m.value(12), std::sqrt(c.variance));
    EXPECT_EQ(m.value(9), c.modal);
    EXPECT_EQ(m.value(10), 10);
    EXPECT_EQ(m.value(3), 3) << "the mode line holds the number of groups";
    for (int k : {1, 2, 4, 5, 6}) EXPECT_EQ(m.value(k), 0);
    EXPECT_EQ(m.state.results.tableRows, 3);
    EXPECT_EQ(m.state.observationCount, 3);
    EXPECT_EQ(m.state.problemOption2, 0);
    // The entered limits and counts in columns 1 to 3 are carried over to 5 to 7, where converted
    // raw data also end up. Column 4 receives the lower limits.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(m.cell(5, i), m.cell(1, i));
      EXPECT_EQ(m.cell(6, i), m.cell(2, i));
      EXPECT_EQ(m.cell(7, i), m.cell(3, i));
      EXPECT_EQ(m.cell(4, i), m.cell(1, i));
      EXPECT_FLOAT_EQ(m.state.results.resultTable[i][3], static_cast<float>(c.counts[i - 1] / 10));
    }
    EXPECT_EQ(m.cell(8, 1), 0);
  }
}

TEST(DstaGroups, NoClassWithMoreThanOneValueGivesModalClassZero) {
  CalcMachine m;
  // The highest count is 1, which is not reported as a modal class, just as raw values that occur
  // once are no modes.
  m.groupData(0, 10, {1, 1, 0});
  m.run("ZORCALC");
  EXPECT_EQ(m.value(9), 0);
}

TEST(DstaGroups, OneValueLeavesTheVarianceUndefined) {
  CalcMachine m;
  m.groupData(0, 10, {0, 1});
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.value(7), 15);
  // 10 + 0.5 / 1 x 10 = 15, here the same as the midpoint.
  EXPECT_EQ(m.value(8), 15);  // halfway into the one value's class
  EXPECT_TRUE(std::isnan(m.value(11)));
  EXPECT_TRUE(std::isnan(m.value(12)));
}

TEST(DstaGroups, StaleWorkingColumnsAndResultsAreReplaced) {
  CalcMachine m;
  m.groupData(0, 10, {2, 5, 3});
  // Row 7, result 15 and row label 12 lie beyond what three groups fill, so they are emptied only
  // if the whole areas are cleared and not just overwritten.
  for (int c = 4; c <= 8; ++c) m.state.dataTable[c][7] = 99;
  m.state.results.resultValue[15] = 3;
  m.state.results.tableRowLabel[12] = "old";
  m.run("ZORCALC");
  for (int c = 4; c <= 8; ++c) EXPECT_EQ(m.cell(c, 7), 0);
  EXPECT_EQ(m.state.results.resultValue[15], 0);
  EXPECT_EQ(m.state.results.tableRowLabel[12], "");
}

}  // namespace
}  // namespace zor::test

namespace zor::test {
namespace {

// Results are kept in double, so the report prints the formula's digits: a
// single-precision field would hold 6500.62255859 for the median and print
// 6,500.6226.
TEST(DstaReport, PrintsTheDigitsOfTheDoubleResults) {
  CalcMachine m;
  // With the viewer registered, the run goes on into ZORVIEW, and its report can be read from the
  // screen.
  m.use({registerZorView});
  m.rawData({7000, 6500.622, 1, 6500.623});
  m.keys("N\nS\n\n");  // no groups; the report on the screen, past its first page
  m.run("ZORCALC");
  // Sorted, the middle pair is 6500.622 and 6500.623, giving 6500.6225, which needs all four
  // printed decimals.
  EXPECT_DOUBLE_EQ(m.value(2), (6500.622 + 6500.623) / 2);
  // Mean 19501.245 / 4; variance by hand from the centred squares.
  const double mean = (7000 + 6500.622 + 1 + 6500.623) / 4;
  double ss = 0;
  for (double x : {7000.0, 6500.622, 1.0, 6500.623}) ss += (x - mean) * (x - mean);
  EXPECT_DOUBLE_EQ(m.value(5), ss / 3);
  // Records that the line was found; without it a report lacking the median would pass, as the
  // loop would compare nothing.
  bool median = false;
  for (int row = 1; row <= 24; ++row) {
    if (m.text(row, 5, 7) == "Median:") {
      EXPECT_EQ(m.text(row, 40, 16), "      6,500.6225");
      median = true;
    }
  }
  EXPECT_TRUE(median);
}

}  // namespace
}  // namespace zor::test
