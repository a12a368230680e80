// ZORVIEW: the results section, laid out by module.
#include <algorithm>
#include <cmath>

#include "framework/numbers.h"
#include "view/zorview.h"

namespace zor::view {

// Turns the results record into report pages, with a layout for each module that needs its own and
// a plain list for the rest. printResults first sets the label, value and picture settings to
// their standard values, then hands over to one layout, which may change them. The layouts read
// the results record and the data table through s, since part of the figures sit in data table
// columns, and finish a page with copyPage. An aborted run shows up here as a state, not an
// exception, so aborted() is tested before the next page or question.
void ZorView::printResults() {
  const Module m = moduleOf(s);
  labelColumn_ = 5;
  valueColumn_ = 45;
  labelOffset_ = 0;
  spacing_ = 1;
  wholePicture_ = "###,###,###,###";
  decimalPicture_ = "###,###,###,###.####";
  if (m == Module::DSTA) {
    printDstaResults();
  } else if (m == Module::MREG) {
    printMregResults();
  } else if (m == Module::ANOV) {
    printAnovResults();
  } else if (m == Module::TIMS) {
    printTimsResults();
  } else if (m == Module::CHIS) {
    printChisResults();
  } else if (m == Module::NPAR) {
    printProblemBlock();
    if (aborted()) return;
    printStandardList(true);
    if (aborted()) return;
    copyPage();
  } else if (m == Module::HYPT) {
    printStandardList(true);
    if (aborted()) return;
    copyPage();
    if (aborted()) return;
    if (offerTable() && !aborted()) copyPage();
  } else if (m == Module::SREG) {
    printSregResults();
  } else {
    // Any other module: its result lines, and its table when it has one.
    printStandardList(false);
    if (aborted()) return;
    copyPage();
    if (aborted()) return;
    if (s.results.tableRows > 0 && offerTable() && !aborted()) copyPage();
  }
}

// ------------------------------------------------------------ DSTA

void ZorView::printDstaResults() {
  valueColumn_ = 40;
  wholePicture_ = "###,###,###";
  decimalPicture_ = "###,###,###.####";
  spacing_ = 2;
  printDstaLines(s.problemOption1 == 1);
  if (aborted()) return;
  copyPage();
  if (aborted()) return;
  // Raw data (problemOption1 0) can be shown as classes too, which problemOption2 1 asks for.
  // printConvertedData sets problemOption1 to 1 only while it runs, so the test below still needs
  // this flag.
  const bool converted = s.problemOption1 == 0 && s.problemOption2 == 1;
  if (converted) {
    printConvertedData();
    if (aborted()) return;
  }
  // The result table is offered only where there are classes; raw data without conversion end
  // after the first page.
  if (s.problemOption1 == 1 || converted) {
    if (offerTable() && !aborted()) copyPage();
  }
}

void ZorView::printDstaLines(bool group) {
  if (group) {
    printLabelledValues(7, 8);
    if (aborted()) return;
    printGroupModes();
  } else {
    printLabelledValues(1, 2);
    if (aborted()) return;
    printRawModes();
  }
  if (aborted()) return;
  lineEnd();
  if (aborted()) return;
  if (group) {
    printLabelledValues(10, 12);
  } else {
    printLabelledValues(4, 6);
  }
}

// Prints one line per mode: result value 3 gives their number, column 8 of the data table the
// modes themselves.
void ZorView::printRawModes() {
  const ResultsRecord& r = s.results;
  // A count that is not finite or is below 1 leads to the "none" line, so such a value never
  // reaches the conversion to int. A count of 140 would be cut to 100.
  const double count = r.resultValue[3];
  // Column 8 holds at most 100 modes.
  const int modes = std::isfinite(count) && std::floor(count) > 0 ? static_cast<int>(std::nearbyint(std::min(count, 100.0))) : 0;
  if (modes == 0) {
    printNoMode(r.resultLabel[3]);
    return;
  }
  for (int i = 1; i <= modes; ++i) {
    const int row = con.row();
    const double x = s.dataTable[8][i];
    ui.useMessage();
    con.printAt(row, 5, r.resultLabel[3]);
    ui.useInput();
    con.printAt(row, 40,
                pictureOrUndefined(nearlyWhole(x, 0.0001) ? "###,###,###,###" : "###,###,###,###.####", x));
    touchRow(row);
    lineEnd();
    if (aborted()) return;
    if (spacing_ == 2 && con.row() < 24) con.newLine();
    // The page is turned only when another mode follows, so the last one leaves no empty page
    // behind.
    if (i < modes && con.row() > 22 && !pageBreak()) return;
  }
}

// Finds the modal classes by searching for them: result value 9 is the modal count, and each class
// whose count in column 7 equals it is printed as its limits from columns 5 and 6. Counts of 4, 9
// and 9 with a modal count of 9 give two lines.
void ZorView::printGroupModes() {
  const ResultsRecord& r = s.results;
  const float modal = r.resultValue[9];
  const int classes = std::clamp(s.observationCount, 0, 100);
  bool shown = false;
  // A modal class value of 0 means no class holds more than one value.
  if (std::isfinite(modal) && modal != 0) {
    for (int i = 1; i <= classes; ++i) {
      // The modal count is a float, so the class count is narrowed to float as well; compared as a
      // double, a value that float cannot hold exactly would not match.
      if (static_cast<float>(s.dataTable[7][i]) != modal) continue;
      if (shown && con.row() > 22 && !pageBreak()) return;
      const int row = con.row();
      const double lower = s.dataTable[5][i];
      const double upper = s.dataTable[6][i];
      // Both limits share one picture, so the limits 10 and 19.5 both print with decimals.
      const std::string& picture =
          nearlyWhole(lower, 0.001) && nearlyWhole(upper, 0.001) ? "  #####      " : "  ######.###  ";
      ui.useMessage();
      con.printAt(row, 5, r.resultLabel[9]);
      ui.useInput();
      con.printAt(row, 40, pictureOrUndefined(picture, lower) + "-" + pictureOrUndefined(picture, upper));
      touchRow(row);
      lineEnd();
      if (aborted()) return;
      if (spacing_ == 2 && con.row() < 24) con.newLine();
      shown = true;
    }
  }
  // Reached also when no class count equals the modal count, so the mode line is not simply left
  // out.
  if (!shown) printNoMode(r.resultLabel[9]);
}

// The mode line of data without a mode: the label and "none".
void ZorView::printNoMode(const std::string& label) {
  const int row = con.row();
  ui.useMessage();
  con.printAt(row, 5, label);
  ui.useInput();
  con.printAt(row, 46, "none");
  touchRow(row);
  lineEnd();
  if (spacing_ == 2 && con.row() < 24) con.newLine();
}

void ZorView::printConvertedData() {
  // The classes shown as a group-data problem; the raw data come back when
  // the section ends, whichever way it ends.
  StateRestore restore(s);
  // The raw column moves to column 4 with its point count and name, which frees columns 1 to 3 for
  // the class limits and counts taken from columns 5 to 7.
  std::swap(s.dataTable[1], s.dataTable[4]);
  std::swap(s.pointCount[1], s.pointCount[4]);
  std::swap(s.columnName[1], s.columnName[4]);
  const int classes = std::clamp(s.observationCount, 0, 100);
  for (int j = 1; j <= classes; ++j) {
    s.dataTable[1][j] = s.dataTable[5][j];
    s.dataTable[2][j] = s.dataTable[6][j];
    s.dataTable[3][j] = s.dataTable[7][j];
  }
  s.columnName[1] = "Lower";
  s.columnName[2] = "Upper";
  s.columnName[3] = "Count";
  for (int k = 1; k <= 3; ++k) s.pointCount[k] = classes;
  // From here on the problem block and the data listing see group data of three columns, so both
  // settings must be in place before those printers run.
  s.problemOption1 = 1;
  s.columnCount = 3;

  drawReportHeading();
  ui.useMisc();
  con.printAt(3, 33, "Converted Data");
  con.locate(6, 1);
  printProblemBlock();
  if (aborted()) return;
  printDataListing();
  if (aborted()) return;
  copyPage();
  if (aborted()) return;
  newPageTitled("Group Data Results");
  printDstaLines(true);
  if (aborted()) return;
  copyPage();
}

// ------------------------------------------------------------ MREG

void ZorView::printInsignificanceBox(std::string_view text) {
  ui.kind = kind::kEditData;
  ui.useMessage();
  for (int row : {10, 11, 13}) con.printAt(row, 1, blanks(9));
  con.locate(9, 1);
  ui.drawBlockBox(10, 206, 3);
  ui.useInput();
  con.printAt(11, 14, text);
  ui.beep();
  // Limits the copy to the rows of the box; the range has to be set before copyScreenPage is
  // called.
  out_.copyFirstRow = 9;
  out_.copyLastRow = 13;
  con.locate(14, 1);
  out_.copyScreenPage();
}

// Prints two pages per iteration, coefficients and then statistics. Each iteration's figures are
// copied from the data table into the results record, where the generic printers find them, so the
// record is overwritten on every pass and keeps the last iteration's values. Without any iteration
// only a box is shown.
void ZorView::printMregResults() {
  ResultsRecord& r = s.results;
  const int n = std::clamp(r.resultCount, 0, 9);
  if (n == 0) {
    printInsignificanceBox("NO SIGNIFICANT VARIABLES WITH CURRENT TEST STATISTIC");
    return;
  }
  const int columns = std::clamp(r.tableColumns, 0, 3);
  for (int it = 1; it <= n; ++it) {
    // The coefficient page.
    if (it == 1) {
      // The first iteration continues on the page that is already open; the later ones draw a
      // heading first.
      r.tableTitle[0] = "";
    } else {
      drawReportHeading();
      r.tableTitle[0] = "Iteration" + textInteger(it);
    }
    // With problemOption2 0 the model holds all columnCount - 1 variables at once. Otherwise
    // iteration it lists it variables, so iteration 3 has three rows. The limit of 10 is the
    // length of one iteration's block in the columns read below.
    r.tableRows = std::clamp(s.problemOption2 == 0 ? s.columnCount - 1 : it, 0, 10);
    for (int row = 1; row <= r.tableRows; ++row) {
      // Each iteration owns ten points, counted from 0: row 1 of iteration 1 is point 0, and row 2
      // of iteration 3 is 30 - 11 + 2 = 21.
      const int point = 10 * it - 11 + row;
      const double number = s.dataTable[15][point];
      // The variable number is stored as a double, so it is limited to 0-25 before it becomes an
      // index; one that is not finite selects name 0.
      const int variable = std::isfinite(number) ? static_cast<int>(std::nearbyint(std::clamp(number, 0.0, 25.0))) : 0;
      std::string label = blanks(8) + s.columnName[variable];
      // Pads short labels to 15 columns but never cuts a longer one.
      label.resize(std::max<std::size_t>(label.size(), 15), ' ');
      r.tableRowLabel[row] = label;
      for (int c = 0; c <= columns; ++c) r.resultTable[row][c] = static_cast<float>(s.dataTable[16 + c][point]);
    }
    printResultTable();
    if (aborted()) return;
    lineEnd();
    lineEnd();
    if (aborted()) return;
    const int row = con.row();
    ui.useMessage();
    con.printAt(row, 5, "B0 Intercept:");
    con.printAt(row + 1, 5, "Critical T-Value:");
    ui.useInput();
    // The intercept is at the first point of the iteration's block in column 19, which is point 20
    // for iteration 3.
    const double intercept = s.dataTable[19][10 * it - 10];
    const double critical = s.criticalValue;
    con.printAt(row, 25, pictureOrUndefined(nearlyWhole(intercept, 0.001) ? r.tableFormat[0] : r.tableFormat[1], intercept));
    con.printAt(row + 1, 25, pictureOrUndefined(nearlyWhole(critical, 0.001) ? r.tableFormat[0] : r.tableFormat[1], critical));
    touchRow(row + 1);
    con.locate(row + 2, 1);
    copyPage();
    if (aborted()) return;

    // The statistics page.
    drawReportHeading();
    std::string title = "Results";
    if (n > 1) title += " for Iteration " + textInteger(it);
    ui.useMisc();
    ui.printCentred(con.row(), title);
    lineEnd();
    lineEnd();
    lineEnd();
    // Each iteration has 20 points for its 13 statistics, and a column of 100 holds five
    // iterations. Iteration 5 reads points 81 to 93 of column 12; iteration 6 starts again at
    // point 1 of column 13.
    for (int i = 1; i <= 13; ++i) {
      r.resultValue[i] = it <= 5 ? static_cast<float>(s.dataTable[12][20 * it - 20 + i])
                                 : static_cast<float>(s.dataTable[13][20 * it - 120 + i]);
    }
    labelColumn_ = 5;
    valueColumn_ = 45;
    labelOffset_ = 0;
    spacing_ = 1;
    static constexpr int kGroups[][2] = {{1, 3}, {4, 5}, {6, 8}, {9, 10}, {11, 11}, {12, 13}};
    bool firstGroup = true;
    for (const auto& g : kGroups) {
      if (!firstGroup) lineEnd();
      firstGroup = false;
      if (aborted()) return;
      printLabelledValues(g[0], g[1]);
      if (aborted()) return;
    }
    copyPage();
    if (aborted()) return;
  }
  // In the stepwise case an iteration adds one variable, so fewer iterations than variables means
  // that some stayed out: with 5 columns and 2 iterations, 2 of the 4 variables remain.
  if (s.problemOption2 > 0 && n < s.columnCount - 1) {
    printInsignificanceBox("        REMAINING VARIABLES ARE INSIGNIFICANT");
    if (aborted()) return;
  }
  if (s.problemOption1 == 0) {
    offerResidualAnalysis();
    if (aborted()) return;
    if (ui.askYesNoBox("Correlation Coefficients") == 'Y') {
      drawReportHeading();
      printCorrelationMatrix();
      if (aborted()) return;
      copyPage();
    }
  }
  // The forecasting dialog that follows for the full and self-stepwise
  // models is not offered yet.
}

// ------------------------------------------------------------ ANOV, TIMS, CHIS, SREG

void ZorView::printAnovResults() {
  const ResultsRecord& r = s.results;
  printResultTable();
  if (aborted()) return;
  lineEnd();
  lineEnd();
  if (aborted()) return;
  // A single table cell that is not finite takes the decisions off every line; the values are
  // still printed.
  bool computable = true;
  for (int row = 1; row <= std::clamp(r.tableRows, 0, 20); ++row) {
    for (int c = 0; c <= std::clamp(r.tableColumns, 0, 3); ++c) {
      if (!std::isfinite(r.resultTable[row][c])) computable = false;
    }
  }
  for (int i = 1; i <= std::clamp(r.resultCount, 0, 10); ++i) {
    if (con.row() > 23 && !pageBreak()) return;
    const int row = con.row();
    ui.useMessage();
    con.printAt(row, 5, r.resultLabel[i]);
    ui.useInput();
    con.print(plainOrUndefined(r.resultValue[i]));
    if (computable) {
      ui.useMisc();
      // The setupList entry with the line's own number carries the decision: 0 rejects, anything
      // else accepts.
      con.printAt(row, 45, s.setupList[i] == 0 ? "Reject" : "Accept");
      ui.useMessage();
      con.print(" Null Hypothesis");
    }
    touchRow(row);
    lineEnd();
    if (aborted()) return;
  }
  copyPage();
}

void ZorView::printTimsResults() {
  const ResultsRecord& r = s.results;
  const bool trend = s.problemOption1 == 0;
  const int model = s.problemOption2;
  printProblemBlock();
  if (aborted()) return;
  if (trend && model == 3) {
    printStandardList(false);
  } else {
    printPointListing();
  }
  if (aborted()) return;
  if (model >= 1 && model <= 3) {
    if (con.row() > 21) {
      if (!pageBreak()) return;
    } else {
      lineEnd();
    }
    if (trend && model <= 2) {
      printStandardList(false);
    } else {
      // The label just past the counted result lines is a text of its own, printed without a
      // value: with a resultCount of 5 it is label 6.
      const int line = std::clamp(r.resultCount + 1, 0, 20);
      ui.useMisc();
      con.printAt(con.row(), 5, r.resultLabel[line]);
      touchRow(con.row());
      lineEnd();
    }
  } else if (model == 4) {
    // Keeps 11 rows free so that the table is not split: from row 12 it stays on this page, from
    // row 13 it moves to a new one.
    if (con.row() + 11 > 23 && !pageBreak()) return;
    lineEnd();
    if (aborted()) return;
    printResultTable();
  }
  if (aborted()) return;
  copyPage();
  if (aborted()) return;
  if (trend && model == 3) offerResidualAnalysis();
}

void ZorView::printChisResults() {
  if (s.problemOption1 == 0) {
    {
      // The expected frequencies take the place of the observed ones for
      // the listing, and give it back afterwards.
      StateRestore restore(s);
      // One column and one row beyond the problem's own counts are exchanged too. With 3 points,
      // rows 1 to 4 change places with rows 21 to 24; the limit of 80 keeps j + 20 within the 100
      // points of a column.
      const int columns = std::min(s.columnCount + 1, 25);
      const int rows = std::min(s.pointCount[1] + 1, 80);
      for (int c = 1; c <= columns; ++c) {
        for (int j = 1; j <= rows; ++j) std::swap(s.dataTable[c][j], s.dataTable[c][j + 20]);
      }
      // The listing must stay inside this block: the guard ends with it, and the result lines
      // below work with the observed data again.
      printDataListing();
    }
    if (aborted()) return;
    if (con.row() > 15) {
      if (!pageBreak()) return;
    } else {
      lineEnd();
    }
  }
  printStandardList(true);
  if (aborted()) return;
  copyPage();
}

void ZorView::printSregResults() {
  labelColumn_ = 5;
  valueColumn_ = 45;
  labelOffset_ = 0;
  spacing_ = 1;
  con.locate(5, 1);
  static constexpr int kGroups[][2] = {{1, 2}, {3, 7}, {8, 11}, {12, 13}};
  bool firstGroup = true;
  for (const auto& g : kGroups) {
    if (!firstGroup) lineEnd();
    firstGroup = false;
    if (aborted()) return;
    printLabelledValues(g[0], g[1]);
    if (aborted()) return;
  }
  // The banner has a fixed row. The thirteen lines and three gaps that start at row 5 end above
  // it.
  con.locate(23, 1);
  printDecisionBanner();
  if (aborted()) return;
  copyPage();
  if (aborted()) return;
  offerResidualAnalysis();
  // The interval estimate that follows is not offered yet.
}

}  // namespace zor::view
