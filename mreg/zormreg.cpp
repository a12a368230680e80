// ZORMREG: multiple regression. Started by the options menu's run, it shows
// the wait box, fits the model or the stepwise sequence the problem asks for
// (mreg/mreg_stats.*), keeps every iteration in the iteration store of the
// data table, the residuals and the correlation matrix of raw data, and hands
// over to the viewer with results computed. A problem it can't fit is
// explained on the screen and the options menu comes back without results.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/mreg.h"
#include "framework/numbers.h"
#include "framework/program.h"
#include "framework/programs.h"
#include "mreg/mreg_stats.h"

namespace zor {
namespace {

// The order must match mreg::statisticLines: storeLabels pairs label i with the value
// storeIterations writes as line i, so moving an entry here alone would put a wrong name on a
// number.
constexpr const char* kStatisticLabels[mreg::line::kCount] = {"Sum Squares Regression:",
                                                              "Sum Squares Error:",
                                                              "Sum Squares Total:",
                                                              "Mean Square Regression:",
                                                              "Mean Square Residual:",
                                                              "C.O.D. (R-Squared):",
                                                              "Adjusted C.O.D. (R-Squared):",
                                                              "Multiple Correlation Coefficient:",
                                                              "D.O.F. Regression:",
                                                              "D.O.F. Error:",
                                                              "Standard Error Estimate:",
                                                              "Computed F-Score:",
                                                              "Critical F-Score:"};

// The class has no data fields. Input comes from s and results go back into s, while the problem
// and the run are locals of run() passed from step to step. Problems with the input end in refuse,
// which does not return, so the storing methods see only a problem that passed readProblem and a
// run that compute let through.
class ZorMreg : public Program {
 public:
  explicit ZorMreg(Context& ctx) : Program(ctx) {}
  void run() override;

 private:
  void showWaitBox();
  void showStep(int step);
  // The lines of a problem the regression can't run, then the options menu.
  [[noreturn]] void refuse(std::initializer_list<std::string> lines);
  // The same lines for a stepwise run that stopped early; its iterations go on
  // to the report.
  void explainStop(std::initializer_list<std::string> lines);
  void showLines(std::initializer_list<std::string> lines);

  mreg::Problem readProblem();
  mreg::Run compute(const mreg::Problem& problem);
  void storeIterations(const mreg::Run& run);
  void storeRawDataResults(const mreg::Problem& problem, const mreg::Fit& last);
  void storeLabels();

