// ZORVIEW's report: the page heading, the generic printers of the results
// record and the column listing of the data table.
#include "view/report.h"

#include <algorithm>
#include <cmath>

#include "framework/aids.h"
#include "framework/numbers.h"
#include "view/pages.h"

namespace zor::view {

// ------------------------------------------------------------ number texts

std::string pictureOrUndefined(std::string_view picture, double v) {
  if (std::isfinite(v)) return formatUsing(picture, v);
  // The word is nine letters long. A narrower picture, such as the eight columns of " ##.####",
  // gets it uncut, so what follows on that row shifts right by the difference.
  const std::string word = "undefined";
  const std::size_t width = formatUsing(picture, 0.0).size();
  return width > word.size() ? blanks(static_cast<int>(width - word.size())) + word : word;
}

std::string plainOrUndefined(double v) { return std::isfinite(v) ? plainDoubleExact(v) : " undefined "; }

int listingDecimals(double x) {
  if (!std::isfinite(x)) return 0;
  // The fewest decimals that print the value as its three decimals do: 1.203
  // and 2.105 need three, though their second decimal is 0.
  const std::string digits = fixedDigits(std::fabs(x), 3);
  // The last character that is not a zero marks the decimals needed: "2.500" ends at the 5, one
  // place after the point, giving 1, while "7.000" ends at the point itself, giving 0.
  const std::size_t last = digits.find_last_not_of('0');
  return digits[last] == '.' ? 0 : static_cast<int>(last - digits.find('.'));
}

std::string dependentVariableText(const SharedState& s) {
  const int v = s.dependentVariable;
  return "#" + plainInteger(v) + "- " + (v >= 0 && v <= 25 ? s.columnName[v] : std::string());
}

// ------------------------------------------------------------ state restore

StateRestore::StateRestore(SharedState& s)
    : s_(s),
      columnCount_(s.columnCount),
      levelCount_(s.levelCount),
      problemOption1_(s.problemOption1),
      problemOption2_(s.problemOption2),
      pointCount_(s.pointCount),
      columnName_(s.columnName),
      dataTable_(s.dataTable),
      results_(s.results) {}

// Puts back just the fields the constructor copied. Page code uses the results record as working
// space (multiple regression refills resultTable and resultValue for each iteration), but a change
// to another field, such as setupList or summaryMatrix, stays.
StateRestore::~StateRestore() {
  s_.columnCount = columnCount_;
  s_.levelCount = levelCount_;
  s_.problemOption1 = problemOption1_;
  s_.problemOption2 = problemOption2_;
  s_.pointCount = pointCount_;
  s_.columnName = columnName_;
  s_.dataTable = dataTable_;
  s_.results = results_;
}

// ------------------------------------------------------------ pages

Report::Report(Ui& u, SharedState& state, Machine& m, OutputRun& o)
    : ui(u), con(u.con()), s(state), machine(m), out(o), pager(u, o, [this] { drawReportHeading(); }) {}

// The constructor also hands this to the pager as its page heading callback. It clears the screen,
// sets copyFirstRow back to 3 (a notice box of multiple regression leaves it at 9) and ends in the
// Misc colour, so a printer must choose its colour again after a page break. printPointListing
// relies on the cursor being left on row 3.
void Report::drawReportHeading() {
  ui.kind = kind::kEditData;
  ui.useMessage();
  con.border(ui.borderColor());
  con.cls();
  con.color(s.titleColor, ui.borderColor());
  con.printAt(1, 1, "ZOR-" + s.moduleName);
  if (!s.currentFileName.empty()) con.printAt(1, 34, "I-" + s.currentFileName);
  if (out.toDisk()) con.printAt(1, 47, "O-" + out.resultsBaseName);
  con.printAt(1, 59, machine.clock.dateText() + " - " + machine.clock.timeText() + " ");
  con.locate(3, 1);
  out.copyFirstRow = 3;
  ui.useMisc();
}

// The screen is cleared without being copied, so a finished page has to be copied before this
// call.
void Report::newPageTitled(std::string_view title) {
  drawReportHeading();
  ui.printCentred(3, title);
  con.locate(6, 1);
}

// These values repeat the member initialisers in the class; the two must change together.
void Report::resetSettings() {
  labelColumn = 5;
  valueColumn = 45;
  labelOffset = 0;
  spacing = 1;
  wholePicture = "###,###,###,###";
  decimalPicture = "###,###,###,###.####";
}

// ------------------------------------------------------------ information entered

void Report::printProblemBlock() {
  const ModulePages& pages = pagesFor(moduleOf(s));
  if (!pages.problemBlock) return;
  ui.useInput();
  pages.problemBlock(*this);
  touchRow(con.row());
}

// Sets no colour of its own: the line appears in the Input colour that printProblemBlock chose,
// unless the module's block has changed it.
void Report::problemLine(std::string_view label, std::string_view value) {
  const int row = con.row();
  con.printAt(row, 5, label);
  con.printAt(row, 45, value);
  lineEnd();
}

void Report::printDataListing() { pagesFor(moduleOf(s)).dataListing(*this); }

void printColumnListingPage(Report& r) { r.printColumnListing(false); }

namespace {

int clampCount(int n) { return std::clamp(n, 0, 100); }

}  // namespace

// The whole and decimal pictures come out equally wide, so mixed values line up on the point. With
// 3 digits and 2 decimals the width is 7: " ###.##" for decimals, and " ###" plus three blanks
// where the point and decimals would be.
ListingLayout makeListingLayout(int integerDigits, int decimals) {
  ListingLayout l;
  const int I = integerDigits;
  const int D = std::min(decimals, 3);
  l.width = std::max(I + D + 2, 6);
  l.whole = " " + std::string(static_cast<std::size_t>(I), '#') + blanks(D + 1);
  l.decimal = D == 0 ? l.whole
                     : " " + std::string(static_cast<std::size_t>(I), '#') + "." +
                           std::string(static_cast<std::size_t>(D), '#');
  // Short pictures are filled on the left up to the minimum of six columns, which leaves room for
  // a five-character name and a blank before it.
  auto pad = [&](std::string& p) {
    if (static_cast<int>(p.size()) < l.width) p = blanks(l.width - static_cast<int>(p.size())) + p;
  };
  pad(l.whole);
  pad(l.decimal);
  l.name = blanks(l.width - 5) + "\\   \\";
  // Seven of the 79 columns go to the row label. The minimum of 1 matters because
  // printColumnListing steps its block loop by this number, and a step of 0 would not end.
  l.columnsPerBlock = std::max((79 - 7) / l.width, 1);
  return l;
}


// Works in two passes. The first measures the finite values to get one layout for the whole
// listing; the second cuts each level's columns into blocks and puts each block below the last
// one, beside it, or on a new page. Here current is the next free row, bandTop the row where
// side-by-side blocks start, and left the block's first column.
void Report::printColumnListing(bool totalRow) {
  const int levels = std::max(s.levelCount, 1);
  const int perLevel = s.columnCount;
  if (perLevel <= 0) return;
  const int lastColumn = std::min(levels * perLevel, 25);

  // The layout over every value listed, with a dot for each column looked at.
  const int keepRow = con.row();
  const int keepCol = con.col();
  ui.useMisc();
  con.printAt(25, 1, "please wait, formatting");
  int digits = 0;
  int decimals = 0;
  for (int k = 1; k <= lastColumn; ++k) {
    con.print(".");
    for (int j = 1; j <= clampCount(s.pointCount[k]); ++j) {
      const double x = s.dataTable[k][j];
      if (!std::isfinite(x)) continue;
      // Rounding down takes -0.5 to -1, so the sign of a small negative value is measured too.
      digits = std::max(digits, static_cast<int>(textDouble(std::floor(x)).size()));
      decimals = std::max(decimals, listingDecimals(x));
    }
  }
  // The message has 23 characters and at most 25 dots follow it, 48 columns in all, so 54 blanks
  // wipe it out.
  con.printAt(25, 1, blanks(54));
  con.locate(keepRow, keepCol);
  const ListingLayout layout = makeListingLayout(digits, decimals);
  const int W = layout.width;

  if (con.row() > 19) pageBreak();
  int current = con.row();
  int bandTop = current;
  int bandBottom = current - 1;  // the lowest row used on the page
  int left = 1;
  int previousWidth = 0;
  bool first = true;

  for (int level = 1; level <= levels; ++level) {
    // Levels lie one after another in the data table: with 3 columns per level, level 2 has base 3
    // and owns columns 4 to 6.
    const int base = (level - 1) * perLevel;
    bool firstOfLevel = true;
    for (int b = 0; b < perLevel; b += layout.columnsPerBlock) {
      const int c0 = base + b + 1;
      const int c1 = std::min(base + std::min(b + layout.columnsPerBlock, perLevel), lastColumn);
      // Levels times columns can exceed the table's 25 columns; blocks that would start beyond the
      // last one are dropped.
      if (c0 > c1) break;
      int largest = 0;
      for (int k = c0; k <= c1; ++k) largest = std::max(largest, clampCount(s.pointCount[k]));
      const int rows = largest + 2;
      const int width = (c1 - c0 + 1) * W + 7;
      // Example: three columns of width 6 make a block 25 wide. From left 1 the sum is 51, so a
      // second fits at column 26; from there it is 76, so a third fits at 51; a fourth gives 101
      // and does not.
      const bool fitsRight = previousWidth + left + width < 80;
      int top = current;
      if (first) {
        top = bandTop = current;
        left = 1;
        first = false;
      } else if (current + rows <= 25) {
        // Below is tried first, then beside. Example: 15 points from row 6 fill rows 8 to 22, so
        // current is 23. A second such block needs 17 rows, too many below, but 6 + 17 is within
        // 25, so it goes beside the first at row 6 if the width allows.
        top = current;
      } else if (bandTop + rows <= 25 && fitsRight) {
        left += previousWidth;
        top = bandTop;
      } else if (current > 19 && !fitsRight) {
        pageBreak();
        top = bandTop = con.row();
        bandBottom = top - 1;
        left = 1;
      } else if (current > 19) {
        left += previousWidth;
        top = bandTop;
      } else {
        // Too tall for the space below, but with rows left on the page: the block starts here and
        // the point loop carries it on at bandTop.
        top = current;
        if (levels >= 2 && firstOfLevel && width >= previousWidth) bandTop = top;
      }
      // A block placed below everything drawn starts at the left margin
      // when it would not fit beside it.
      if (left + width > 80) left = 1;
      firstOfLevel = false;
      previousWidth = width;

      // The lambda reads left by reference, so after the point loop moves left, the repeated
      // header lands over the continued rows.
      auto header = [&](int row) {
        ui.useMessage();
        std::string label;
        if (levels > 1) label = "  GP" + textInteger(level) + " ";
        // Exactly seven columns, like the " ### = " and " Total " labels below, so that names
        // stand over their values.
        label.resize(7, ' ');
        con.printAt(row, left, label);
        for (int k = c0; k <= c1; ++k) con.print(formatUsing(layout.name, s.columnName[k]));
        touchRow(row);
        bandBottom = std::max(bandBottom, row);
      };
      header(top);
      int row = top + 2;
      for (int p = 1; p <= largest; ++p) {
        if (row > 23) {
          // The block goes on beside itself, or on the next page.
          if (2 * width + left >= 80) {
            pageBreak();
            bandTop = con.row();
            bandBottom = bandTop - 1;
            left = 1;
          } else {
            left += width;
          }
          top = bandTop;
          header(top);
          row = top + 2;
        }
        ui.useMessage();
        con.locate(row, left);
        con.print(totalRow && p == largest ? std::string(" Total ") : formatUsing(" ### = ", p));
        ui.useInput();
        for (int k = c0; k <= c1; ++k) {
          if (p <= clampCount(s.pointCount[k])) {
            const double x = s.dataTable[k][p];
            con.print(pictureOrUndefined(wholeOrDecimal(x, layout.whole, layout.decimal), x));
          } else {
            // A column with fewer points is filled with blanks to its full width, otherwise the
            // columns to its right would slide left.
            con.print(blanks(W));
          }
        }
        touchRow(row);
        bandBottom = std::max(bandBottom, row);
        ++row;
      }
      // Taking the lower of this block's end and the band's lowest row keeps the next block from
      // overwriting a taller neighbour.
      current = std::max(row, bandBottom + 1);
      if (current < 22) current += 2;
    }
  }
  con.locate(std::min(current, 24), 1);
}

// ------------------------------------------------------------ generic printers

void Report::printLabelledValues(int first, int last) {
  const ResultsRecord& r = s.results;
  first = std::max(first, 0);
  last = std::min(last, 20);
  for (int i = first; i <= last; ++i) {
    const int row = con.row();
    ui.useMessage();
    const int labelIndex = labelOffset + i;
    con.printAt(row, labelColumn, labelIndex >= 0 && labelIndex <= 20 ? r.resultLabel[labelIndex] : "");
    ui.useInput();
    const double v = r.resultValue[i];
    con.printAt(row, valueColumn, pictureOrUndefined(wholeOrDecimal(v, wholePicture, decimalPicture), v));
    touchRow(row);
    lineEnd();
    if (spacing == 2 && con.row() < 24) con.newLine();
    // After the last line there is no break, so the p-value and the banner can follow on the same
    // page.
    if (i < last && con.row() > 23) pageBreak();
  }
}

void Report::printDecisionBanner(std::initializer_list<int> decidingLines) {
  // No decision stands on a statistic that could not be computed.
  const ResultsRecord& r = s.results;
  for (int i = 1; i <= std::min(r.resultCount, 20); ++i) {
    // An empty list makes every result line a deciding one; a single deciding value that is not
    // finite suppresses the banner.
    const bool deciding = decidingLines.size() == 0 || std::find(decidingLines.begin(), decidingLines.end(), i) !=
                                                           decidingLines.end();
    if (deciding && !std::isfinite(r.resultValue[i])) return;
  }
  ui.useMisc();
  const int row = con.row();
  con.printAt(row, 18, std::string(r.nullDecision == 0 ? "R E J E C T" : "A C C E P T") + blanks(4) + "N U L L" +
                           blanks(4) + "H Y P O T H E S I S");
  touchRow(row);
  lineEnd();
}

void Report::printResultTable(bool shorterLastRows, std::span<const double> rowPValues) {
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
    if (r.tableTitle[k].empty()) continue;
    con.printAt(con.row(), 1, r.tableTitle[k]);
    touchRow(con.row());
    lineEnd();
  }
  lineEnd();
  const int rows = std::clamp(r.tableRows, 0, 20);
  const int columns = std::clamp(r.tableColumns, 0, 3);
  for (int row = 1; row <= rows; ++row) {
    // Checked before a row instead of after it, so a table ending at the foot of the page starts
    // no empty one. The titles are not repeated on the new page.
    if (con.row() > 23) pageBreak();
    int m = columns;
    // With 4 rows and 3 columns, row 3 gets m = 2 and row 4 gets m = 1; as the loop starts at 0,
    // they print three and two values where a full row prints four.
    if (shorterLastRows && row > rows - 2) m = columns - (row - (rows - 2));
    ui.useMessage();
    con.printAt(con.row(), 1, r.tableRowLabel[row]);
    ui.useInput();
    for (int c = 0; c <= m; ++c) {
      const double x = r.resultTable[row][c];
      con.print(pictureOrUndefined(wholeOrDecimal(x, r.tableFormat[0], r.tableFormat[1]), x));
    }
    if (static_cast<std::size_t>(row) <= rowPValues.size()) {
      // Must follow the row's values, because the p-value's column is found from the text already
      // on the screen.
      printPValueBeside(con.row(), rowPValues[static_cast<std::size_t>(row - 1)]);
    }
    touchRow(con.row());
    lineEnd();
  }
}

