// ZORVIEW: the pages of hypothesis testing: the form's items as the problem
// description, the test's result lines with the decision, the power curve.
#include <algorithm>

#include "framework/distributions.h"
#include "framework/modules/hypt.h"
#include "view/pages.h"

namespace zor::view {

namespace {

using namespace hypt;

void printProblem(Report& r) {
  SharedState& s = r.s;
  ResultsRecord& rec = s.results;
  if (s.columnCount == 2) r.con.locate(5, 1);
  const int row = r.con.row();
  r.ui.useMessage();
  r.con.printAt(row, 5, s.formLabels[4]);
  r.ui.useInput();
  r.con.printAt(row, 45, s.formLabels[5]);
  r.lineEnd();
  r.lineEnd();
  // Lines 11 and on of the results record carry the form's items for the
  // labelled-value printer (put back when the report ends).
  const int items = std::clamp(s.setupList[setup::kLabelCount], 0, 6);
  rec.resultLabel[11] = s.formLabels[1];
  rec.resultValue[11] = s.alphaError;
  rec.resultLabel[12] = s.formLabels[2];
  rec.resultValue[12] = s.criticalValue;
  rec.resultLabel[13] = s.formLabels[3];
  rec.resultValue[13] = s.criticalF;
  for (int i = 0; i < items; ++i) rec.resultLabel[14 + i] = s.formLabels[6 + i];
  int next = 14;
  auto add = [&](double v) {
    if (next <= 20) rec.resultValue[next++] = v;
  };
  const bool twoSamples = s.columnCount == 2;
  const bool unmatched = twoSamples && s.problemOption3 == kUnmatched;
  add(s.pointCount[1]);
  if (unmatched) add(s.pointCount[2]);
  // The sample statistics are known when they were entered as summary data,
  // and for raw data once the calculation has stored them.
  const bool statistics = isSummaryData(s) || s.dataState == 2;
  if (statistics) {
    add(s.dataTable[column::kFirstSample][column::kMeanPoint]);
    if (twoSamples) add(s.dataTable[column::kSecondSample][column::kMeanPoint]);
    if (!isProportions(s)) {
      add(s.dataTable[column::kFirstSample][column::kDeviationPoint]);
      if (unmatched) add(s.dataTable[column::kSecondSample][column::kDeviationPoint]);
    }
  }
  const int last = std::min(next - 1, 13 + items);
  r.labelColumn = 5;
  r.valueColumn = 45;
  r.labelOffset = 0;
  r.spacing = statistics ? 2 : 1;
  r.printLabelledValues(11, last);
  if (r.con.row() < 23) r.lineEnd();
}

// Summary data have no data table to list.
void printListing(Report& r) {
  if (!isSummaryData(r.s)) r.printColumnListing(false);
}

// The p-value of the computed statistic, the last result line: t with the
// problem's degrees of freedom, or z, in the direction the test decides.
double pValue(const SharedState& s) {
  const double statistic = s.results.resultValue[std::clamp(s.results.resultCount, 0, 20)];
  const dist::Tail tail = isLowerLimit(s) ? dist::Tail::Lower : isUpperLimit(s) ? dist::Tail::Upper : dist::Tail::Two;
  return isTStatistic(s) ? dist::tPValue(statistic, s.degreesOfFreedom, tail) : dist::zPValue(statistic, tail);
}

void printResults(Report& r) {
  r.printStandardList(true, false, pValue(r.s));
  r.copyPage();
  if (r.offerTable()) r.copyPage();
}

}  // namespace

const ModulePages& hyptPages() {
  static const ModulePages pages{.problemBlock = printProblem, .dataListing = printListing, .results = printResults};
  return pages;
}

}  // namespace zor::view
