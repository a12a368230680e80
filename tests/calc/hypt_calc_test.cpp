// ZORCALC's hypothesis tests: the result lines for each kind of test, the
// sample statistics stored for raw data, the power curve table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/modules/hypt.h"
#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

// A problem as the hypothesis form leaves it.
class HyptCalc : public CalcMachine {
 public:
  explicit HyptCalc(int sides, int tail = 0) {
    state.moduleCode = "HYPT";
    state.moduleName = "Hypothesis Testing";
    state.problemOption2 = hypt::kMeans;
    state.setupList[hypt::setup::kSides] = sides;
    state.setupList[hypt::setup::kTail] = tail;
    state.setupList[hypt::setup::kVariance] = 2;
    state.alphaError = 0.05;
    state.formLabels[hypt::label::kAlphaError] = "Alpha Error:";
  }

  // Puts the mean and deviation in rows 1 and 2 of column 3, the same cells in which a raw-data
  // run leaves the statistics it computes for sample 1. Column 4 is the counterpart for a second
  // sample.
  void summary(int n, double mean, double deviation) {
    state.problemOption1 = hypt::kSummaryData;
    state.columnCount = 1;
    state.pointCount[1] = n;
    state.dataTable[3][1] = mean;
    state.dataTable[3][2] = deviation;
    state.degreesOfFreedom = static_cast<float>(n - 1);
  }

  // Copies the 0-based vectors into the 1-based data columns 1 and 2, which may differ in length.
  // Degrees of freedom are not derived here, so a test that depends on them sets them before
  // calling test().
  void rawSamples(const std::vector<double>& x1, const std::vector<double>& x2, int option3) {
    state.problemOption1 = hypt::kRawData;
    state.columnCount = 2;
    state.problemOption3 = option3;
    state.pointCount[1] = static_cast<int>(x1.size());
    state.pointCount[2] = static_cast<int>(x2.size());
    for (std::size_t j = 0; j < x1.size(); ++j) state.dataTable[1][j + 1] = x1[j];
    for (std::size_t j = 0; j < x2.size(); ++j) state.dataTable[2][j + 1] = x2[j];
  }

  void test(double mu0, double critical) {
    state.criticalF = mu0;
    state.criticalValue = critical;
    state.formLabels[hypt::label::kCriticalValue] =
        std::string("Test Statistic (Critical ") + hypt::statisticLetter(state) + "-value)";
    run("ZORCALC");
    ASSERT_EQ(lastProgram(), "ZORVIEW");
  }

  std::vector<std::string> labels() const {
    std::vector<std::string> l;
    for (int k = 1; k <= state.results.resultCount; ++k) l.push_back(state.results.resultLabel[k]);
    return l;
  }
  std::vector<double> values() const {
    std::vector<double> v;
    for (int k = 1; k <= state.results.resultCount; ++k) v.push_back(state.results.resultValue[k]);
    return v;
  }
};

// The size check returns before the loop, so a short result list can't be read past its end.
void expectValues(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "line " << i + 1;
}

TEST(HyptCalcLines, TwoSidedTestOfOneMeanRejects) {
  // n = 36, mean 52, s = 6 against 50 with 1.96: SE 1, limits 48.04 and 51.96,
  // D = 52 above the upper limit, computed Z-value 2.
  HyptCalc m(2);
  m.summary(36, 52, 6);
  m.test(50, 1.96);
  EXPECT_EQ(m.labels(), (std::vector<std::string>{"Standard Error of Mean:", "Lower Limit:", "Null Hypothesis:",
                                                   "Upper Limit:", "Sample Mean:", "Alpha Error:",
                                                   "Degrees of Freedom:", "Test Statistic (Critical Z-value)",
                                                   "Computed Z-value:"}));
  expectValues(m.values(), {1, 50 - 1.96, 50, 50 + 1.96, 52, 0.05, 35, 1.96, 2});
  EXPECT_EQ(m.state.results.nullDecision, 0);
}

