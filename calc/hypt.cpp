// ZORCALC: hypothesis tests. The sample statistics (from raw data, or as
// entered), the standard error, the acceptance limits, the decision, the
// computed statistic and the power curve, stored as the result lines and the
// "Power Curve" table; for raw data the sample means and deviations go to
// the cells of the hypothesis contract.
#include <string>
#include <vector>

#include "calc/calc_unit.h"
#include "calc/hypt_stats.h"
#include "framework/data_table.h"
#include "framework/modules/hypt.h"
#include "framework/numbers.h"

namespace zor::hypt {

namespace {

Design designOf(const SharedState& s) {
  Design d;
  d.populations = isTwoPopulations(s) ? 2 : 1;
  d.proportions = isProportions(s);
  d.matched = isMatched(s);
  d.equalVariances = isTwoUnmatched(s) && hasEqualVariances(s);
  d.tail = isTwoSided(s) ? Tail::Both : isLowerLimit(s) ? Tail::Lower : Tail::Upper;
  return d;
}

double& cell(SharedState& s, int sample, int point) {
  return s.dataTable[sample == 1 ? column::kFirstSample : column::kSecondSample][point];
}

// The sample statistics: computed from the raw values and stored in their
// cells, or the summary statistics as entered.
Samples samplesOf(SharedState& s, const Design& d) {
  if (isSummaryData(s)) {
    return {s.pointCount[1],    s.pointCount[2],    cell(s, 1, column::kMeanPoint), cell(s, 2, column::kMeanPoint),
            cell(s, 1, column::kDeviationPoint), cell(s, 2, column::kDeviationPoint)};
  }
  const auto v1 = columnValues(s, 1);
  const std::vector<double> x1(v1.begin(), v1.end());
  std::vector<double> x2;
  if (d.populations == 2) {
    const auto v2 = columnValues(s, 2);
    x2.assign(v2.begin(), v2.end());
  }
  const Samples r = rawSamples(x1, x2, d.populations, d.matched, isPopulationVariance(s));
  cell(s, 1, column::kMeanPoint) = r.m1;
  cell(s, 1, column::kDeviationPoint) = r.s1;
  if (d.populations == 2) cell(s, 2, column::kMeanPoint) = r.m2;
  if (isTwoUnmatched(s)) cell(s, 2, column::kDeviationPoint) = r.s2;
  return r;
}

void storeResults(SharedState& s, const Design& d, const Outcome& o) {
  ResultsRecord& r = s.results;
  const std::string word = d.proportions ? "Proportion" : "Mean";
  int n = 0;
  auto add = [&](const std::string& label, double value) {
    ++n;
    r.resultLabel[n] = label;
    r.resultValue[n] = resultOf(value);
  };
  add("Standard Error of Mean:", o.se);
  if (d.tail != Tail::Upper) add("Lower Limit:", o.limits.lower);
  add("Null Hypothesis:", s.criticalF);
  if (d.tail != Tail::Lower) add("Upper Limit:", o.limits.upper);
  add(d.populations == 2 ? word + " 1  -  " + word + " 2:" : "Sample " + word + ":", o.d);
  add(s.formLabels[label::kAlphaError], s.alphaError);
  add("Degrees of Freedom:", s.degreesOfFreedom);
  add(s.formLabels[label::kCriticalValue], s.criticalValue);
  add(std::string("Computed ") + statisticLetter(s) + "-value:", o.statistic);
  r.resultCount = n;
  r.nullDecision = o.accepted ? 1 : 0;

  r.tableFormat[0] = "    ###,###,###     ";
  r.tableFormat[1] = "    ###,###,###.####";
  r.tableTitle[0] = "Power Curve";
  r.tableTitle[1] = blanks(25) + "Actual" + blanks(15) + "Beta" + blanks(15) + "1-Beta";
  r.tableTitle[2] = "";
  r.tableTitle[3] = "";
  r.tableRows = table::kRows;
  r.tableColumns = table::kPower;
  for (int i = 1; i <= table::kRows; ++i) {
    const PowerPoint& p = o.power[static_cast<std::size_t>(i - 1)];
    r.tableRowLabel[i] = blanks(10) + textInteger(i);
    r.resultTable[i][table::kActual] = resultOf(p.actual);
    r.resultTable[i][table::kBeta] = resultOf(p.beta);
    r.resultTable[i][table::kPower] = resultOf(p.power);
  }
}

}  // namespace

bool runCalculation(CalcRun& run) {
  SharedState& s = run.s;
  s.results = ResultsRecord{};
  const Design d = designOf(s);
  const Samples samples = samplesOf(s, d);
  // The test is worked from the null hypothesis and the critical value as
  // they were typed.
  const Outcome o = runTest(d, samples, s.criticalF, s.criticalValue);
  // The power curve's points one after the other in the wait box.
  run.ui.useMisc();
  for (int i = 1; i <= table::kRows; ++i) run.con.printAt(18, 39, plainInteger(i));
  storeResults(s, d, o);
  return true;
}

}  // namespace zor::hypt