  // columnName is indexed by the variable number itself, unlike the vectors of mreg::Problem,
  // which hold variable v at [v - 1].
  std::string nameOf(int variable) const { return s.columnName[static_cast<std::size_t>(variable)]; }
  // The name, or "variable" and the number when the name is blank.
  std::string variableText(int variable) const {
    const std::string name = nameOf(variable);
    return name.find_first_not_of(' ') == std::string::npos ? "variable" + textInteger(variable) : name;
  }
};

// Reading and computing come before anything is stored. A refusal in either leaves through the
// options menu, with s.results and s.dataState not yet touched here.
void ZorMreg::run() {
  showWaitBox();
  const mreg::Problem problem = readProblem();
  const mreg::Run result = compute(problem);
  // The record is emptied before the storing calls because they fill it: storeIterations sets
  // resultCount, storeLabels the labels and titles. A later reset would wipe them.
  s.results = ResultsRecord{};
  storeIterations(result);
  storeLabels();
  // A stepwise run can end without any iteration, for example when no variable proves significant,
  // and back() on an empty vector is undefined. Residuals also need raw observations, which
  // correlation input does not have.
  if (!mreg::isCorrelationData(s) && !result.iterations.empty()) storeRawDataResults(problem, result.iterations.back());
  s.dataState = 2;
  handOverWithRetry(Programs::ZORVIEW);
}

void ZorMreg::showWaitBox() {
  ui.kind = kind::kMainMenu;
  const std::string title = s.messages[13] + s.moduleName;
  // The title starts 4 columns inside the box, so centring it fixes the left edge. A title of 30
  // characters gives (80 - 30) * 0.5 - 4 = 21 and is printed from column 25. The clamp holds the
  // edge at 25 for titles of 22 characters or fewer and at 1 for very long ones.
  const int left = std::clamp(roundInt((80.0 - static_cast<double>(title.size())) * 0.5 - 4), 1, 25);
  con.locate(12, 1);
  ui.drawBlockBox(left, 219, 7);
  ui.useMessage();
  ui.printAt(14, 28, s.messages[3]);
  ui.useInput();
  ui.printAt(16, left + 4, title);
}

// Called back from the regression before the pivot of the step is checked, so the number of a step
// that then fails is shown too.
void ZorMreg::showStep(int step) {
  ui.kind = kind::kMainMenu;
  ui.useMessage();
  ui.printAt(18, 33, "Iteration #" + plainInteger(step));
}

// Prints on every second row from row 10, so three lines take rows 10, 12 and 14, and comes back
// after Enter. What happens next is left to the caller: refuse leaves the program, explainStop
// lets the run go on.
void ZorMreg::showLines(std::initializer_list<std::string> lines) {
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle();
  ui.useMessage();
  int row = 10;
  for (const std::string& line : lines) {
    ui.printCentred(row, line);
    row += 2;
  }
  ui.useInput();
  con.locate(24, 1);
  ui.waitForEnter();
}

void ZorMreg::refuse(std::initializer_list<std::string> lines) {
  showLines(lines);
  handOverWithRetry(Programs::ZORFULL);
}

void ZorMreg::explainStop(std::initializer_list<std::string> lines) { showLines(lines); }

mreg::Problem ZorMreg::readProblem() {
  const int n = s.columnCount;
  const int count = s.observationCount;
  // Checked before any data is read, since n and count set the size of the matrices and how far
  // the table is read.
  if (n < mreg::kMinVariables || n > mreg::kMaxVariables || count < 1 || count > kTablePoints) {
    refuse({"A multiple regression needs 2 to 10 variables and their observations.", "Set the problem up again.",
            "No results were computed."});
  }
  if (!mreg::isCorrelationData(s)) {
    std::vector<std::vector<double>> columns;
    for (int k = 1; k <= n; ++k) {
      // Column k becomes variable k, which makes the last column the dependent variable. The
      // values are copied into vectors of double, the type the regression works in.
      const auto values = columnValues(s, k, count);
      columns.emplace_back(values.begin(), values.end());
    }
    mreg::Problem problem = mreg::fromRawData(std::move(columns));
    // A regressor without spread explains nothing, and its column of the
    // tableau would only be zeros that count as a degree of freedom.
    for (int v = 1; v < n; ++v) {
      // The loop stops before n, so a dependent variable without spread is let through; fitModel
      // then leaves its R-squared undefined.
      if (problem.squares[static_cast<std::size_t>(v - 1)] == 0) {
        refuse({"The values of " + variableText(v) + " are all equal: it has no spread.",
                "An independent variable needs one: drop it from the problem or edit it.",
                "No results were computed."});
      }
    }
    return problem;
  }
  // Row i of the entered data holds the correlations of variable i, then its mean, then its
  // deviation. With 3 variables these are columns 1 to 3, 4 and 5.
  mreg::Matrix r(n);
  std::vector<double> mean, deviation;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) r(i, j) = mreg::correlationEntry(s, i, j);
    mean.push_back(mreg::correlationEntry(s, i, n + 1));
    deviation.push_back(mreg::correlationEntry(s, i, n + 2));
  }
  // The set-up accepts correlation data whose deviations the user still has
  // to complete in the editor; a deviation of 0 gives no regression.
  for (int i = 1; i <= n; ++i) {
    // Written as a negated comparison so that a NaN is refused along with 0 and negative values.
    if (!(deviation[static_cast<std::size_t>(i - 1)] > 0)) {
      refuse({"The standard deviation of " + nameOf(i) + " is not above 0.",
              "Every variable needs one: complete the data with Edit.", "No results were computed."});
    }
  }
  return mreg::fromCorrelations(r, std::move(mean), std::move(deviation), count);
}

// Returns a run that ended soundly as it is. For one stopped by a pivot, the full model is
// refused, while a stepwise run is explained and returned with the iterations before the stop.
mreg::Run ZorMreg::compute(const mreg::Problem& problem) {
  const auto shown = [this](int step) { showStep(step); };
  mreg::Run run;
  switch (s.problemOption2) {
    case mreg::kSelfStepwise: {
      std::vector<int> order;
      // The order is read from setupList[1] to setupList[n - 1]. Clamping keeps each entry a valid
      // independent variable: with 4 variables a 0 becomes 1 and a 7 becomes 3, so the dependent
      // variable, number 4, can't enter its own model.
      for (int i = 1; i < problem.variables(); ++i)
        order.push_back(std::clamp(s.setupList[i], 1, problem.variables() - 1));
      run = mreg::selfStepwise(problem, order, shown);
      break;
    }
    case mreg::kAutoStepwise:
      // criticalValue is the limit for |t| that decides removal; s.criticalF plays no part in the
      // selection and is only stored with the statistics.
      run = mreg::automaticStepwise(problem, s.criticalValue, shown);
      break;
    default:
      run = mreg::fullModel(problem, shown);
      break;
  }
  if (run.stop == mreg::Pivot::Sound) return run;
  const std::string name = nameOf(run.stopVariable);
  const bool collinear = run.stop == mreg::Pivot::Collinear;
  if (!mreg::isStepwise(s)) {
    if (collinear) {
      refuse({name + " is collinear with the variables before it:",
              "the full model can't be fitted. Leave one of them out of the problem.", "No results were computed."});
    }
    refuse({"The correlations of " + name + " with the variables before it",
            "are not possible for any data: check the correlation matrix.", "No results were computed."});
  }
  if (collinear) {
    explainStop({name + " is collinear with the variables in the model:", "the stepwise run stops before it."});
  } else {
    explainStop(
        {"The correlations of " + name + " are not possible for any data:", "the stepwise run stops before it."});
  }
  return run;
}

