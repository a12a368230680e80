// The report of a multiple regression as ZORMREG leaves it: the coefficient
// and statistics pages of every iteration, what a model without degrees of
// freedom prints, the pages of a stepwise run after removals, and the
// questions that follow the iterations.
#include <gtest/gtest.h>

#include <sstream>

#include "framework/modules/mreg.h"
#include "framework/programs.h"
#include "tests/mreg/mreg_data.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

// The questions of the yes/no boxes, in the order they were asked.
std::vector<std::string> questions(const std::string& trace) {
  std::vector<std::string> asked;
  for (auto& screen : traceScreens(trace)) {
    for (std::size_t row = 1; row < screen.size(); ++row) {
      if (screen[row].find("Enter Y/N & hit ENTER ?\xE2\x96\x88") == std::string::npos) continue;
      const std::string& q = screen[row - 1];
      const std::size_t from = q.find("Want ");
      const std::size_t to = q.find('?', from);
      if (from != std::string::npos && to != std::string::npos) asked.push_back(q.substr(from + 5, to - from - 5));
    }
  }
  return asked;
}

class MregReportTest : public ::testing::Test {
 protected:
  MregReportTest() {
    m.use({registerZorMreg, registerZorView});
    regressionProblem(m.state);
    m.face.setTrace(&trace);
  }

  void rawData(const DataColumns& data) { putRawData(m.state, data); }

  // Runs the regression and its report on the screen with the keys given
  // for its pages and questions, then leaves the output menu.
  void report(int type, const std::string& keys) {
    m.state.problemOption2 = type;
    m.keys("S\n" + keys + "R\n");
    m.run("ZORMREG");
  }

  TestMachine m;
  std::ostringstream trace;
};

TEST_F(MregReportTest, FullModelPagesShowTheFitOfTheData) {
  rawData(readDataColumns(regressionData("I-STACK.DAT"), 4));
  // Two pages of data, the coefficients, the statistics; no residuals, no
  // correlations, no forecast.
  report(mreg::kFull, "\n\n\n\nN\nN\nN\n");
  const auto pages = pageScreens(trace.str());
  ASSERT_GE(pages.size(), 4u);
  // summary(lm(stack.loss ~ ., stackloss)); beta = b sd(x) / sd(y).
  const auto& coefficients = pages[2];
  EXPECT_EQ(coefficients[2].substr(35, 7), "Results");
  EXPECT_EQ(coefficients[7], padTo("        Air              0.716            0.645            5.307", 80));
  EXPECT_EQ(coefficients[8], padTo("        Water            1.295            0.403            3.520", 80));
  EXPECT_EQ(coefficients[9], padTo("        Acid            -0.152           -0.080           -0.973", 80));
  EXPECT_EQ(coefficients[12], padTo("    B0 Intercept:               -39.920", 80));
  const auto& statistics = pages[3];
  EXPECT_EQ(statistics[2].substr(35, 9), "Results  ");
  EXPECT_EQ(statistics[5], padTo("    Sum Squares Regression:                           1,890.4081", 80));
  EXPECT_EQ(statistics[6], padTo("    Sum Squares Error:                                  178.8300", 80));
  EXPECT_EQ(statistics[10], padTo("    Mean Square Residual:                                10.5194", 80));
  EXPECT_EQ(statistics[12], padTo("    C.O.D. (R-Squared):                                   0.9136", 80));
  EXPECT_EQ(statistics[13], padTo("    Adjusted C.O.D. (R-Squared):                          0.8983", 80));
  EXPECT_EQ(statistics[17], padTo("    D.O.F. Error:                                        17", 80));
  EXPECT_EQ(statistics[19], padTo("    Standard Error Estimate:                              3.2434", 80));
  EXPECT_EQ(statistics[21], padTo("    Computed F-Score:                                    59.9022", 80));
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
}

// The words of a screen row.
std::string words(const std::string& row) {
  std::istringstream in(row);
  std::string w, out;
  while (in >> w) out += (out.empty() ? "" : " ") + w;
  return out;
}

