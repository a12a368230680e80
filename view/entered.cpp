// ZORVIEW: the information-entered section: the problem description of the
// module and the listing of its data table.
#include <algorithm>
#include <cmath>

#include "framework/numbers.h"
#include "view/zorview.h"

namespace zor::view {

namespace {

// Keeps row loops within 1 to 100 whatever the state holds: -3 becomes 0, which lists nothing, and
// 250 becomes 100.
int clampCount(int n) { return std::clamp(n, 0, 100); }

// The column number comes from the problem setup, so a number outside 0 to 25 gives an empty name
// instead of reading past the array.
std::string nameOf(const SharedState& s, int column) {
  return column >= 0 && column <= 25 ? s.columnName[column] : std::string();
}

}  // namespace

void ZorView::problemLine(std::string_view label, std::string_view value) {
  const int row = con.row();
  con.printAt(row, 5, label);
  con.printAt(row, 45, value);
  lineEnd();
}

// Chooses the lines by module and reads them straight from the shared state. The option numbers
// mean different things in each branch, so a change to one module's codes must be made in its own
// branch. A module without a branch prints no lines, but the cursor row is still touched at the
// end.
void ZorView::printProblemBlock() {
  ui.useInput();
  const Module m = moduleOf(s);
  const std::string alpha = plainOrUndefined(s.alphaError);
  if (m == Module::NPAR) {
    static const char* const kTests[] = {"", "Wilcoxon Rank-Sum Test", "Mann-Whitney Test",
                                         "Wilcoxon Signed-Rank Test", "Spearman Rank Correlation"};
    const int t = s.problemOption1;
    // The option is checked before it indexes the table; a value outside 1 to 4 leaves the
    // procedure blank.
    problemLine("Test Procedure:", t >= 1 && t <= 4 ? kTests[t] : "");
    problemLine("Alpha Error:", alpha);
    lineEnd();
  } else if (m == Module::TIMS) {
    std::string model = s.problemOption1 == 0 ? "Trend - " : "Classical - ";
    switch (s.problemOption2) {
      case 1:
        model += "Moving Averages";
        break;
      case 2:
        model += "Exponential Smoothing";
        break;
      case 3:
        model += std::string("Least Squares - ") + (s.problemOption3 == 1 ? "linear" : "log");
        break;
      case 4:
        model += "Seasonal Analysis";
        break;
      default:
        break;
    }
    problemLine("Model Type:", model);
    if (s.problemOption2 == 2) problemLine("Smoothing Coefficient:", plainOrUndefined(s.criticalValue));
    // Model 4 holds quarterly values, so the count is divided by four to give years: 12 entries
    // are shown as 3 and 10 entries as 2.5.
    const std::string periods = s.problemOption2 == 4
                                    ? plainSingle(static_cast<float>(s.pointCount[1]) * 0.25f)
                                    : plainInteger(s.pointCount[1]);
    problemLine("Number of Periods:", periods);
    lineEnd();
  } else if (m == Module::DSTA) {
    const bool group = s.problemOption1 == 1;
    problemLine("Data Form:", group ? "Group" : "Raw");
    problemLine(group ? "Number of Groups:" : "Number of Data points:", plainInteger(s.pointCount[1]));
    lineEnd();
  } else if (m == Module::ANOV) {
    problemLine("Number of Variables:", s.levelCount < 2 ? " 1" : " 2");
    if (s.levelCount > 1) problemLine("Number of Rows:", plainInteger(s.levelCount));
    problemLine("Number of Columns:", plainInteger(s.columnCount));
    problemLine("Alpha Error:", alpha);
    lineEnd();
  } else if (m == Module::CHIS) {
    if (s.problemOption1 == 0) problemLine("Number of Columns:", plainInteger(s.columnCount));
    problemLine("Number of Rows:", plainInteger(s.pointCount[1]));
    problemLine("Alpha Error:", alpha);
    problemLine("Degrees of Freedom:", plainOrUndefined(s.degreesOfFreedom));
    problemLine("Critical Chi-Square value:", plainOrUndefined(s.criticalValue));
    lineEnd();
  } else if (m == Module::SREG || m == Module::MREG) {
    // Gives the number and the name together: variable 3 named SALES becomes "#3- SALES". Both
    // regression branches use it.
    const std::string dependent =
        "#" + plainInteger(s.dependentVariable) + "- " + nameOf(s, s.dependentVariable);
    if (m == Module::SREG) {
      problemLine("Number of Data points:", plainInteger(s.pointCount[1]));
      problemLine("Alpha Error:", alpha);
      problemLine("Critical T-Value:", plainOrUndefined(s.criticalValue));
      problemLine("Dependent Variable:", dependent);
      lineEnd();
    } else {
      problemLine("Number of Variables:", plainInteger(s.columnCount));
      problemLine("Number of Data points:", plainInteger(s.observationCount));
      problemLine("Alpha Error:", alpha);
      problemLine("Critical T-Value:", plainOrUndefined(s.criticalValue));
      problemLine("Critical F-Value", plainOrUndefined(s.criticalF));
      problemLine("Dependent Variable:", dependent);
      if (s.problemOption2 == 1) {
        con.printAt(con.row(), 5, "Stepping Sequence:");
        // One variable is the dependent one, so at most columnCount - 1 names can be in the
        // sequence; the limit of 10 bounds the reads from setupList.
        const int steps = std::clamp(s.columnCount - 1, 0, 10);
        for (int i = 1; i <= steps; ++i) {
          // Five names go on a row, each in a field of six characters. Names 1 to 5 start at
          // columns 45, 51, 57, 63 and 69, and name 6 starts a new row at column 45.
          if (i > 1 && (i - 1) % 5 == 0) lineEnd();
          con.printAt(con.row(), 45 + ((i - 1) % 5) * 6, formatUsing("\\    \\", nameOf(s, s.setupList[i])));
        }
        lineEnd();
        lineEnd();
        lineEnd();
      } else {
        lineEnd();
      }
    }
  } else if (m == Module::HYPT) {
    printHypothesisBlock();
  }
  touchRow(con.row());
}

// Builds a run of labels and values in the results record and lets printLabelledValues print it.
// Labels come from the form in a fixed order, while values are appended only when they apply, so
// the order of the add calls must match the order of the form's labels from number 6 on.
void ZorView::printHypothesisBlock() {
  ResultsRecord& r = s.results;
  if (s.columnCount == 2) con.locate(5, 1);
  const int row = con.row();
  ui.useMessage();
  con.printAt(row, 5, s.formLabels[4]);
  ui.useInput();
  con.printAt(row, 45, s.formLabels[5]);
  lineEnd();
  lineEnd();
  // Lines 11 and on of the results record carry the form's items for the
  // labelled-value printer (put back when the report ends).
  const int items = std::clamp(s.setupList[7], 0, 6);
  r.resultLabel[11] = s.formLabels[1];
  r.resultValue[11] = s.alphaError;
  r.resultLabel[12] = s.formLabels[2];
  r.resultValue[12] = s.criticalValue;
  r.resultLabel[13] = s.formLabels[3];
  r.resultValue[13] = s.criticalF;
  for (int i = 0; i < items; ++i) r.resultLabel[14 + i] = s.formLabels[6 + i];
  int next = 14;
  auto add = [&](double v) {
    if (next <= 20) r.resultValue[next++] = static_cast<float>(v);
  };
  const bool twoSamples = s.columnCount == 2;
  const bool unmatched = twoSamples && s.problemOption3 == 1;
  // The sample size comes first. A second size is added only for two unmatched samples, since
  // matched samples share one count.
  add(s.pointCount[1]);
  if (unmatched) add(s.pointCount[2]);
  // The sample statistics are known when they were entered as summary data,
  // and for raw data once the calculation has stored them.
  const bool statistics = s.problemOption1 == 1 || s.dataState == 2;
  if (statistics) {
    // Row 1 of table columns 3 and 4 holds the first statistic of each sample, and row 2 the
    // second. The second statistic is left out when problemOption2 is 2, and the second sample has
    // one only when the samples are unmatched.
    add(s.dataTable[3][1]);
    if (twoSamples) add(s.dataTable[4][1]);
    if (s.problemOption2 != 2) {
      add(s.dataTable[3][2]);
      if (unmatched) add(s.dataTable[4][2]);
    }
  }
  const int last = std::min(next - 1, 13 + items);
  // printLabelledValues takes its columns and spacing from these members, so they must be set
  // before the call. The lines are doubled once the statistics are part of the block.
  labelColumn_ = 5;
  valueColumn_ = 45;
  labelOffset_ = 0;
  spacing_ = (s.problemOption1 == 1 || s.dataState == 2) ? 2 : 1;
  printLabelledValues(11, last);
  if (aborted()) return;
  if (con.row() < 23) lineEnd();
}

// Picks the listing that suits the stored data: a correlation matrix, quarterly values, a
// contingency table with totals, or plain columns for everything else.
void ZorView::printDataListing() {
  if (isModule(s, Module::MREG) && s.problemOption1 == 1) {
    printCorrelationMatrix();
    return;
  }
  if (isModule(s, Module::TIMS) && s.problemOption2 == 4) {
    printQuarterlyListing();
    return;
  }
  if (isModule(s, Module::CHIS) && s.problemOption1 == 0) {
    // A total column and a totals row for the listing, taken away again
    // afterwards.
    StateRestore restore(s);
    const int columns = s.columnCount;
    const int rows = clampCount(s.pointCount[1]);
    // The totals need one spare column and one spare row. A table with 25 columns or 100 rows has
    // no room for them, and falls through to the plain listing without totals.
    if (columns >= 1 && columns + 1 <= 25 && rows + 1 <= 100) {
      double grand = 0;
      // Column totals go below the data and row totals to its right. For rows 1 2 and 3 4 the
      // column totals are 4 and 6, the row totals 3 and 7, and the corner holds 10.
      for (int c = 1; c <= columns; ++c) {
        double total = 0;
        for (int r = 1; r <= rows; ++r) total += s.dataTable[c][r];
        s.dataTable[c][rows + 1] = total;
        grand += total;
      }
      for (int r = 1; r <= rows; ++r) {
        double total = 0;
        for (int c = 1; c <= columns; ++c) total += s.dataTable[c][r];
        s.dataTable[columns + 1][r] = total;
      }
      s.dataTable[columns + 1][rows + 1] = grand;
      // The counts are raised only after the sums are done. The listing relies on them to include
      // the totals row, and on columnCount to include the new column.
      for (int c = 1; c <= columns; ++c) s.pointCount[c] = rows + 1;
      s.columnCount = columns + 1;
      s.pointCount[columns + 1] = rows + 1;
      s.columnName[columns + 1] = "Total";
      printColumnListing(true);
      return;
    }
  }
  printColumnListing(false);
}

namespace {

// The pictures of a listing, from the widest whole part and the most
// decimals of its values.
struct ListingLayout {
  // Characters taken by one column, including the blank before the number. The three pictures
  // below are padded to this width, so headings and values stay aligned.
  int width = 6;
  std::string whole;
  std::string decimal;
  std::string name;
  // How many table columns fit side by side after the seven characters of the row label.
  int columnsPerBlock = 1;
};

// Turns the measured digits into pictures of equal width. With 3 digits and 2 decimals the width
// is 7, the decimal picture is " ###.##", and the whole picture is " ###" with three blanks, so
// the units stay in one column. More than 3 decimals are cut to 3.
ListingLayout makeLayout(int integerDigits, int decimals) {
  ListingLayout l;
  const int I = integerDigits;
  const int D = std::min(decimals, 3);
  l.width = std::max(I + D + 2, 6);
  l.whole = " " + std::string(static_cast<std::size_t>(I), '#') + blanks(D + 1);
  l.decimal = D == 0 ? l.whole
                     : " " + std::string(static_cast<std::size_t>(I), '#') + "." +
                           std::string(static_cast<std::size_t>(D), '#');
  // Pads on the left, which keeps the numbers against the right edge when the minimum width of 6
  // applies.
  auto pad = [&](std::string& p) {
    if (static_cast<int>(p.size()) < l.width) p = blanks(l.width - static_cast<int>(p.size())) + p;
  };
  pad(l.whole);
  pad(l.decimal);
  l.name = blanks(l.width - 5) + "\\   \\";
  // The row label takes 7 of 79 usable characters. A width of 7 gives 72 / 7, or 10 columns; a
  // very wide column still gets a block of its own.
  l.columnsPerBlock = std::max((79 - 7) / l.width, 1);
  return l;
}

}  // namespace

// Measures all values first, then prints them in blocks of columns, placed below or beside one
// another as space allows. Levels lie one after another in the table: with 4 columns per level,
// level 2 uses table columns 5 to 8. A refused page break ends the listing at once.
void ZorView::printColumnListing(bool totalRow) {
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
      // A value that is not finite has no digits to measure; it is left to pictureOrUndefined when
      // printed.
      if (!std::isfinite(x)) continue;
      // floor moves negative values away from zero, so -9.5 is measured as -10 and gets room for
      // two digits.
      digits = std::max(digits, static_cast<int>(textDouble(std::floor(x)).size()));
      decimals = std::max(decimals, listingDecimals(x));
    }
  }
  // 54 blanks cover the 23 characters of the message and up to 25 dots.
  con.printAt(25, 1, blanks(54));
  con.locate(keepRow, keepCol);
  const ListingLayout layout = makeLayout(digits, decimals);
  const int W = layout.width;

  if (con.row() > 19 && !pageBreak()) return;
  // These variables carry the placement from block to block. current is the next free row below,
  // bandTop the row where blocks standing side by side begin, and left and previousWidth tell
  // where the last block lies.
  int current = con.row();
  int bandTop = current;
  int bandBottom = current - 1;  // the lowest row used on the page
  int left = 1;
  int previousWidth = 0;
  bool first = true;

  for (int level = 1; level <= levels; ++level) {
    const int base = (level - 1) * perLevel;
    bool firstOfLevel = true;
    for (int b = 0; b < perLevel; b += layout.columnsPerBlock) {
      const int c0 = base + b + 1;
      // Cuts a level into blocks and also stops at the last column of the table. With 14 columns
      // in a level and 10 to a block, the first level gives columns 1 to 10 and 11 to 14.
      const int c1 = std::min(base + std::min(b + layout.columnsPerBlock, perLevel), lastColumn);
      if (c0 > c1) break;
      int largest = 0;
      for (int k = c0; k <= c1; ++k) largest = std::max(largest, clampCount(s.pointCount[k]));
      // The heading and the blank row under it are added to the longest column.
      const int rows = largest + 2;
      const int width = (c1 - c0 + 1) * W + 7;
      const bool fitsRight = previousWidth + left + width < 80;
      int top = current;
      if (first) {
        top = bandTop = current;
        left = 1;
        first = false;
      } else if (current + rows <= 25) {
        top = current;
      } else if (bandTop + rows <= 25 && fitsRight) {
        left += previousWidth;
        top = bandTop;
      } else if (current > 19 && !fitsRight) {
        if (!pageBreak()) return;
        top = bandTop = con.row();
        bandBottom = top - 1;
        left = 1;
      } else if (current > 19) {
        left += previousWidth;
        top = bandTop;
      } else {
        top = current;
        // A new level at least as wide as the block above starts its own band, so its continuation
        // goes up to this row and not to the older one.
        if (levels >= 2 && firstOfLevel && width >= previousWidth) bandTop = top;
      }
      // A block placed below everything drawn starts at the left margin
      // when it would not fit beside it.
      if (left + width > 80) left = 1;
      firstOfLevel = false;
      previousWidth = width;

      // Also used when a block is continued, so every piece has its own names. The label is forced
      // to 7 characters, the same as the row labels below, which keeps the names over their
      // values.
      auto header = [&](int row) {
        ui.useMessage();
        std::string label;
        if (levels > 1) label = "  GP" + textInteger(level) + " ";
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
            if (!pageBreak()) return;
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
            con.print(pictureOrUndefined(nearlyWhole(x, 0.001) ? layout.whole : layout.decimal, x));
          } else {
            // A shorter column is filled with blanks, or the columns after it would slide to the
            // left.
            con.print(blanks(W));
          }
        }
        touchRow(row);
        bandBottom = std::max(bandBottom, row);
        ++row;
      }
      // A continued block may end higher than its first piece, so the next free row must lie below
      // the lowest row used, not just below the last one printed.
      current = std::max(row, bandBottom + 1);
      if (current < 22) current += 2;
    }
  }
  con.locate(std::min(current, 24), 1);
}

