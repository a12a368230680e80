// ZORVIEW: the pages of chi-square analysis: the observed table with its
// totals, the expected table, the statistic and the decision.
#include <algorithm>

#include "framework/distributions.h"
#include "framework/modules/chis.h"
#include "framework/numbers.h"
#include "view/pages.h"

namespace zor::view {

namespace {

using namespace chis;

void printProblem(Report& r) {
  const SharedState& s = r.s;
  if (isIndependence(s)) r.problemLine("Number of Columns:", plainInteger(s.columnCount));
  r.problemLine("Number of Rows:", plainInteger(s.pointCount[1]));
  r.problemLine("Alpha Error:", plainOrUndefined(s.alphaError));
  r.problemLine("Degrees of Freedom:", plainOrUndefined(s.degreesOfFreedom));
  r.problemLine("Critical Chi-Square value:", plainOrUndefined(s.criticalValue));
  r.lineEnd();
}

void printListing(Report& r) {
  SharedState& s = r.s;
  if (isIndependence(s)) {
    // A total column and a totals row for the listing, taken away again
    // afterwards.
    StateRestore restore(s);
    const int columns = s.columnCount;
    const int rows = std::clamp(s.pointCount[1], 0, 100);
    if (columns >= 1 && columns + 1 <= 25 && rows + 1 <= 100) {
      addContingencyTotals(s);
      for (int c = 1; c <= columns; ++c) s.pointCount[c] = rows + 1;
      s.columnCount = columns + 1;
      s.pointCount[columns + 1] = rows + 1;
      s.columnName[columns + 1] = "Total";
      r.printColumnListing(true);
      return;
    }
  }
  r.printColumnListing(false);
}

void printResults(Report& r) {
  SharedState& s = r.s;
  if (isIndependence(s)) {
    {
      // The expected frequencies take the place of the observed ones for
      // the listing, and give it back afterwards.
      StateRestore restore(s);
      const int columns = std::min(s.columnCount + 1, 25);
      const int rows = std::min(s.pointCount[1] + 1, 100 - kExpectedOffset);
      for (int c = 1; c <= columns; ++c) {
        for (int j = 1; j <= rows; ++j) std::swap(s.dataTable[c][j], s.dataTable[c][j + kExpectedOffset]);
      }
      r.printDataListing();
    }
    if (r.con.row() > 15) {
      r.pageBreak();
    } else {
      r.lineEnd();
    }
  }
  // The statistic's upper tail.
  r.printStandardList(true, false, dist::chiSquarePValue(s.results.resultValue[line::kComputed], degreesOfFreedom(s)));
  r.copyPage();
}

std::string observations(const SharedState& s) { return isIndependence(s) ? " - Observations" : ""; }
std::string expectations(const SharedState& s) { return isIndependence(s) ? " - Expectations" : ""; }

}  // namespace

const ModulePages& chisPages() {
  static const ModulePages pages{.problemBlock = printProblem,
                                 .dataListing = printListing,
                                 .results = printResults,
                                 .informationSuffix = observations,
                                 .resultsSuffix = expectations};
  return pages;
}

}  // namespace zor::view
