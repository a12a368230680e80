// The regression types against sequences of least-squares fits worked out
// with R (the R call that gave each table is named beside it), and the edge
// cases of collinear variables, few observations and exact fits.
#include "mreg/mreg_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/mreg/mreg_data.h"

namespace zor::test {
namespace {

using mreg::Fit;
using mreg::Pivot;
using mreg::Problem;

// R's least-squares fit of one model, the coefficients in step order.
struct LmFit {
  std::vector<int> variables;
  std::vector<double> b;
  std::vector<double> t;
  double intercept;
  double ssRegression, ssError, ssTotal;
  double rSquared, adjustedRSquared, standardError, f;
};

// Agreement far inside the printed digits: 1E-8 of the value (at least of 1).
void expectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-8 * std::max(1.0, std::fabs(expected))) << what;
}

void expectFit(const Fit& fit, const LmFit& lm) {
  ASSERT_EQ(fit.coefficients.size(), lm.variables.size());
  for (std::size_t i = 0; i < lm.variables.size(); ++i) {
    SCOPED_TRACE("variable " + std::to_string(lm.variables[i]));
    EXPECT_EQ(fit.coefficients[i].variable, lm.variables[i]);
    expectClose(fit.coefficients[i].b, lm.b[i], "b");
    expectClose(fit.coefficients[i].t, lm.t[i], "t");
  }
  expectClose(fit.intercept, lm.intercept, "intercept");
  expectClose(fit.ssRegression, lm.ssRegression, "SSR");
  expectClose(fit.ssError, lm.ssError, "SSE");
  expectClose(fit.ssTotal, lm.ssTotal, "SST");
  expectClose(fit.rSquared, lm.rSquared, "R2");
  expectClose(fit.multipleR, std::sqrt(lm.rSquared), "R");
  expectClose(fit.adjustedRSquared, lm.adjustedRSquared, "adjusted R2");
  expectClose(fit.standardError, lm.standardError, "s");
  expectClose(fit.msError, lm.standardError * lm.standardError, "MSE");
  expectClose(fit.f, lm.f, "F");
  EXPECT_EQ(fit.dfRegression, static_cast<int>(lm.variables.size()));
}

Problem stackloss() { return mreg::fromRawData(readDataColumns(regressionData("I-STACK.DAT"), 4).values); }

// The data of a few points: columns of the given values, the dependent last.
Problem points(std::vector<std::vector<double>> columns) { return mreg::fromRawData(std::move(columns)); }

// A problem entered as correlations of standardised variables (means 0,
// deviations 1) of N observations.
Problem correlations(const std::vector<std::vector<double>>& r, int observations) {
  const int n = static_cast<int>(r.size());
  mreg::Matrix m(n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) m(i, j) = r[i - 1][j - 1];
  }
  return mreg::fromCorrelations(m, std::vector<double>(n, 0.0), std::vector<double>(n, 1.0), observations);
}

std::vector<int> variablesOf(const Fit& fit) {
  std::vector<int> v;
  for (const auto& c : fit.coefficients) v.push_back(c.variable);
  return v;
}

// ------------------------------------------------------------ self stepwise

