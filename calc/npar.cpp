// ZORCALC: the non-parametric tests. The test chosen at set-up gives its
// statistic with a mean and a standard deviation; the user says whether the
// test is one or two tailed (and which tail), the critical z comes from the
// small table or is typed, and the acceptance limits decide. The working
// columns of the data table are those of framework/modules/npar.h.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calc_unit.h"
#include "calc/npar_stats.h"
#include "framework/aids.h"
#include "framework/modules/npar.h"
#include "framework/numbers.h"

namespace zor::npar {

namespace {

constexpr int kAnswerColumn = 70;
// The bounds of a typed critical z.
constexpr float kLowestZ = 9E-09f;
constexpr float kHighestZ = 9.000001E+09f;

class Calculation {
 public:
  explicit Calculation(CalcRun& run) : run_(run), ui(run.ui), s(run.s) {}

  bool run() {
    const int test = s.problemOption1;
    if (test < kRankSum || test > kSpearman) {
      reportNoResults(run_, {"No test procedure is chosen: choose one with Edit Test Statistics."});
      return false;
    }
    const auto first = columnValues(s, column::kFirst);
    const auto second = columnValues(s, column::kSecond);
    const std::vector<double> x1(first.begin(), first.end());
    const std::vector<double> x2(second.begin(), second.end());
    if (pairsValues(s) && x1.size() != x2.size()) {
      // The pairs are the values of the same point in both columns.
      reportNoResults(run_, {std::string(test == kSignedRank ? "The signed-rank test" : "The rank correlation") +
                                 " pairs the values of the two populations:",
                             "both need the same number of values (they hold" +
                                 plainInteger(static_cast<int>(x1.size())) + "and" +
                                 plainInteger(static_cast<int>(x2.size())) + "values)."});
      return false;
    }
    s.results = ResultsRecord{};
    RankTest t;
    if (test == kRankSum) {
      t = rankSumTest(x1, x2);
      s.observationCount = t.observations;
    } else if (test == kMannWhitney) {
      t = mannWhitneyTest(x1, x2);
      s.observationCount = t.observations;
    } else if (test == kSignedRank) {
      writeDifferences(x1, x2, column::kDifferences, column::kDifferenceSizes);
      t = signedRankTest(x1, x2);
      s.observationCount = t.observations;
    } else {
      writeDifferences(x1, x2, column::kRankDifferences, 0);
      t = spearmanTest(x1, x2);
    }

    const int tails = askTails();
    const Tail tail = tails == 2 ? Tail::Both : askTail();
    double z = tableZ(static_cast<float>(s.alphaError), tails);
    if (std::isnan(z)) z = askZ(tails);
    const Limits limits = decide(t, z, tail);
    storeResults(test, t, tail, limits);
    return true;
  }

 private:
  // The differences of the pairs in one column, their sizes in another (none
  // when 0); the rest of both columns is cleared.
  void writeDifferences(const std::vector<double>& x1, const std::vector<double>& x2, int differences, int sizes) {
    const int n = static_cast<int>(x1.size());
    clearTableRange(s, differences, differences, 1, kTablePoints);
    if (sizes) clearTableRange(s, sizes, sizes, 1, kTablePoints);
    for (int i = 1; i <= n; ++i) {
      const double d = x1[static_cast<std::size_t>(i - 1)] - x2[static_cast<std::size_t>(i - 1)];
      s.dataTable[differences][i] = d;
      if (sizes) s.dataTable[sizes][i] = std::fabs(d);
    }
  }

  int askTails() {
    ui.kind = kind::kNewEntry;
    ui.clearScreenWithTitle();
    ui.useMessage();
    ui.printAt(8, 5, "One or Two Tailed Test?  Enter a '1' or a '2' and " + s.promptSuffix);
    ui.useInput();
    ui.toAnswerColumn(kAnswerColumn);
    return ui.readChoice("12") == '1' ? 1 : 2;
  }

  Tail askTail() {
    ui.useMessage();
    ui.printAt(11, 5, "Lower or Upper Limit? Enter a 'L' or a 'U' and " + s.promptSuffix);
    ui.useInput();
    return ui.readChoice("LU") == 'L' ? Tail::Lower : Tail::Upper;
  }

  // The critical z for an alpha the table does not hold. The prompt halves
  // alpha only for a two-tailed test: a one-tailed test wants the z of alpha
  // itself.
  double askZ(int tails) {
    ui.useMessage();
    ui.printAt(14, 5,
               "Enter Z-Value for Alpha =" + plainDoubleExact(s.alphaError) + (tails == 2 ? "/ 2 " : "") + " and " +
                   s.promptSuffix);
    ui.useInput();
    ui.toAnswerColumn(kAnswerColumn);
    aids::showPromptAid(ui, ui.con().row() + 1, 5, aids::zLine(s.alphaError, tails == 2));
    return ui.readValue(kLowestZ, kHighestZ);
  }

  void storeResults(int test, const RankTest& t, Tail tail, const Limits& limits) {
    ResultsRecord& r = s.results;
    int k = 0;
    auto add = [&](const char* label, double v) {
      ++k;
      r.resultLabel[k] = label;
      r.resultValue[k] = resultOf(v);
    };
    add("Population Mean:", t.mean);
    add("Standard Deviation:", t.deviation);
    if (test == kRankSum) {
      add("Sum of Group #1:", t.sum1);
      add("Sum of Group #2:", t.sum2);
      add("Standard Error:", limits.standardError);
    } else if (test == kMannWhitney) {
      add("Test Statistic:", t.statistic);
      add("Standard Error:", limits.standardError);
    } else if (test == kSignedRank) {
      add("Sum of Signed Ranks:", t.statistic);
    } else {
      add("Spearman Coefficient:", t.statistic);
    }
    if (tail != Tail::Lower) add(line::kUpperLimit, limits.upper);
    if (tail != Tail::Upper) add(line::kLowerLimit, limits.lower);
    r.resultCount = k;
    // An undefined decision leaves an undefined value among the lines, and
    // the report then prints no decision.
    r.nullDecision = limits.decision == 0 ? 0 : 1;
  }

  CalcRun& run_;
  Ui& ui;
  SharedState& s;
};

}  // namespace

bool runCalculation(CalcRun& run) { return Calculation(run).run(); }

}  // namespace zor::npar
