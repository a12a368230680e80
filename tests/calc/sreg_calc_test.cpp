// ZORCALC's bi-variate regression against R: every value of the table below
// was worked out in R 4 from the same data with
//   f <- lm(y ~ x); s <- summary(f)
//   coef(f); anova(f)[, 2] (SSR, SSE); s$r.squared; cor(x, y); s$sigma;
//   s$coefficients[2, 2:3] (standard error and t of B1); sum(x^2)
//   qt(0.975, n - 2) (the critical value typed at the set-up)
//   predict(f, data.frame(x = x0), interval = "confidence") (fit, upr - fit)
//   fitted(f), residuals(f)
// The calculation stores the line; the interval estimate of the report is
// worked from what it stored.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/modules/sreg.h"
#include "framework/numbers.h"
#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

namespace line = sreg::line;
namespace column = sreg::column;

// R's answer at one x: the fitted mean of Y and the distance from it to either end of the 95%
// confidence interval for that mean.
struct Estimate {
  double x, fit, halfWidth;
};

// One row of the residual listing; number counts from 1, like the rows of the table.
struct Point {
  int number;
  double fitted, residual;
};

// One data set with R's answers. The cases are brace-initialised by position, so the order of the
// fields must match the lists below, and x and y must have the same length.
struct RCase {
  std::string name;
  std::vector<double> x, y;
  double b0, b1, meanX, meanY, ssr, sse, sst, r2, r, se, sb1, t;
  double sumXX;
  double critical;  // qt(0.975, n - 2)
  std::string model;  // with the columns named X and Y
  // 0 rejects a zero slope and 1 accepts it: in the last case t = 0.083 stays below the critical
  // 2.776.
  int decision;
  std::vector<Estimate> estimates;
  // May be empty, as for the falling line; the residuals of such a case are then checked only
  // against the actual and predicted columns.
  std::vector<Point> points;
};

// Built on the first call and shared by the tests afterwards. Some tests pick a case by position,
// [0] for the years and [2] for the negative slope, so a new case belongs at the end.
const std::vector<RCase>& rCases() {
  static const std::vector<RCase> cases = {
      {"years: X from 1985 to 1996",
       {1985, 1986, 1987, 1988, 1989, 1990, 1991, 1992, 1993, 1994, 1995, 1996},
       {112.3, 118.9, 121.4, 130.2, 128.7, 137.5, 141.0, 149.8, 152.3, 158.1, 163.9, 170.4},
       -10148.282867133546, 5.1688811188814592, 1990.5, 140.375, 3820.5784790209805, 37.4840209790149,
       3858.0625000000014, 0.99028423697671697, 0.99513026131090776, 1.93607905259612, 0.16190306384757097,
       31.925777042415174, 47545226, 2.2281388519862739, "Y = -10148.28  +  5.168881 X", 0,
       {{1990.5, 140.37499999999818, 1.2453020831592028},
        {1998, 179.14160839160832, 2.978402225329603},
        {1985, 111.94615384614917, 2.3425127009385704}},
       {{1, 111.94615384615999, 0.35384615384001655},
        {5, 132.62167832167708, -3.92167832167709651},
        {12, 168.80384615384730, 1.59615384615270695}}},
      {"X around 100,000",
       {100012, 100047, 100095, 100133, 100178, 100216, 100251, 100297},
       {5.12, 5.31, 5.58, 5.66, 5.97, 6.05, 6.33, 6.41},
       -457.78167260221943, 0.0046287433190982307, 100153.625, 5.80375, 1.4957379020627044, 0.019049597937301453,
       1.5147875000000002, 0.98742424403601059, 0.99369222802435286, 0.056346543723197806, 0.00021325667349139185,
       21.705033860453003, 80246058617, 2.4469118511449688, "Y = -457.7817  +  4.628744E-03 X", 0,
       {{100154.875, 5.8095359291489785, 0.048750546652457594},
        {100300, 6.4812823033331028, 0.090610790100780214},
        {99900, 4.6297849756938376, 0.14103840298671777}},
       {{1, 5.1482042274325241, -0.028204227432524168}, {8, 6.4673960733757356, -0.057396073375735580}}},
      {"negative slope",
       {2, 4, 5, 7, 9, 11, 12, 15},
       {48.2, 44.1, 43.5, 38.0, 35.2, 30.9, 31.5, 24.8},
       51.486757990867567, -1.7799086757990861, 8.125, 37.025, 433.63025114155215, 5.0047488584474795,
       438.63500000000005, 0.98859017438542862, -0.99427872067415213, 0.91330433577271852, 0.078064476792727877,
       22.800494526146547, 665, 2.4469118511449688, "Y =  51.48676  -  1.779909 X", 0,
       {{8.125, 37.024999999999991, 0.79011235020060155},
        {0, 51.486757990867567, 1.741556653709722},
        {20, 15.888584474885846, 2.4019947118796239}},
       {}},
      {"no significant slope",
       {1, 2, 3, 4, 5, 6},
       {3.1, 2.4, 3.8, 2.9, 3.5, 2.7},
       3.0266666666666673, 0.011428571428571311, 3.5, 3.0666666666666664, 0.0022857142857142377,
       1.3310476190476195, 1.3333333333333333, 0.0017142857142857016, 0.041403933560541339, 0.57685518526048185,
       0.13789476417324398, 0.082878936681113097, 91, 2.7764451051977934, "Y =  3.026667  +  1.142857E-02 X", 1,
       {{3.5, 3.0666666666666669, 0.65385321993822343}, {10, 3.1409523809523803, 2.57303614991640206}},
       {{1, 3.0380952380952375, 0.061904761904762684}, {6, 3.0952380952380949, -0.395238095238094778}}},
  };
  return cases;
}

