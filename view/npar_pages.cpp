// ZORVIEW: the pages of the non-parametric tests: the problem description,
// repeated above the results, the statistics and the decision.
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

void printResults(Report& r) {
  r.printProblemBlock();
  r.printStandardList(true);
  r.copyPage();
}

}  // namespace

const ModulePages& nparPages() {
  static const ModulePages pages{.problemBlock = printProblem, .results = printResults};
  return pages;
}

}  // namespace zor::view