void Report::printPointListing(bool quarterly) {
  const ResultsRecord& r = s.results;
  const int n = std::clamp(s.pointCount[1], 0, 100);
  for (int p = 1; p <= n; ++p) {
    // Row 3 is where a fresh heading leaves the cursor, so the titles are printed again on each
    // new page. The lineEnd that closes them moves the cursor on even when the titles are empty.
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
    }
    const int row = con.row();
    ui.useMessage();
    con.locate(row, 1);
    if (quarterly) {
      const int q = p % 4 == 0 ? 4 : p % 4;
      if (q == 1) {
        // Reached in first quarters: points 1, 5 and 9 give 1.25, 2.25 and 3.25, which round to
        // years 1, 2 and 3.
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
      // With 12 points, columns 22 and 23 stay blank for points 1, 2, 11 and 12.
      if (quarterly && column >= 22 && (p <= 2 || p > n - 2)) {
        con.print(r.listBlankText);
        continue;
      }
      const double x = s.dataTable[column][p];
      con.print(pictureOrUndefined(wholeOrDecimal(x, r.listFormat[0], r.listFormat[1]), x));
    }
    touchRow(row);
    lineEnd();
    if (con.row() > 23 && p < n) pageBreak();
  }
}

bool Report::offerTable() {
  // The table's title serves as the question here and again as the heading printResultTable
  // centres.
  if (ui.askYesNoBox(s.results.tableTitle[0]) != 'Y') return false;
  drawReportHeading();
  printResultTable();
  return true;
}