// Within a relative 1E-9 of R's value (R's least squares goes through a QR
// decomposition and differs from centred sums in the last digits).
void expectClose(double got, double want, const std::string& what) {
  // Below 1 the tolerance stays at 1e-9 absolute, so an expected value near 0 is not held to an
  // impossible precision. For B0 = -10148.28 it comes to about 1e-5.
  EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << what;
}

// Holds a machine set up for the regression module. GoogleTest builds a new fixture for each test,
// so state carries over only inside a test that runs more than one problem.
class SregCalc : public ::testing::Test {
 protected:
  SregCalc() {
    m.state.moduleCode = "SREG";
    m.state.moduleName = "Bi-Variate Analysis";
  }

  // Loads x into column 1 and y into column 2 from row 1 on. Both counts and the loop use the size
  // of x, so y must be at least as long. The critical t comes in as if typed; a test that changes
  // alpha or the names must do so after this call.
  void problem(const std::vector<double>& x, const std::vector<double>& y, double critical) {
    SharedState& s = m.state;
    s.columnCount = 2;
    s.pointCount[1] = s.pointCount[2] = static_cast<int>(x.size());
    s.columnName[1] = "X";
    s.columnName[2] = "Y";
    // Column 2 is the Y of the line, which leaves column 1 as its X.
    s.dependentVariable = 2;
    s.alphaError = 0.05;
    s.criticalValue = critical;
    for (std::size_t i = 0; i < x.size(); ++i) {
      s.dataTable[1][i + 1] = x[i];
      s.dataTable[2][i + 1] = y[i];
    }
  }

  CalcMachine m;
};

