// ZORVIEW: the pages of bi-variate regression: the problem description, the
// line's statistics with the decision, the residual listing.
#include "framework/modules/sreg.h"
#include "framework/numbers.h"
#include "view/pages.h"

namespace zor::view {

namespace {

void printProblem(Report& r) {
  const SharedState& s = r.s;
  r.problemLine("Number of Data points:", plainInteger(s.pointCount[1]));
  r.problemLine("Alpha Error:", plainOrUndefined(s.alphaError));
  r.problemLine("Critical T-Value:", plainOrUndefined(s.criticalValue));
  r.problemLine("Dependent Variable:", dependentVariableText(s));
  r.lineEnd();
}

void printResults(Report& r) {
  r.labelColumn = 5;
  r.valueColumn = 45;
  r.labelOffset = 0;
  r.spacing = 1;
  r.con.locate(5, 1);
  static constexpr int kGroups[][2] = {{1, 2}, {3, 7}, {8, 11}, {12, 13}};
  bool firstGroup = true;
  for (const auto& g : kGroups) {
    if (!firstGroup) r.lineEnd();
    firstGroup = false;
    r.printLabelledValues(g[0], g[1]);
  }
  r.con.locate(23, 1);
  r.printDecisionBanner();
  r.copyPage();
  r.offerResidualAnalysis();
  // The interval estimate that follows is not offered yet.
}

}  // namespace

const ModulePages& sregPages() {
  static const ModulePages pages{.problemBlock = printProblem, .results = printResults};
  return pages;
}

}  // namespace zor::view