TEST_F(MregReportTest, LongleyPrintsTheCertifiedDigits) {
  // The certified values of the reference case (= summary(lm(Empl ~ .,
  // longley))); beta = b sd(x) / sd(y) from the case's deviations.
  rawData(readDataColumns(testDataDir() / "nist/mreg/longley_full/I-LONGLY.DAT", 1));
  report(mreg::kFull, "\n\n\n\nN\nN\nN\n");
  const auto pages = pageScreens(trace.str());
  ASSERT_GE(pages.size(), 4u);  // two pages of data
  const auto& coefficients = pages[2];
  const char* rows[] = {"Defl 15.062 0.046 0.177",    "GNP -0.036 -1.014 -1.070", "Unemp -2.020 -0.538 -4.136",
                        "Armed -1.033 -0.205 -4.822", "Pop -0.051 -0.101 -0.226", "Year 1,829.151 2.480 4.016"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(words(coefficients[static_cast<std::size_t>(7 + i)]), rows[i]);
  EXPECT_EQ(words(coefficients[15]), "B0 Intercept: -3,482,258.635");
  const auto& statistics = pages[3];
  const char* lines[] = {"Sum Squares Regression: 184,172,401.9445",
                         "Sum Squares Error: 836,424.0555",
                         "Sum Squares Total: 185,008,826",
                         "",
                         "Mean Square Regression: 30,695,400.3241",
                         "Mean Square Residual: 92,936.0062",
                         "",
                         "C.O.D. (R-Squared): 0.9955",
                         "Adjusted C.O.D. (R-Squared): 0.9925",
                         "Multiple Correlation Coefficient: 0.9977",
                         "",
                         "D.O.F. Regression: 6",
                         "D.O.F. Error: 9",
                         "",
                         "Standard Error Estimate: 304.8541",
                         "",
                         "Computed F-Score: 330.2853"};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(words(statistics[static_cast<std::size_t>(5 + i)]), lines[i]);
}

TEST_F(MregReportTest, AModelWithoutDegreesOfFreedomPrintsUndefined) {
  // Three points and two independent variables: an exact fit with nothing
  // left to estimate its error; coef(lm(...)) gives the coefficients and
  // b sd(x) / sd(y) the standardised one (2.0909 x 9.2916 / 12.6623).
  DataColumns data;
  data.values = {{80, 75, 62}, {27, 25, 22}, {42, 37, 18}};
  data.names = {"Air", "Water", "Loss"};
  rawData(data);
  report(mreg::kFull, "\n\n\nN\nN\nN\n");
  const auto pages = pageScreens(trace.str());
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages[1][7], padTo("        Air              2.091            1.534          undefined", 80));
  const auto& statistics = pages[2];
  EXPECT_EQ(statistics[10].substr(4), padTo("Mean Square Residual:                              undefined", 76));
  EXPECT_EQ(statistics[13].substr(4), padTo("Adjusted C.O.D. (R-Squared):                       undefined", 76));
  EXPECT_EQ(statistics[17].substr(4), padTo("D.O.F. Error:                                         0", 76));
  EXPECT_EQ(statistics[19].substr(4), padTo("Standard Error Estimate:                           undefined", 76));
  EXPECT_EQ(statistics[21].substr(4), padTo("Computed F-Score:                                  undefined", 76));
}

TEST_F(MregReportTest, StepwiseIterationsAfterARemovalShowTheirOwnRows) {
  // mtcars with critical t 1: cyl (1) leaves the model at step 5 (see
  // mreg_stats_test), so iteration 5 holds wt, hp, am and qsec.
  rawData(readDataColumns(regressionData("I-MTCAR.DAT"), 1));
  m.state.criticalValue = 1.0;
  report(mreg::kAutoStepwise, std::string(3 + 12 + 1, '\n') + "N\nN\n");
  const auto pages = pageScreens(trace.str());
  // The data take three pages, then a coefficient and a statistics page for
  // each of the six iterations.
  ASSERT_GE(pages.size(), 3u + 12u);
  const auto& fifth = pages[3 + 8];
  EXPECT_EQ(fifth[2].substr(33, 11), "Iteration 5");
  EXPECT_EQ(fifth[6].substr(0, 15), "        wt     ");
  EXPECT_EQ(fifth[7].substr(0, 15), "        hp     ");
  EXPECT_EQ(fifth[8].substr(0, 15), "        am     ");
  EXPECT_EQ(fifth[9].substr(0, 15), "        qsec   ");
  EXPECT_EQ(fifth[10], std::string(80, ' '));
  // summary(lm(mpg ~ wt + hp + am + qsec, mtcars)): b and t of wt, and
  // b sd(wt) / sd(mpg) = -3.2381 x 0.97846 / 6.02695.
  EXPECT_EQ(fifth[6].substr(15), padTo("         -3.238           -0.526           -3.639", 65));
  // Six iterations of nine possible steps: the rest are insignificant, and
  // an automatic stepwise model is not offered for forecasting.
  EXPECT_TRUE(trace.str().find("        REMAINING VARIABLES ARE INSIGNIFICANT") != std::string::npos);
  EXPECT_EQ(questions(trace.str()), (std::vector<std::string>{"Residual Analysis", "Correlation Coefficients"}));
}