TEST_F(SregCalc, ResultsAgreeWithRsLinearModel) {
  for (const RCase& c : rCases()) {
    SCOPED_TRACE(c.name);
    // The cases share one machine, so the results are emptied first; otherwise a value left by the
    // last case could hide one that was not stored. The data cells are not emptied: eight points
    // follow twelve, and problem leaves rows 9 to 12 as they were.
    m.state.results = ResultsRecord{};
    problem(c.x, c.y, c.critical);
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    EXPECT_EQ(m.state.dataState, 2);
    const ResultsRecord& r = m.state.results;
    // Twelve computed lines and the critical t.
    EXPECT_EQ(r.resultCount, 13);
    // The leading 0 fills the unused slot 0, so want[k] belongs to result line k.
    const double want[] = {0,     c.b0, c.b1, c.meanX, c.meanY, c.ssr, c.sse,
                           c.sst, c.r2, c.r,  c.se,    c.sb1,   c.t};
    for (int k = 1; k <= 12; ++k) expectClose(r.resultValue[k], want[k], r.resultLabel[k]);
    // Compared exactly, because the typed value must come through without arithmetic or rounding;
    // the smallest and largest X and Y below are data values and are held to the same rule.
    EXPECT_EQ(r.resultValue[line::kCritical], c.critical);
    expectClose(r.resultValue[line::kSumXSquared], c.sumXX, "sum of X squared");
    EXPECT_EQ(r.resultValue[line::kMinX], *std::min_element(c.x.begin(), c.x.end()));
    EXPECT_EQ(r.resultValue[line::kMaxX], *std::max_element(c.x.begin(), c.x.end()));
    EXPECT_EQ(r.resultValue[line::kMinY], *std::min_element(c.y.begin(), c.y.end()));
    EXPECT_EQ(r.resultValue[line::kMaxY], *std::max_element(c.y.begin(), c.y.end()));
    // The sign of the slope becomes the operator and its size follows: -1.7799087 gives "-
    // 1.779909 X".
    EXPECT_EQ(r.resultLabel[line::kModel], c.model);
    EXPECT_EQ(r.nullDecision, c.decision);

    for (const Estimate& e : c.estimates) {
      SCOPED_TRACE("x = " + std::to_string(e.x));
      // Works from the state the run has just stored, so it has to come before the next case. The
      // expected half-width is t x Se x sqrt(1/n + (x - mean)^2 / Sxx); for the flat line at x =
      // 10 that is 2.7764 x 0.57686 x sqrt(1/6 + 42.25 / 17.5) = 2.5730.
      const sreg::Interval i = sreg::intervalEstimate(m.state, e.x);
      expectClose(i.estimate, e.fit, "estimate");
      // The half-width goes with t as it was typed.
      expectClose(i.halfWidth, e.halfWidth, "half-width");
    }
    // Holds for each point of each case: the actual column repeats Y exactly, and the residual is
    // actual less predicted, so a point above the line has a positive one.
    for (int j = 1; j <= static_cast<int>(c.y.size()); ++j) {
      EXPECT_EQ(m.cell(column::kActual, j), c.y[static_cast<std::size_t>(j - 1)]);
      EXPECT_NEAR(m.cell(column::kActual, j) - m.cell(column::kPredicted, j), m.cell(column::kResidual, j), 1e-9);
    }
    for (const Point& p : c.points) {
      SCOPED_TRACE("point " + std::to_string(p.number));
      expectClose(m.cell(column::kPredicted, p.number), p.fitted, "predicted");
      // The tolerance is absolute because a residual is a small difference of larger numbers: at X
      // around 100,000 the first is -0.028, from 5.12 less 5.148.
      EXPECT_NEAR(m.cell(column::kResidual, p.number), p.residual, 1e-9);
    }
  }
}

TEST_F(SregCalc, ListingTextsAndLabels) {
  // The labels and layouts looked at here do not depend on the data; any case that gives a line
  // would do.
  const RCase& c = rCases()[2];
  problem(c.x, c.y, c.critical);
  m.run("ZORCALC");
  const ResultsRecord& r = m.state.results;
  // The empty first entry keeps the index equal to the result line, which counts from 1.
  const char* const labels[] = {"",
                                "B0 Coefficient:",
                                "B1 Coefficient:",
                                "Mean of X:",
                                "Mean of Y:",
                                "Sum of Squares Regression:",
                                "Sum of Squares Error:",
                                "Sum of Squares Total:",
                                "Coefficient of Determination:",
                                "Correlation Coefficient:",
                                "Standard Error Estimate:",
                                "Standard Error B1:",
                                "Computed T-Score:",
                                "Critical T-Value"};
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(r.resultLabel[k], labels[k]);
  EXPECT_EQ(r.listTitle[0], "Residual Analysis");
  // The headings end in columns 17, 35, 52 and 71. The number format is 19 characters wide and the
  // two value formats 17 each, so a change to one spacing has to be weighed against the others.
  EXPECT_EQ(r.listTitle[1], std::string(11, ' ') + "Number" + std::string(10, ' ') + "Y-Actual" +
                                std::string(11, ' ') + "Y-Pred" + std::string(11, ' ') + "Residual");
  EXPECT_EQ(r.listTitle[2], "");
  EXPECT_EQ(r.listFormat[0], "###,###,###      ");
  EXPECT_EQ(r.listFormat[1], "###,###,###.#### ");
  EXPECT_EQ(r.listNumberFormat, std::string(10, ' ') + "#####" + std::string(4, ' '));
}

