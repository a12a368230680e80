// ZORCALC: bi-variate regression. The least-squares line of the dependent
// variable (column 2) on the independent one (column 1), its statistics and
// the t-test of its slope against the critical value of the set-up, the
// regression equation and the residual listing (columns 21-23), as
// framework/modules/sreg.h names them. X values that are all equal have no
// line: the calculation says so and returns to the options menu.
#include <cmath>
#include <string>

#include "calc/calc_unit.h"
#include "calc/sreg_stats.h"
#include "framework/modules/sreg.h"
#include "framework/numbers.h"

namespace zor::sreg {

namespace {

// A number of the regression equation: the value in single precision in the
// plain form, without the trailing blank.
std::string equationNumber(double v) { return textSingle(static_cast<float>(v)); }

std::string modelText(const SharedState& s, const Line& l) {
  return s.columnName[kDependentColumn] + " = " + equationNumber(l.b0) + " " + (l.b1 >= 0 ? " + " : " - ") +
         equationNumber(std::fabs(l.b1)) + " " + s.columnName[kIndependentColumn];
}

void storeResults(SharedState& s, const Line& l) {
  ResultsRecord& r = s.results;
  r = ResultsRecord{};
  static const char* const kLabels[line::kCount + 1] = {"",
                                                        "B0 Coefficient:",
                                                        "B1 Coefficient:",
                                                        "Mean of X:",
                                                        "Mean of Y:",
                                                        "Sum of Squares Regression:",
                                                        "Sum of Squares Error:",
                                                        "Sum of Squares Total:",
                                                        "Coefficient of Determination:",
                                                        "Correlation Coefficient:",
                                                        "Standard Error Estimate:",
                                                        "Standard Error B1:",
                                                        "Computed T-Score:",
                                                        "Critical T-Value"};
  r.resultCount = line::kCount;
  for (int k = 1; k <= line::kCount; ++k) r.resultLabel[k] = kLabels[k];
  const double values[] = {0,           l.b0,      l.b1,         l.meanX,        l.meanY,
                           l.ssRegression, l.ssError, l.ssTotal,  l.determination, l.correlation,
                           l.seEstimate, l.seSlope, l.tScore,     s.criticalValue, l.sumXX,
                           l.minX,      l.maxX,    l.minY,        l.maxY,         l.sxx};
  for (int k = 1; k <= line::kSxx; ++k) r.resultValue[k] = resultOf(values[k]);
  r.resultLabel[line::kModel] = modelText(s, l);
  // The t-score is compared in single precision, as the critical value is
  // typed.
  r.nullDecision = static_cast<float>(l.tScore) <= static_cast<float>(s.criticalValue) ? 1 : 0;

  setResidualListing(r);
}

}  // namespace

bool runCalculation(CalcRun& run) {
  SharedState& s = run.s;
  const int n = s.pointCount[1];
  const auto x = columnValues(s, kIndependentColumn, n);
  const auto y = columnValues(s, kDependentColumn, n);
  const Line l = fitLine(x, y);
  if (!hasLine(l)) {
    reportNoResults(run, {"All values of " + s.columnName[kIndependentColumn] + " are equal: there is no regression line."});
    return false;
  }
  storeResults(s, l);
  const std::vector<Residual> listing = residuals(l, x, y);
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const int j = static_cast<int>(i) + 1;
    s.dataTable[column::kActual][j] = listing[i].actual;
    s.dataTable[column::kPredicted][j] = listing[i].predicted;
    s.dataTable[column::kResidual][j] = listing[i].residual;
  }
  return true;
}

}  // namespace zor::sreg