TEST_F(MregReportTest, TheForecastFormOnTheScreen) {
  rawData(readDataColumns(regressionData("I-STACK.DAT"), 4));
  // The pages, no residuals or correlations, a forecast at the first point.
  m.state.problemOption2 = mreg::kFull;
  m.keys("S\n\n\n\n\nN\nN\nY\n80\n27\n89\n");
  m.run("ZORMREG");
  // Three rows: the frame from row 3 to row 14 between columns 5 and 73,
  // dividers on rows 6 and 12.
  EXPECT_EQ(m.text(3, 32, 17), "   Forecasting   ");
  const struct {
    int row, col, ch;
  } frame[] = {{3, 5, 201},  {3, 6, 205},  {3, 73, 187},  {4, 5, 186},  {4, 73, 186},  {6, 5, 204},
               {6, 73, 185}, {12, 5, 204}, {13, 73, 186}, {14, 5, 200}, {14, 72, 205}, {14, 73, 188}};
  for (const auto& f : frame) EXPECT_EQ(m.ch(f.row, f.col), f.ch) << f.row << ", " << f.col;
  EXPECT_EQ(m.text(5, 15, 34), "Model:  Loss  = -39.92 +  \u03A3(\u00DF * x)");
  const int misc = m.state.miscColor[kind::kEditData];
  const int message = m.state.messageColor[kind::kEditData];
  EXPECT_EQ(m.text(7, 13, 47), "Variable   \u00DF-Coefficient Significant      Value");
  EXPECT_EQ(m.fg(7, 13), misc);
  // b of summary(lm(stack.loss ~ ., stackloss)); significant when |t| > 2.1.
  EXPECT_EQ(m.text(8, 15, 30), "Air           0.7156       yes");
  EXPECT_EQ(m.text(9, 15, 30), "Water         1.2953       yes");
  EXPECT_EQ(m.text(10, 15, 30), "Acid         -0.1521       no ");
  EXPECT_EQ(m.fg(8, 15), message);
  EXPECT_EQ(m.fg(8, 42), message);
  // fitted(lm(...))[1] - B0 + B0 at three decimals: 38.76536 + 39.91967 - 39.92.
  EXPECT_EQ(m.text(13, 15, 22), "Loss est. =    38.765 ");
  EXPECT_EQ(m.fg(13, 15), misc);
  EXPECT_EQ(m.fg(13, 30), m.state.inputColor[kind::kEditData]);
  EXPECT_EQ(m.text(23, 10, 44), "Develop another estimate? Y/N and hit ENTER ");
}

TEST_F(MregReportTest, ALongValueOnTheForecastFormLeavesItsFrameWhole) {
  rawData(readDataColumns(regressionData("I-STACK.DAT"), 4));
  m.state.problemOption2 = mreg::kFull;
  // Values with a sign and eleven digits: "  " + the value + five blanks would
  // reach column 74.
  m.keys("S\n\n\n\n\nN\nN\nY\n-99999999999\n-99999999999\n-99999999999\n");
  m.run("ZORMREG");
  for (int row = 8; row <= 10; ++row) {
    EXPECT_EQ(m.text(row, 55, 14), "  -99999999999") << row;
    EXPECT_EQ(m.ch(row, 73), 186) << row;
    EXPECT_EQ(m.fg(row, 73), m.state.border[kind::kEditData]) << row;
  }
}

