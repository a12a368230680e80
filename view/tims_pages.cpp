// ZORVIEW: the pages of time series analysis: the problem description, the
// quarterly listing of a seasonal series, the model's listing and lines, the
// seasonal index table.
#include <algorithm>
#include <cmath>

#include "framework/modules/tims.h"
#include "framework/numbers.h"
#include "view/pages.h"

namespace zor::view {

namespace {

using namespace tims;

// The model name is built from two choices: isTrend gives the prefix, problemOption2 the method.
// An option outside the four cases leaves the prefix alone.
void printProblem(Report& r) {
  const SharedState& s = r.s;
  std::string model = isTrend(s) ? "Trend - " : "Classical - ";
  switch (s.problemOption2) {
    case kMovingAverages:
      model += "Moving Averages";
      break;
    case kExponentialSmoothing:
      model += "Exponential Smoothing";
      break;
    case kLeastSquares:
      model += std::string("Least Squares - ") + (isLogarithmic(s) ? "log" : "linear");
      break;
    case kSeasonal:
      model += "Seasonal Analysis";
      break;
    default:
      break;
  }
  r.problemLine("Model Type:", model);
  if (s.problemOption2 == kExponentialSmoothing) r.problemLine("Smoothing Coefficient:", plainOrUndefined(s.criticalValue));
  // A seasonal series holds quarters, so its count is shown in years: 10 points give 2.5 periods.
  const std::string periods = isSeasonal(s) ? plainSingle(static_cast<float>(s.pointCount[1]) * 0.25f)
                                            : plainInteger(s.pointCount[1]);
  r.problemLine("Number of Periods:", periods);
  r.lineEnd();
}

// Works in two passes: the first measures the widest value so that one layout fits all, the second
// prints the quarters down the left half and then the right half.
void printQuarterlyListing(Report& r) {
  const SharedState& s = r.s;
  Console& con = r.con;
  Ui& ui = r.ui;
  const int n = std::clamp(s.pointCount[1], 0, 100);
  // Two halves share the points, so about n / 2 rows are needed: from row 10, 26 points end at 23
  // and stay, 30 points start a new page.
  if (con.row() + n * 0.5 > 23) {
    r.pageBreak();
    if (n > 39) {
      con.locate(2, 1);
      r.out.copyFirstRow = 2;
    }
  }
  const int keepRow = con.row();
  ui.useMisc();
  con.printAt(25, 1, "please wait, formatting.");
  int digits = 0;
  int decimals = 0;
  for (int j = 1; j <= n; ++j) {
    const double x = s.dataTable[1][j];
    // Values that are not finite have no digits to measure and must not widen the layout.
    if (!std::isfinite(x)) continue;
    digits = std::max(digits, static_cast<int>(textDouble(std::floor(x)).size()));
    decimals = std::max(decimals, listingDecimals(x));
  }
  con.printAt(25, 1, blanks(54));
  const ListingLayout layout = makeListingLayout(digits, decimals);
  const std::string yearPicture = "   ###   ";
  const std::string quarterPicture = blanks(9) + yearPicture;

  int top = keepRow;
  int left = 1;
  // Captures left by reference, so the same header follows the listing to column 40 and back.
  auto header = [&](int row) {
    ui.useMessage();
    con.printAt(row, left, "  Period  Quarter " + blanks(layout.width - 5) + "Value");
    r.touchRow(row);
  };
  header(top);
  int row = top + 2;
  for (int p = 1; p <= n; ++p) {
    // Row 23 is the last for data. With top at 2, rows 4 to 23 hold 20 quarters in each half, 40
    // on a page.
    if (row > 23) {
      if (left == 1) {
        left = 40;
      } else {
        con.locate(24, 1);
        r.pageBreak();
        // The new page sets its own cursor row, so top is read again.
        top = con.row();
        left = 1;
      }
      header(top);
      row = top + 2;
    }
    const int q = p % 4 == 0 ? 4 : p % 4;
    ui.useMessage();
    con.locate(row, left);
    if (q == 1) {
      // Holds for the first quarter, where it is used: p = 5 gives floor(2.25) = 2, but p = 4
      // would also give 2.
      const int year = static_cast<int>(std::floor(p * 0.25 + 1));
      con.print(formatUsing(yearPicture, {UsingItem(static_cast<double>(year)), UsingItem(static_cast<double>(q))}));
    } else {
      con.print(formatUsing(quarterPicture, q));
    }
    ui.useInput();
    const double x = s.dataTable[1][p];
    con.print(pictureOrUndefined(wholeOrDecimal(x, layout.whole, layout.decimal), x));
    r.touchRow(row);
    ++row;
  }
  con.locate(std::min(std::max(row, top + 2), 24), 1);
}

void printListing(Report& r) {
  if (isSeasonal(r.s)) {
    printQuarterlyListing(r);
  } else {
    r.printColumnListing(false);
  }
}

void printResults(Report& r) {
  const SharedState& s = r.s;
  const ResultsRecord& rec = s.results;
  const bool trend = isTrend(s);
  const int model = s.problemOption2;
  r.printProblemBlock();
  if (trend && model == kLeastSquares) {
    r.printStandardList(false);
  } else {
    r.printPointListing(isSeasonal(s));
  }
  // The range tests rely on the order of the constants: moving averages, exponential smoothing,
  // least squares.
  if (model >= kMovingAverages && model <= kLeastSquares) {
    if (r.con.row() > 21) {
      r.pageBreak();
    } else {
      r.lineEnd();
    }
    if (trend && model <= kExponentialSmoothing) {
      r.printStandardList(false);
    } else {
      // The closing text sits in the label slot just after the last result: 6 results put it in
      // slot 7.
      const int line = std::clamp(rec.resultCount + 1, 0, 20);
      r.ui.useMisc();
      r.con.printAt(r.con.row(), 5, rec.resultLabel[line]);
      r.touchRow(r.con.row());
      r.lineEnd();
    }
  } else if (model == kSeasonal) {
    // The table is allowed 11 rows: from row 12 it stays on the page, from 13 it moves to the
    // next.
    if (r.con.row() + 11 > 23) r.pageBreak();
    r.lineEnd();
    r.printResultTable();
  }
  r.copyPage();
  if (trend && model == kLeastSquares) r.offerResidualAnalysis();
}

}  // namespace

const ModulePages& timsPages() {
  static const ModulePages pages{.problemBlock = printProblem, .dataListing = printListing, .results = printResults};
  return pages;
}

}  // namespace zor::view
