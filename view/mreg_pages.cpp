// ZORVIEW: the pages of multiple regression: the problem description with the
// stepping sequence, the correlation matrix of correlation data, and for each
// iteration its coefficient page and its statistics page.
#include <algorithm>
#include <cmath>

#include "framework/modules/mreg.h"
#include "framework/numbers.h"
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
  con.printAt(con.row(), 1,
              blanks(6) + "Variable " + blanks(20) + "Mean Value" + blanks(12) + "Standard Deviation");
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
    con.print(blanks(15) +
              pictureOrUndefined(nearlyWhole(mean, 0.001) ? "###,###,###    " : "###,###,###.###", mean));
    con.print(blanks(15) + pictureOrUndefined(nearlyWhole(deviation, 0.001) ? "###,###,###    " : "###,###,###.###",
                                              deviation));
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

void printInsignificanceBox(Report& r, std::string_view text) {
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

void printResults(Report& r) {
  SharedState& s = r.s;
  ResultsRecord& rec = s.results;
  const int n = std::clamp(rec.resultCount, 0, 9);
  if (n == 0) {
    printInsignificanceBox(r, "NO SIGNIFICANT VARIABLES WITH CURRENT TEST STATISTIC");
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
    rec.tableRows = std::clamp(s.problemOption2 == kFull ? s.columnCount - 1 : it, 0, 10);
    for (int row = 1; row <= rec.tableRows; ++row) {
      const int point = 10 * it - 11 + row;
      const double number = s.dataTable[column::kVariableNumbers][point];
      const int variable = std::isfinite(number) ? static_cast<int>(std::nearbyint(std::clamp(number, 0.0, 25.0))) : 0;
      std::string label = blanks(8) + s.columnName[variable];
      label.resize(std::max<std::size_t>(label.size(), 15), ' ');
      rec.tableRowLabel[row] = label;
      for (int c = 0; c <= columns; ++c) {
        rec.resultTable[row][c] = s.dataTable[column::kCoefficients + c][point];
      }
    }
    r.printResultTable();
    r.lineEnd();
    r.lineEnd();
    const int row = r.con.row();
    r.ui.useMessage();
    r.con.printAt(row, 5, "B0 Intercept:");
    r.con.printAt(row + 1, 5, "Critical T-Value:");
    r.ui.useInput();
    const double intercept = s.dataTable[column::kIntercepts][10 * it - 10];
    const double critical = s.criticalValue;
    r.con.printAt(row, 25,
                  pictureOrUndefined(nearlyWhole(intercept, 0.001) ? rec.tableFormat[0] : rec.tableFormat[1], intercept));
    r.con.printAt(row + 1, 25,
                  pictureOrUndefined(nearlyWhole(critical, 0.001) ? rec.tableFormat[0] : rec.tableFormat[1], critical));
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
    for (int i = 1; i <= 13; ++i) {
      rec.resultValue[i] = it <= 5 ? s.dataTable[column::kStatistics][20 * it - 20 + i]
                                   : s.dataTable[column::kMoreStatistics][20 * it - 120 + i];
    }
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
    r.copyPage();
  }
  if (isStepwise(s) && n < s.columnCount - 1) {
    printInsignificanceBox(r, "        REMAINING VARIABLES ARE INSIGNIFICANT");
  }
  if (!isCorrelationData(s)) {
    r.offerResidualAnalysis();
    if (r.ui.askYesNoBox("Correlation Coefficients") == 'Y') {
      r.drawReportHeading();
      printCorrelationMatrix(r);
      r.copyPage();
    }
  }
  // The forecasting dialog that follows for the full and self-stepwise
  // models is not offered yet.
}

std::string iteration(const SharedState& s) { return isStepwise(s) ? " - Iteration 1" : ""; }

}  // namespace

const ModulePages& mregPages() {
  static const ModulePages pages{
      .problemBlock = printProblem, .dataListing = printListing, .results = printResults, .resultsSuffix = iteration};
  return pages;
}

}  // namespace zor::view