TEST_F(MregReportTest, AStepwiseRunThatStoppedBeforeAVariableSaysWhyInTheBox) {
  // Both runs stop before the third step's variable: two iterations, then
  // the box in place of the one that calls the remaining variables
  // insignificant (they were never tried).
  struct Case {
    const char* what;
    void (*problem)(SharedState& s);
    int order[3];
    int pages;  // those of the information entered and the two iterations
    const char* text;
  };
  const Case cases[] = {
      {"raw data, SUM = A + B",
       [](SharedState& s) {
         DataColumns data;
         data.values = {{1, 2, 3, 4, 5, 6}, {2, 1, 4, 3, 6, 8}, {3, 3, 7, 7, 11, 14}, {4, 3, 9, 8, 15, 19}};
         data.names = {"A", "B", "SUM", "Y"};
         putRawData(s, data);
       },
       {3, 2, 1},
       1 + 4,
       "   STEPPING STOPS AT A: COLLINEAR WITH THE MODEL"},
      {"correlations no data can have",
       [](SharedState& s) {
         const float r[4][4] = {{1, 0.9f, 0.9f, 0.5f}, {0.9f, 1, -0.9f, 0.5f}, {0.9f, -0.9f, 1, 0.2f}, {0.5f, 0.5f, 0.2f, 1}};
         s.problemOption1 = mreg::kCorrelationData;
         s.columnCount = 4;
         s.dependentVariable = 4;
         s.observationCount = 30;
         for (int i = 1; i <= 4; ++i) {
           s.columnName[i] = std::string(1, static_cast<char>('A' + i - 1));
           for (int j = 1; j <= 4; ++j) s.summaryMatrix[i][j] = r[i - 1][j - 1];
           s.summaryMatrix[i][5] = 10;
           s.summaryMatrix[i][6] = 2;
         }
       },
       {1, 2, 3},
       2 + 4,
       "   STEPPING STOPS AT C: CORRELATIONS NOT POSSIBLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine t;
    t.use({registerZorMreg, registerZorView});
    regressionProblem(t.state);
    c.problem(t.state);
    for (int i = 1; i <= 3; ++i) t.state.setupList[i] = c.order[i - 1];
    t.state.problemOption2 = mreg::kSelfStepwise;
    // The stop's message, the screen, the pages; the box waits.
    t.keys("\nS\n" + std::string(static_cast<std::size_t>(c.pages), '\n'));
    t.run("ZORMREG");
    EXPECT_EQ(t.state.results.resultCount, 2);
    EXPECT_EQ(t.ch(9, 10), 206);
    EXPECT_EQ(t.text(11, 14, 50), padTo(c.text, 50)) << t.screen();
    EXPECT_EQ(t.fg(11, 16), t.state.inputColor[kind::kEditData]);
    EXPECT_FALSE(t.shows("INSIGNIFICANT"));
  }
}

TEST_F(MregReportTest, TheForecastModelShowsTheInterceptAtItsThreeDecimals) {
  // coef(lm(y ~ x)) = 91.18, 1.98: the rounded intercept has no exact double,
  // and its text keeps the digits it has.
  DataColumns data;
  data.values = {{1, 2, 3, 4, 5}, {93.2, 95.0, 97.3, 99.0, 101.1}};
  data.names = {"X", "Y"};
  rawData(data);
  m.state.problemOption2 = mreg::kFull;
  m.keys("S\n\n\n\nN\nN\nY\n10\n");
  m.run("ZORMREG");
  EXPECT_EQ(m.text(5, 15, 31), "Model:  Y  =  91.18 +  \u03A3(\u00DF * x)") << m.screen();
  // 91.18 + 1.98 x 10.
  EXPECT_EQ(m.text(11, 15, 19), "Y est. =    110.98 ");
}

TEST_F(MregReportTest, AForecastUsesTheVariablesOfTheLastIteration) {
  // x3 = x1 + x2: stepping SUM, B, A stops before A, so the last iteration
  // has two variables and the form two rows.
  DataColumns data;
  data.values = {{1, 2, 3, 4, 5, 6}, {2, 1, 4, 3, 6, 8}, {3, 3, 7, 7, 11, 14}, {4, 3, 9, 8, 15, 19}};
  data.names = {"A", "B", "SUM", "Y"};
  rawData(data);
  m.state.setupList[1] = 3;
  m.state.setupList[2] = 2;
  m.state.setupList[3] = 1;
  m.state.problemOption2 = mreg::kSelfStepwise;
  // The stop's message, the pages, the box, no residuals or correlations,
  // a forecast.
  m.keys("\nS\n" + std::string(1 + 4 + 1, '\n') + "N\nN\nY\n1\n1\n");
  m.run("ZORMREG");
  EXPECT_EQ(m.text(8, 15, 3), "SUM");
  EXPECT_EQ(m.text(9, 15, 3), "B  ");
  EXPECT_EQ(m.ch(11, 5), 204);
  EXPECT_EQ(m.ch(13, 5), 200);
  EXPECT_EQ(m.text(12, 15, 11), "Y est. =   ");
}

}  // namespace
}  // namespace zor::test