// Longley (employment last: 1 Defl, 2 GNP, 3 Unemp, 4 Armed, 5 Pop, 6 Year)
// entered in the order Year, Unemp, Armed, GNP, Defl, Pop; each step against
// summary(lm(reformulate(order[1:i], "Empl"), longley)).
TEST(MregSelfStepwise, EachStepIsTheLeastSquaresFitOfItsVariables) {
  const Problem p = mreg::fromRawData(readDataColumns(testDataDir() / "nist/mreg/longley_full/I-LONGLY.DAT", 1).values);
  // clang-format off
  const std::vector<LmFit> steps = {
      {{6}, {716.511764705883}, {15.2873789034008}, -1335105.24411765,
       174552297.047059, 10456528.9529412, 185008826, 0.943480918294454, 0.939443841029772, 864.23082866216,
       233.703953736145},
      {{6, 3}, {847.088742485253, -0.995530321332553}, {23.1610204845306, -5.34259352428828}, -1587138.90776819,
       181736701.296947, 3272124.70305323, 185008826, 0.982313683223668, 0.979592711411925, 501.699013587692,
       361.015751425333},
      {{6, 3, 4}, {956.37980448319, -1.46967111885271, -0.772281491258832},
       {26.9214525891692, -8.79318888362958, -4.20369423453363}, -1797221.11219793,
       183685465.257267, 1323360.74273327, 185008826, 0.99284703994212, 0.99105879992765, 332.084419830921,
       555.209050188032},
      {{6, 3, 4, 2}, {1887.40951003653, -2.08839073179169, -1.01463889601672, -0.0401904696682588},
       {4.9309687387209, -7.20208165149409, -5.52233328826791, -2.43981958922587}, -3598729.37431765,
       184150145.59417, 858680.405829896, 185008826, 0.995358705720181, 0.993670962345701, 279.395517278723,
       589.757140078829},
      {{6, 3, 4, 2, 1},
       {1869.11696551175, -2.10394380922852, -1.04237730333103, -0.0421271139741423, 27.7148784578266},
       {4.68035960510569, -6.9452750010382, -5.20709914854287, -2.39103918988524, 0.456213561779967},
       -3564921.87436157, 184167652.996362, 841173.003637742, 185008826, 0.995453335812002, 0.993180003718003,
       290.029826679558, 437.882937754563},
      {{6, 3, 4, 2, 1, 5},
       {1829.15146461356, -2.02022980381683, -1.03322686717359, -0.0358191792925916, 15.0618722713758,
        -0.0511041056535777},
       {4.01588981270982, -4.13642735594075, -4.82198531044549, -1.06951631722107, 0.177376028230028,
        -0.226051144664192},
       -3482258.63459583, 184172401.944494, 836424.055505907, 185008826, 0.995479004577296, 0.992465007628826,
       304.854073561963, 330.285339234592},
  };
  // clang-format on
  const mreg::Run run = mreg::selfStepwise(p, {6, 3, 4, 2, 1, 5});
  EXPECT_EQ(run.stop, Pivot::Sound);
  ASSERT_EQ(run.iterations.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("iteration " + std::to_string(i + 1));
    expectFit(run.iterations[i], steps[i]);
    EXPECT_EQ(run.iterations[i].dfError, 16 - static_cast<int>(i) - 2);
  }
}

// ------------------------------------------------------ correlation input

// stackloss entered as its correlation matrix, means and standard deviations
// (R: cor(stackloss), colMeans(stackloss), sapply(stackloss, sd)) gives the
// fit of the raw data, summary(lm(stack.loss ~ ., stackloss)).
TEST(MregCorrelationInput, GivesTheFitOfTheRawData) {
  const std::vector<std::vector<double>> r = {
      {1, 0.781852332952155, 0.500142874899459, 0.919663452905855},
      {0.781852332952155, 1, 0.390939537828090, 0.875504404419447},
      {0.500142874899459, 0.390939537828090, 1, 0.399829587099311},
      {0.919663452905855, 0.875504404419447, 0.399829587099311, 1},
  };
  mreg::Matrix m(4);
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) m(i, j) = r[i - 1][j - 1];
  }
  const Problem p =
      mreg::fromCorrelations(m, {60.4285714285714, 21.0952380952381, 86.2857142857143, 17.5238095238095},
                             {9.16826825835408, 3.16077145495782, 5.35857123814602, 10.17162252356549}, 21);
  const LmFit lm = {{1, 2, 3},
                    {0.715640200485283, 1.29528612438857, -0.152122519148653},
                    {5.30661300683721, 3.51956717698702, -0.973309769116837},
                    -39.919674420124,
                    1890.40813363974,
                    178.829961598359,
                    2069.2380952381,
                    0.913576904460682,
                    0.898325769953743,
                    3.24336391818523,
                    59.9022258996566};
  const mreg::Run fromSummary = mreg::fullModel(p);
  ASSERT_EQ(fromSummary.iterations.size(), 1u);
  expectFit(fromSummary.iterations[0], lm);
  EXPECT_TRUE(mreg::residuals(p, fromSummary.iterations[0]).empty());

  const mreg::Run fromRaw = mreg::fullModel(stackloss());
  ASSERT_EQ(fromRaw.iterations.size(), 1u);
  expectFit(fromRaw.iterations[0], lm);
}

