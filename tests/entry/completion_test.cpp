// The checks after a fetch ("DATA") and after typing ("NEW"): the columns
// chosen for the roles, categorising, the range, interval, percentage and
// correlation checks, the regression set-up, the refusals and the save
// question.
#include <cmath>

#include "framework/modules/mreg.h"
#include "tests/entry/entry_fixture.h"

namespace zor::test {
namespace {

// A fetched file refused: back to the file program for another one.
void expectAnotherFile(EntryTest& t, TestMachine& m, const RunResult& r) {
  // The refusal ends in a move to the file program: the entry mode stays DATA and action code 1
  // goes with it, where a save hands over action code 2. Data state 0 and the empty name leave no
  // problem that could be run by mistake.
  EXPECT_EQ(r.how, RunEnd::Unregistered) << m.screen();
  EXPECT_EQ(m.lastProgram(), "ZORDFOPP");
  EXPECT_EQ(m.state.entryMode, "DATA");
  EXPECT_EQ(m.state.actionCode, 1);
  EXPECT_EQ(m.state.dataState, 0);
  EXPECT_EQ(m.state.currentFileName, "");
  (void)t;
}

// ------------------------------------------------------------------ DATA

TEST_F(EntryTest, FetchedChiSquareValuesAreCategorised) {
  // With N the values are sorted into categories. Three categories between the smallest value 1
  // and the largest 4 are one unit wide, so column 1 (1, 2, 3, 4) gives counts 2, 1, 1 and column
  // 2 (4, 4, 3, 1) gives 1, 1, 2.
  module("CHIS");
  fetched({{1, 2, 3, 4}, {4, 4, 3, 1}});
  // Test for independence, not categorised, 3 categories, alpha, critical value.
  RunResult r = run("2\nN\n3\n.05\n5.99\n");
  expectHandOver(r, "ZORFULL");
  const SharedState& s = m.state;
  // Bounds 1, 2, 3, 4: the 2 falls into the first category.
  EXPECT_EQ(s.pointCount[1], 3);
  // The point count becomes the number of categories, 3, and no longer the four values fetched.
  EXPECT_EQ(s.pointCount[2], 3);
  EXPECT_EQ(s.dataTable[1][1], 2);
  EXPECT_EQ(s.dataTable[1][2], 1);
  EXPECT_EQ(s.dataTable[1][3], 1);
  EXPECT_EQ(s.dataTable[2][1], 1);
  EXPECT_EQ(s.dataTable[2][2], 1);
  EXPECT_EQ(s.dataTable[2][3], 2);
  // The summary matrix carries the same counts under the same indexes, column first and category
  // second.
  EXPECT_EQ(s.summaryMatrix[1][1], 2);
  EXPECT_EQ(s.summaryMatrix[2][3], 2);
  // The contingency totals: column totals in row 4, row totals in column 3.
  EXPECT_EQ(s.dataTable[1][4], 4);
  EXPECT_EQ(s.dataTable[2][4], 4);
  // Row totals add the two columns category by category: 2 + 1, 1 + 1 and 1 + 2. The corner cell
  // holds the grand total 8, one for every value fetched.
  EXPECT_EQ(s.dataTable[3][1], 3);
  EXPECT_EQ(s.dataTable[3][2], 2);
  EXPECT_EQ(s.dataTable[3][3], 3);
  EXPECT_EQ(s.dataTable[3][4], 8);
  // Three categories and two columns: (3 - 1) x (2 - 1) = 2.
  EXPECT_FLOAT_EQ(s.degreesOfFreedom, 2);
  EXPECT_EQ(s.criticalValue, 5.99);
  // Counts are not the file's values any more: a save asks for a name.
  EXPECT_EQ(s.currentFileName, "");
}

TEST_F(EntryTest, CategorisingCountsTheSmallestAndTheLargestValue) {
  // Values whose single-precision bounds would leave 0.1 and 0.7 outside.
  module("CHIS");
  // The bounds are 0.1, 0.3, 0.5 and 0.7. The two end values lie exactly on the outer bounds, so a
  // bound rounded inwards would drop them and the counts would no longer add up to 3.
  fetched({{0.1, 0.4, 0.7}, {0.7, 0.7, 0.1}});
  RunResult r = run("2\nN\n3\n.05\n5.99\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.dataTable[1][1] + m.state.dataTable[1][2] + m.state.dataTable[1][3], 3);
  EXPECT_EQ(m.state.dataTable[1][1], 1);
  EXPECT_EQ(m.state.dataTable[1][3], 1);
  EXPECT_EQ(m.state.dataTable[2][1], 1);
  EXPECT_EQ(m.state.dataTable[2][3], 2);
}

// Decimal values on the inner bounds of three categories: each goes to the
// lower category, as 2 does among 1, 2, 3, 4.
struct DecimalBoundsCase {
  const char* name;
  // The values as fetched, one inner list per column. Both columns of a case span the same range,
  // so the bounds can be worked out from either.
  std::vector<std::vector<double>> columns;
  std::vector<std::vector<double>> counts;  // per column, categories 1-3
};

class DecimalBounds : public EntryTest, public ::testing::WithParamInterface<DecimalBoundsCase> {};

TEST_P(DecimalBounds, ValueOnAnInnerBoundGoesToTheLowerCategory) {
  const DecimalBoundsCase& c = GetParam();
  module("CHIS");
  fetched(c.columns);
  RunResult r = run("2\nN\n3\n.05\n5.99\n");
  expectHandOver(r, "ZORFULL");
  // The case lists count from 0, the shared state's columns and categories from 1, hence the shift
  // in both indexes.
  for (std::size_t i = 0; i < c.counts.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    EXPECT_EQ(m.state.pointCount[column], 3);
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(m.state.dataTable[column][j], c.counts[i][static_cast<std::size_t>(j - 1)])
          << "column " << column << ", category " << j;
    }
  }
}

// In doubles 0.3 / 3 comes out just below 0.1, so a plain comparison with the computed bound would
// push 0.1 into the second category. Expected for the first Tenths column: 0 and .1 in category 1,
// .2 in category 2, .3 in category 3. The names become part of the test names, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    ChiSquare, DecimalBounds,
    ::testing::Values(
        // Bounds 0, .1, .2, .3.
        DecimalBoundsCase{"Tenths", {{0, 0.1, 0.2, 0.3}, {0.3, 0.3, 0.2, 0}}, {{2, 1, 1}, {1, 1, 2}}},
        // Bounds .7, 1.4, 2.1, 2.8.
        DecimalBoundsCase{"Sevenths", {{0.7, 1.4, 2.1, 2.8}, {2.8, 2.1, 2.1, 0.7}}, {{2, 1, 1}, {1, 2, 1}}}),
    [](const ::testing::TestParamInfo<DecimalBoundsCase>& info) { return std::string(info.param.name); });

TEST_F(EntryTest, CategorisedFileKeepsItsCountsAndName) {
  module("CHIS");
  // The second column is one value shorter than the first. Y says the values are counts already,
  // so they stay as they are and the file name still describes what is in memory.
  fetched({{10, 20, 30}, {15, 25}});
  RunResult r = run("2\nY\n.05\n5.99\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.pointCount[2], 3);  // the longest column's count
  EXPECT_EQ(m.state.currentFileName, "SAMPLE");
  EXPECT_EQ(m.state.dataTable[3][1], 25);  // row total 10 + 15
}

TEST_F(EntryTest, GoodnessOfFitTotalsWithinATenthOfAThousandthAreAccepted) {
  module("CHIS");
  // The totals are 99.9995 and 100.0004, off by 0.0005 and 0.0004, and pass. The refusal test
  // below uses 99.99, off by 0.01, so the tolerance lies between those two distances.
  fetched({{50, 49.9995}, {50, 50.0004}});
  // Goodness of fit, observations column 1, expectations column 2, categorised.
  RunResult r = run("1\n1\n2\nY\n.05\n3.84\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.problemOption1, 1);
  // Two categories less one.
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 1);
  EXPECT_EQ(m.state.currentFileName, "SAMPLE");  // columns in place: still the file
}

TEST_F(EntryTest, GoodnessOfFitColumnsChosenInAnotherOrder) {
  module("CHIS");
  // The expectations come first in this file. Answering 2 and then 1 must swap the columns,
  // because the observations are wanted in column 1 and the expectations in column 2. Memory then
  // differs from the file, so the name is cleared.
  fetched({{50, 50}, {60, 40}}, {"E", "O"});
  RunResult r = run("1\n2\n1\nY\n.05\n3.84\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.columnName[1], "O");
  EXPECT_EQ(m.state.dataTable[1][1], 60);
  EXPECT_EQ(m.state.dataTable[2][1], 50);
  EXPECT_EQ(m.state.currentFileName, "");
}

TEST_F(EntryTest, GoodnessOfFitTotalOffIsRefusedWithBothTotals) {
  module("CHIS");
  // 60 + 39.99 = 99.99 is too far from 100. The last, empty ENTER of the keys closes the message;
  // without it the run would still be waiting and not be back at the file program.
  fetched({{60, 39.99}, {50, 50}});
  RunResult r = run("1\n1\n2\nY\n\n");
  expectAnotherFile(*this, m, r);
  EXPECT_TRUE(m.shows("  Data for Chi-Square Goodness of Fit testing is precents (x100). "));
  EXPECT_TRUE(m.shows("  Both observations and expectations must equal 100."));
  EXPECT_EQ(m.text(13, 40, 24), "Observations:     99.990");
  EXPECT_EQ(m.text(15, 40, 24), "Expectations:    100.000");
  EXPECT_EQ(m.text(20, 23, 33), "You will have to use another file");
}

TEST_F(EntryTest, FetchedBivariateRegression) {
  module("SREG");
  // The unused column comes first, so both chosen columns have to move: old 2 becomes 1 and old 3
  // becomes 2. Five points less the two fitted coefficients give the 3 degrees of freedom.
  fetched({{9, 9, 9, 9, 9}, {1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}}, {"Z", "X", "Y"});
  RunResult r = run("2\n3\n.05\n3.182\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_TRUE(m.shows("Enter Variable # for independent variable & hit ENTER"));
  EXPECT_TRUE(m.shows("Enter Variable # for dependent variable & hit ENTER"));
  EXPECT_EQ(m.state.columnCount, 2);
  EXPECT_EQ(m.state.columnName[1], "X");
  EXPECT_EQ(m.state.columnName[2], "Y");
  EXPECT_EQ(m.state.dataTable[2][5], 10);
  // The place left over after the move is wiped: name a single space, count 0, values 0. Otherwise
  // the old third column would linger behind the two in use.
  EXPECT_EQ(m.state.columnName[3], " ");
  EXPECT_EQ(m.state.pointCount[3], 0);
  EXPECT_EQ(m.state.dataTable[3][1], 0);
  EXPECT_EQ(m.state.dependentVariable, 2);
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 3);
  EXPECT_EQ(m.state.currentFileName, "");  // reduced to two of three columns
}

TEST_F(EntryTest, FileDataOverview) {
  module("SREG");
  // The columns are laid out 14 cells wide, five to a band, so the sixth starts again at the left
  // on row 7. The lengths 3, 2 and 1 try the three ways a column can end in the two value rows.
  fetched({{1.5, 2, 3}, {4, 5}, {6}, {7}, {8}, {9, 10, 11}}, {"A", "B", "C", "D", "E", "LONG"});
  RunResult r = run("");
  expectWaiting(r);
  EXPECT_EQ(m.text(3, 1, 28), "      Var 1 A       Var 2 B ");
  EXPECT_EQ(m.text(4, 1, 14), "        1.500 ");
  EXPECT_EQ(m.text(4, 15, 14), "        4.000 ");
  EXPECT_EQ(m.text(5, 15, 14), "        5.000 ");
  EXPECT_EQ(m.text(5, 29, 14), std::string(14, ' '));
  // Dots in the third row say that more values follow: column 1 has a third value, column 2 ends
  // after its second and stays blank there.
  EXPECT_EQ(m.text(6, 1, 14), "       \u2219\u2219\u2219\u2219\u2219\u2219 ");
  EXPECT_EQ(m.text(6, 15, 14), std::string(14, ' '));
  EXPECT_EQ(m.text(7, 1, 14), "   Var 6 LONG ");
  EXPECT_EQ(m.ch(11, 1), 240);
  EXPECT_EQ(m.ch(11, 79), 240);
  EXPECT_EQ(m.fg(11, 1), m.state.border[3]);
  EXPECT_EQ(m.text(12, 5, 21), "Enter Variable # for ");
}

TEST_F(EntryTest, FetchedDescriptiveGroupData) {
  module("DSTA");
  // Lower bounds, upper bounds and counts. A class may start where the one before ends (10, 20);
  // that is no overlap. The columns are chosen in file order, nothing moves, and the file name
  // stays.
  fetched({{0, 10, 20}, {10, 20, 30}, {3, 4, 5}});
  RunResult r = run("G\n1\n2\n3\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_TRUE(m.shows("Enter Variable # for lower & hit ENTER"));
  EXPECT_TRUE(m.shows("Enter Variable # for count & hit ENTER"));
  EXPECT_EQ(m.state.problemOption1, 1);
  EXPECT_EQ(m.state.currentFileName, "SAMPLE");
}

TEST_F(EntryTest, FetchedGroupDataWithOverlappingClassesIsRefused) {
  module("DSTA");
  // The second class starts at 5 while the first runs to 10, which is the overlap that gets the
  // file refused.
  fetched({{0, 5, 20}, {10, 20, 30}, {3, 4, 5}});
  RunResult r = run("G\n1\n2\n3\n\n");
  expectAnotherFile(*this, m, r);
  EXPECT_TRUE(m.shows("  Descriptive Statistics Group data tests require interval descriptions in"));
  EXPECT_TRUE(m.shows("  (i.e. the number in col 1, row 1, is the bottom of lowest interval, and"));
  EXPECT_EQ(m.text(20, 23, 33), "You will have to use another file");
}

TEST_F(EntryTest, FetchedRawDataNeedsTwoPoints) {
  module("DSTA");
  fetched({{7}});
  RunResult r = run("R\n\n");
  expectAnotherFile(*this, m, r);
  EXPECT_EQ(m.text(10, 22, 32), "PROBLEM REQUIRES 2 to 100 POINTS");
  EXPECT_EQ(m.text(12, 23, 33), "YOU WILL HAVE TO USE ANOTHER FILE");
  EXPECT_EQ(m.fg(10, 22), m.state.inputColor[3]);
}

TEST_F(EntryTest, FetchedTimeSeriesFromOneColumnKeepsTheFileName) {
  module("TIMS");
  fetched({{1, 2, 3, 4, 5, 6}});
  RunResult r = run("1\n1\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.currentFileName, "SAMPLE");
  EXPECT_EQ(m.state.setupList[1], 1);
  EXPECT_EQ(m.state.problemOption2, 1);
  EXPECT_EQ(m.state.dependentVariable, 1);
}

TEST_F(EntryTest, FetchedColumnChosenFromSeveralClearsTheFileName) {
  module("DSTA");
  // Column 2 is moved to column 1 with its own count of 4, and the second column is emptied.
  // Memory then holds just a part of the file, so keeping its name would let a save pass for the
  // whole.
  fetched({{1, 2, 3}, {4, 5, 6, 7}});
  RunResult r = run("R\n2\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.columnCount, 1);
  EXPECT_EQ(m.state.pointCount[1], 4);
  EXPECT_EQ(m.state.dataTable[1][4], 7);
  EXPECT_EQ(m.state.pointCount[2], 0);
  EXPECT_EQ(m.state.currentFileName, "");
}

TEST_F(EntryTest, FetchedSeasonalSeries) {
  module("TIMS");
  // Twelve points satisfy both seasonal rules, a multiple of 4 and from 8 to 40; the misfit table
  // below breaks them with 10 and with 4 points. The 4 ends up in problemOption2, where the series
  // answered with 1 leaves a 1.
  fetched({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
  RunResult r = run("2\nY\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.problemOption2, 4);
}

TEST_F(EntryTest, FetchedNonParametricKeepsEachCount) {
  module("NPAR");
  // Test 1 accepts columns of unequal length, unlike tests 3 and 4 in the misfit table. The counts
  // must stay 3 and 5: raising the shorter one to 5, as chi-square does with its categories, would
  // turn the empty cells into zeros that count as data.
  fetched({{1, 2, 3}, {4, 5, 6, 7, 8}});
  RunResult r = run("1\n1\n2\n.05\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.pointCount[1], 3);
  EXPECT_EQ(m.state.pointCount[2], 5);
  EXPECT_EQ(m.state.dataTable[1][4], 0);
  EXPECT_TRUE(m.shows("Enter Variable # for population 2 & hit ENTER"));
}

TEST_F(EntryTest, FetchedAnalysisOfVarianceAsksOnlyAlpha) {
  module("ANOV");
  fetched({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  // Two levels of two columns describe the four file columns, so columnCount is the number per
  // group here and not the number in the file. Group 2 therefore starts at file column 3, which
  // the overview shows as its Var 1 with the name V3.
  m.state.levelCount = 2;
  m.state.columnCount = 2;
  RunResult r = run(".05\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.alphaError, 0.05);
  EXPECT_EQ(m.text(2, 2, 7), "Group 1");
  EXPECT_EQ(m.text(7, 2, 10), "Group 2   ");
  EXPECT_EQ(m.text(8, 1, 28), "     Var 1 V3      Var 2 V4 ");
}

TEST_F(EntryTest, FetchedHypothesisDataGoToTheHypothesisForm) {
  module("HYPT");
  fetched({{1, 2, 3}});
  // No key is needed: the hypothesis form takes over at once. The mode is still DATA then, whereas
  // the hand-overs after the save question clear it.
  RunResult r = run("");
  expectHandOver(r, "ZORHYPT");
  EXPECT_EQ(m.state.entryMode, "DATA");
}

// Files that do not fit the module are sent back for another file.
struct MisfitCase {
  const char* name;
  const char* module;
  std::vector<std::vector<double>> columns;
  // 2 marks a two-factor file, which modules other than ANOV refuse; the other cases use 1.
  int levelCount;
  // The answers up to the point of refusal, without the ENTER that closes the message, which the
  // test adds. Empty when the file is refused before any question.
  const char* keys;
  const char* reason;
};

class MisfitFile : public EntryTest, public ::testing::WithParamInterface<MisfitCase> {};

// Columns of equal length with the values i x 10 + j + 1: the first starts 1, 2, 3, the second 11,
// 12, 13. Equal lengths keep the unequal-columns refusal out of cases that are about the number of
// columns or points.
std::vector<std::vector<double>> columnsOf(int count, int points) {
  std::vector<std::vector<double>> c(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < points; ++j) c[static_cast<std::size_t>(i)].push_back(i * 10 + j + 1);
  }
  return c;
}

TEST_P(MisfitFile, IsRefusedForAnotherFile) {
  const MisfitCase& c = GetParam();
  module(c.module);
  fetched(c.columns);
  // Set after fetched(), so that the case's own level count is the one in force when the run
  // starts.
  m.state.levelCount = c.levelCount;
  RunResult r = run(std::string(c.keys) + "\n");
  expectAnotherFile(*this, m, r);
  EXPECT_TRUE(m.shows(c.reason));
  EXPECT_EQ(m.text(12, 23, 33), "YOU WILL HAVE TO USE ANOTHER FILE");
}

// The column limits are tried just outside, with 1 and 11 for a range of 2 to 10. The regression
// cases have 20 points, so that too few points can't be the cause of the refusal. CHIS and MREG
// cases need a first answer, since what a file must look like depends on the test or the kind of
// data chosen.
INSTANTIATE_TEST_SUITE_P(
    TheModuleCantUse, MisfitFile,
    ::testing::Values(
        MisfitCase{"TwoFactorOutsideAnov", "SREG", columnsOf(4, 5), 2, "", "CAN ONLY BE USED WITH ANOV"},
        MisfitCase{"IndependenceOneColumn", "CHIS", columnsOf(1, 4), 1, "2\n", "PROBLEM REQUIRES 2 to 10 COLUMNS"},
        MisfitCase{"IndependenceElevenColumns", "CHIS", columnsOf(11, 4), 1, "2\n",
                   "PROBLEM REQUIRES 2 to 10 COLUMNS"},
        MisfitCase{"RegressionElevenVariables", "MREG", columnsOf(11, 20), 1, "R\n",
                   "PROBLEM REQUIRES 2 to 10 VARIABLES"},
        MisfitCase{"RegressionOneVariable", "MREG", columnsOf(1, 20), 1, "C\n", "PROBLEM REQUIRES 2 to 10 VARIABLES"},
        MisfitCase{"BivariateUnequal", "SREG", {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}}, 1, "1\n2\n",
                   "THE COLUMNS CHOSEN MUST HAVE"},
        MisfitCase{"GroupDataUnequal", "DSTA", {{0, 10}, {10, 20}, {3, 4, 5}}, 1, "G\n1\n2\n3\n",
                   "THE COLUMNS CHOSEN MUST HAVE"},
        MisfitCase{"GroupDataFromOneColumn", "DSTA", {{0, 10}}, 1, "G\n", "THE COLUMNS CHOSEN MUST HAVE"},
        MisfitCase{"SignedRankUnequal", "NPAR", {{1, 2, 3}, {1, 2, 3, 4}}, 1, "3\n1\n2\n",
                   "THE COLUMNS CHOSEN MUST HAVE"},
        MisfitCase{"SpearmanUnequal", "NPAR", {{1, 2, 3}, {1, 2, 3, 4}}, 1, "4\n1\n2\n",
                   "THE COLUMNS CHOSEN MUST HAVE"},
        MisfitCase{"RawRegressionUnequal", "MREG", {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}}, 1, "R\n",
                   "ALL VARIABLES MUST HAVE"},
        MisfitCase{"SeasonalPartYear", "TIMS", columnsOf(1, 10), 1, "2\nY\n", "A MULTIPLE OF 4 POINTS"},
        MisfitCase{"NoColumns", "DSTA", {}, 1, "", "THE FILE HOLDS NO DATA COLUMNS"},
        MisfitCase{"SeasonalTooShort", "TIMS", columnsOf(1, 4), 1, "2\nY\n", "PROBLEM REQUIRES 8 to 40 POINTS"},
        // One column can't be both roles: it would be fitted or tested
        // against itself.
        MisfitCase{"BivariateOneColumn", "SREG", columnsOf(1, 6), 1, "", "PROBLEM REQUIRES 2 COLUMNS"},
        MisfitCase{"RankTestOneColumn", "NPAR", columnsOf(1, 6), 1, "", "PROBLEM REQUIRES 2 COLUMNS"},
        MisfitCase{"GoodnessOfFitOneColumn", "CHIS", columnsOf(1, 4), 1, "1\n", "PROBLEM REQUIRES 2 COLUMNS"}),
    [](const ::testing::TestParamInfo<MisfitCase>& info) { return std::string(info.param.name); });

TEST_F(EntryTest, RawRegressionFileOfFourColumnsOfFourPoints) {
  module("MREG");
  // Four points are one short of the minimum of 5 that the message gives; the number of columns is
  // within its limits.
  fetched(columnsOf(4, 4));
  RunResult r = run("R\n\n");
  expectAnotherFile(*this, m, r);
  EXPECT_EQ(m.text(10, 22, 32), "PROBLEM REQUIRES 5 to 100 POINTS");
}

// ------------------------------------------------------- correlation files

// A complete correlation file of C variables: r(i, i) = 1, r(i, j) = 0.1 x
// (i + j) / 10 otherwise, mean 10 i, standard deviation i.
std::vector<std::vector<double>> correlationFile(int c) {
  // Column i of the file is row i of the matrix, followed by the mean and the deviation. For three
  // variables column 2 is .03, 1, .05, 20, 2. The three correlations .03, .04 and .05 all differ,
  // so a value that lands in the wrong cell shows up.
  std::vector<std::vector<double>> cols(static_cast<std::size_t>(c));
  for (int i = 1; i <= c; ++i) {
    auto& col = cols[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= c; ++j) col.push_back(i == j ? 1.0 : 0.01 * (i + j));
    col.push_back(10.0 * i);
    col.push_back(i);
  }
  return cols;
}

struct CorrelationCase {
  const char* name;
  std::vector<std::vector<double>> columns;
  // Decides how the run must end: true waits at the population size question, false goes back for
  // another file.
  bool accepted;
  const char* message;  // at row 18, indent
};

class CorrelationFile : public EntryTest, public ::testing::WithParamInterface<CorrelationCase> {};

TEST_P(CorrelationFile, IsAcceptedOrRefusedWithItsMessage) {
  const CorrelationCase& c = GetParam();
  module("MREG");
  fetched(c.columns);
  // A refusal waits for an ENTER before it leaves; an accepted file goes straight on to the
  // population size, where the keys run out.
  RunResult r = run(c.accepted ? "C\n" : "C\n\n");
  EXPECT_EQ(m.text(16, 5, 63), "Please wait - checking file for correlation coefficient form...");
  EXPECT_EQ(m.text(18, 5, static_cast<int>(std::string(c.message).size())), c.message);
  if (c.accepted) {
    expectWaiting(r);
    EXPECT_EQ(m.text(21, 5, 37), "Enter Population Size:  4  - 100 and ");
    // Five entries per variable, three correlations, the mean and the deviation, even for the
    // cases whose file had fewer: the missing places are made, to be filled in with Edit.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.state.pointCount[i], 5);
    EXPECT_EQ(m.state.dataState, 1);
  } else {
    expectAnotherFile(*this, m, r);
  }
}

// Counts column and entry from 1, as the messages do. The file is taken by value, so a case
// changes its own copy. Both indexes must lie within the file, as nothing checks them.
std::vector<std::vector<double>> with(std::vector<std::vector<double>> cols, int column, int entry, double v) {
  cols[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(entry - 1)] = v;
  return cols;
}

// Cuts every column down to its first n values: for three variables 3 leaves the correlations, 4
// the means as well. An n beyond the column length would pad with zeros instead.
std::vector<std::vector<double>> firstValues(std::vector<std::vector<double>> cols, int n) {
  for (auto& col : cols) col.resize(static_cast<std::size_t>(n));
  return cols;
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, CorrelationFile,
    ::testing::Values(
        CorrelationCase{"Complete", correlationFile(3), true, "                                        "},
        CorrelationCase{"CorrelationsOnly", firstValues(correlationFile(3), 3), true,
                        "Use Edit to fill in Standard Deviations and Mean Values"},
        CorrelationCase{"WithoutDeviations", firstValues(correlationFile(3), 4), true,
                        "Use Edit to fill in Standard Deviations   "},
        CorrelationCase{"LowerTriangle", {{1}, {0.03, 1}, {0.04, 0.05, 1}}, true,
                        "Use Edit to fill in Standard Deviations and Mean Values"},
        CorrelationCase{"DiagonalNotOne", with(correlationFile(3), 2, 2, 0.99), false,
                        "Error in Data - Value for  2  - 2  isn't 1 - Use Another File"},
        CorrelationCase{"NotSymmetric", with(correlationFile(3), 1, 2, 0.5), false,
                        "Error in Data, Value for 1  2  doesn't match 2  1  - Use Another File"},
        CorrelationCase{"NegativeDeviation", with(correlationFile(3), 3, 5, -1), false,
                        "Error in Data, Value for 3  is less then 0 - Use Another File"},
        CorrelationCase{"Unrecognised", {{1, .1, .2, 1, 1}, {.1, 1}, {.2, .3, 1, 2, 2}}, false,
                        "Can not understand file structure! - Use Another File"}),
    [](const ::testing::TestParamInfo<CorrelationCase>& info) { return std::string(info.param.name); });

TEST_F(EntryTest, LowerTriangleIsCompletedSymmetrically) {
  module("MREG");
  // Column k holds k values, ending in the 1 of the diagonal. Entry (1, 2) is missing from the
  // file and has to be copied from (2, 1) = .03. Both the summary matrix, compared here in single
  // precision, and the data table get the completed values.
  fetched({{1}, {0.03, 1}, {0.04, 0.05, 1}});
  RunResult r = run("C\n");
  expectWaiting(r);
  EXPECT_FLOAT_EQ(m.state.summaryMatrix[1][2], 0.03f);
  EXPECT_FLOAT_EQ(m.state.summaryMatrix[1][3], 0.04f);
  EXPECT_FLOAT_EQ(m.state.summaryMatrix[2][3], 0.05f);
  EXPECT_DOUBLE_EQ(m.state.dataTable[1][3], 0.04);
  EXPECT_DOUBLE_EQ(m.state.dataTable[2][3], 0.05);
}

TEST_F(EntryTest, PopulationSizeMustExceedTheNumberOfVariables) {
  module("MREG");
  fetched(correlationFile(5));
  // Five variables need at least 6 observations, so 5 is turned down and the question waits again.
  // The next run() starts over from the first question, which is why its keys repeat the C.
  expectWaiting(run("C\n5\n"));
  EXPECT_EQ(m.text(21, 5, 37), "Enter Population Size:  6  - 100 and ");
  EXPECT_EQ(m.state.observationCount, 0);  // 5 was refused
  RunResult r = run("C\n6\n");
  expectWaiting(r);
  EXPECT_EQ(m.state.observationCount, 6);
  EXPECT_TRUE(m.shows("Enter Variable # for dependent variable & hit ENTER"));
}

TEST_F(EntryTest, CompleteCorrelationFileRunsThroughTheRegressionSetUp) {
  module("MREG");
  fetched(correlationFile(3));
  // The keys answer in turn: correlation data, population size 10, dependent variable 3, full
  // regression, alpha, critical T, critical F. Variable 3 is last already, so nothing moves and
  // the file name survives.
  RunResult r = run("C\n10\n3\nF\n.05\n2.1\n3.2\n");
  expectHandOver(r, "ZORFULL");
  const SharedState& s = m.state;
  EXPECT_EQ(s.problemOption1, 1);
  EXPECT_EQ(s.problemOption2, 0);
  EXPECT_EQ(s.observationCount, 10);
  EXPECT_EQ(s.dependentVariable, 3);
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][2], 0.03f);
  // For three variables the mean sits in matrix column 4 and the deviation in column 5, right
  // after the correlations.
  EXPECT_FLOAT_EQ(s.summaryMatrix[3][4], 30.0f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[3][5], 3.0f);
  EXPECT_EQ(s.alphaError, 0.05);
  EXPECT_FLOAT_EQ(s.degreesOfFreedom, 7);  // population size - 2 variables - 1
  EXPECT_EQ(s.criticalValue, 2.1);
  EXPECT_EQ(s.criticalF, 3.2);
  EXPECT_TRUE(m.shows("Degrees of Freedom:  2 / 7 "));
  EXPECT_EQ(s.currentFileName, "SAMPLE");
}

TEST_F(EntryTest, CorrelationDependentVariableMovesLast) {
  module("MREG");
  fetched(correlationFile(3), {"Y", "A", "B"});
  RunResult r = run("C\n10\n1\nF\n.05\n2.1\n3.2\n");
  expectHandOver(r, "ZORFULL");
  const SharedState& s = m.state;
  // New order A, B, Y.
  EXPECT_EQ(s.columnName[1], "A");
  EXPECT_EQ(s.columnName[2], "B");
  EXPECT_EQ(s.columnName[3], "Y");
  // The dependent variable is given by its new place, 3, and not by the 1 that was typed.
  EXPECT_EQ(s.dependentVariable, 3);
  // Entry 0 is the number of variables; the entries after it give, for each new place, the old
  // column it came from: 2, 3, 1.
  EXPECT_EQ(s.setupList[0], 3);
  EXPECT_EQ(s.setupList[1], 2);
  EXPECT_EQ(s.setupList[2], 3);
  EXPECT_EQ(s.setupList[3], 1);
  // r(A, B) was r(2, 3) = .05, r(A, Y) = r(2, 1) = .03, r(B, Y) = r(3, 1) = .04.
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][2], 0.05f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[2][1], 0.05f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][3], 0.03f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[3][2], 0.04f);
  for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(s.summaryMatrix[i][i], 1.0f);
  // Means and deviations travel with their variables.
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][4], 20.0f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[3][4], 10.0f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[3][5], 1.0f);
  // The data table holds the matrix rows again, with the file's digits.
  EXPECT_EQ(s.dataTable[3][1], 0.03);
  EXPECT_DOUBLE_EQ(s.dataTable[3][4], 10.0);
  // Correlations, mean and deviation moved as one: still five entries in the column that now holds
  // Y.
  EXPECT_EQ(s.pointCount[3], 5);
  EXPECT_EQ(s.currentFileName, "");
}

// ------------------------------------------------------ raw regression data

TEST_F(EntryTest, RawRegressionDependentVariableMovesLast) {
  module("MREG");
  // Choosing column 1 as dependent turns Y, A, B into A, B, Y, values and names together. Six
  // observations and two independent variables leave 6 - 2 - 1 = 3 degrees of freedom.
  fetched({{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, {7, 7, 8, 8, 9, 9}}, {"Y", "A", "B"});
  RunResult r = run("R\n1\nF\n.05\n2.0\n3.0\n");
  expectHandOver(r, "ZORFULL");
  const SharedState& s = m.state;
  EXPECT_EQ(s.columnName[1], "A");
  EXPECT_EQ(s.columnName[3], "Y");
  EXPECT_EQ(s.dataTable[1][6], 60);
  EXPECT_EQ(s.dataTable[2][1], 7);
  EXPECT_EQ(s.dataTable[3][4], 4);
  EXPECT_EQ(s.dependentVariable, 3);
  EXPECT_EQ(s.observationCount, 6);
  EXPECT_FLOAT_EQ(s.degreesOfFreedom, 3);
  EXPECT_EQ(s.currentFileName, "");
}

TEST_F(EntryTest, TheCriticalValuesAskedForAreThoseOfTheFullModel) {
  // Sixteen observations of six independent variables (the size of the
  // Longley data): the report's D.O.F. Error is 16 - 6 - 1 = 9, so t(9)
  // = 2.262 and F(6, 9) = 3.37 are looked up, not t(14) and F(14, 6).
  for (const char* type : {"F\n", "A\n", "S\n1\n2\n3\n4\n5\n"}) {
    // Names the regression type in a failure message, as the checks below are the same for all
    // three.
    SCOPED_TRACE(type);
    // The fixture's machine is shared by the passes of this loop. Copying in the state of a new
    // machine and calling SetUp() again keeps the answers of one type from reaching the next.
    TestMachine fresh;
    m.state = fresh.state;
    SetUp();
    module("MREG");
    std::vector<std::vector<double>> columns(7);
    for (int v = 0; v < 7; ++v) {
      // The product is taken modulo 11 before j / 2 is added, so the columns aren't plain
      // multiples of one another. For v = 1 and j = 5: 12 % 11 + 2.5 = 3.5.
      for (int j = 0; j < 16; ++j) columns[static_cast<std::size_t>(v)].push_back((v + 1) * (j + 1) % 11 + j * 0.5);
    }
    fetched(columns, {"A", "B", "C", "D", "E", "F", "Y"});
    // Stops at the critical T question, which shows the error degrees alone. The run after it
    // answers 2.262 and stops at critical F, which shows both. The self stepwise keys name five
    // steps for six variables, since the last one is filled in without a question.
    expectWaiting(run(std::string("R\n7\n") + type + ".05\n"));
    EXPECT_TRUE(m.shows("Degrees of Freedom:  9 ")) << m.screen();
    EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 9);
    expectWaiting(run(std::string("R\n7\n") + type + ".05\n2.262\n"));
    EXPECT_TRUE(m.shows("Degrees of Freedom:  6 / 9 ")) << m.screen();
  }
  // The second argument counts the dependent variable too: 7 - 1 = 6 for the regression and 16 - 7
  // = 9 for the error.
  EXPECT_EQ(mreg::criticalValueDegrees(16, 7).error, 9);
  EXPECT_EQ(mreg::criticalValueDegrees(16, 7).regression, 6);
}

TEST_F(EntryTest, RegressionTypeQuestion) {
  module("MREG");
  fetched(columnsOf(3, 6));
  RunResult r = run("R\n3\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(12, 5, 16), "Regression Type:");
  EXPECT_EQ(m.fg(12, 5), m.state.inputColor[3]);
  EXPECT_EQ(m.text(12, 30, 8), "F = Full");
  EXPECT_EQ(m.text(14, 30, 17), "A = Auto Stepwise");
  EXPECT_EQ(m.text(16, 5, 45), "Enter a 'F' or a 'S' or an 'A' and hit ENTER ");
  // Stored as soon as it is answered, before the regression type is known.
  EXPECT_EQ(m.state.dependentVariable, 3);
}

TEST_F(EntryTest, SelfStepwiseSequence) {
  module("MREG");
  fetched(columnsOf(4, 8), {"P", "Q", "R", "Y"});
  // Dependent already last; self stepwise; step 1 variable 2; step 2 variable 2
  // again (asked again), then 3; step 3 takes variable 1.
  RunResult r = run("R\n4\nS\n2\n");
  expectWaiting(r);
  EXPECT_EQ(m.text(14, 5, 49), "Enter Stepping Sequence for Independent Variables");
  EXPECT_EQ(m.text(16, 5, 3), " 1=");
  EXPECT_EQ(m.text(16, 9, 1), "Q");
  EXPECT_EQ(m.text(16, 18, 3), " 2=");
  EXPECT_EQ(m.text(19, 5, 43), "Enter # of independent variable for step 2 ");
  // The second 2 is refused because that variable has been used, so the 3 after it is still the
  // answer to step 2. Step 3 has one candidate left and asks nothing: the next key is alpha.
  RunResult more = run("R\n4\nS\n2\n2\n3\n.05\n2\n3\n");
  expectHandOver(more, "ZORFULL");
  EXPECT_EQ(m.state.problemOption2, 1);
  // Here setupList holds the order of the steps, 2, 3, 1, where the correlation test above finds
  // the old column numbers in it.
  EXPECT_EQ(m.state.setupList[1], 2);
  EXPECT_EQ(m.state.setupList[2], 3);
  EXPECT_EQ(m.state.setupList[3], 1);
}

TEST_F(EntryTest, SelfStepwiseLastStepIsShown) {
  module("MREG");
  fetched(columnsOf(3, 8), {"P", "Q", "Y"});
  // With two independent variables one answer settles both steps: 1 is typed and 2 follows by
  // itself.
  RunResult r = run("R\n3\nS\n1\n");
  expectWaiting(r);
  // The alpha question waits; the last step was announced before the pause.
  EXPECT_EQ(m.state.setupList[1], 1);
  EXPECT_EQ(m.state.setupList[2], 2);
}

// ------------------------------------------------------------------- NEW

TEST_F(EntryTest, TypedProblemIsOfferedForSaving) {
  module("DSTA");
  typed({{1, 2, 3}});
  RunResult r = run("");
  expectWaiting(r);
  // The corners and sides of the frame around the question, rows 21 to 24 and columns 3 to 77.
  EXPECT_EQ(m.ch(21, 3), 201);
  EXPECT_EQ(m.ch(21, 77), 187);
  EXPECT_EQ(m.ch(22, 3), 186);
  EXPECT_EQ(m.ch(22, 77), 186);
  EXPECT_EQ(m.ch(24, 3), 200);
  EXPECT_EQ(m.ch(24, 77), 188);
  EXPECT_EQ(m.fg(21, 3), m.state.miscColor[3]);
  EXPECT_EQ(m.text(22, 4, 64), " Want to Create a disk file with this new data? Y/N & hit ENTER ");
  EXPECT_EQ(m.fg(22, 5), m.state.messageColor[3]);
}

TEST_F(EntryTest, TypedProblemSavedOrNot) {
  module("DSTA");
  typed({{1, 2, 3}});
  RunResult yes = run("Y\n");
  expectHandOver(yes, "ZORDFOPP");
  EXPECT_EQ(m.state.entryMode, "");
  EXPECT_EQ(m.state.fileKind, 1);
  EXPECT_EQ(m.state.actionCode, 2);

  // The first run cleared the entry mode, so the problem has to be typed in again before the
  // question can come up a second time. The action code is set back to 0, or the 2 left by the
  // save would still be there when N is checked.
  typed({{1, 2, 3}});
  m.state.actionCode = 0;
  RunResult no = run("N\n");
  expectHandOver(no, "ZORFULL");
  EXPECT_EQ(m.state.entryMode, "");
  EXPECT_EQ(m.state.actionCode, 0);
  EXPECT_EQ(m.state.dataState, 1);
}

TEST_F(EntryTest, NewDataBaseFileSavedOrAbandoned) {
  module("DBAS");
  // The data base module gets its own wording, save or abandon, and goes back to ZORDBAS instead
  // of on to ZORFULL. Abandoning gives up the file, not the values in memory.
  typed({{1, 2}});
  RunResult save = run("S\n");
  EXPECT_TRUE(m.shows(" Want to Save data in a disk file or Abandon data? S/A & hit ENTER"));
  expectHandOver(save, "ZORDFOPP");
  EXPECT_EQ(m.state.actionCode, 2);

  typed({{1, 2}});
  RunResult abandon = run("A\n");
  expectHandOver(abandon, "ZORDBAS");
  EXPECT_EQ(m.state.dataTable[1][2], 2);  // still in memory
  EXPECT_EQ(m.state.entryMode, "");
}

TEST_F(EntryTest, TypedGoodnessOfFitOffIsSentBackToTheEditor) {
  module("CHIS");
  // A typed problem has its test chosen already, so the test sets goodness of fit itself; the
  // fetched case above gets the same 1 from its first answer.
  m.state.problemOption1 = 1;
  typed({{60, 39.99}, {50, 50}});
  RunResult r = run("");
  expectWaiting(r);
  EXPECT_EQ(m.text(13, 40, 24), "Observations:     99.990");
  EXPECT_EQ(m.text(15, 40, 24), "Expectations:    100.000");
  EXPECT_EQ(m.state.dataState, 0);  // can't be run
  // Unlike a fetched file, which goes back to the file program, typed values return to the table
  // editor. The mode stays NEW, so they still count as a new entry there.
  RunResult back = run("\n");
  expectHandOver(back, "ZORTABLE");
  EXPECT_EQ(m.state.entryMode, "NEW");
}

TEST_F(EntryTest, TypedGroupDataWithAnUpsideDownLastClassIsSentBack) {
  module("DSTA");
  m.state.problemOption1 = 1;
  // The last class runs from 35 down to 30. It starts above the end of the class before it, so
  // comparing neighbours finds nothing; its own bounds have to be compared as well.
  typed({{0, 10, 35}, {10, 20, 30}, {3, 4, 5}});
  RunResult r = run("\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_TRUE(m.shows("  Descriptive Statistics Group data tests require"));
  EXPECT_EQ(m.state.dataState, 0);
}

TEST_F(EntryTest, TypedContingencyTableGetsItsTotals) {
  module("CHIS");
  typed({{1, 2}, {3, 4}});
  RunResult r = run("N\n");
  expectHandOver(r, "ZORFULL");
  // Column 1 adds up to 1 + 2 = 3, row 1 to 1 + 3 = 4, and the corner to 10. The totals lie one
  // row and one column beyond the data, and the point count stays 2 so that they aren't taken for
  // data.
  EXPECT_EQ(m.state.dataTable[1][3], 3);
  EXPECT_EQ(m.state.dataTable[3][1], 4);
  EXPECT_EQ(m.state.dataTable[3][3], 10);
  EXPECT_EQ(m.state.pointCount[1], 2);
}

TEST_F(EntryTest, TypedRegressionAsksTheSetUp) {
  module("MREG");
  typed({{1, 2, 3, 4, 5}, {2, 4, 6, 8, 9}, {5, 4, 3, 2, 2}}, {"Y", "A", "B"});
  m.state.observationCount = 5;
  // Dependent variable 1, auto stepwise, alpha, critical T and F, then N to the save question,
  // which comes after the set-up. Y moves last as with a fetched file, and 5 - 2 - 1 = 2 degrees
  // of freedom are left.
  RunResult r = run("1\nA\n.05\n2\n3\nN\n");
  expectHandOver(r, "ZORFULL");
  EXPECT_EQ(m.state.columnName[3], "Y");
  EXPECT_EQ(m.state.dataTable[3][5], 5);
  // 2 stands for auto stepwise; self stepwise gives 1 and full regression 0 in the tests above.
  EXPECT_EQ(m.state.problemOption2, 2);
  EXPECT_EQ(m.state.dependentVariable, 3);
  EXPECT_FLOAT_EQ(m.state.degreesOfFreedom, 2);
}

// ------------------------------------------------------- entry dispatch

TEST_F(EntryTest, UnknownEntryModeIsReportedAndEndsTheRun) {
  module("DSTA");
  // A mode that the entry program doesn't know. It must stop with a report after ENTER, and not
  // fall into one of the known paths and hand over a problem it never checked.
  m.state.entryMode = "VIEW";
  m.state.dataState = 1;
  RunResult r = run("\n");
  EXPECT_EQ(r.how, RunEnd::Ended);
  EXPECT_TRUE(m.shows("INTERNAL ERROR IN ZORENTRY"));
  EXPECT_TRUE(m.shows("unknown entry mode \"VIEW\""));
}

TEST_F(EntryTest, EmptyModeWithAProblemInMemoryIsReported) {
  module("DSTA");
  // No typed() or fetched() here, so the mode is still empty. That is an error only in combination
  // with data state 1, which says a problem is in memory; the message therefore gives both.
  m.state.dataState = 1;
  RunResult r = run("\n");
  EXPECT_EQ(r.how, RunEnd::Ended);
  EXPECT_TRUE(m.shows("unknown entry mode \"\" and data state 1"));
}

}  // namespace
}  // namespace zor::test
