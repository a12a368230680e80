// ZORCALC's rank tests on the test machine: the tails and critical-z
// questions, the result lines each test stores, the working columns, the
// refusal of unpaired columns, and the report the viewer makes of them.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/modules/npar.h"
#include "tests/calc/calc_fixture.h"

namespace zor::test {
namespace {

// Test machine preset with the module's code and alpha 0.05. A test calls problem to load two
// columns, keys to queue the answers, then run, and reads the outcome from state, so a different
// alpha has to be set before run.
class NparMachine : public CalcMachine {
 public:
  NparMachine() {
    state.moduleCode = "NPAR";
    state.moduleName = "Non-Parametric Statistics";
    state.alphaError = 0.05;
  }

  // Table rows and columns count from 1 while the vectors count from 0, so first[0] lands in
  // dataTable[1][1]. Each column keeps its own length, which lets a test load 4 values against 3.
  // Cells past the last value are not cleared.
  void problem(int test, const std::vector<double>& first, const std::vector<double>& second) {
    state.problemOption1 = test;
    state.columnCount = 2;
    const std::vector<double>* columns[] = {&first, &second};
    for (int k = 1; k <= 2; ++k) {
      const auto& v = *columns[k - 1];
      state.pointCount[k] = static_cast<int>(v.size());
      state.columnName[k] = k == 1 ? "Old" : "New";
      for (std::size_t j = 0; j < v.size(); ++j) state.dataTable[k][static_cast<int>(j) + 1] = v[j];
    }
  }

