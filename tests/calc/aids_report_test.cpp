// The teacher's aids of the calculations' tests: with --aids every report of
// a hypothesis test, a chi-square test, a bi-variate regression, an analysis
// of variance and a rank test prints the p-value of its statistic in the
// direction of its decision, and the analysis of variance's and the rank
// tests' own prompts for a critical value show the value under them. The
// p-values are R's (each case says how), as the report rounds them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/modules/all.h"
#include "tests/calc/calc_fixture.h"
#include "tests/support/report_lines.h"

namespace zor::test {
namespace {

class AidedReport : public CalcMachine {
 public:
  AidedReport() {
    use({registerZorView});
    state.aids = true;
    state.alphaError = 0.05;
  }

  void column(int k, const std::string& name, const std::vector<double>& values) {
    state.pointCount[k] = static_cast<int>(values.size());
    state.columnName[k] = name;
    for (std::size_t j = 0; j < values.size(); ++j) state.dataTable[k][static_cast<int>(j) + 1] = values[j];
  }

  // Runs the calculation up to the last answer of its questions, typed but
  // not ended: the screen then shows the last question.
  void lastQuestion(std::string questions) {
    questions.pop_back();
    keys(questions);
    run("ZORCALC");
  }

  // Runs the calculation on the keys of its questions, then the report on
  // the printer with the answers to its questions; the printer's lines.
  std::vector<std::string> printedReport(const std::string& questions, const std::string& answers) {
    keys(questions + "P\nP\n" + answers);
    run("ZORCALC");
    return contentLines(printerOutput());
  }
};

// The p-value lines of a report, their blanks in front taken away.
std::vector<std::string> pLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    for (const char* form : {"p = ", "p < "}) {
      const std::size_t at = l.find(form);
      if (at != std::string::npos) out.push_back(l.substr(at));
    }
  }
  return out;
}

// ---------------------------------------------------------------- hypothesis

struct HyptCase {
  const char* what;
  std::function<void(SharedState&)> problem;
  const char* p;
};

void summary(SharedState& s, int n, double mean, double deviation) {
  s.problemOption1 = hypt::kSummaryData;
  s.columnCount = 1;
  s.pointCount[1] = n;
  s.dataTable[hypt::column::kFirstSample][hypt::column::kMeanPoint] = mean;
  s.dataTable[hypt::column::kFirstSample][hypt::column::kDeviationPoint] = deviation;
  s.degreesOfFreedom = static_cast<float>(n - 1);
}

void test(SharedState& s, int sides, int tail, double mu0, double critical) {
  s.setupList[hypt::setup::kSides] = sides;
  s.setupList[hypt::setup::kTail] = tail;
  s.setupList[hypt::setup::kVariance] = 2;
  s.criticalF = mu0;
  s.criticalValue = critical;
  s.formLabels[hypt::label::kAlphaError] = "Alpha Error:";
  s.formLabels[hypt::label::kCriticalValue] =
      std::string("Test Statistic (Critical ") + hypt::statisticLetter(s) + "-value)";
}

void twoSamples(SharedState& s, int option3, const std::vector<double>& x1, const std::vector<double>& x2) {
  s.problemOption1 = hypt::kRawData;
  s.columnCount = 2;
  s.problemOption3 = option3;
  for (int k = 1; k <= 2; ++k) {
    const std::vector<double>& x = k == 1 ? x1 : x2;
    s.pointCount[k] = static_cast<int>(x.size());
    for (std::size_t j = 0; j < x.size(); ++j) s.dataTable[k][static_cast<int>(j) + 1] = x[j];
  }
}

