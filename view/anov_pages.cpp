// ZORVIEW: the pages of analysis of variance: the problem description, the
// analysis-of-variance table and the decisions.
#include <algorithm>
#include <cmath>

#include "framework/distributions.h"
#include "framework/modules/anov.h"
#include "framework/numbers.h"
#include "view/pages.h"

namespace zor::view {

namespace {

void printProblem(Report& r) {
  const SharedState& s = r.s;
  r.problemLine("Number of Variables:", anov::isTwoWay(s) ? " 2" : " 1");
  if (anov::isTwoWay(s)) r.problemLine("Number of Rows:", plainInteger(s.levelCount));
  r.problemLine("Number of Columns:", plainInteger(s.columnCount));
  r.problemLine("Alpha Error:", plainOrUndefined(s.alphaError));
  r.lineEnd();
}

// The p-value of the F of the effect that result line k decides, on the
// effect's and the error's degrees of freedom.
double pValue(const SharedState& s, int k) {
  const auto& effect = s.results.resultTable[std::clamp(anov::effectRow(s, k), 0, 20)];
  const auto& error = s.results.resultTable[std::clamp(anov::errorRow(s), 0, 20)];
  return dist::fPValue(effect[anov::table::kF], effect[anov::table::kDegreesOfFreedom],
                       error[anov::table::kDegreesOfFreedom]);
}

void printResults(Report& r) {
  const ResultsRecord& rec = r.s.results;
  r.printResultTable(true);
  r.lineEnd();
  r.lineEnd();
  for (int i = 1; i <= std::clamp(rec.resultCount, 0, 10); ++i) {
    if (r.con.row() > 23) r.pageBreak();
    const int row = r.con.row();
    r.ui.useMessage();
    r.con.printAt(row, 5, rec.resultLabel[i]);
    r.ui.useInput();
    r.con.print(plainOrUndefined(rec.resultValue[i]));  // the critical value as typed
    // No decision stands on an F that could not be computed.
    if (r.s.setupList[i] != anov::kUndecided) {
      r.ui.useMisc();
      r.con.printAt(row, 45, r.s.setupList[i] == anov::kRejected ? "Reject" : "Accept");
      r.ui.useMessage();
      r.con.print(" Null Hypothesis");
      r.printPValueBeside(row, pValue(r.s, i));
    }
    r.touchRow(row);
    r.lineEnd();
  }
  r.copyPage();
}

}  // namespace

const ModulePages& anovPages() {
  static const ModulePages pages{.problemBlock = printProblem, .results = printResults};
  return pages;
}

}  // namespace zor::view