// Lists one series as year, quarter and value, in up to two halves of the page side by side, then
// on further pages.
void ZorView::printQuarterlyListing() {
  const int n = clampCount(s.pointCount[1]);
  // Half the count is used because two halves share the rows. A series of 28 starting at row 10
  // gives 24, so it begins on a new page.
  if (con.row() + n * 0.5 > 23) {
    if (!pageBreak()) return;
    // Starting at row 2, the data run from row 4 to row 23 in both halves, which makes room for 40
    // quarters. The first row to copy is moved along with the heading.
    if (n > 39) {
      con.locate(2, 1);
      out_.copyFirstRow = 2;
    }
  }
  const int keepRow = con.row();
  ui.useMisc();
  con.printAt(25, 1, "please wait, formatting.");
  int digits = 0;
  int decimals = 0;
  for (int j = 1; j <= n; ++j) {
    const double x = s.dataTable[1][j];
    if (!std::isfinite(x)) continue;
    digits = std::max(digits, static_cast<int>(textDouble(std::floor(x)).size()));
    decimals = std::max(decimals, listingDecimals(x));
  }
  con.printAt(25, 1, blanks(54));
  const ListingLayout layout = makeLayout(digits, decimals);
  const std::string yearPicture = "   ###   ";
  // Nine blanks stand in for the year, so quarters 2 to 4 line up under quarter 1, where the
  // picture serves for the year and then for the quarter.
  const std::string quarterPicture = blanks(9) + yearPicture;

  int top = keepRow;
  int left = 1;
  auto header = [&](int row) {
    ui.useMessage();
    con.printAt(row, left, "  Period  Quarter " + blanks(layout.width - 5) + "Value");
    touchRow(row);
  };
  header(top);
  int row = top + 2;
  for (int p = 1; p <= n; ++p) {
    if (row > 23) {
      // A full left half is followed by the right half from column 40; a full right half needs a
      // new page, and the listing returns to the left.
      if (left == 1) {
        left = 40;
      } else {
        con.locate(24, 1);
        if (!pageBreak()) return;
        top = con.row();
        left = 1;
      }
      header(top);
      row = top + 2;
    }
    // Every fourth value closes a year: entry 4 is quarter 4 and entry 5 is quarter 1 again.
    const int q = p % 4 == 0 ? 4 : p % 4;
    ui.useMessage();
    con.locate(row, left);
    if (q == 1) {
      // Only first quarters come here, so entry 1 gives year 1 and entry 5 gives floor(2.25), or
      // year 2.
      const int year = static_cast<int>(std::floor(p * 0.25 + 1));
      con.print(formatUsing(yearPicture, {UsingItem(static_cast<double>(year)), UsingItem(static_cast<double>(q))}));
    } else {
      con.print(formatUsing(quarterPicture, q));
    }
    ui.useInput();
    const double x = s.dataTable[1][p];
    con.print(pictureOrUndefined(nearlyWhole(x, 0.001) ? layout.whole : layout.decimal, x));
    touchRow(row);
    ++row;
  }
  con.locate(std::min(std::max(row, top + 2), 24), 1);
}