TEST(AidedReport, HypothesisTestsOfEveryKindInTheDirectionTheyDecide) {
  const HyptCase cases[] = {
      // z = (52 - 50) / (6 / 6) = 2; 2 * pnorm(-2).
      {"one mean, Z, two sided",
       [](SharedState& s) {
         summary(s, 36, 52, 6);
         test(s, 2, 0, 50, 1.96);
       },
       "p = 0.04550"},
      // t = (48 - 50) / (4 / sqrt(10)) = -1.5811; pt(t, 9).
      {"one mean, T, lower limit",
       [](SharedState& s) {
         summary(s, 10, 48, 4);
         test(s, 1, 1, 50, 1.833);
       },
       "p = 0.07415"},
      // The same t against the upper limit: pt(t, 9, lower.tail = FALSE).
      {"one mean, T, upper limit",
       [](SharedState& s) {
         summary(s, 10, 48, 4);
         test(s, 1, 2, 50, 1.833);
       },
       "p = 0.92585"},
      // z = 1 / (6 / sqrt(40)) = 1.0541; pnorm(z, lower.tail = FALSE).
      {"one mean, Z, upper limit",
       [](SharedState& s) {
         summary(s, 40, 51, 6);
         test(s, 1, 2, 50, 1.645);
       },
       "p = 0.14592"},
      // SE = sqrt(.5 x .5 / 50), z = .1 / SE = 1.4142; 2 * pnorm(-z).
      {"one proportion, Z, two sided",
       [](SharedState& s) {
         summary(s, 50, 0.6, 0);
         s.problemOption2 = hypt::kProportions;
         test(s, 2, 0, 0.5, 1.96);
       },
       "p = 0.15730"},
      // t.test(x1, x2, var.equal = TRUE): t = 2.5125, df = 11, p = 0.02886.
      {"two unmatched samples, equal variances",
       [](SharedState& s) {
         twoSamples(s, hypt::kUnmatched, {12.5, 14.25, 11.75, 13.5, 15.25},
                    {10.75, 12.5, 13, 11.75, 12, 10.5, 11.75, 12.75});
         s.setupList[hypt::setup::kEqualVariances] = 1;
         s.degreesOfFreedom = 11;
         test(s, 2, 0, 0, 2.201);
       },
       "p = 0.02886"},
      // t.test(extra ~ group, data = sleep, paired = TRUE): p = 0.002833.
      {"two matched samples",
       [](SharedState& s) {
         twoSamples(s, hypt::kMatched, {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0, 2},
                    {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4});
         s.degreesOfFreedom = 9;
         test(s, 2, 0, 0, 2.262);
       },
       "p = 0.00283"},
  };
  for (const HyptCase& c : cases) {
    SCOPED_TRACE(c.what);
    AidedReport m;
    m.state.moduleCode = "HYPT";
    m.state.moduleName = "Hypothesis Testing";
    m.state.problemOption2 = hypt::kMeans;
    c.problem(m.state);
    const std::vector<std::string> printed = m.printedReport("", "N\n");  // no power curve
    EXPECT_EQ(pLines(printed), std::vector<std::string>{c.p});
    // On the free row between the computed value and the decision.
    std::size_t at = 0;
    after(printed, "Computed ", at);
    ASSERT_LT(at + 1, printed.size());
    EXPECT_EQ(printed[at], std::string(53, ' ') + c.p) << "ending under the values";
    EXPECT_NE(printed[at + 1].find("N U L L"), std::string::npos);
  }
}

TEST(AidedReport, NothingWithoutTheAids) {
  AidedReport m;
  m.state.aids = false;
  m.state.moduleCode = "HYPT";
  m.state.moduleName = "Hypothesis Testing";
  m.state.problemOption2 = hypt::kMeans;
  summary(m.state, 36, 52, 6);
  test(m.state, 2, 0, 50, 1.96);
  EXPECT_EQ(pLines(m.printedReport("", "N\n")), std::vector<std::string>{});
}

// ---------------------------------------------------------------- chi-square

TEST(AidedReport, ChiSquareInItsUpperTail) {
  {
    // Goodness of fit: O = 10, 20, 30, E = 20, 20, 20: chi = 10 on 2 degrees
    // of freedom; pchisq(10, 2, lower.tail = FALSE) = 0.006738.
    AidedReport m;
    m.state.moduleCode = "CHIS";
    m.state.moduleName = "Chi-Square Analysis";
    m.state.problemOption1 = chis::kGoodnessOfFit;
    m.state.columnCount = 2;
    m.column(1, "Obs", {10, 20, 30});
    m.column(2, "Exp", {20, 20, 20});
    m.state.degreesOfFreedom = 2;
    m.state.criticalValue = 5.991;
    EXPECT_EQ(pLines(m.printedReport("", "")), std::vector<std::string>{"p = 0.00674"});
  }
  {
    // Independence, 3 columns and 2 rows: chisq.test(matrix(c(12, 7, 5, 9,
    // 8, 14), nrow = 2), correct = FALSE)$p.value = 0.15955.
    AidedReport m;
    m.state.moduleCode = "CHIS";
    m.state.moduleName = "Chi-Square Analysis";
    m.state.problemOption1 = chis::kIndependence;
    m.state.columnCount = 3;
    m.column(1, "Men", {12, 7});
    m.column(2, "Women", {5, 9});
    m.column(3, "Kids", {8, 14});
    chis::addContingencyTotals(m.state);
    m.state.degreesOfFreedom = 2;
    m.state.criticalValue = 5.991;
    EXPECT_EQ(pLines(m.printedReport("", "")), std::vector<std::string>{"p = 0.15955"});
  }
}