TEST_F(SregCalc, ModelTextUsesTheColumnNames) {
  problem({1, 2, 3, 4}, {2.5, 4.5, 6.5, 8.5}, 4.303);
  // The names are set after problem, which would put back "X" and "Y".
  m.state.columnName[1] = "HOURS";
  m.state.columnName[2] = "SCORE";
  m.run("ZORCALC");
  // The points lie on 2X + .5; a fraction below 1 is written without its leading zero, and a whole
  // number without decimals.
  EXPECT_EQ(m.state.results.resultLabel[line::kModel], "SCORE =  .5  +  2 HOURS");
}

TEST_F(SregCalc, PerfectLineGetsTheSmallestStandardErrorAndRejects) {
  // X = 1, 2, 3 and Y = 2, 4, 6: B1 2, B0 0, no error, Se 0.0001,
  // SB1 0.0001 / sqrt 2, t = 2 / SB1.
  problem({1, 2, 3}, {2, 4, 6}, 12.71);
  m.run("ZORCALC");
  const ResultsRecord& r = m.state.results;
  EXPECT_EQ(r.resultValue[line::kIntercept], 0);
  EXPECT_EQ(r.resultValue[line::kSlope], 2);
  EXPECT_EQ(r.resultValue[line::kSsError], 0);
  EXPECT_EQ(r.resultValue[line::kDetermination], 1);
  EXPECT_EQ(r.resultValue[line::kCorrelation], 1);
  // The standard error is held at 0.0001 although the error sum is 0. Without that floor SB1 would
  // be 0 and t a division by zero; with it SB1 is 0.0000707 and t about 28284, far above 12.71.
  EXPECT_EQ(r.resultValue[line::kSeEstimate], 0.0001);
  EXPECT_DOUBLE_EQ(r.resultValue[line::kSeSlope], 0.0001 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(r.resultValue[line::kTScore], 2 / (0.0001 / std::sqrt(2.0)));
  EXPECT_EQ(r.nullDecision, 0);
  EXPECT_EQ(r.resultLabel[line::kModel], "Y =  0  +  2 X");
}

TEST_F(SregCalc, LineThroughTheOriginOfDecimalValuesHasNoIntercept) {
  // Y = .3 X: the mean of Y less B1 times the mean of X is 1.1E-16 in
  // binary fractions (R's lm gives 2E-16); the line's intercept is 0.
  problem({1, 2, 3, 4, 5}, {.3, .6, .9, 1.2, 1.5}, 3.182);
  m.run("ZORCALC");
  // Exactly 0 is required, not merely close to it, because a remnant of 1.1E-16 would show up in
  // the model text checked next.
  EXPECT_EQ(m.state.results.resultValue[line::kIntercept], 0);
  EXPECT_EQ(m.state.results.resultLabel[line::kModel], "Y =  0  +  .3 X");
}

TEST_F(SregCalc, EqualYValuesLeaveDeterminationAndCorrelationUndefined) {
  problem({1, 2, 3, 4}, {7, 7, 7, 7}, 4.303);
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  const ResultsRecord& r = m.state.results;
  EXPECT_EQ(r.resultValue[line::kSlope], 0);
  EXPECT_EQ(r.resultValue[line::kIntercept], 7);
  // With equal Y values the total sum of squares is 0, so the share explained by the line is 0 /
  // 0, kept as NaN rather than given a number.
  EXPECT_TRUE(std::isnan(r.resultValue[line::kDetermination]));
  EXPECT_TRUE(std::isnan(r.resultValue[line::kCorrelation]));
  // The slope is 0 and t is 0 as well, not 0 / 0, which needs an SB1 above zero even though the
  // points fit the line exactly. A t of 0 cannot pass the critical value, so the null hypothesis
  // is accepted.
  EXPECT_EQ(r.resultValue[line::kTScore], 0);
  EXPECT_EQ(r.nullDecision, 1);
  EXPECT_EQ(r.resultLabel[line::kModel], "Y =  7  +  0 X");
}

TEST_F(SregCalc, EqualXValuesHaveNoLineAndStoreNothing) {
  problem({5, 5, 5, 5}, {1, 2, 3, 4}, 4.303);
  // The state and the label are given known values first, so the checks after the run can tell
  // results left alone from results written again.
  m.state.dataState = 1;
  m.state.results.resultLabel[1] = "kept";
  m.keys("\n");
  m.run("ZORCALC");
  EXPECT_TRUE(m.shows("All values of X are equal: there is no regression line."));
  EXPECT_TRUE(m.shows("No results were computed."));
  EXPECT_EQ(m.lastProgram(), "ZORFULL");
  EXPECT_EQ(m.state.dataState, 1);
  EXPECT_EQ(m.state.results.resultLabel[1], "kept");
  // The first Y is 1, so a 0 here shows that the refusal came before the working columns were
  // filled.
  EXPECT_EQ(m.cell(column::kActual, 1), 0);
}

TEST_F(SregCalc, NarrowestIntervalIsAtTheMeanOfX) {
  // At the mean of X the half-width is Se t / sqrt(n).
  const RCase& c = rCases()[0];
  problem(c.x, c.y, c.critical);
  m.run("ZORCALC");
  const ResultsRecord& r = m.state.results;
  // The mean is taken from the stored results rather than from the case, so the estimate is asked
  // for at the very value the calculation keeps and the term (x - mean)^2 vanishes: 1.93608 x
  // 2.22814 / sqrt(12) = 1.2453.
  const double mean = r.resultValue[line::kMeanX];
  const double at = sreg::intervalEstimate(m.state, mean).halfWidth;
  expectClose(at, r.resultValue[line::kSeEstimate] * c.critical / std::sqrt(12.0), "at the mean");
  // Half a year to either side the half-width grows by about 1%, to 1.258, which is well clear of
  // rounding.
  EXPECT_LT(at, sreg::intervalEstimate(m.state, mean + 0.5).halfWidth);
  EXPECT_LT(at, sreg::intervalEstimate(m.state, mean - 0.5).halfWidth);
}

TEST_F(SregCalc, IntervalOfLargeValuesOnTheScreenHasTheDigitsOfTheTypedT) {
  // R: f <- lm(y ~ x); p <- predict(f, data.frame(x = 9), se.fit = TRUE):
  // fit 1551662.39285714, se.fit x 2.447 = 39389.4342087085. With the float
  // nearest 2.447 (2.4470000267) the half-width would be 39389.4346.
  problem({1, 2, 3, 4, 5, 6, 7, 8}, {1012345, 1098765, 1150000, 1234567, 1300000, 1311111, 1420000, 1500000}, 2.447);
  // Registering the viewer lets the run continue into the report, where the interval is asked for
  // and shown.
  m.use({registerZorView});
  m.keys("S\n\n\nN\nY\n9\n");  // the screen, two pages, no listing, an interval estimate at 9
  m.run("ZORCALC");
  // Three decimals are enough to tell the two apart: 39389.4342 prints as 39389.434, while the
  // 39389.4346 of the float would print as 39389.435.
  EXPECT_EQ(m.text(12, 15, 42), "Interval:    1551662.393   +/-  39389.434 ") << m.screen();
}

}  // namespace
}  // namespace zor::test
