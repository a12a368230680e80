// Random numbers: one to a hundred rows of five columns, column k holding
// numbers of k digits, built in the data table as they are drawn; the table
// on the screen or the printer, then the question whether to save it as a
// data file.
#include <cmath>

#include "framework/modules/rand.h"
#include "framework/numbers.h"
#include "framework/report_pager.h"
#include "platform/glyphs.h"
#include "prob/zorprra.h"

namespace zor {

namespace {

// Printer forms are 66 lines long and take 55 lines of the table.
constexpr int kFormLines = 66;
constexpr int kLinesPerForm = 55;

}  // namespace

void ZorPrra::generateRandomNumbers() {
  ui.kind = kind::kNewEntry;
  // The frames are drawn over the screen as it is; their inside is blanked.
  ui.useBorder();
  con.printAt(6, 12, rep(glyph::fullBlock, 56));
  for (int r = 7; r <= 16; ++r) {
    con.printAt(r, 12, rep(glyph::fullBlock, 2));
    con.printAt(r, 66, rep(glyph::fullBlock, 2));
  }
  con.printAt(17, 12, rep(glyph::fullBlock, 56));
  ui.useMisc();
  con.printAt(7, 14, rep(glyph::lightShade, 52));
  for (int r = 8; r <= 15; ++r) {
    con.printAt(r, 14, rep(glyph::lightShade, 2));
    ui.useMessage();
    con.print(blanks(48));
    ui.useMisc();
    con.print(rep(glyph::lightShade, 2));
  }
  con.printAt(16, 14, rep(glyph::lightShade, 52));
  ui.useMessage();
  con.printAt(9, 20, "You may have 1-100 rows of random digits");
  con.printAt(11, 20, "Enter number of rows & " + s.promptSuffix);
  // The rows drawn and the rows the data file holds are the same whole number.
  rows = static_cast<int>(std::nearbyint(ui.readNumber(1.0f, static_cast<float>(rand::kMaxRows))));

  rand::setUpRandomTable(s, rows);
  for (int j = 1; j <= rows; ++j) {
    ui.useInput();
    con.printAt(14, 39, plainInteger(j));
    for (int k = 1; k <= rand::kTableColumns; ++k) s.dataTable[k][j] = rand::randomDigits(machine.random.next(), k);
  }
  printRandomTable();
}

void ZorPrra::printRandomTable() {
  LineReport report(ui, *output);
  auto clearPage = [&] {
    ui.kind = kind::kNewEntry;
    ui.clearScreenWithTitle();
    ui.useInput();
  };
  try {
    if (report.toScreen()) clearPage();
    report.printLine(blanks(33) + "Random Numbers");
    report.endLine();
    int line = 3;  // the next line of the printer form
    for (int j = 1; j <= rows; ++j) {
      report.print(formatUsing("     ###_=  ", j));
      for (int k = 1; k <= rand::kTableColumns; ++k) report.print(formatUsing("  ######## ", s.dataTable[k][j]));
      report.endLine();
      const bool more = j < rows;
      if (report.toScreen()) {
        if (con.row() > 21 && more) {
          ui.waitForEnter(25);
          clearPage();
          con.locate(3, 1);
        }
      } else if (++line > kLinesPerForm && more) {
        // The rest of the form stays empty.
        for (; line <= kFormLines; ++line) report.endLine();
        line = 1;
      }
    }
    if (report.toScreen()) {
      ui.waitForEnter(25);
    } else {
      output->flush();
    }
  } catch (const ReportAborted&) {
    // Skip after a printer failure: the rest of the table is not printed.
  }
}

void ZorPrra::askToSaveRandomNumbers() {
  ui.kind = kind::kNewEntry;
  ui.useMisc();
  con.printAt(21, 3, glyph::text({glyph::doubleTopLeft, {glyph::doubleHorizontal, 73}, glyph::doubleTopRight}));
  con.printAt(22, 3, chr(glyph::doubleVertical) + blanks(73) + chr(glyph::doubleVertical));
  con.printAt(23, 3, glyph::text({glyph::doubleBottomLeft, {glyph::doubleHorizontal, 73}, glyph::doubleBottomRight}));
  ui.useMessage();
  con.printAt(22, 4, " Want to Save random numbers in a data file? Y/N & " + s.promptSuffix);
  ui.useInput();
  if (ui.readChoice("YN") == 'N') return;
  rand::prepareSave(s);
  handOverWithRetry(Programs::ZORDFOPP);
}

}  // namespace zor