void Report::offerResidualAnalysis() {
  if (ui.askYesNoBox("Residual Analysis") != 'Y') return;
  drawReportHeading();
  printPointListing();
  copyPage();
}

void Report::printStandardList(bool banner, bool singleSpaced, double pValue) {
  const int count = std::clamp(s.results.resultCount, 0, 20);
  labelColumn = 5;
  valueColumn = 45;
  labelOffset = 0;
  // From row 6, seven lines reach 6 + 14 = 20 and are double-spaced; eight reach 22 and are
  // single-spaced.
  spacing = (singleSpaced || con.row() + 2 * count > 21) ? 1 : 2;
  printLabelledValues(1, count);
  if (!banner) return;
  // printPValue leaves the cursor where it was, so the lineEnd after it puts the banner on the
  // same row whether or not a p-value was printed.
  printPValue(pValue);
  lineEnd();
  printDecisionBanner();
}

void Report::printPValue(double p) {
  const std::string text = aids::pValueText(p);
  if (!aids::on(s) || text.empty()) return;
  const int row = con.row();
  // With the standard settings the values end at 45 + 20 - 1 = 64, so the 11 characters of "p =
  // 0.00283" start at column 54. Changed settings move it along with the values.
  const int end = valueColumn + static_cast<int>(formatUsing(decimalPicture, 0.0).size()) - 1;
  printAside(row, std::max(1, std::min(end, 79) - static_cast<int>(text.size()) + 1), text);
}

