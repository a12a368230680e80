// ZORCALC: chi-square analysis. Goodness of fit compares the observed column
// with the expected one; the test for independence derives the expected
// frequencies of the contingency table from its row and column totals and
// writes them, with their totals, 20 points below the observed table
// (framework/modules/chis.h), where the report lists them. The statistic is
// compared with the critical value of the set-up. Frequencies that can't give
// a statistic (a negative one, an expectation of 0, a row or a column that
// totals 0) are named on the screen and the options menu returns without
// results.
#include <string>
#include <vector>

#include "calc/calc_unit.h"
#include "calc/chis_stats.h"
#include "framework/modules/chis.h"
#include "framework/numbers.h"

namespace zor::chis {

namespace {

const char* const kEveryTotal = "Every row and every column of the table must total more than 0.";

std::vector<std::string> whyNoStatistic(const Fault& f, bool goodnessOfFit) {
  using K = Fault::Kind;
  switch (f.kind) {
    case K::Negative:
      if (goodnessOfFit) {
        return {std::string("The ") + (f.column == column::kObserved ? "observation" : "expectation") +
                    " of category" + plainInteger(f.row) + "is negative:",
                "frequencies can't be below 0."};
      }
      return {"The frequency in column" + plainInteger(f.column) + "and row" + plainInteger(f.row) + "is negative:",
              "frequencies can't be below 0."};
    case K::ZeroExpectation:
      return {"The expectation of category" + plainInteger(f.row) + "is 0, and the chi-square value divides by it.",
              "Every expectation must be above 0."};
    case K::ZeroRow:
      return {"Row" + plainInteger(f.row) + "of the table totals 0: its expected frequencies are 0,",
              "and the chi-square value divides by them.", kEveryTotal};
    case K::ZeroColumn:
      return {"Column" + plainInteger(f.column) + "of the table totals 0: its expected frequencies are 0,",
              "and the chi-square value divides by them.", kEveryTotal};
    case K::None: break;
  }
  return {};
}

void storeResults(SharedState& s, double chi) {
  ResultsRecord& r = s.results;
  r = ResultsRecord{};
  r.resultCount = line::kCount;
  r.resultLabel[line::kCritical] = "Critical Chi Square Value:";
  r.resultValue[line::kCritical] = s.criticalValue;
  r.resultLabel[line::kComputed] = "Computed Chi Square Value:";
  r.resultValue[line::kComputed] = resultOf(chi);
  r.nullDecision = acceptsNull(chi, static_cast<float>(s.criticalValue)) ? 1 : 0;
}

bool runGoodnessOfFit(CalcRun& run) {
  SharedState& s = run.s;
  const int n = s.pointCount[1];
  const auto observed = columnValues(s, column::kObserved, n);
  const auto expected = columnValues(s, column::kExpected, n);
  if (const Fault f = goodnessOfFitFault(observed, expected)) {
    reportNoResults(run, whyNoStatistic(f, true));
    return false;
  }
  storeResults(s, goodnessOfFit(observed, expected).chi);
  return true;
}

// The expected table with its totals, in the layout the report lists.
void writeExpectedTable(SharedState& s, const Independence& t) {
  const int C = static_cast<int>(t.expected.size());
  const int R = static_cast<int>(t.expectedRowTotals.size());
  for (int c = 1; c <= C; ++c) {
    for (int r = 1; r <= R; ++r) s.dataTable[c][expectedPoint(r)] = t.expected[c - 1][r - 1];
    s.dataTable[c][expectedPoint(R + 1)] = t.expectedColumnTotals[c - 1];
  }
  for (int r = 1; r <= R; ++r) s.dataTable[C + 1][expectedPoint(r)] = t.expectedRowTotals[r - 1];
  s.dataTable[C + 1][expectedPoint(R + 1)] = t.expectedGrandTotal;
}

bool runIndependence(CalcRun& run) {
  SharedState& s = run.s;
  const int C = s.columnCount;
  const int R = s.pointCount[1];
  if (C < kFewestColumns || C > kMostColumns || R < kFewestRows || R > kMostRows) {
    reportNoResults(run, {"A test for independence takes a table of 2 to 10 columns and 2 to 10 rows;",
                          "this one has" + plainInteger(C) + "columns and" + plainInteger(R) + "rows."});
    return false;
  }
  Table observed;
  for (int c = 1; c <= C; ++c) {
    const auto values = columnValues(s, c, R);
    observed.emplace_back(values.begin(), values.end());
  }
  if (const Fault f = independenceFault(observed)) {
    reportNoResults(run, whyNoStatistic(f, false));
    return false;
  }
  const Independence t = independenceTest(observed);
  writeExpectedTable(s, t);
  storeResults(s, t.chi);
  return true;
}

}  // namespace

bool runCalculation(CalcRun& run) {
  return isGoodnessOfFit(run.s) ? runGoodnessOfFit(run) : runIndependence(run);
}

}  // namespace zor::chis