// ---------------------------------------------------------------- regression

TEST(AidedReport, BiVariateRegressionsTScoreTwoSided) {
  struct Case {
    std::vector<double> y;
    const char* p;
  };
  const Case cases[] = {
      // summary(lm(y ~ x))$coefficients[2, 4] = 0.000643 for x = 1..5.
      {{52, 55, 61, 64, 70}, "p = 0.00064"},
      // A flat line: t = 0, 2 * pt(0, 3) = 1.
      {{60, 60, 60, 60, 60}, "p = 1.00000"},
  };
  for (const Case& c : cases) {
    AidedReport m;
    m.state.moduleCode = "SREG";
    m.state.moduleName = "Bi-Variate Analysis";
    m.state.columnCount = 2;
    m.state.dependentVariable = 2;
    m.column(1, "Hours", {1, 2, 3, 4, 5});
    m.column(2, "Score", c.y);
    m.state.degreesOfFreedom = 3;
    m.state.criticalValue = 3.182;
    const std::vector<std::string> printed = m.printedReport("", "N\nN\n");  // no residuals, no forecast
    EXPECT_EQ(pLines(printed), std::vector<std::string>{c.p});
    std::size_t at = 0;
    after(printed, "Computed T-Score:", at);
    after(printed, "Critical T-Value", at);
    ASSERT_LT(at, printed.size());
    EXPECT_EQ(printed[at], std::string(53, ' ') + c.p) << "on the row under the critical value";
  }
}

// ---------------------------------------------------------------- analysis of variance

void cells(AidedReport& m, int rows, int columns, const std::vector<std::vector<double>>& values) {
  m.state.moduleCode = "ANOV";
  m.state.moduleName = "Analysis of Variance";
  m.state.levelCount = rows;
  m.state.columnCount = columns;
  for (std::size_t k = 0; k < values.size(); ++k) {
    m.column(static_cast<int>(k) + 1, "C" + std::to_string(k + 1), values[k]);
  }
}

TEST(AidedReport, AnalysisOfVarianceEachFBesideItsDecision) {
  {
    // One way, (1, 2, 3) and (4, 5, 6): F = 13.5 on 1 and 4 degrees of
    // freedom, pf(13.5, 1, 4, lower.tail = FALSE) = 0.021312; qf(0.95, 1, 4)
    // = 7.708647 at the prompt.
    AidedReport asked;
    cells(asked, 1, 2, {{1, 2, 3}, {4, 5, 6}});
    asked.lastQuestion("7.709\n");
    EXPECT_EQ(asked.text(10, 5, 15), "Column effects:");
    EXPECT_EQ(asked.text(11, 5, 33), "F, 1 and 4 DOF, alpha .05: 7.709 ");
    EXPECT_EQ(asked.fg(11, 5), asked.state.messageColor[kind::kNewEntry]);
    AidedReport m;
    cells(m, 1, 2, {{1, 2, 3}, {4, 5, 6}});
    const std::vector<std::string> printed = m.printedReport("7.709\n", "");
    std::size_t at = 0;
    EXPECT_EQ(after(printed, "Critical F-Value (Col):", at), "7.709           Reject Null Hypothesis  p = 0.02131");
    EXPECT_EQ(printed[at - 1].substr(68), "p = 0.02131") << "from column 69";
  }
  {
    // Two way with three values a cell: anova(lm(y ~ A * B)) gives Pr(>F)
    // 0.086612 (rows), 0.899631 (interaction), 0.000379 (columns).
    AidedReport asked;
    cells(asked, 2, 2, {{23, 25, 21}, {30, 28, 33}, {19, 22, 20}, {27, 31, 26}});
    asked.lastQuestion("5.318\n5.318\n5.318\n");
    for (int row : {11, 13, 15}) EXPECT_EQ(asked.text(row, 5, 33), "F, 1 and 8 DOF, alpha .05: 5.318 ") << row;
    AidedReport m;
    cells(m, 2, 2, {{23, 25, 21}, {30, 28, 33}, {19, 22, 20}, {27, 31, 26}});
    const std::vector<std::string> printed = m.printedReport("5.318\n5.318\n5.318\n", "");
    std::size_t at = 0;
    EXPECT_EQ(after(printed, "Critical F-Value (Row):", at), "5.318           Accept Null Hypothesis  p = 0.08661");
    EXPECT_EQ(after(printed, "Critical F-Value (Int):", at), "5.318           Accept Null Hypothesis  p = 0.89963");
    EXPECT_EQ(after(printed, "Critical F-Value (Col):", at), "5.318           Reject Null Hypothesis  p = 0.00038");
  }
  {
    // One value a cell leaves the error no degrees of freedom: the prompt's
    // F and every F of the report are undefined, and nothing is decided.
    AidedReport asked;
    cells(asked, 2, 2, {{23}, {30}, {19}, {27}});
    asked.lastQuestion("5\n");
    EXPECT_EQ(asked.text(11, 5, 37), "F, 1 and 0 DOF, alpha .05: undefined ");
    AidedReport m;
    cells(m, 2, 2, {{23}, {30}, {19}, {27}});
    EXPECT_EQ(pLines(m.printedReport("5\n5\n5\n", "")), std::vector<std::string>{});
  }
}