TEST(HyptCalcLines, OneSidedTestsShowOnlyTheirLimit) {
  {
    // The built-in example's kind: 20 values, mean 26500, s = 1000 against 28000,
    // lower limit with 2.539: SE 1000 / sqrt(20), D far below the limit.
    HyptCalc m(1, 1);
    m.summary(20, 26500, 1000);
    m.test(28000, 2.539);
    EXPECT_EQ(m.labels(), (std::vector<std::string>{"Standard Error of Mean:", "Lower Limit:", "Null Hypothesis:",
                                                     "Sample Mean:", "Alpha Error:", "Degrees of Freedom:",
                                                     "Test Statistic (Critical T-value)", "Computed T-value:"}));
    const double se = 1000 / std::sqrt(20.0);
    expectValues(m.values(), {se, 28000 - 2.539 * se, 28000, 26500, 0.05, 19, 2.539, -1500 / se});
    EXPECT_EQ(m.state.results.nullDecision, 0);
  }
  {
    HyptCalc m(1, 2);
    m.summary(16, 10.9, 2);
    m.test(10, 1.753);
    EXPECT_EQ(m.labels()[1], "Null Hypothesis:");
    EXPECT_EQ(m.labels()[2], "Upper Limit:");
    EXPECT_EQ(m.state.results.resultCount, 8);
    EXPECT_NEAR(m.state.results.resultValue[3], 10 + 1.753 * 0.5, 1e-9);
    EXPECT_EQ(m.state.results.nullDecision, 0);  // 10.9 above 10.8765
  }
}

TEST(HyptCalcLines, DecisionAtTheLimitAccepts) {
  // SE = 1 and critical 2 about 50: the upper limit is exactly 52.
  HyptCalc m(1, 2);
  m.summary(36, 52, 6);
  // The critical value is a whole number so that 50 + 2 x 1 is exact in floating point; a value
  // such as 1.96 would leave equality at the mercy of rounding.
  m.test(50, 2);
  EXPECT_EQ(m.state.results.nullDecision, 1);
}

TEST(HyptCalcRaw, UnmatchedSamplesStoreTheirMeansAndDeviations) {
  // t.test(x1, x2, var.equal = TRUE): stderr 0.638922655014603, t 2.296835130954092
  HyptCalc m(2);
  m.state.setupList[hypt::setup::kEqualVariances] = 1;
  m.rawSamples({12.1, 14.3, 11.8, 13.5, 15.2}, {10.9, 12.4, 13.1, 11.7, 12.0, 10.5, 11.9, 12.8}, hypt::kUnmatched);
  m.state.degreesOfFreedom = 11;
  m.test(0, 2.201);
  EXPECT_NEAR(m.cell(3, 1), 13.38, 1e-12);
  EXPECT_NEAR(m.cell(4, 1), 11.9125, 1e-12);
  EXPECT_NEAR(m.cell(3, 2), 1.441180072024312, 1e-12);
  EXPECT_NEAR(m.cell(4, 2), 0.887110075308744, 1e-12);
  EXPECT_EQ(m.labels()[4], "Mean 1  -  Mean 2:");
  EXPECT_NEAR(m.state.results.resultValue[1], 0.638922655014603, 1e-12);
  EXPECT_NEAR(m.state.results.resultValue[5], 13.38 - 11.9125, 1e-12);
  EXPECT_NEAR(m.state.results.resultValue[9], 2.296835130954092, 1e-10);
  EXPECT_EQ(m.state.results.nullDecision, 0);
}

TEST(HyptCalcRaw, MatchedSamplesTestTheDifferencesOfTheirPairs) {
  // t.test(before, after, paired = TRUE): sd of the differences 1.940790217067952,
  // stderr 0.792324288266981, t 2.313867390514192
  HyptCalc m(2);
  m.rawSamples({72, 75, 68, 80, 77, 71}, {70, 74, 69, 76, 73, 70}, hypt::kMatched);
  m.state.dataTable[4][2] = 99;  // a second deviation does not enter matched samples
  m.state.degreesOfFreedom = 5;
  m.test(0, 2.571);
  EXPECT_NEAR(m.cell(3, 1), 73.833333333333329, 1e-12);
  EXPECT_NEAR(m.cell(4, 1), 72, 1e-12);
  EXPECT_NEAR(m.cell(3, 2), 1.940790217067952, 1e-12);
  EXPECT_NEAR(m.state.results.resultValue[1], 0.792324288266981, 1e-12);
  EXPECT_NEAR(m.state.results.resultValue[9], 2.313867390514192, 1e-10);
  EXPECT_EQ(m.state.results.nullDecision, 1);  // 2.31 within 2.571
}

