// ZORMREG: the problem read from the shared state block, the iteration store,
// the residuals and correlations of raw data, the wait box, and the problems
// it refuses. The numbers are R's (the call is named beside them).
#include <gtest/gtest.h>

#include <cmath>

#include "framework/modules/mreg.h"
#include "framework/programs.h"
#include "tests/mreg/mreg_data.h"

namespace zor::test {
namespace {

class ZorMregTest : public ::testing::Test {
 protected:
  ZorMregTest() {
    m.use({registerZorMreg});
    regressionProblem(m.state);
  }

  // A raw-data problem as the set-up leaves it: the dependent variable last.
  void rawData(const DataColumns& data) { putRawData(m.state, data); }
  void stackloss() { rawData(readDataColumns(regressionData("I-STACK.DAT"), 4)); }
  void mtcars() { rawData(readDataColumns(regressionData("I-MTCAR.DAT"), 1)); }

  // Correlation data of standardised variables, as typed into the editor.
  void correlationData(const std::vector<std::vector<float>>& r, std::vector<float> deviations, int count) {
    SharedState& s = m.state;
    const int n = static_cast<int>(r.size());
    s.problemOption1 = mreg::kCorrelationData;
    s.columnCount = n;
    s.dependentVariable = n;
    s.observationCount = count;
    for (int i = 1; i <= n; ++i) {
      s.columnName[i] = "V" + std::to_string(i);
      for (int j = 1; j <= n; ++j) s.summaryMatrix[i][j] = r[i - 1][j - 1];
      s.summaryMatrix[i][n + 1] = 10;
      s.summaryMatrix[i][n + 2] = deviations[static_cast<std::size_t>(i - 1)];
    }
  }

  RunResult run(int regressionType) {
    m.state.problemOption2 = regressionType;
    return m.run("ZORMREG");
  }

  double cell(int column, int point) const { return m.state.dataTable[column][point]; }

  TestMachine m;
};

// Agreement far inside the printed digits.
void expectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
}

TEST_F(ZorMregTest, FullModelOfRawDataFillsTheStoreTheResidualsAndTheCorrelations) {
  stackloss();
  const RunResult r = run(mreg::kFull);
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORMREG", "ZORVIEW"}));
  const SharedState& s = m.state;
  EXPECT_EQ(s.dataState, 2);
  EXPECT_EQ(s.results.resultCount, 1);

  // summary(lm(stack.loss ~ ., stackloss)): rows at points 0-2, the intercept
  // at point 0.
  const double b[] = {0.715640200485283, 1.29528612438857, -0.152122519148653};
  const double t[] = {5.30661300683721, 3.51956717698702, -0.973309769116837};
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(cell(15, row - 1), row);
    expectClose(cell(16, row - 1), b[row - 1]);
    expectClose(cell(18, row - 1), t[row - 1]);
  }
  // The standardised coefficient is b sd(x) / sd(y): 0.7156 x 9.1683 / 10.1716.
  expectClose(cell(17, 0), 0.715640200485283 * 9.16826825835408 / 10.17162252356549);
  EXPECT_EQ(cell(15, 3), 0);
  expectClose(cell(19, 0), -39.919674420124);
  // The statistics at points 1-13 of column 12.
  const double statistics[] = {1890.40813363974,
                               178.829961598359,
                               2069.2380952381,
                               1890.40813363974 / 3,
                               3.24336391818523 * 3.24336391818523,
                               0.913576904460682,
                               0.898325769953743,
                               std::sqrt(0.913576904460682),
                               3,
                               17,
                               3.24336391818523,
                               59.9022258996566,
                               3.2};
  for (int i = 1; i <= 13; ++i) {
    SCOPED_TRACE(s.results.resultLabel[i]);
    expectClose(cell(12, i), statistics[i - 1]);
  }
  EXPECT_EQ(s.results.resultLabel[1], "Sum Squares Regression:");
  EXPECT_EQ(s.results.resultLabel[13], "Critical F-Score:");
  EXPECT_EQ(s.results.tableTitle[1], "      Variable         B-Coeff             Beta           T-Value");
  EXPECT_EQ(s.results.tableColumns, 2);
  EXPECT_EQ(s.results.tableFormat[1], "###,###,###.###  ");