// ---------------------------------------------------------------- rank tests

struct RankCase {
  const char* what;
  int test;
  std::vector<double> first, second;
  double alpha;
  const char* questions;
  const char* p;
};

TEST(AidedReport, RankTestsZInTheTailsTheyDecideIn) {
  const RankCase cases[] = {
      // R1 = 4, mean 5, deviation sqrt(20 / 12): z = -0.7746, 2 * pnorm(z).
      {"rank sum", npar::kRankSum, {1, 3}, {2, 4}, 0.05, "2\n", "p = 0.43858"},
      // U = 3, mean 2: z = 0.7746, the same p.
      {"Mann-Whitney", npar::kMannWhitney, {1, 3}, {2, 4}, 0.05, "2\n", "p = 0.43858"},
      // S = 29, deviation sqrt(10 x 11 x 21 / 6): pnorm(1.478, lower.tail = FALSE).
      {"signed ranks, upper limit", npar::kSignedRank, {11, 9, 14, 8, 12, 20, 16, 3, 10, 13, 7},
       {10, 10, 12, 10, 10, 16, 12, 7, 6, 13, 2}, 0.1, "1\nU\n", "p = 0.06971"},
      // rs = 0.8 (cor(1:5, c(2, 1, 4, 3, 5), method = "spearman")), deviation
      // 1 / 2: z = 1.6, 2 * pnorm(-1.6); the lower tail pnorm(1.6).
      {"rank correlation", npar::kSpearman, {1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, 0.05, "2\n", "p = 0.10960"},
      {"rank correlation, lower limit", npar::kSpearman, {1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, 0.05, "1\nL\n",
       "p = 0.94520"},
      // An alpha the table lacks: the z typed, as the aid gives it.
      {"rank correlation, a typed z", npar::kSpearman, {1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, 0.3, "2\n1.036\n",
       "p = 0.10960"},
      // No pair differs: no deviation, no decision, no p-value.
      {"signed ranks of equal pairs", npar::kSignedRank, {1, 2, 3}, {1, 2, 3}, 0.05, "2\n", nullptr},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.what);
    AidedReport m;
    m.state.moduleCode = "NPAR";
    m.state.moduleName = "Non-Parametric Statistics";
    m.state.problemOption1 = c.test;
    m.state.alphaError = c.alpha;
    m.state.columnCount = 2;
    m.column(1, "Old", c.first);
    m.column(2, "New", c.second);
    const std::vector<std::string> printed = m.printedReport(c.questions, "");
    EXPECT_EQ(pLines(printed), c.p ? std::vector<std::string>{c.p} : std::vector<std::string>{});
  }
}

TEST(AidedReport, TheTypedZsPromptShowsItsValueAndStillWantsIt) {
  // Alpha .3 two tailed is not in the table: qnorm(0.85) = 1.036433. An
  // empty answer is refused as before; the z typed is the one used.
  AidedReport m;
  m.state.moduleCode = "NPAR";
  m.state.moduleName = "Non-Parametric Statistics";
  m.state.problemOption1 = npar::kSpearman;
  m.state.alphaError = 0.3;
  m.state.columnCount = 2;
  m.column(1, "Old", {1, 2, 3, 4, 5});
  m.column(2, "New", {2, 1, 4, 3, 5});
  m.keys("2\n\n");
  m.run("ZORCALC");
  EXPECT_EQ(m.lastProgram(), "ZORCALC") << "still asking";
  EXPECT_EQ(m.text(14, 5, 25), "Enter Z-Value for Alpha =");
  EXPECT_EQ(m.text(15, 5, 29), "z, alpha .3 two sided: 1.036 ");
  EXPECT_EQ(m.fg(15, 5), m.state.messageColor[kind::kNewEntry]);
  EXPECT_EQ(m.text(14, 70, 1), "?");
  EXPECT_EQ(m.text(14, 73, 8), std::string(8, ' ')) << "nothing filled in";
}

}  // namespace
}  // namespace zor::test
