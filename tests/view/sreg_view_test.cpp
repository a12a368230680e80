// ZORVIEW: the bi-variate regression report and its interval estimates.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "framework/modules/sreg.h"
#include "framework/programs.h"
#include "platform/failure.h"
#include "tests/view/view_support.h"

namespace zor::test {
namespace {

namespace slot = sreg::line;

class SregView : public ::testing::Test {
 protected:
  SregView() {
    m.use({registerZorView});
    SharedState& s = m.state;
    s.moduleCode = "SREG";
    s.moduleName = "Bi-Variate Analysis";
    s.levelCount = 1;
    s.dataState = 2;
    s.columnCount = 2;
    s.columnName[1] = "YEAR";
    s.columnName[2] = "SALES";
    s.dependentVariable = 2;
    s.alphaError = 0.05;
  }

  // Sales of the years 1985 to 1996 and the line R fits to them:
  //   f <- lm(y ~ x); coef(f); anova(f); summary(f); qt(0.975, 10)
  void years() {
    SharedState& s = m.state;
    const double y[] = {112.3, 118.9, 121.4, 130.2, 128.7, 137.5, 141.0, 149.8, 152.3, 158.1, 163.9, 170.4};
    s.pointCount[1] = s.pointCount[2] = 12;
    for (int j = 1; j <= 12; ++j) {
      s.dataTable[1][j] = 1984 + j;
      s.dataTable[2][j] = y[j - 1];
    }
    s.criticalValue = 2.228139;
    ResultsRecord& r = s.results;
    const double values[] = {0,          -10148.282867133546, 5.1688811188814592, 1990.5,  140.375,
                             3820.5784790209805, 37.4840209790149, 3858.0625000000014, 0.99028423697671697,
                             0.99513026131090776, 1.93607905259612, 0.16190306384757097, 31.925777042415174,
                             2.228139f,  47545226,   1985, 1996, 112.3, 170.4, 143};
    for (int k = 1; k <= 19; ++k) r.resultValue[k] = values[k];
    const char* const labels[] = {"", "B0 Coefficient:", "B1 Coefficient:", "Mean of X:", "Mean of Y:",
                                  "Sum of Squares Regression:", "Sum of Squares Error:", "Sum of Squares Total:",
                                  "Coefficient of Determination:", "Correlation Coefficient:",
                                  "Standard Error Estimate:", "Standard Error B1:", "Computed T-Score:",
                                  "Critical T-Value"};
    for (int k = 1; k <= 13; ++k) r.resultLabel[k] = labels[k];
    r.resultCount = 13;
    r.resultLabel[slot::kModel] = "SALES = -10148.28  +  5.168881 YEAR";
    r.nullDecision = 0;
  }