TEST(HyptCalcRaw, ProportionsOfTwoSamples) {
  // Proportions 3/5 and 2/8 with equal variances: p = 5/13,
  // SE = sqrt(p (1 - p) (1/4 + 1/7)), by hand in R
  HyptCalc m(2);
  m.state.problemOption2 = hypt::kProportions;
  m.state.setupList[hypt::setup::kEqualVariances] = 1;
  m.rawSamples({1, 0, 1, 1, 0}, {0, 1, 0, 0, 1, 0, 0, 0}, hypt::kUnmatched);
  m.test(0, 1.96);
  EXPECT_EQ(m.labels()[4], "Proportion 1  -  Proportion 2:");
  const double p = 5.0 / 13;
  EXPECT_NEAR(m.state.results.resultValue[1], std::sqrt(p * (1 - p) * (1.0 / 4 + 1.0 / 7)), 1e-12);
  EXPECT_NEAR(m.state.results.resultValue[5], 0.6 - 0.25, 1e-12);
}

TEST(HyptCalcRaw, SmallNullHypothesisOfADifferenceEntersTheComputedValue) {
  // D = 0.6 - 0.25 = 0.35 against 0.0005: (D - 0.0005) / SE, not D / SE.
  HyptCalc m(2);
  m.state.problemOption2 = hypt::kProportions;
  m.state.setupList[hypt::setup::kEqualVariances] = 2;
  m.rawSamples({1, 0, 1, 1, 0}, {0, 1, 0, 0, 1, 0, 0, 0}, hypt::kUnmatched);
  m.test(0.0005, 1.96);
  const double se = std::sqrt(0.6 * 0.4 / 4 + 0.25 * 0.75 / 7);
  EXPECT_NEAR(m.state.results.resultValue[1], se, 1e-12);
  EXPECT_NEAR(m.state.results.resultValue[9], (0.35 - 0.0005) / se, 1e-9);
}

TEST(HyptCalcTable, PowerCurveTable) {
  HyptCalc m(2);
  m.summary(36, 52, 6);
  m.test(50, 1.96);
  const ResultsRecord& r = m.state.results;
  EXPECT_EQ(r.tableTitle[0], "Power Curve");
  EXPECT_EQ(r.tableTitle[1], std::string(25, ' ') + "Actual" + std::string(15, ' ') + "Beta" +
                                 std::string(15, ' ') + "1-Beta");
  EXPECT_EQ(r.tableFormat[0], "    ###,###,###     ");
  EXPECT_EQ(r.tableFormat[1], "    ###,###,###.####");
  EXPECT_EQ(r.tableRows, 5);
  EXPECT_EQ(r.tableColumns, 2);
  EXPECT_EQ(r.tableRowLabel[1], std::string(10, ' ') + " 1");
  EXPECT_EQ(r.tableRowLabel[5], std::string(10, ' ') + " 5");
  // About the upper limit 51.96 (D above mu0), with the critical value as
  // typed; R: a <- 51.96 * c(1.02, 1.01, 1);
  // pnorm(51.96 - a) - pnorm(48.04 - a).
  EXPECT_NEAR(r.resultTable[1][0], 52.9992, 1e-9);
  EXPECT_NEAR(r.resultTable[1][1], 0.149355511324502, 1e-12);
  EXPECT_NEAR(r.resultTable[3][1], 0.499955725515688, 1e-12);
  EXPECT_NEAR(r.resultTable[3][2], 0.500044274484312, 1e-12);
}

TEST(HyptCalcReport, TwoProportionsOfSummaryDataOnTheScreen) {
  // 60 and 50 values, proportions .45 and .30, unequal variances, two sided
  // with 1.96: SE = sqrt(.45 x .55 / 59 + .3 x .7 / 49) = 0.0920903335858415
  // and Z = .15 / SE = 1.6288354505761267, by hand in R.
  HyptCalc m(2);
  m.use({registerZorView});
  SharedState& s = m.state;
  s.problemOption1 = hypt::kSummaryData;
  s.problemOption2 = hypt::kProportions;
  s.problemOption3 = hypt::kUnmatched;
  s.columnCount = 2;
  s.setupList[hypt::setup::kEqualVariances] = 2;
  s.setupList[hypt::setup::kLabelCount] = 4;
  s.pointCount[1] = 60;
  s.pointCount[2] = 50;
  s.dataTable[3][1] = 0.45;
  s.dataTable[4][1] = 0.30;
  s.degreesOfFreedom = 108;
  s.formLabels[hypt::label::kNullHypothesis] = "Population Mean:";
  s.formLabels[hypt::label::kProcedureTitle] = "Test Procedure:";
  s.formLabels[hypt::label::kProcedure] = "Two Sided";
  const char* labels[] = {"Sample Size for Group 1:", "Sample Size for Group 2:", "Sample Proportion for Group 1:",
                          "Sample Proportion for Group 2:"};
  for (int k = 0; k < 4; ++k) s.formLabels[hypt::label::kFirstStatistic + k] = labels[k];
  m.keys("S\n");
  m.test(0, 1.96);
  EXPECT_EQ(m.state.results.nullDecision, 1);
  // Two populations: the problem block starts at row 5; no deviations.
  EXPECT_EQ(m.text(5, 5, 50), "Test Procedure:                         Two Sided ");
  const char* values[] = {"0.0500", "1.9600", "0", "60", "50", "0.4500", "0.3000"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_NE(m.text(7 + 2 * i, 45, 20).find(values[i]), std::string::npos) << m.screen();
  }
  EXPECT_FALSE(m.shows("Standard Deviation"));
}