  // Compares lines[i] with result slot i + 1, in order. The count is asserted first, so a wrong
  // number of lines leaves this helper before slots are compared; the calling test still goes on
  // with its own checks.
  void expectLines(const std::vector<std::pair<std::string, double>>& lines) const {
    const ResultsRecord& r = state.results;
    ASSERT_EQ(r.resultCount, static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      EXPECT_EQ(r.resultLabel[k], lines[i].first);
      // NaN marks an undefined result and compares unequal even to itself, so it needs a check of
      // its own.
      if (std::isnan(lines[i].second)) {
        EXPECT_TRUE(std::isnan(r.resultValue[k])) << lines[i].first;
      } else {
        // The tolerance is relative above 1 and absolute below it: 2.55e-11 for 25.5, but 1e-12
        // for an expected 0, where a purely relative one would allow nothing.
        EXPECT_NEAR(r.resultValue[k], lines[i].second, 1e-12 * std::max(1.0, std::fabs(lines[i].second)))
            << lines[i].first;
      }
    }
  }
};

const std::string kTailsPrompt = "One or Two Tailed Test?  Enter a '1' or a '2' and hit ENTER ";
const std::string kLimitPrompt = "Lower or Upper Limit? Enter a 'L' or a 'U' and hit ENTER ";

TEST(NparCalc, RankSumTwoTailedFromTheTable) {
  NparMachine m;
  m.problem(npar::kRankSum, {1, 3}, {2, 4});
  // One answer has to be enough: two tails need no choice of limit, and alpha 0.05 / 2 = 0.025
  // finds z = 1.96 without a typed value.
  m.keys("2\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.text(8, 5, static_cast<int>(kTailsPrompt.size())), kTailsPrompt);
  EXPECT_EQ(m.fg(8, 5), m.state.messageColor[3]);
  // The answer is right-aligned in columns 70 to 72, so the digit whose colour is checked next
  // stands in column 72.
  EXPECT_EQ(m.text(8, 70, 3), "  2");
  EXPECT_EQ(m.fg(8, 72), m.state.inputColor[3]);
  // Row 11 is where a one-tailed run asks for the limit; here it must stay blank.
  EXPECT_EQ(m.row(11), std::string(80, ' '));
  EXPECT_EQ(m.row(14), std::string(80, ' ')) << "alpha 0.05 / 2 is in the table";

  // Ranks 1, 3 | 2, 4: R1 4, R2 6; mean 2 x 5 / 2 = 5, deviation sqrt(2 x 2 x 5 / 12).
  const double sigma = std::sqrt(20.0 / 12);
  // The "Standard Error" line holds z times the deviation, not the deviation alone: 1.96 x 1.2910
  // = 2.5303, which gives the limits 7.5303 and 2.4697.
  m.expectLines({{"Population Mean:", 5},
                 {"Standard Deviation:", sigma},
                 {"Sum of Group #1:", 4},
                 {"Sum of Group #2:", 6},
                 {"Standard Error:", 1.96 * sigma},
                 {"Critical Upper Limit:", 5 + 1.96 * sigma},
                 {"Critical Lower Limit:", 5 - 1.96 * sigma}});
  // Decision 1 accepts the null hypothesis: both rank sums, 4 and 6, lie between 2.4697 and
  // 7.5303.
  EXPECT_EQ(m.state.results.nullDecision, 1);
  EXPECT_EQ(m.state.observationCount, 4);
}

TEST(NparCalc, MannWhitneyOneTailWithATypedZ) {
  NparMachine m;
  m.state.alphaError = 0.2;
  // R: wilcox.test(g1, g2, exact = FALSE, correct = FALSE)$statistic 23.5, so
  // U = 7 x 7 - 23.5 = 25.5 (ranks with ties of two, three and four values).
  m.problem(npar::kMannWhitney, {3, 5, 7, 7, 9, 11, 2.5}, {7, 9, 7, 5, 5, 14, 1});
  // Three answers in the order of the prompts: one tail, the upper limit, and a z, which is asked
  // for because alpha 0.2 in one tail is not in the table.
  m.keys("1\nU\n0.8416\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.text(11, 5, static_cast<int>(kLimitPrompt.size())), kLimitPrompt);
  // A one-tailed test wants the z of alpha itself: the prompt does not halve it.
  const std::string z = "Enter Z-Value for Alpha = .2  and hit ENTER ";
  EXPECT_EQ(m.text(14, 5, static_cast<int>(z.size())), z);
  EXPECT_EQ(m.text(14, 70, 8), "  0.8416") << m.row(14);  // the answer where "? " stood

  // The deviation is sqrt(n1 x n2 x (n1 + n2 + 1) / 12) = sqrt(61.25) = 7.8262, with no correction
  // for ties although the data have them.
  const double sigma = std::sqrt(7.0 * 7 * 15 / 12);
  const double h = 0.8416 * sigma;
  // Only the chosen limit gets a line. It is 24.5 + 6.5866 = 31.0866, and 25.5 lies below it, so
  // the null hypothesis is accepted.
  m.expectLines({{"Population Mean:", 24.5},
                 {"Standard Deviation:", sigma},
                 {"Test Statistic:", 25.5},
                 {"Standard Error:", h},
                 {"Critical Upper Limit:", 24.5 + h}});
  EXPECT_EQ(m.state.results.nullDecision, 1);
  EXPECT_EQ(m.state.observationCount, 14);
}

TEST(NparCalc, TheZPromptHalvesAlphaForTwoTails) {
  NparMachine m;
  m.state.alphaError = 0.3;
  m.problem(npar::kRankSum, {1, 3}, {2, 4});
  m.keys("2\n1.04\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  const std::string z = "Enter Z-Value for Alpha = .3 / 2  and hit ENTER ";
  EXPECT_EQ(m.text(14, 5, static_cast<int>(z.size())), z);
  // Slot 5 is the "Standard Error" line, the first one that depends on the typed z: 1.04 x 1.2910
  // = 1.3426.
  EXPECT_NEAR(m.state.results.resultValue[5], 1.04 * std::sqrt(20.0 / 12), 1e-12);
}

TEST(NparCalc, SignedRanksRejectOnlyInTheTailChosen) {
  // R: wilcox.test(x, y, paired = TRUE, exact = FALSE, correct = FALSE) gives
  // V = 25 of n' = 7 ranks: S = 2 x 25 - 28 = 22; deviation sqrt(7 x 8 x 15 / 6).
  const std::vector<double> x{125, 131, 118, 140, 122, 135, 128};
  const std::vector<double> y{121, 126, 120, 131, 123, 129, 115};
  const double sigma = std::sqrt(140.0);
  // One way of answering the questions on the same data: the keys typed, the limit lines that must
  // appear, the z behind them and the decision, where 0 rejects and 1 accepts.
  struct Case {
    float alpha;
    const char* keys;
    int decision;
    bool upper, lower;
    double z;
  };
  const Case cases[] = {
      {0.05f, "1\nU\n", 0, true, false, 1.645},  // S 22 above 19.46
      {0.05f, "1\nL\n", 1, false, true, 1.645},  // never rejected above
      {0.1f, "2\n", 0, true, true, 1.645},
      {0.05f, "2\n", 1, true, true, 1.96},       // S 22 within 23.19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new machine for each case keeps the answers and results of one from reaching the next.
    NparMachine m;
    m.state.alphaError = c.alpha;
    m.problem(npar::kSignedRank, x, y);
    m.keys(c.keys);
    m.run("ZORCALC");
    ASSERT_EQ(m.lastProgram(), "ZORVIEW");
    // The differences 4, 5, -2, 9, -1, 6, 13 have signed ranks 3, 4, -2, 6, -1, 5, 7, which sum to
    // 22. This procedure stores no "Standard Error" line, so the limits follow the sum directly,
    // upper before lower.
    std::vector<std::pair<std::string, double>> lines{
        {"Population Mean:", 0}, {"Standard Deviation:", sigma}, {"Sum of Signed Ranks:", 22}};
    if (c.upper) lines.push_back({"Critical Upper Limit:", c.z * sigma});
    if (c.lower) lines.push_back({"Critical Lower Limit:", -c.z * sigma});
    m.expectLines(lines);
    EXPECT_EQ(m.state.results.nullDecision, c.decision);
    EXPECT_EQ(m.state.observationCount, 7);
  }
}

TEST(NparCalc, SignedRanksWriteTheDifferencesAndLeaveZerosOut) {
  NparMachine m;
  // Differences 1, -1, 2, -2, 2, 4, 4, -4, 4, 0, 5. R: V = 42 of n' = 10, so
  // S = 2 x 42 - 55 = 29.
  m.problem(npar::kSignedRank, {11, 9, 14, 8, 12, 20, 16, 3, 10, 13, 7}, {10, 10, 12, 10, 10, 16, 12, 7, 6, 13, 2});
  // Row 12 lies just past the eleven pairs, so a value there shows whether the calculation clears
  // what it does not fill.
  m.state.dataTable[3][12] = 99;  // left from an earlier problem
  m.keys("2\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  // Tied sizes share their mean rank: 1.5 for the ones, 4 for the twos, 7.5 for the fours, then 10
  // for the five. The positive ranks make 42 and the negative 13, so S = 29, exact because halves
  // are exact in binary.
  EXPECT_EQ(m.state.results.resultValue[3], 29);
  EXPECT_DOUBLE_EQ(m.state.results.resultValue[2], std::sqrt(10.0 * 11 * 21 / 6));
  EXPECT_EQ(m.state.observationCount, 10);
  const double d[] = {1, -1, 2, -2, 2, 4, 4, -4, 4, 0, 5};
  // The zero of pair 10 is left out of the ranking and the count, but it keeps its row in both
  // working columns, so row i still belongs to pair i.
  for (int i = 1; i <= 11; ++i) {
    EXPECT_EQ(m.cell(npar::column::kDifferences, i), d[i - 1]) << i;
    EXPECT_EQ(m.cell(npar::column::kDifferenceSizes, i), std::fabs(d[i - 1])) << i;
  }
  EXPECT_EQ(m.cell(npar::column::kDifferenceSizes, 12), 0);
}

TEST(NparCalc, SpearmanAtAlphaPoint2TwoTailedUsesTheTable) {
  NparMachine m;
  m.state.alphaError = 0.2;
  // R: cor(x, y, method = "spearman") = 0.761904761904762 (D = 20).
  m.problem(npar::kSpearman, {1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 4, 3, 7, 8, 5, 6});
  m.keys("2\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.lastProgram(), "ZORVIEW");
  EXPECT_EQ(m.row(14), std::string(80, ' ')) << "a = 0.1 gives z = 1.28";
  // The deviation is sqrt(1 / (n - 1)) for n = 8 pairs, 0.3780, so the limits are -+ 0.4838. The
  // coefficient 1 - 6 x 20 / (8 x 63) = 0.7619 lies outside them and the null hypothesis is
  // rejected.
  const double sigma = std::sqrt(1.0 / 7);
  m.expectLines({{"Population Mean:", 0},
                 {"Standard Deviation:", sigma},
                 {"Spearman Coefficient:", 0.761904761904762},
                 {"Critical Upper Limit:", 1.28 * sigma},
                 {"Critical Lower Limit:", -1.28 * sigma}});
  EXPECT_EQ(m.state.results.nullDecision, 0);
  // The difference is the first rank less the second: 1 - 2 = -1 in row 1 and 5 - 7 = -2 in row 5.
  EXPECT_EQ(m.cell(npar::column::kRankDifferences, 1), -1);
  EXPECT_EQ(m.cell(npar::column::kRankDifferences, 5), -2);
}

TEST(NparCalc, PairedTestsRefuseColumnsOfDifferentLengths) {
  for (int test : {npar::kSignedRank, npar::kSpearman}) {
    SCOPED_TRACE(test);
    NparMachine m;
    m.problem(test, {1, 2, 3, 4}, {1, 2, 3});
    // A lone Enter answers the refusal; no tails answer is queued, because the lengths are checked
    // before that question.
    m.keys("\n");
    m.run("ZORCALC");
    EXPECT_EQ(m.lastProgram(), "ZORFULL");
    EXPECT_TRUE(m.shows("both need the same number of values (they hold 4 and 3 values).")) << m.screen();
    EXPECT_FALSE(m.shows("Tailed"));
    EXPECT_EQ(m.state.dataState, 1);
  }
}

// ---------------------------------------------------------------- report

class NparReport : public ::testing::Test {
 protected:
  // With both programs registered, the run goes on from the calculation into the viewer, so these
  // tests can read the finished report.
  NparReport() { m.use({registerZorCalc, registerZorView}); }
  NparMachine m;
};

TEST_F(NparReport, ProblemRepeatedAboveTheLinesAndTheBanner) {
  m.problem(npar::kRankSum, {1, 3}, {2, 4});
  // "2" answers the tails question, "S" sends the report to the screen and the empty Enters answer
  // its pauses. The run then ends for want of keys, hence the ScriptEnded check.
  m.keys("2\nS\n\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.result().how, RunEnd::ScriptEnded) << m.screen();
  EXPECT_EQ(m.text(6, 5, 15), "Test Procedure:");
  EXPECT_EQ(m.text(6, 45, 22), "Wilcoxon Rank-Sum Test");
  EXPECT_EQ(m.text(7, 45, 5), " .05 ");
  // Seven lines from row 9 would not fit double-spaced: single-spaced, then
  // the banner.
  EXPECT_EQ(m.text(9, 5, 16), "Population Mean:");
  EXPECT_EQ(m.text(9, 45, 15), "              5");
  EXPECT_EQ(m.text(11, 5, 16), "Sum of Group #1:");
  EXPECT_EQ(m.text(15, 5, 21), "Critical Lower Limit:");
  // 5 - 2.5303 = 2.4697 to four places. The units digit stands in column 59, under the 5 of the
  // mean, so whole and decimal values line up.
  EXPECT_EQ(m.text(15, 45, 20), "              2.4697");
  EXPECT_TRUE(m.shows("A C C E P T    N U L L    H Y P O T H E S I S")) << m.screen();
}

TEST_F(NparReport, NoNonZeroDifferenceIsUndefinedWithoutADecision) {
  m.problem(npar::kSignedRank, {3, 4, 5}, {3, 4, 5});
  m.keys("2\nS\n\n");
  m.run("ZORCALC");
  ASSERT_EQ(m.result().how, RunEnd::ScriptEnded) << m.screen();
  EXPECT_EQ(m.state.observationCount, 0);
  // S is 0; the deviation and the limits are undefined, and so is the decision.
  const auto valueOf = [&](const std::string& label) {
    // Finds the row whose label starts in column 5 and returns the 20 columns from 45 without
    // their padding. A blank field gives an empty string; a missing label gives a text naming it,
    // so a failure shows which line was absent.
    for (int row = 1; row <= 24; ++row) {
      if (m.text(row, 5, static_cast<int>(label.size())) == label) {
        std::string v = m.text(row, 45, 20);
        v.erase(0, v.find_first_not_of(' '));
        return v.substr(0, v.find_last_not_of(' ') + 1);
      }
    }
    return "<no " + label + ">";
  };
  EXPECT_EQ(valueOf("Sum of Signed Ranks:"), "0") << m.screen();
  // For n' = 0 the formula sqrt(n'(n' + 1)(2n' + 1) / 6) would give 0, yet the report must say
  // undefined.
  EXPECT_EQ(valueOf("Standard Deviation:"), "undefined");
  EXPECT_EQ(valueOf("Critical Upper Limit:"), "undefined");
  // The spaced-out word ends the accept banner and the reject banner alike, so its absence rules
  // out both.
  EXPECT_FALSE(m.shows("H Y P O T H E S I S"));
}

}  // namespace
}  // namespace zor::test