  TestMachine m;
};

// The screens at which the dialog asked for another estimate.
std::vector<std::vector<std::string>> anotherEstimateScreens(const std::string& trace) {
  std::vector<std::vector<std::string>> out;
  for (auto& screen : traceScreens(trace)) {
    // Once per question: while the answer field is still empty.
    if (screen.size() == 25 && screen[22].find("Develop another estimate? Y/N and hit ENTER ?\u2588") != std::string::npos) {
      out.push_back(screen);
    }
  }
  return out;
}

// Keys to the question "Want Forecast, Interval Analysis?" on the screen:
// the information page, the results page, no residual listing.
constexpr const char* kToForecastOnScreen = "S\n\n\nN\n";

TEST_F(SregView, IntervalFormOnTheScreen) {
  years();
  m.keys(std::string(kToForecastOnScreen) + "Y\n1998\n");
  m.run("ZORVIEW");
  const SharedState& s = m.state;
  const int border = s.border[4], misc = s.miscColor[4], messages = s.messageColor[4], input = s.inputColor[4];
  // The frame from column 10 to 68, rows 3 to 13, dividers on rows 6 and 11.
  struct Corner {
    int row, col, code;
  };
  for (const Corner& c : {Corner{3, 10, 201}, Corner{3, 68, 187}, Corner{13, 10, 200}, Corner{13, 68, 188},
                          Corner{6, 10, 204}, Corner{6, 68, 185}, Corner{11, 10, 204}, Corner{11, 68, 185},
                          Corner{3, 11, 205}, Corner{13, 67, 205}, Corner{6, 40, 205}, Corner{11, 40, 205}}) {
    EXPECT_EQ(m.ch(c.row, c.col), c.code) << c.row << "," << c.col;
    EXPECT_EQ(m.fg(c.row, c.col), border) << c.row << "," << c.col;
  }
  for (int row : {4, 5, 7, 8, 9, 10, 12}) {
    EXPECT_EQ(m.ch(row, 10), 186) << row;
    EXPECT_EQ(m.ch(row, 68), 186) << row;
    EXPECT_EQ(m.ch(row, 69), ' ') << row;
  }
  EXPECT_EQ(m.ch(14, 10), ' ');
  // The header over the top line: (80 - 23) / 2 = 28.5, rounded to even.
  EXPECT_EQ(m.text(3, 28, 23), "   Interval Estimate   ");
  EXPECT_EQ(m.fg(3, 31), misc);
  EXPECT_EQ(m.text(5, 15, 43), "Model:  SALES = -10148.28  +  5.168881 YEAR");
  EXPECT_EQ(m.fg(5, 15), misc);
  EXPECT_EQ(m.fg(5, 23), messages);
  EXPECT_EQ(m.text(8, 15, 14), "Value of YEAR:");
  EXPECT_EQ(m.fg(8, 15), messages);
  EXPECT_EQ(m.text(8, 35, 6), "  1998");
  // R: predict(f, data.frame(x = 1998), interval = "confidence") gives the fit
  // 179.1416084 and upr - fit = 2.978402.
  EXPECT_EQ(m.text(12, 15, 34), "Interval:    179.142   +/-  2.978 ");
  EXPECT_EQ(m.fg(12, 15), misc);
  EXPECT_EQ(m.fg(12, 28), input);
  EXPECT_EQ(m.fg(12, 38), input);
  EXPECT_EQ(m.text(23, 10, 44), "Develop another estimate? Y/N and hit ENTER ");
  EXPECT_EQ(m.fg(23, 10), messages);
}

TEST_F(SregView, EveryEstimateOnTheSameFormThenBackToTheMenu) {
  years();
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys(std::string(kToForecastOnScreen) + "Y\n1990.5\nY\n1985\nY\n1,998\ny\n1E+11\nN\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  const auto screens = anotherEstimateScreens(trace.str());
  ASSERT_EQ(screens.size(), 4u);
  // R: predict(f, data.frame(x = c(1990.5, 1985, 1998)), interval = "confidence"):
  // fit 140.375, 111.9462, 179.1416; upr - fit 1.245302, 2.342513, 2.978402;
  // at the mean of X the interval is the narrowest, Se t / sqrt(12). At the
  // largest value the form takes, predict(f, data.frame(x = 1e11)) gives the
  // fit 516888101739.8631; its half-width is worked here in 50-digit decimals
  // from the fixture's line (Se t sqrt(1/12 + (1E+11 - 1990.5)^2 / 143) with
  // the critical value as typed at the set-up, 2.228139):
  // 36074252359.7659, where R's se.fit, so far from the data, keeps about 13
  // digits.
  const char* const shown[] = {"Interval:    140.375   +/-  1.245 ", "Interval:    111.946   +/-  2.343 ",
                               "Interval:    179.142   +/-  2.978 ",
                               "Interval:    516888101739.863   +/-  36074252359.766 "};
  for (std::size_t i = 0; i < screens.size(); ++i) {
    EXPECT_NE(screens[i][11].find(shown[i]), std::string::npos) << screens[i][11];
    // The form is the same page: the model stays, and the earlier answer's
    // field is blanked for the next one.
    EXPECT_NE(screens[i][4].find("Model:  SALES"), std::string::npos);
    EXPECT_EQ(screens[i][7].find("1985") != std::string::npos, i == 1) << i;
  }
}

TEST_F(SregView, AShorterEstimateAfterALongOneLeavesNothingOfIt) {
  years();
  // The widest estimate, then a short one (R's figures in the test above).
  m.keys(std::string(kToForecastOnScreen) + "Y\n-99999999999\nY\n1985\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(12, 15, 53), padTo("Interval:    111.946   +/-  2.343 ", 53));
  EXPECT_EQ(m.ch(12, 68), 186);
}

// The two answered forms (x 1998 and 1985) in printed or saved lines; on the
// printer a paper page may end between them.
void expectTwoForms(const std::vector<std::string>& lines, bool adjacent) {
  std::vector<std::size_t> forms;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("   Interval Estimate   ") != std::string::npos) forms.push_back(i);
  }
  ASSERT_EQ(forms.size(), 2u);
  // Rows 3 to 13 of the screen: the frame with the answer, and nothing of
  // the question that follows it.
  for (std::size_t f = 0; f < 2; ++f) {
    const std::size_t top = forms[f];
    ASSERT_GE(lines.size(), top + 11);
    EXPECT_EQ(lines[top], line({{10, std::string(18, '*') + "   Interval Estimate   " + std::string(18, '*')}}));
    EXPECT_EQ(lines[top + 2], line({{10, "*"}, {15, "Model:  SALES = -10148.28  +  5.168881 YEAR"}, {68, "*"}}));
    EXPECT_EQ(lines[top + 5].substr(14, 14), "Value of YEAR:");
    EXPECT_EQ(lines[top + 9].substr(14, 34),
              f == 0 ? "Interval:    179.142   +/-  2.978 " : "Interval:    111.946   +/-  2.343 ");
    EXPECT_EQ(lines[top + 10], line({{10, std::string(59, '*')}}));
  }
  if (adjacent) {
    EXPECT_EQ(forms[1], forms[0] + 11);
  }
  EXPECT_EQ(lines.size(), forms[1] + 11 + 3);
  EXPECT_EQ(lines.back(), "*** End of Results ***");
}

TEST_F(SregView, EachFormIsAPageOfThePrinterAndTheResultsFile) {
  years();
  m.keys("P\nP\nN\nY\n1998\nY\n1985\nN\nR\n");
  m.run("ZORVIEW");
  expectTwoForms(crlfLines(m.printerOutput()), false);
  m.state.dataState = 2;
  m.keys("D\nEST\nN\nY\n1998\nY\n1985\nN\nR\n");
  m.run("ZORVIEW");
  expectTwoForms(crlfLines(m.readFile('B', "O-EST")), true);
}

TEST_F(SregView, AbortedFormCopyEndsTheDialogAtOnce) {
  years();
  m.keys("D\nEST\nN\nY\n1998\nN\nR\n");
  m.run("ZORVIEW");
  const std::vector<std::string> whole = crlfLines(m.readFile('B', "O-EST"));
  std::size_t form = 0;
  while (form < whole.size() && whole[form].find("Interval Estimate") == std::string::npos) ++form;
  ASSERT_LT(form, whole.size());

  // The form's first line fails; Skip ends the report: the next key is the
  // output menu's.
  m.state.dataState = 2;
  m.faults.add({FileOp::Write, "O-*", failure::kDiskFull, 1, static_cast<int>(form)});
  m.keys("D\nEST2\nN\nY\n1998\nS\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  const std::vector<std::string> cut = crlfLines(m.readFile('B', "O-EST2"));
  ASSERT_EQ(cut.size(), form + 3);
  EXPECT_EQ(cut.back(), "output aborted");
}

TEST_F(SregView, NotSignificantModelIsForecastOnlyWhenWanted) {
  years();
  m.state.results.nullDecision = 1;
  m.keys(std::string(kToForecastOnScreen) + "Y\n");
  m.run("ZORVIEW");
  const int misc = m.state.miscColor[4], messages = m.state.messageColor[4];
  // The box of rows 15 to 21, columns 12 to 67; its texts and the answer
  // field stay inside its sides.
  EXPECT_EQ(m.ch(15, 12), 178);
  EXPECT_EQ(m.ch(21, 67), 178);
  for (int row = 16; row <= 20; ++row) {
    EXPECT_EQ(m.text(row, 12, 2), "▓▓") << row;
    EXPECT_EQ(m.text(row, 66, 2), "▓▓") << row;
    EXPECT_EQ(m.text(row, 64, 2), "  ") << row << ": a blank inside each side";
    EXPECT_EQ(m.text(row, 14, 1), " ") << row;
  }
  EXPECT_EQ(m.text(17, 20, 40), "Model is not statistically significant !");
  EXPECT_EQ(m.fg(17, 20), misc);
  EXPECT_EQ(m.text(19, 16, 42), "Do you wish to forecast? Y/N & hit ENTER ?");
  EXPECT_EQ(m.fg(19, 16), messages);

  // N: no form, straight back to the output menu.
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("N\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  EXPECT_EQ(trace.str().find("Interval Estimate"), std::string::npos);

  // Y: the box goes, the form says it is a forecast.
  m.face.setTrace(nullptr);
  m.state.dataState = 2;
  m.keys(std::string(kToForecastOnScreen) + "Y\nY\n1998\n");
  m.run("ZORVIEW");
  // (80 - 34) / 2 = 23.
  EXPECT_EQ(m.text(3, 23, 34), "   Interval Estimate (forecast)   ");
  for (int row = 15; row <= 21; ++row) EXPECT_EQ(m.row(row), std::string(80, ' ')) << row;
}

TEST_F(SregView, ShownRoundedToThreeDecimalsHalvesUp) {
  // At the mean of X the half-width is Se t / sqrt(n): with n 4 and t 1 it
  // is Se / 2, and the estimate is the mean of Y.
  struct Case {
    double se, meanY;
    const char* shown;
  };
  const Case cases[] = {
      {4.9992, 12.3456, " 12.346   +/-  2.5 "},
      {4.9988, 12.3454, " 12.345   +/-  2.499 "},
      {0.0001, -7.0005, "-7   +/-  0 "},  // halves up also below 0
      {0.0002, 73.9, " 73.9   +/-  0 "},  // no digits beyond the third decimal
  };
  years();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TestMachine t;
    t.use({registerZorView});
    SharedState& s = t.state;
    s = m.state;
    s.pointCount[1] = s.pointCount[2] = 4;
    s.criticalValue = 1;
    s.results.resultValue[slot::kSeEstimate] = c.se;
    s.results.resultValue[slot::kMeanY] = c.meanY;
    s.results.resultValue[slot::kMeanX] = 10;
    t.keys(std::string(kToForecastOnScreen) + "Y\n10\n");
    t.run("ZORVIEW");
    EXPECT_EQ(t.text(12, 27, static_cast<int>(std::string(c.shown).size())), c.shown);
  }
}

TEST_F(SregView, ResultsPageThenTheQuestions) {
  years();
  std::ostringstream trace;
  m.face.setTrace(&trace);
  m.keys("S\n\n\nN\nN\nR\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.lastProgram(), "ZORGRAPH");
  const auto screens = traceScreens(trace.str());
  // The results page as it waits for ENTER: the lines in four groups from
  // row 5, the decision on row 23.
  const std::vector<std::string>* results = nullptr;
  for (const auto& screen : screens) {
    if (screen.size() == 25 && screen[2].find("Results") != std::string::npos && screen[24].find("hit ENTER") != std::string::npos) {
      results = &screen;
      break;
    }
  }
  ASSERT_NE(results, nullptr);
  const std::vector<std::string>& p = *results;
  EXPECT_EQ(p[4].substr(0, 79), line({{5, "B0 Coefficient:"}, {45, "        -10,148.2829"}}));
  EXPECT_EQ(p[5].substr(4, 15), "B1 Coefficient:");
  EXPECT_EQ(p[6], std::string(80, ' '));
  EXPECT_EQ(p[7].substr(0, 79), line({{5, "Mean of X:"}, {45, "          1,990.5000"}}));
  EXPECT_EQ(p[12], std::string(80, ' '));
  EXPECT_EQ(p[13].substr(0, 79), line({{5, "Coefficient of Determination:"}, {45, "              0.9903"}}));
  EXPECT_EQ(p[17], std::string(80, ' '));
  EXPECT_EQ(p[18].substr(4, 17), "Computed T-Score:");
  EXPECT_EQ(p[19].substr(0, 79), line({{5, "Critical T-Value"}, {45, "              2.2281"}}));
  EXPECT_EQ(p[22].substr(17, 45), "R E J E C T    N U L L    H Y P O T H E S I S");
  bool asked = false;
  for (const auto& screen : screens) {
    for (const std::string& row : screen) asked = asked || row.find("Want Forecast, Interval Analysis?") != std::string::npos;
  }
  EXPECT_TRUE(asked);
}

TEST_F(SregView, UndefinedFiguresKeepTheDecisionOfTheirTScore) {
  // All Y equal: the determination and the correlation can't be computed,
  // but the slope 0 has a t-score of 0, which is accepted.
  years();
  m.state.results.resultValue[slot::kDetermination] = NAN;
  m.state.results.resultValue[slot::kCorrelation] = NAN;
  m.state.results.resultValue[slot::kTScore] = 0;
  m.state.results.nullDecision = 1;
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.text(14, 45, 20), "           undefined");
  EXPECT_EQ(m.text(15, 45, 20), "           undefined");
  EXPECT_EQ(m.text(23, 18, 45), "A C C E P T    N U L L    H Y P O T H E S I S");

  // Without a t-score there is no decision.
  years();
  m.state.results.resultValue[slot::kTScore] = NAN;
  m.keys("S\n\n");
  m.run("ZORVIEW");
  EXPECT_EQ(m.row(23), std::string(80, ' '));
}

}  // namespace
}  // namespace zor::test