void Report::printPValueBeside(int row, double p) {
  const std::string text = aids::pValueText(p);
  if (!aids::on(s) || text.empty()) return;
  int last = 79;
  while (last >= 1 && con.charAt(row, last) == ' ') --last;
  // An empty row ends the scan at 0 and gives column 69. An 11-character text from there ends
  // exactly at 79, so it is left out once the row's own text passes column 66.
  const int column = std::max(69, last + 3);
  if (column + static_cast<int>(text.size()) - 1 > 79) return;
  printAside(row, column, text);
}

void Report::printAside(int row, int column, std::string_view text) {
  // Cursor and colours are kept because callers are in the middle of a row or list and go on from
  // where they stood.
  const int keepRow = con.row();
  const int keepCol = con.col();
  const int keepFg = con.foreground();
  const int keepBg = con.backgroundColor();
  ui.useInput();
  con.printAt(row, column, text);
  touchRow(row);
  con.color(keepFg, keepBg);
  con.locate(keepRow, keepCol);
}

void printStandardResults(Report& r) {
  // The result lines, and the table when the record has one.
  r.printStandardList(false);
  // The result lines are copied before the table is offered, because offerTable clears the screen
  // for its own page.
  r.copyPage();
  if (r.s.results.tableRows > 0 && r.offerTable()) r.copyPage();
}

}  // namespace zor::view
