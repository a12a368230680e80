// ZORVIEW: the pages of multiple regression: the problem description with the
// stepping sequence, the correlation matrix of correlation data, and for each
// iteration its coefficient page and its statistics page.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/distributions.h"
#include "framework/modules/mreg.h"
#include "framework/numbers.h"
#include "view/estimate.h"
#include "view/pages.h"

namespace zor::view {

namespace {

using namespace mreg;

std::string nameOf(const SharedState& s, int column) {
  return column >= 0 && column <= 25 ? s.columnName[column] : std::string();
}

void printProblem(Report& r) {
  const SharedState& s = r.s;
  r.problemLine("Number of Variables:", plainInteger(s.columnCount));
  r.problemLine("Number of Data points:", plainInteger(s.observationCount));
  r.problemLine("Alpha Error:", plainOrUndefined(s.alphaError));
  r.problemLine("Critical T-Value:", plainOrUndefined(s.criticalValue));
  r.problemLine("Critical F-Value", plainOrUndefined(s.criticalF));
  r.problemLine("Dependent Variable:", dependentVariableText(s));
  if (s.problemOption2 == kSelfStepwise) {
    r.con.printAt(r.con.row(), 5, "Stepping Sequence:");
    const int steps = std::clamp(s.columnCount - 1, 0, 10);
    for (int i = 1; i <= steps; ++i) {
      if (i > 1 && (i - 1) % 5 == 0) r.lineEnd();
      r.con.printAt(r.con.row(), 45 + ((i - 1) % 5) * 6, formatUsing("\\    \\", nameOf(s, s.setupList[i])));
    }
    r.lineEnd();
    r.lineEnd();
    r.lineEnd();
  } else {
    r.lineEnd();
  }
}

void printCorrelationMatrix(Report& r) {
  const SharedState& s = r.s;
  Console& con = r.con;
  Ui& ui = r.ui;
  const int n = std::clamp(s.columnCount, 0, 10);
  if (con.row() + n + 2 > 23) r.pageBreak();
  // Ten variables leave out the first column, so that the matrix fits.
  const int firstColumn = n == 10 ? 2 : 1;
  ui.useMessage();
  con.printAt(con.row(), 1, blanks(6));
  for (int j = firstColumn; j <= n; ++j) con.print(formatUsing("  \\    \\", s.columnName[j]));
  r.touchRow(con.row());
  r.lineEnd();
  r.lineEnd();
  r.lineEnd();
  for (int i = 1; i <= n; ++i) {
    const int row = con.row();
    ui.useMessage();
    con.printAt(row, 1, formatUsing("\\    \\", s.columnName[i]));
    ui.useInput();
    con.print(blanks(8 * std::max(i - firstColumn, 0)));
    for (int j = std::max(i, firstColumn); j <= n; ++j) {
      if (j == i) {
        con.print("  1     ");
      } else {
        con.print(pictureOrUndefined(" ##.####", s.summaryMatrix[i][j]));
      }
    }
    r.touchRow(row);
    r.lineEnd();
  }
  if (con.row() < 22) {
    r.lineEnd();
    r.lineEnd();
  }
  if (con.row() + n + 2 > 23) r.pageBreak();
  ui.useMessage();
  con.printAt(con.row(), 1, blanks(6) + "Variable " + blanks(20) + "Mean Value" + blanks(12) + "Standard Deviation");
  r.touchRow(con.row());
  r.lineEnd();
  r.lineEnd();
  for (int i = 1; i <= n; ++i) {
    const int row = con.row();
    const double mean = s.summaryMatrix[i][n + 1];
    const double deviation = s.summaryMatrix[i][n + 2];
    ui.useMessage();
    con.printAt(row, 1, formatUsing("         \\   \\ ", s.columnName[i]));
    ui.useInput();
    con.print(blanks(15) + pictureOrUndefined(wholeOrDecimal(mean, "###,###,###    ", "###,###,###.###"), mean));
    con.print(blanks(15) +
              pictureOrUndefined(wholeOrDecimal(deviation, "###,###,###    ", "###,###,###.###"), deviation));
    r.touchRow(row);
    r.lineEnd();
  }
}

void printListing(Report& r) {
  if (isCorrelationData(r.s)) {
    printCorrelationMatrix(r);
  } else {
    r.printColumnListing(false);
  }
}

// The box that ends the iterations when there are fewer than a full run's.
void printNoticeBox(Report& r, std::string_view text) {
  r.ui.kind = kind::kEditData;
  r.ui.useMessage();
  for (int row : {10, 11, 13}) r.con.printAt(row, 1, blanks(9));
  r.con.locate(9, 1);
  r.ui.drawBlockBox(10, 206, 3);
  r.ui.useInput();
  r.con.printAt(11, 14, text);
  r.ui.beep();
  r.out.copyFirstRow = 9;
  r.out.copyLastRow = 13;
  r.con.locate(14, 1);
  r.pager.copyRows();
}

// "STEPPING STOPS AT " + the name + why, centred like the other texts of the
// box.
std::string stopText(const std::string& name, int reason) {
  const std::string why = reason == stop::kImpossible ? ": CORRELATIONS NOT POSSIBLE" : ": COLLINEAR WITH THE MODEL";
  const std::string text = "STEPPING STOPS AT " + name + why;
  return blanks(std::max(0, (52 - static_cast<int>(text.size())) / 2)) + text;
}

constexpr int kFrameLeft = 5;  // the forecast form's frame, columns 5 to 73

// The forecast of the last iteration's model: a value of every variable in
// it is typed on the form, and the estimate of the dependent variable is the
// intercept (at three decimals) plus each coefficient times its value.
void forecastDialog(Report& r) {
  const SharedState& s = r.s;
  Ui& ui = r.ui;
  const int it = std::clamp(s.results.resultCount, 1, kMaxIterations);
  const int rows = coefficientRows(s, it);
  const double b0 = roundedEstimate(intercept(s, it));
  const std::string dependent = nameOf(s, s.dependentVariable);
  // The intercept at its three decimals, with no more digits than it has
  // (91.18, not 91.18000000000001); the plain form ends with a blank.
  std::string b0Text = plainDoubleExact(b0);
  b0Text.pop_back();
  drawEstimateFrame(r, "   Forecasting   ",
                    dependent + "  = " + b0Text + " +  " + chr(228) + "(" + chr(225) + " * x)", kFrameLeft, rows + 1);
  ui.useMisc();
  ui.printAt(7, 13, "Variable");
  ui.printAt(7, 24, chr(225) + "-Coefficient");
  ui.printAt(7, 38, "Significant");
  ui.printAt(7, 55, "Value");
  ui.useMessage();
  for (int row = 1; row <= rows; ++row) {
    ui.printAt(row + 7, 15, nameOf(s, variableNumber(s, it, row)));
    ui.printAt(row + 7, 24, formatUsing("##,###.####", coefficient(s, it, row, table::kCoefficient)));
    const bool significant = std::fabs(coefficient(s, it, row, table::kTValue)) > s.criticalValue;
    ui.printAt(row + 7, 42, significant ? "yes" : "no");
  }
  do {
    double estimate = 0;
    for (int row = 1; row <= rows; ++row) {
      estimate += coefficient(s, it, row, table::kCoefficient) * readEstimateValue(r, row + 7, 55, kFrameLeft);
    }
    printEstimateResult(r, rows + 10, kFrameLeft, dependent + " est. =   ", estimateText(estimate + b0));
    copyEstimateForm(r);
  } while (askAnotherEstimate(r) == 'Y');
}

void printResults(Report& r) {
  SharedState& s = r.s;
  ResultsRecord& rec = s.results;
  const int n = std::clamp(rec.resultCount, 0, 9);
  if (n == 0) {
    printNoticeBox(r, "NO SIGNIFICANT VARIABLES WITH CURRENT TEST STATISTIC");
    return;
  }
  const int columns = std::clamp(rec.tableColumns, 0, 3);
  for (int it = 1; it <= n; ++it) {
    // The coefficient page.
    if (it == 1) {
      rec.tableTitle[0] = "";
    } else {
      r.drawReportHeading();
      rec.tableTitle[0] = "Iteration" + textInteger(it);
    }
    // A stepwise iteration after a removal holds fewer rows than its number.
    rec.tableRows = coefficientRows(s, it);
    // Each coefficient's t is tested two sided on the error's degrees of
    // freedom of the iteration's own model.
    const double errorDof = statistic(s, it, line::kDfError);
    std::vector<double> pValues;
    for (int row = 1; row <= rec.tableRows; ++row) {
      std::string label = blanks(8) + nameOf(s, variableNumber(s, it, row));
      label.resize(std::max<std::size_t>(label.size(), 15), ' ');
      rec.tableRowLabel[row] = label;
      for (int c = 0; c <= columns; ++c) rec.resultTable[row][c] = coefficient(s, it, row, c);
      pValues.push_back(dist::tPValue(coefficient(s, it, row, table::kTValue), errorDof, dist::Tail::Two));
    }
    r.printResultTable(false, pValues);
    r.lineEnd();
    r.lineEnd();
    const int row = r.con.row();
    r.ui.useMessage();
    r.con.printAt(row, 5, "B0 Intercept:");
    r.con.printAt(row + 1, 5, "Critical T-Value:");
    r.ui.useInput();
    const double b0 = intercept(s, it);
    const double critical = s.criticalValue;
    r.con.printAt(row, 25, pictureOrUndefined(wholeOrDecimal(b0, rec.tableFormat[0], rec.tableFormat[1]), b0));
    r.con.printAt(row + 1, 25,
                  pictureOrUndefined(wholeOrDecimal(critical, rec.tableFormat[0], rec.tableFormat[1]), critical));
    r.touchRow(row + 1);
    r.con.locate(row + 2, 1);
    r.copyPage();

    // The statistics page.
    r.drawReportHeading();
    std::string title = "Results";
    if (n > 1) title += " for Iteration " + textInteger(it);
    r.ui.useMisc();
    r.ui.printCentred(r.con.row(), title);
    r.lineEnd();
    r.lineEnd();
    r.lineEnd();
    for (int i = 1; i <= line::kCount; ++i) rec.resultValue[i] = statistic(s, it, i);
    r.labelColumn = 5;
    r.valueColumn = 45;
    r.labelOffset = 0;
    r.spacing = 1;
    static constexpr int kGroups[][2] = {{1, 3}, {4, 5}, {6, 8}, {9, 10}, {11, 11}, {12, 13}};
    bool firstGroup = true;
    for (const auto& g : kGroups) {
      if (!firstGroup) r.lineEnd();
      firstGroup = false;
      r.printLabelledValues(g[0], g[1]);
    }
    // The F of the iteration's model on its own degrees of freedom.
    r.printPValue(dist::fPValue(rec.resultValue[line::kComputedF], rec.resultValue[line::kDfRegression],
                                rec.resultValue[line::kDfError]));
    r.copyPage();
  }
  if (isStepwise(s)) {
    // A run that stopped before a variable it could not enter says why: the
    // variables after it were never tested.
    const int stopped = stopVariable(s);
    if (stopped != 0) {
      printNoticeBox(r, stopText(nameOf(s, stopped), stopReason(s)));
    } else if (n < s.columnCount - 1) {
      printNoticeBox(r, "        REMAINING VARIABLES ARE INSIGNIFICANT");
    }
  }
  if (!isCorrelationData(s)) {
    r.offerResidualAnalysis();
    if (r.ui.askYesNoBox("Correlation Coefficients") == 'Y') {
      r.drawReportHeading();
      printCorrelationMatrix(r);
      r.copyPage();
    }
  }
  if (!isAutoStepwise(s) && r.ui.askYesNoBox("Forecasting") == 'Y') forecastDialog(r);
}

std::string iteration(const SharedState& s) { return isStepwise(s) ? " - Iteration 1" : ""; }

}  // namespace

const ModulePages& mregPages() {
  static const ModulePages pages{
      .problemBlock = printProblem, .dataListing = printListing, .results = printResults, .resultsSuffix = iteration};
  return pages;
}

}  // namespace zor::view
