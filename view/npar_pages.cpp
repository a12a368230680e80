// ZORVIEW: the pages of the non-parametric tests: the problem description,
// repeated above the results, the statistics and the decision.
#include <algorithm>
#include <limits>

#include "framework/distributions.h"
#include "framework/modules/npar.h"
#include "view/pages.h"

namespace zor::view {

namespace {

void printProblem(Report& r) {
  static const char* const kTests[] = {"", "Wilcoxon Rank-Sum Test", "Mann-Whitney Test",
                                       "Wilcoxon Signed-Rank Test", "Spearman Rank Correlation"};
  const int t = r.s.problemOption1;
  r.problemLine("Test Procedure:", t >= npar::kRankSum && t <= npar::kSpearman ? kTests[t] : "");
  r.problemLine("Alpha Error:", plainOrUndefined(r.s.alphaError));
  r.lineEnd();
}

// The p-value of the statistic's z, (T - mean) / deviation, in the tail or
// tails the test decides in: those whose limit the record holds.
double pValue(const ResultsRecord& rec) {
  bool upper = false;
  bool lower = false;
  for (int i = 1; i <= std::clamp(rec.resultCount, 0, 20); ++i) {
    upper = upper || rec.resultLabel[i] == npar::line::kUpperLimit;
    lower = lower || rec.resultLabel[i] == npar::line::kLowerLimit;
  }
  const dist::Tail tail = upper == lower ? dist::Tail::Two : upper ? dist::Tail::Upper : dist::Tail::Lower;
  const double deviation = rec.resultValue[npar::line::kDeviation];
  // Without a positive deviation nothing is decided.
  if (!(deviation > 0)) return std::numeric_limits<double>::quiet_NaN();
  const double z = (rec.resultValue[npar::line::kStatistic] - rec.resultValue[npar::line::kMean]) / deviation;
  return dist::zPValue(z, tail);
}

void printResults(Report& r) {
  r.printProblemBlock();
  r.printStandardList(true, false, pValue(r.s.results));
  r.copyPage();
}

}  // namespace

const ModulePages& nparPages() {
  static const ModulePages pages{.problemBlock = printProblem, .results = printResults};
  return pages;
}

}  // namespace zor::view