  // Residuals: residuals(lm(...))[1:3], fitted(lm(...))[1:3].
  EXPECT_EQ(cell(21, 1), 42);
  expectClose(cell(22, 1), 38.7653627729600);
  expectClose(cell(23, 1), 3.23463722704003);
  expectClose(cell(23, 3), 4.55553299739215);
  EXPECT_EQ(cell(21, 21), 15);
  EXPECT_EQ(s.results.listTitle[0], "Residual Analysis");
  EXPECT_EQ(s.results.listTitle[1], std::string(11, ' ') + "Number" + std::string(10, ' ') + "Y-Actual" +
                                        std::string(11, ' ') + "Y-Pred" + std::string(11, ' ') + "Residual");
  EXPECT_EQ(s.results.listNumberFormat, std::string(10, ' ') + "#####" + std::string(4, ' '));
  EXPECT_EQ(s.results.listFormat[1], "###,###,###.#### ");

  // cor(stackloss), colMeans, sapply(stackloss, sd) in the matrix's columns 5 and 6.
  EXPECT_FLOAT_EQ(s.summaryMatrix[1][2], 0.781852332952155f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[4][1], 0.919663452905855f);
  EXPECT_EQ(s.summaryMatrix[3][3], 1);
  EXPECT_FLOAT_EQ(s.summaryMatrix[2][5], 21.0952380952381f);
  EXPECT_FLOAT_EQ(s.summaryMatrix[4][6], 10.17162252356549f);
}

TEST_F(ZorMregTest, IterationsSixToNineKeepTheirStatisticsInTheSecondColumn) {
  mtcars();
  for (int i = 1; i <= 9; ++i) m.state.setupList[i] = i;
  run(mreg::kSelfStepwise);
  EXPECT_EQ(m.state.results.resultCount, 9);
  // Iteration 5 (cyl, disp, hp, drat, wt): summary(lm(mpg ~ cyl + disp + hp +
  // drat + wt, mtcars)), at points 81-93 of column 12.
  expectClose(mreg::statistic(m.state, 5, mreg::line::kRSquared), 0.851315180097333);
  expectClose(cell(12, 86), 0.851315180097333);
  expectClose(cell(12, 91), 2.53761034830426);
  expectClose(mreg::intercept(m.state, 5), 36.008356890913);
  // Iteration 9, every variable: summary(lm(mpg ~ ., mtcars[, 1:10])), at
  // points 61-73 of column 13, its nine rows at points 80-88.
  expectClose(cell(13, 66), 0.868654617310507);
  expectClose(cell(13, 67), 0.814922415301169);
  expectClose(cell(13, 71), 2.59283189134105);
  expectClose(cell(13, 72), 16.1663692316117);
  EXPECT_EQ(cell(13, 70), 32 - 9 - 1);
  expectClose(cell(19, 80), 12.8308354921315928);
  EXPECT_EQ(cell(15, 88), 9);
  expectClose(cell(16, 84), -4.0321421290601718);
  expectClose(cell(18, 84), -3.025959453173175);
  EXPECT_EQ(mreg::coefficientRows(m.state, 9), 9);
  // The wait box showed every step.
  EXPECT_EQ(m.text(18, 33, 14), "Iteration # 9 ");
}

TEST_F(ZorMregTest, AutomaticStepwiseStoresTheRowsOfEachModelWithoutGaps) {
  mtcars();
  m.state.criticalValue = 1.0;
  run(mreg::kAutoStepwise);
  // The models of the add1/drop1 selection (see mreg_stats_test): cyl leaves
  // at step 5, drat enters and leaves at step 7.
  ASSERT_EQ(m.state.results.resultCount, 6);
  const std::vector<std::vector<int>> models = {{5}, {5, 1}, {5, 1, 3}, {5, 1, 3, 8}, {5, 3, 8, 6}, {5, 3, 8, 6, 2}};
  for (int it = 1; it <= 6; ++it) {
    const auto& model = models[static_cast<std::size_t>(it - 1)];
    ASSERT_EQ(mreg::coefficientRows(m.state, it), static_cast<int>(model.size())) << it;
    for (std::size_t row = 0; row < model.size(); ++row) {
      EXPECT_EQ(mreg::variableNumber(m.state, it, static_cast<int>(row) + 1), model[row]) << it;
    }
  }
  // Residuals of the last model: fitted(lm(mpg ~ wt + hp + am + qsec + disp, mtcars))[1:2].
  expectClose(cell(22, 1), 23.1741928825447);
  expectClose(cell(22, 2), 22.6965504339929);
}