void ZorMreg::storeIterations(const mreg::Run& run) {
  using namespace mreg;
  // The whole store, point 0 included, so that no row of an earlier run is
  // read as part of this one.
  clearTableRange(s, column::kFirstStore, kListingLastColumn, 1, kTablePoints);
  // The call above starts at point 1, so point 0 of each column is zeroed separately.
  for (int c = column::kFirstStore; c <= kListingLastColumn; ++c) s.dataTable[c][0] = 0;
  const int count = std::min(static_cast<int>(run.iterations.size()), kMaxIterations);
  for (int it = 1; it <= count; ++it) {
    const Fit& fit = run.iterations[static_cast<std::size_t>(it - 1)];
    int row = 0;
    for (const Coefficient& c : fit.coefficients) {
      // Rows count from 1 in the order the variables entered the model, so the variable number is
      // stored beside its values.
      const int p = coefficientPoint(it, ++row);
      s.dataTable[column::kVariableNumbers][p] = c.variable;
      s.dataTable[column::kCoefficients][p] = c.b;
      s.dataTable[column::kBeta][p] = c.beta;
      s.dataTable[column::kTValues][p] = c.t;
    }
    s.dataTable[column::kIntercepts][interceptPoint(it)] = fit.intercept;
    const auto lines = statisticLines(fit, s.criticalF);
    for (int i = 1; i <= line::kCount; ++i) {
      s.dataTable[statisticsColumn(it)][statisticPoint(it, i)] = lines[static_cast<std::size_t>(i - 1)];
    }
  }
  s.results.resultCount = count;
  // The stop is recorded even when no iteration came before it, so a count of 0 can still carry
  // its reason.
  if (run.stop != Pivot::Sound) {
    s.dataTable[column::kStop][stop::kVariablePoint] = run.stopVariable;
    s.dataTable[column::kStop][stop::kReasonPoint] =
        run.stop == Pivot::Collinear ? stop::kCollinear : stop::kImpossible;
  }
}

void ZorMreg::storeLabels() {
  ResultsRecord& r = s.results;
  for (int i = 1; i <= mreg::line::kCount; ++i) r.resultLabel[i] = kStatisticLabels[i - 1];
  r.tableTitle[0] = "";
  // The blanks place the headings at characters 7, 24, 44 and 59 of the line.
  r.tableTitle[1] = blanks(6) + "Variable" + blanks(9) + "B-Coeff" + blanks(13) + "Beta" + blanks(11) + "T-Value";
  r.tableTitle[2] = "";
  r.tableTitle[3] = "";
  r.tableColumns = 2;
  // Both formats are padded to 17 characters, so the two columns have equal width.
  r.tableFormat[0] = "###,###,###      ";
  r.tableFormat[1] = "###,###,###.###  ";
}

// Must run after storeIterations, which clears the table columns up to kListingLastColumn and
// would erase the residuals. The matrix is laid out as in correlation input, means in column n + 1
// and deviations in n + 2, and is narrowed to float; the residuals are computed from the unrounded
// problem.
void ZorMreg::storeRawDataResults(const mreg::Problem& problem, const mreg::Fit& last) {
  const int n = problem.variables();
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) s.summaryMatrix[i][j] = static_cast<float>(problem.correlation(i, j));
    s.summaryMatrix[i][n + 1] = static_cast<float>(problem.mean[static_cast<std::size_t>(i - 1)]);
    s.summaryMatrix[i][n + 2] = static_cast<float>(problem.deviation[static_cast<std::size_t>(i - 1)]);
  }
  const std::vector<mreg::Residual> res = mreg::residuals(problem, last);
  for (std::size_t j = 0; j < res.size(); ++j) {
    // Observation 1 goes to point 1, as point 0 does not hold an observation.
    const std::size_t p = j + 1;
    s.dataTable[kListingFirstColumn][p] = res[j].actual;
    s.dataTable[kListingFirstColumn + 1][p] = res[j].predicted;
    s.dataTable[kListingFirstColumn + 2][p] = res[j].residual;
  }
  ResultsRecord& r = s.results;
  setResidualListing(r);
}

}  // namespace

void registerZorMreg(Registry& r) {
  r.add(Programs::ZORMREG, [](Context& ctx) { return std::make_unique<ZorMreg>(ctx); });
}

}  // namespace zor