// ------------------------------------------------------ automatic stepwise

// mtcars without carb, miles per gallon last: 1 cyl, 2 disp, 3 hp, 4 drat,
// 5 wt, 6 qsec, 7 vs, 8 am, 9 gear. The models are those of a selection that
// adds, at every step, the variable with the largest add1(fit, test = "F")
// value and then drops every variable whose drop1(fit, test = "F") value is
// not above the critical t squared, storing nothing when the variable just
// added is dropped, and ends when a variable that was in the model wins.
TEST(MregAutomaticStepwise, ModelsFollowTheAddAndDropFTests) {
  const Problem p = mreg::fromRawData(readDataColumns(regressionData("I-MTCAR.DAT"), 1).values);
  const struct {
    double criticalT;
    std::vector<std::vector<int>> models;
  } cases[] = {
      // Step 3 enters hp and drops hp and cyl: nothing stored; cyl wins next and ends it.
      {2.0423, {{5}, {5, 1}}},
      // Step 4 enters am and drops cyl and am.
      {1.5, {{5}, {5, 1}, {5, 1, 3}}},
      // Step 5 drops cyl, entered earlier: the model of the others is stored;
      // step 7 enters drat and drops it, and drat wins step 8.
      {1.0, {{5}, {5, 1}, {5, 1, 3}, {5, 1, 3, 8}, {5, 3, 8, 6}, {5, 3, 8, 6, 2}}},
      // Every step is taken; the last enters vs and drops vs and gear.
      {0.5,
       {{5},
        {5, 1},
        {5, 1, 3},
        {5, 1, 3, 8},
        {5, 3, 8, 6},
        {5, 3, 8, 6, 2},
        {5, 3, 8, 6, 2, 4},
        {5, 3, 8, 6, 2, 4, 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("critical t " + std::to_string(c.criticalT));
    const mreg::Run run = mreg::automaticStepwise(p, c.criticalT);
    EXPECT_EQ(run.stop, Pivot::Sound);
    ASSERT_EQ(run.iterations.size(), c.models.size());
    for (std::size_t i = 0; i < c.models.size(); ++i) EXPECT_EQ(variablesOf(run.iterations[i]), c.models[i]) << i + 1;
  }
}

// The iterations after a removal are the fits of their own variables:
// summary(lm(mpg ~ wt + hp + am + qsec, mtcars)) and with disp added.
TEST(MregAutomaticStepwise, AModelAfterARemovalIsFittedAfresh) {
  const Problem p = mreg::fromRawData(readDataColumns(regressionData("I-MTCAR.DAT"), 1).values);
  const mreg::Run run = mreg::automaticStepwise(p, 1.0);
  ASSERT_EQ(run.iterations.size(), 6u);
  expectFit(run.iterations[4], {{5, 3, 8, 6},
                                {-3.23809681987051, -0.0176465425166296, 2.92550394135858, 0.810602541965357},
                                {-3.63872567767003, -1.24705231821281, 2.09391261599861, 1.84702088157215},
                                17.4401911020554,
                                965.98072730918,
                                160.06646019082,
                                1126.0471875,
                                0.857851019062361,
                                0.836791910775303,
                                2.43482800511141,
                                40.7353914215623});
  expectFit(run.iterations[5],
            {{5, 3, 8, 6, 2},
             {-4.0843320551648, -0.0211705474304501, 3.47045339643406, 1.00689683127735, 0.0112376492556721},
             {-3.42042794006928, -1.45956548864122, 2.33577864533503, 2.11785280780549, 1.05982253174195},
             14.3619039642592,
             972.609380997541,
             153.437806502459,
             1126.0471875,
             0.863737676177572,
             0.837533383134798,
             2.42929086283393,
             32.9616858874097});
}

TEST(MregAutomaticStepwise, AFirstVariableThatIsInsignificantLeavesNoIteration) {
  // Air flow enters stack loss with t = 10.21 (summary(lm(stack.loss ~ Air.Flow))).
  EXPECT_TRUE(mreg::automaticStepwise(stackloss(), 20).iterations.empty());
  // At 10 it stays; water temperature then enters with t = 3.52 and takes
  // air flow (5.31) out with it, which empties the model and ends the run.
  const mreg::Run run = mreg::automaticStepwise(stackloss(), 10);
  ASSERT_EQ(run.iterations.size(), 1u);
  EXPECT_EQ(variablesOf(run.iterations[0]), std::vector<int>{1});
}

TEST(MregAutomaticStepwise, OfTwoEqualCandidatesTheHigherNumberedEnters) {
  // Two uncorrelated variables, each correlated 0.5 with the dependent one.
  const Problem p = correlations({{1, 0, 0.5}, {0, 1, 0.5}, {0.5, 0.5, 1}}, 20);
  const mreg::Run run = mreg::automaticStepwise(p, 2.1);
  ASSERT_EQ(run.iterations.size(), 2u);
  EXPECT_EQ(variablesOf(run.iterations[0]), std::vector<int>{2});
  EXPECT_EQ(variablesOf(run.iterations[1]), (std::vector<int>{2, 1}));
}

TEST(MregAutomaticStepwise, CriteriaEqualButForRoundingAreEqual) {
  // Both variables are straight lines of the same pattern against Y, so both
  // criteria are 0.81 (R: cor(x1, y)^2 and cor(x2, y)^2 are both
  // 0.80999999999999983); the sums give x1 0.81000000000000028 and x2
  // 0.80999999999999983. Equal criteria: the higher number, x2, enters.
  const std::vector<double> x1 = {-9.68, -1.88, 13.72, 5.92, 21.52}, x2 = {-19.05, -4.09, -11.57, 3.39, 10.87};
  const mreg::Run run = mreg::automaticStepwise(points({x1, x2, {1, 1.7, 2.4, 3.1, 3.8}}), 0.1);
  ASSERT_FALSE(run.iterations.empty());
  EXPECT_EQ(variablesOf(run.iterations[0]), std::vector<int>{2});
}

// ------------------------------------------------------ collinear variables

TEST(MregCollinear, AVariableTheOthersExplainStopsTheRunBeforeIt) {
  // x3 = x1 + x2 exactly.
  const std::vector<double> x1 = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<double> x2 = {2, 1, 4, 3, 6, 5, 8, 9};
  std::vector<double> x3, y;
  for (std::size_t j = 0; j < x1.size(); ++j) {
    x3.push_back(x1[j] + x2[j]);
    y.push_back(1 + x1[j] + 2 * x2[j] + (j % 2 == 0 ? 0.5 : -0.5));
  }
  const Problem p = points({x1, x2, x3, y});

  const mreg::Run full = mreg::fullModel(p);
  EXPECT_TRUE(full.iterations.empty());
  EXPECT_EQ(full.stop, Pivot::Collinear);
  EXPECT_EQ(full.stopVariable, 3);

  const struct {
    std::vector<int> order;
    int stopVariable;
  } sequences[] = {{{1, 2, 3}, 3}, {{3, 1, 2}, 2}, {{2, 3, 1}, 1}};
  for (const auto& s : sequences) {
    const mreg::Run run = mreg::selfStepwise(p, s.order);
    EXPECT_EQ(run.stop, Pivot::Collinear);
    EXPECT_EQ(run.stopVariable, s.stopVariable);
    EXPECT_EQ(run.iterations.size(), 2u);
  }

  // Automatic stepwise never lets the third variable of the three into a model.
  const mreg::Run automatic = mreg::automaticStepwise(p, 1.0);
  ASSERT_EQ(automatic.iterations.size(), 2u);
  EXPECT_EQ(automatic.iterations[1].coefficients.size(), 2u);
}

TEST(MregCollinear, CorrelationInputThatNoDataCanHaveIsRefused) {
  const struct {
    const char* what;
    std::vector<std::vector<double>> r;
    Pivot stop;
  } cases[] = {
      {"perfectly correlated",
       {{1, 1, 0.3, 0.5}, {1, 1, 0.3, 0.5}, {0.3, 0.3, 1, 0.2}, {0.5, 0.5, 0.2, 1}},
       Pivot::Collinear},
      {"impossible",
       {{1, 0.9, 0.9, 0.5}, {0.9, 1, -0.9, 0.5}, {0.9, -0.9, 1, 0.2}, {0.5, 0.5, 0.2, 1}},
       Pivot::Inconsistent},
      // The independent variables alone are possible, with the dependent one
      // they are not: the model would explain 2.47 of its variance.
      {"impossible with the dependent variable",
       {{1, -0.9, 0.2}, {-0.9, 1, 0.5}, {0.2, 0.5, 1}},
       Pivot::Inconsistent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const mreg::Run run = mreg::fullModel(correlations(c.r, 30));
    EXPECT_TRUE(run.iterations.empty());
    EXPECT_EQ(run.stop, c.stop);
  }
}

// ------------------------------------------------------ few observations

TEST(MregFit, FewObservations) {
  // Two independent variables, N = 4: summary(lm(stack.loss ~ Air.Flow +
  // Water.Temp, stackloss[1:4, ])), one degree of freedom for the error.
  const Problem four = points({{80, 80, 75, 62}, {27, 27, 25, 24}, {42, 37, 37, 28}});
  const mreg::Run run4 = mreg::fullModel(four);
  ASSERT_EQ(run4.iterations.size(), 1u);
  expectFit(run4.iterations[0], {{1, 2},
                                 {0.738095238095238, -0.595238095238095},
                                 {1.19319055632523, -0.169808902702831},
                                 -3.47619047619048,
                                 89.5,
                                 12.5,
                                 102,
                                 0.877450980392157,
                                 0.632352941176472,
                                 3.53553390593273,
                                 3.58000000000001});

  // N = 3 (rows 1, 3, 5): no degrees of freedom for the error. The
  // coefficients are those of coef(lm(...)); nothing that divides by the
  // degrees of freedom has a value.
  const Problem three = points({{80, 75, 62}, {27, 25, 22}, {42, 37, 18}});
  const mreg::Run run3 = mreg::fullModel(three);
  ASSERT_EQ(run3.iterations.size(), 1u);
  const Fit& f = run3.iterations[0];
  expectClose(f.coefficients[0].b, 2.09090909090910, "b1");
  expectClose(f.coefficients[1].b, -2.72727272727275, "b2");
  expectClose(f.intercept, -51.63636363636349, "intercept");
  EXPECT_NEAR(f.rSquared, 1, 1e-12);
  EXPECT_EQ(f.dfError, 0);
  for (double v : {f.msError, f.standardError, f.adjustedRSquared, f.f, f.coefficients[0].se, f.coefficients[0].t,
                   f.coefficients[1].t}) {
    EXPECT_TRUE(std::isnan(v));
  }
  // Automatic stepwise takes a t value that can't be computed as not
  // significant: the second step empties the model and ends the run.
  EXPECT_EQ(mreg::automaticStepwise(three, 0.5).iterations.size(), 1u);
}

TEST(MregFit, ASingleIndependentVariable) {
  // summary(lm(stack.loss ~ Air.Flow, stackloss)).
  const Problem full = stackloss();
  const Problem p = points({full.raw[0], full.raw[3]});
  const mreg::Run run = mreg::fullModel(p);
  ASSERT_EQ(run.iterations.size(), 1u);
  expectFit(run.iterations[0], {{1},
                                {1.02030931339225},
                                {10.2079045251374},
                                -44.1320246997507,
                                1750.12198941439,
                                319.116105823704,
                                2069.2380952381,
                                0.84578086661072,
                                0.837664070116547,
                                4.09824163721919,
                                104.20131479432});
}

TEST(MregFit, AnExactFitTakesTheFloorsOfTheErrorTerms) {
  // y = 2 + 3x exactly: SSE 0, so s = 0.001 and MSE = 0.0001; Sxx = 17.5.
  const Problem p = points({{1, 2, 3, 4, 5, 6}, {5, 8, 11, 14, 17, 20}});
  const Fit f = mreg::fullModel(p).iterations.at(0);
  EXPECT_EQ(f.ssError, 0);
  EXPECT_EQ(f.standardError, 0.001);
  EXPECT_EQ(f.msError, 0.0001);
  expectClose(f.f, 9 * 17.5 / 0.0001, "F");
  expectClose(f.coefficients[0].t, 3 / (0.001 / std::sqrt(17.5)), "t");
  expectClose(f.intercept, 2, "intercept");
  // The floors stand only for an exact fit: a tiny error sum keeps its own
  // standard error (0.000205 for the load-cell case of the reference tests).
}

TEST(MregFit, AnExactFitOfDecimalsIsExactTooAndADependentWithoutSpreadHasNoRSquared) {
  // Y = 2A + 3B + 1 of typed decimals: the error left is rounding, below
  // 1E-12 of the total 331.075, so the floors stand: t = b / (0.001 x
  // sqrt(diag(solve(crossprod(scale(X, scale = FALSE)))))) from R, F = SST / 2
  // / 0.0001.
  const std::vector<double> a = {1, 2, 3, 4, 5, 6}, b = {2.5, 1.1, 4.2, 3.3, 0.7, 5.9};
  const Fit exact = mreg::fullModel(points({a, b, {10.5, 8.3, 19.6, 18.9, 13.1, 30.7}})).iterations.at(0);
  EXPECT_EQ(exact.ssError, 0);
  EXPECT_EQ(exact.rSquared, 1);
  EXPECT_EQ(exact.msError, 0.0001);
  EXPECT_EQ(exact.standardError, 0.001);
  expectClose(exact.f, 1655375, "F");
  expectClose(exact.coefficients[0].t, 7639.45061943006, "t of A");
  expectClose(exact.coefficients[1].t, 11963.73090398046, "t of B");
  expectClose(exact.intercept, 1, "intercept");

  // A dependent variable that does not vary has nothing to explain.
  const Fit flat = mreg::fullModel(points({a, b, {4, 4, 4, 4, 4, 4}})).iterations.at(0);
  EXPECT_TRUE(std::isnan(flat.rSquared));
  EXPECT_TRUE(std::isnan(flat.adjustedRSquared));
  EXPECT_TRUE(std::isnan(flat.multipleR));
  EXPECT_EQ(flat.ssTotal, 0);
  EXPECT_EQ(flat.ssRegression, 0);
  EXPECT_EQ(flat.ssError, 0);
  EXPECT_EQ(flat.coefficients[0].b, 0);
  EXPECT_EQ(flat.coefficients[1].b, 0);
  EXPECT_EQ(flat.intercept, 4);
}

TEST(MregFit, AVariableWithoutSpreadGetsNoCoefficient) {
  // x1 is constant; x2 alone fits y as coef(lm(y ~ x2)) = 1.25, 0.85 (by hand:
  // Sxy = 8.5, Sxx = 10), but the model still counts both variables.
  const Problem p = points({{4, 4, 4, 4, 4}, {1, 2, 3, 4, 5}, {2, 3, 4, 4.5, 5.5}});
  const Fit f = mreg::fullModel(p).iterations.at(0);
  EXPECT_EQ(f.coefficients[0].b, 0);
  EXPECT_EQ(f.coefficients[0].se, 0);
  EXPECT_EQ(f.coefficients[0].t, 0);
  expectClose(f.coefficients[1].b, 0.85, "b2");
  expectClose(f.intercept, 1.25, "intercept");
  EXPECT_EQ(f.dfError, 2);
}

}  // namespace
}  // namespace zor::test