TEST_F(ZorMregTest, ARunClearsWhatAnEarlierRunLeftInTheStore) {
  stackloss();
  for (int p = 0; p <= 100; ++p) {
    for (int c = 12; c <= 23; ++c) m.state.dataTable[c][p] = 99;
  }
  m.state.results.resultLabel[14] = "left over";
  run(mreg::kFull);
  EXPECT_EQ(cell(15, 3), 0);
  EXPECT_EQ(cell(12, 14), 0);
  EXPECT_EQ(cell(19, 10), 0);
  EXPECT_EQ(cell(21, 22), 0);
  EXPECT_EQ(cell(13, 0), 0);
  EXPECT_EQ(m.state.results.resultLabel[14], "");
}

TEST_F(ZorMregTest, CorrelationDataKeepTheirMatrixAndHaveNoResiduals) {
  // Two uncorrelated variables correlated 0.6 and 0.3 with the dependent one:
  // R2 = 0.36 + 0.09; b = r sd(y) / sd(x) with deviations 2, 4 and 1.
  correlationData({{1, 0, 0.6f}, {0, 1, 0.3f}, {0.6f, 0.3f, 1}}, {2, 4, 1}, 30);
  run(mreg::kFull);
  const SharedState& s = m.state;
  EXPECT_EQ(s.results.resultCount, 1);
  EXPECT_NEAR(mreg::statistic(s, 1, mreg::line::kRSquared), 0.45, 1e-6);
  EXPECT_NEAR(mreg::coefficient(s, 1, 1, mreg::table::kCoefficient), 0.6 / 2, 1e-6);
  EXPECT_NEAR(mreg::coefficient(s, 1, 2, mreg::table::kCoefficient), 0.3 / 4, 1e-6);
  // Sum Squares Total: sd(y)^2 (N - 1).
  EXPECT_NEAR(mreg::statistic(s, 1, mreg::line::kSumSquaresTotal), 29, 1e-4);
  EXPECT_EQ(s.summaryMatrix[1][3], 0.6f);
  EXPECT_EQ(s.summaryMatrix[2][5], 4);
  EXPECT_EQ(cell(21, 1), 0);
  EXPECT_EQ(s.results.listTitle[0], "");
}

TEST_F(ZorMregTest, CorrelationDataKeepTheDigitsTypedOrFetched) {
  // r = .5, deviations 2.5 and that of the dependent variable: SST =
  // (N - 1) sd^2, SSR = r^2 SST and b = .5 sd / 2.5 (lm on any data with these
  // moments). The matrix holds singles: 12.49 typed is 12.4899998, whose
  // square would print 1404.0008; a fetched file keeps every digit of
  // sd(swiss$Fertility) in the data table.
  const struct {
    const char* what;
    double deviation;  // as typed or in the file
    bool fetched;
    int count;
    double sst;
  } cases[] = {
      {"typed", 12.49, false, 10, 1404.0009},
      {"fetched", 12.491697150000338, true, 47, 7177.9548936170222},  // 46 * sd(swiss$Fertility)^2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    correlationData({{1, 0.5f}, {0.5f, 1}}, {2.5f, static_cast<float>(c.deviation)}, c.count);
    SharedState& s = m.state;
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= 4; ++j) s.dataTable[i][j] = s.summaryMatrix[i][j];
    }
    if (c.fetched) s.dataTable[2][4] = c.deviation;
    run(mreg::kFull);
    expectClose(mreg::statistic(s, 1, mreg::line::kSumSquaresTotal), c.sst);
    expectClose(mreg::statistic(s, 1, mreg::line::kSumSquaresRegression), 0.25 * c.sst);
    expectClose(mreg::coefficient(s, 1, 1, mreg::table::kCoefficient), 0.5 * c.deviation / 2.5);
    // The means are both 10.
    expectClose(mreg::intercept(s, 1), 10 - 0.5 * c.deviation / 2.5 * 10);
  }
}

