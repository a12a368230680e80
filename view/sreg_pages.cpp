// ZORVIEW: the pages of bi-variate regression: the problem description, the
// line's statistics with the decision, the residual listing and the interval
// estimates.
#include <cmath>
#include <string>

#include "framework/distributions.h"
#include "framework/modules/sreg.h"
#include "framework/numbers.h"
#include "view/estimate.h"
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

// A model that did not show a significant relation is forecast only when the
// user still wants to: the question in a box on rows 15-21, columns 12 to 67,
// wide enough that the texts and the answer stay inside its sides.
bool forecastAnyway(Report& r) {
  Ui& ui = r.ui;
  r.con.locate(15, 1);
  ui.drawBlockBox(12, 178, 5);
  ui.useMisc();
  ui.printCentred(17, "Model is not statistically significant !");
  ui.useMessage();
  ui.printAt(19, 16, "Do you wish to forecast? Y/N & " + r.s.promptSuffix);
  const char answer = ui.readChoice("YN");
  for (int row = 15; row <= 21; ++row) ui.printAt(row, 1, blanks(79));
  return answer == 'Y';
}

constexpr int kFrameLeft = 10;  // the interval form's frame, columns 10 to 68

// The estimate of Y with its confidence interval for values of X the user
// types, each on a form of its own.
void intervalEstimate(Report& r) {
  const SharedState& s = r.s;
  std::string header = "   Interval Estimate";
  if (!sreg::isSignificant(s.results)) {
    if (!forecastAnyway(r)) return;
    header += " (forecast)";
  }
  header += "   ";
  drawEstimateFrame(r, header, s.results.resultLabel[sreg::line::kModel], kFrameLeft, 3);
  r.ui.useMessage();
  r.ui.printAt(8, 15, "Value of " + s.columnName[sreg::kIndependentColumn] + ":");
  do {
    const double x = readEstimateValue(r, 8, 35, kFrameLeft);
    const sreg::Interval i = sreg::intervalEstimate(s, x);
    printEstimateResult(r, 12, kFrameLeft, "Interval:   ",
                        estimateText(i.estimate) + "  +/- " + estimateText(std::fabs(i.halfWidth)));
    copyEstimateForm(r);
  } while (askAnotherEstimate(r) == 'Y');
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
  // The t-score of the slope, two sided, on the n - 2 degrees of freedom of
  // the line.
  r.printPValue(dist::tPValue(r.s.results.resultValue[sreg::line::kTScore], r.s.pointCount[1] - 2, dist::Tail::Two));
  r.con.locate(23, 1);
  // The t-score decides: a determination without a value (all Y equal) does
  // not take the decision away.
  r.printDecisionBanner({sreg::line::kTScore, sreg::line::kCritical});
  r.copyPage();
  r.offerResidualAnalysis();
  if (r.ui.askYesNoBox("Forecast, Interval Analysis") == 'Y') intervalEstimate(r);
}

}  // namespace

const ModulePages& sregPages() {
  static const ModulePages pages{.problemBlock = printProblem, .results = printResults};
  return pages;
}

}  // namespace zor::view