// The value printed after a result label on the screen.
std::string shownAfter(const TestMachine& m, const std::string& label) {
  // Takes the first row with the label at column 5 and trims the 20 characters from column 45. A
  // blank field gives an empty string, while a missing label gives a marker naming it, so the two
  // failures read differently.
  for (int row = 1; row <= 25; ++row) {
    if (m.text(row, 5, static_cast<int>(label.size())) != label) continue;
    const std::string v = m.text(row, 45, 20);
    const auto first = v.find_first_not_of(' ');
    return first == std::string::npos ? "" : v.substr(first, v.find_last_not_of(' ') - first + 1);
  }
  return "<no " + label + ">";
}

// Only the deviation varies; the other members are the texts expected on the screen, with
// thousands separators and four decimals.
struct TypedCase {
  double deviation;
  const char* lower;
  const char* upper;
  const char* computed;
};

class TypedNullHypothesis : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNullHypothesis, ReportPrintsTheDigitsOfTheValuesTyped) {
  // 25 values of mean 1236.2 against the null hypothesis 1234.56 with 2.064,
  // two sided; SE = s / 5. By hand: limits 1234.56 -/+ 2.064 SE and
  // (1236.2 - 1234.56) / SE. The fields hold the values typed, and none of
  // the digits of the floats nearest them (1234.56005859375, 2.06399989128)
  // may show.
  const TypedCase& c = GetParam();
  HyptCalc m(2);
  m.use({registerZorView});
  SharedState& s = m.state;
  m.summary(25, 1236.2, c.deviation);
  s.formLabels[hypt::label::kNullHypothesis] = "Population Mean:";
  m.keys("S\n\n");
  m.test(1234.56, 2.064);
  EXPECT_EQ(shownAfter(m, "Null Hypothesis:"), "1,234.5600") << m.screen();
  EXPECT_EQ(shownAfter(m, "Lower Limit:"), c.lower);
  EXPECT_EQ(shownAfter(m, "Upper Limit:"), c.upper);
  EXPECT_EQ(shownAfter(m, "Test Statistic (Critical T-value)"), "2.0640");
  EXPECT_EQ(shownAfter(m, "Computed T-value:"), c.computed);
}

// A deviation of 5 gives SE 1, and 5000 gives SE 1000, which magnifies any error in the critical
// value. Using the stored floats directly, the second lower limit would print as -829.4398 instead
// of -829.4400. The computed value there is 1.64 / 1000 = 0.00164, shown as 0.0016.
INSTANTIATE_TEST_SUITE_P(Deviations, TypedNullHypothesis,
                         ::testing::Values(TypedCase{5, "1,232.4960", "1,236.6240", "1.6400"},
                                           TypedCase{5000, "-829.4400", "3,298.5600", "0.0016"}));

TEST(HyptCalcReport, ANullHypothesisOfMoreDigitsThanASingleHoldsIsUsedAsTyped) {
  // 36 values of mean 98765.432 (s = .06) against 98765.432 itself: SE .01,
  // Z exactly 0; the single nearest 98765.432 is 98765.4296875, which would
  // print 98,765.4300 and give Z 0.2. And 1234567.3 (a single's 1234567.25).
  struct Case {
    double mu0;
    const char* shown;
    const char* z;
  } cases[] = {{98765.432, "98,765.4320", "0"}, {1234567.3, "1,234,567.3000", "-113,580,186.8000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    HyptCalc m(2);
    m.use({registerZorView});
    m.summary(36, 98765.432, 0.06);
    m.keys("S\n\n");
    m.test(c.mu0, 1.96);
    EXPECT_EQ(shownAfter(m, "Null Hypothesis:"), c.shown) << m.screen();
    EXPECT_EQ(shownAfter(m, "Computed Z-value:"), c.z);
  }
}

}  // namespace
}  // namespace zor::test
