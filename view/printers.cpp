// ZORVIEW: the generic printers of the results record: labelled result lines,
// the decision banner, the result table, the point listing and the optional
// pages offered with a yes/no box.
#include <algorithm>
#include <cmath>

#include "framework/numbers.h"
#include "view/zorview.h"

namespace zor::view {

// The line index picks the value, while labelOffset_ plus that index picks the label, so a label
// can come from another line of the record. A label index outside 0 to 20 prints an empty label
// and still its value. An aborted output, or a page break that returns false, ends the printing at
// once.
void ZorView::printLabelledValues(int first, int last) {
  const ResultsRecord& r = s.results;
  first = std::max(first, 0);
  last = std::min(last, 20);
  for (int i = first; i <= last; ++i) {
    const int row = con.row();
    ui.useMessage();
    const int labelIndex = labelOffset_ + i;
    con.printAt(row, labelColumn_, labelIndex >= 0 && labelIndex <= 20 ? r.resultLabel[labelIndex] : "");
    ui.useInput();
    const double v = r.resultValue[i];
    con.printAt(row, valueColumn_, pictureOrUndefined(nearlyWhole(v, 0.0001) ? wholePicture_ : decimalPicture_, v));
    touchRow(row);
    lineEnd();
    if (aborted()) return;
    if (spacing_ == 2 && con.row() < 24) con.newLine();
    if (i < last && con.row() > 23 && !pageBreak()) return;
  }
}

void ZorView::printDecisionBanner() {
  // No decision stands on a statistic that could not be computed.
  const ResultsRecord& r = s.results;
  // Looks only at the lines in use, 1 to resultCount and at most 20; the first one that is not
  // finite drops the whole banner.
  for (int i = 1; i <= std::min(r.resultCount, 20); ++i) {
    if (!std::isfinite(r.resultValue[i])) return;
  }
  ui.useMisc();
  const int row = con.row();
  con.printAt(row, 18, std::string(r.nullDecision == 0 ? "R E J E C T" : "A C C E P T") + blanks(4) + "N U L L" +
                           blanks(4) + "H Y P O T H E S I S");
  touchRow(row);
  lineEnd();
}

void ZorView::printResultTable() {
  const ResultsRecord& r = s.results;
  if (!r.tableTitle[0].empty()) {
    ui.useMisc();
    ui.printCentred(con.row(), r.tableTitle[0]);
    touchRow(con.row());
    lineEnd();
    lineEnd();
  }
  ui.useMessage();
  for (int k = 1; k <= 3; ++k) {
    // An empty heading takes no row, so what follows moves up.
    if (r.tableTitle[k].empty()) continue;
    con.printAt(con.row(), 1, r.tableTitle[k]);
    touchRow(con.row());
    lineEnd();
  }
  lineEnd();
  if (aborted()) return;
  const int rows = std::clamp(r.tableRows, 0, 20);
  const int columns = std::clamp(r.tableColumns, 0, 3);
  for (int row = 1; row <= rows; ++row) {
    if (con.row() > 23 && !pageBreak()) return;
    int m = columns;
    // The last two rows of the analysis-of-variance table are shorter.
    if (isModule(s, Module::ANOV) && row > rows - 2) m = columns - (row - (rows - 2));
    ui.useMessage();
    con.printAt(con.row(), 1, r.tableRowLabel[row]);
    ui.useInput();
    // m is the index of the last cell, not a count: 3 prints four cells. In an
    // analysis-of-variance table with 6 rows and 3 columns, row 5 gets m = 3 - (5 - 4) = 2 and row
    // 6 gets 1, so they print three cells and two.
    for (int c = 0; c <= m; ++c) {
      const double x = r.resultTable[row][c];
      con.print(pictureOrUndefined(nearlyWhole(x, 0.001) ? r.tableFormat[0] : r.tableFormat[1], x));
    }
    touchRow(con.row());
    lineEnd();
    if (aborted()) return;
  }
}

void ZorView::printPointListing() {
  const ResultsRecord& r = s.results;
  const int n = std::clamp(s.pointCount[1], 0, 100);
  const bool seasonal = isModule(s, Module::TIMS) && s.problemOption2 == 4;
  for (int p = 1; p <= n; ++p) {
    // Row 3 is taken for the top of a fresh page, so the title and headings are printed again
    // there.
    if (p == 1 || con.row() == 3) {
      if (!r.listTitle[0].empty()) {
        ui.useMisc();
        ui.printCentred(con.row(), r.listTitle[0]);
        touchRow(con.row());
        lineEnd();
        lineEnd();
      }
      ui.useMessage();
      for (int k = 1; k <= 2; ++k) {
        if (r.listTitle[k].empty()) continue;
        con.printAt(con.row(), 1, r.listTitle[k]);
        touchRow(con.row());
        lineEnd();
      }
      lineEnd();
      if (aborted()) return;
    }
    const int row = con.row();
    ui.useMessage();
    con.locate(row, 1);
    if (seasonal) {
      // Point 7 gives quarter 3; point 8 gives 4, where the bare remainder would give 0.
      const int q = p % 4 == 0 ? 4 : p % 4;
      if (q == 1) {
        const double year = std::nearbyint(p * 0.25 + 1);
        con.print(formatUsing(r.listYearFormat, {UsingItem(year), UsingItem(static_cast<double>(q))}));
      } else {
        con.print(formatUsing(r.listNumberFormat, q));
      }
    } else {
      con.print(formatUsing(r.listNumberFormat, p));
    }
    ui.useInput();
    for (int column = 21; column <= 23; ++column) {
      // The first two and last two points have no value in columns 22 and 23: with 12 points,
      // these are 1, 2, 11 and 12. The blank text keeps the row's shape.
      if (seasonal && column >= 22 && (p <= 2 || p > n - 2)) {
        con.print(r.listBlankText);
        continue;
      }
      const double x = s.dataTable[column][p];
      con.print(pictureOrUndefined(nearlyWhole(x, 0.001) ? r.listFormat[0] : r.listFormat[1], x));
    }
    touchRow(row);
    lineEnd();
    if (aborted()) return;
    if (con.row() > 23 && p < n && !pageBreak()) return;
  }
}

// True means the table is on the screen and the caller still has to copy the page.
bool ZorView::offerTable() {
  if (ui.askYesNoBox(s.results.tableTitle[0]) != 'Y') return false;
  drawReportHeading();
  printResultTable();
  return true;
}

void ZorView::offerResidualAnalysis() {
  if (ui.askYesNoBox("Residual Analysis") != 'Y') return;
  drawReportHeading();
  printPointListing();
  if (aborted()) return;
  copyPage();
}

void ZorView::printStandardList(bool banner) {
  const int count = std::clamp(s.results.resultCount, 0, 20);
  labelColumn_ = 5;
  valueColumn_ = 45;
  labelOffset_ = 0;
  // Double spacing is given up when the list would pass row 21: from row 6, seven lines end the
  // sum at 20 and stay double, eight reach 22 and go single.
  spacing_ = (isModule(s, Module::SREG) || con.row() + 2 * count > 21) ? 1 : 2;
  printLabelledValues(1, count);
  if (aborted() || !banner) return;
  lineEnd();
  if (aborted()) return;
  printDecisionBanner();
}

}  // namespace zor::view