// ------------------------------------------------------------ refusals

TEST_F(ZorMregTest, CorrelationDataWithoutEveryDeviationGoBackToTheOptionsMenu) {
  correlationData({{1, 0.2f, 0.6f}, {0.2f, 1, 0.3f}, {0.6f, 0.3f, 1}}, {2, 0, 1}, 30);
  m.keys("\n");
  const RunResult r = run(mreg::kFull);
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORMREG", "ZORFULL"}));
  EXPECT_TRUE(m.shows("The standard deviation of V2 is not above 0.")) << m.screen();
  EXPECT_EQ(m.state.dataState, 1);
  EXPECT_EQ(m.state.results.resultCount, 0);
}

TEST_F(ZorMregTest, AnIndependentVariableWithoutSpreadIsRefusedByName) {
  // K is 5 throughout: a regressor that explains nothing, which would only
  // take a degree of freedom (R's lm drops it: 4 error degrees, t 47.238).
  for (int type : {mreg::kFull, mreg::kSelfStepwise, mreg::kAutoStepwise}) {
    SCOPED_TRACE(type);
    DataColumns data;
    data.values = {{1, 2, 3, 4, 5, 6}, {5, 5, 5, 5, 5, 5}, {2.1, 3.9, 6.2, 7.8, 10.1, 12.2}};
    data.names = {"X", "K", "Y"};
    rawData(data);
    m.state.setupList[1] = 1;
    m.state.setupList[2] = 2;
    m.keys("\n");
    const RunResult r = run(type);
    EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORMREG", "ZORFULL"}));
    EXPECT_TRUE(m.shows("The values of K are all equal: it has no spread.")) << m.screen();
    EXPECT_EQ(m.state.dataState, 1);
    EXPECT_EQ(m.state.results.resultCount, 0);
  }
  // A blank name is told by the variable's number.
  m.state.columnName[2] = " ";
  m.keys("\n");
  run(mreg::kFull);
  EXPECT_TRUE(m.shows("The values of variable 2 are all equal")) << m.screen();
}

TEST_F(ZorMregTest, CollinearVariablesRefuseAFullModelAndStopAStepwiseRun) {
  // x3 = x1 + x2.
  DataColumns data;
  data.values = {{1, 2, 3, 4, 5, 6}, {2, 1, 4, 3, 6, 8}, {3, 3, 7, 7, 11, 14}, {4, 3, 9, 8, 15, 19}};
  data.names = {"A", "B", "SUM", "Y"};
  rawData(data);
  m.keys("\n");
  RunResult r = run(mreg::kFull);
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORMREG", "ZORFULL"}));
  EXPECT_TRUE(m.shows("SUM is collinear with the variables before it:")) << m.screen();
  EXPECT_EQ(m.state.dataState, 1);

  // Stepping in the order SUM, B, A: A is explained by the two before it.
  m.state.setupList[1] = 3;
  m.state.setupList[2] = 2;
  m.state.setupList[3] = 1;
  m.keys("\n");
  r = run(mreg::kSelfStepwise);
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ZORMREG", "ZORVIEW"}));
  EXPECT_EQ(m.state.dataState, 2);
  EXPECT_EQ(m.state.results.resultCount, 2);
  EXPECT_EQ(mreg::coefficientRows(m.state, 2), 2);
}

TEST_F(ZorMregTest, TheWaitBoxNamesTheModule) {
  stackloss();
  run(mreg::kFull);
  // "Computing Multiple Variable Regression" (38): left column
  // round(42 / 2 - 4) = 17; the box from row 12, seven rows inside.
  EXPECT_EQ(m.ch(12, 17), 219);
  EXPECT_EQ(m.ch(20, 62), 219);
  EXPECT_EQ(m.text(14, 28, 25), "Please wait - working ...");
  EXPECT_EQ(m.text(16, 21, 38), "Computing Multiple Variable Regression");
  EXPECT_EQ(m.text(18, 33, 14), "Iteration # 3 ");
}

}  // namespace
}  // namespace zor::test