// Prints the upper triangle of the matrix, then a table of means and deviations. Both read
// summaryMatrix, which keeps the two statistics in the columns just after the n variables.
void ZorView::printCorrelationMatrix() {
  const int n = std::clamp(s.columnCount, 0, 10);
  if (con.row() + n + 2 > 23 && !pageBreak()) return;
  // Ten variables leave out the first column, so that the matrix fits.
  const int firstColumn = n == 10 ? 2 : 1;
  ui.useMessage();
  con.printAt(con.row(), 1, blanks(6));
  // Each column takes 8 characters after a label of 6, so nine columns fill 78. With ten
  // variables, the column left out would hold only the 1 of the first row, and no coefficient is
  // lost.
  for (int j = firstColumn; j <= n; ++j) con.print(formatUsing("  \\    \\", s.columnName[j]));
  touchRow(con.row());
  lineEnd();
  lineEnd();
  lineEnd();
  for (int i = 1; i <= n; ++i) {
    const int row = con.row();
    ui.useMessage();
    con.printAt(row, 1, formatUsing("\\    \\", s.columnName[i]));
    ui.useInput();
    // Blanks replace the cells below the diagonal. Row 3 skips two cells, or 16 characters, but
    // only one cell when the first column is left out. The maximum keeps row 1 from asking for a
    // negative number of blanks.
    con.print(blanks(8 * std::max(i - firstColumn, 0)));
    for (int j = std::max(i, firstColumn); j <= n; ++j) {
      if (j == i) {
        // The diagonal is written as fixed text of the same 8 characters as a coefficient, without
        // reading the matrix.
        con.print("  1     ");
      } else {
        con.print(pictureOrUndefined(" ##.####", s.summaryMatrix[i][j]));
      }
    }
    touchRow(row);
    lineEnd();
    if (aborted()) return;
  }
  if (con.row() < 22) {
    lineEnd();
    lineEnd();
  }
  // The second table is checked on its own, so it can move to a new page when the matrix has used
  // up the rows.
  if (con.row() + n + 2 > 23 && !pageBreak()) return;
  ui.useMessage();
  con.printAt(con.row(), 1,
              blanks(6) + "Variable " + blanks(20) + "Mean Value" + blanks(12) + "Standard Deviation");
  touchRow(con.row());
  lineEnd();
  lineEnd();
  for (int i = 1; i <= n; ++i) {
    const int row = con.row();
    // With four variables the mean is in column 5 and the deviation in column 6 of the variable's
    // row.
    const double mean = s.summaryMatrix[i][n + 1];
    const double deviation = s.summaryMatrix[i][n + 2];
    ui.useMessage();
    con.printAt(row, 1, formatUsing("         \\   \\ ", s.columnName[i]));
    ui.useInput();
    // The whole picture ends in four blanks in place of the point and three decimals, so both
    // forms are 15 characters wide and the deviations stay in line.
    con.print(blanks(15) +
              pictureOrUndefined(nearlyWhole(mean, 0.001) ? "###,###,###    " : "###,###,###.###", mean));
    con.print(blanks(15) + pictureOrUndefined(nearlyWhole(deviation, 0.001) ? "###,###,###    " : "###,###,###.###",
                                              deviation));
    touchRow(row);
    lineEnd();
    if (aborted()) return;
  }
}

}  // namespace zor::view
