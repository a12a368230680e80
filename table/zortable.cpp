// ZORTABLE: the editor engine, the standard frame and grid, and the start and
// exit of the program.
#include "table/zortable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "framework/modules/all.h"
#include "framework/numbers.h"
#include "framework/programs.h"
#include "framework/screen_art.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

// Row topRow of the table is drawn on screen row 5. The sixteen rows of the taller layouts then
// end on row 20, just above the frame line on row 21.
constexpr int kFirstGridRow = 5;
// Row labels start right after the frame line in column 13, and the cells start labelWidth()
// columns further on, so a wider label picture moves the whole grid to the right.
constexpr int kLabelColumn = 14;
constexpr int kMessageColumn = 23;
// Columns 23 to 78, the inside of the box whose sides stand in columns 22 and 79.
constexpr int kMessageWidth = 56;

const char* const kPromptLine1 = "Enter Command OR Position Cursor & enter value for point";
const char* const kPromptLine2 = "to complete entry of value for data point";

bool isDigit1to9(std::uint8_t c) { return c >= '1' && c <= '9'; }

// The frame of the grid with its command panels: quick movement, editing and
// finishing on the left, the command prompt's box below the grid.
const ScreenArt& standardFrameArt() {
  using namespace glyph;
  // Built on the first call and reused after that.
  static const ScreenArt art = {
      {2, 1, pen::border, text({singleTopLeft, {singleHorizontal, 11}, singleTopRight})},
      {3, 1, pen::border, text({singleVertical}), 8},
      {3, 13, pen::border, text({singleVertical}), 8},
      {12, 1, pen::border, text({singleVertical}), 9},
      {12, 13, pen::border, text({singleVertical}), 9},
      {11, 1, pen::border, text({singleLeftTee, {singleHorizontal, 11}, singleRightTee})},
      {21, 1, pen::border,
       text({singleLeftTee, {singleHorizontal, 11}, singleCross, {singleHorizontal, 8}, singleTopTee,
             {singleHorizontal, 56}, singleTopRight})},
      {22, 1, pen::border, text({singleVertical}), 3},
      {22, 13, pen::border, text({singleVertical}), 3},
      {22, 22, pen::border, text({singleVertical}), 3},
      {22, 79, pen::border, text({singleVertical}), 3},
      {25, 1, pen::border,
       text({singleBottomLeft, {singleHorizontal, 11}, singleBottomTee, {singleHorizontal, 8}, singleBottomTee,
             {singleHorizontal, 56}, singleBottomRight})},
      {1, 1, pen::misc, "Table Commands"},
      {3, 2, pen::misc, "Quick Mvmt"},
      {12, 8, pen::misc, "Edit"},
      {22, 8, pen::misc, "Mvmt"},
      {22, 20, pen::misc, "F"},
      {5, 2, pen::message, "HOME  Row 1"},
      {6, 2, pen::message, "END   Row n"},
      {7, 2, pen::message, "PgUp  Up 16"},
      {8, 2, pen::message, "PgDn  Dn 16"},
      {9, 2, pen::message, "L     Col 1"},
      {10, 2, pen::message, "R     Col m"},
      {12, 2, pen::message, leftRightKeys()},
      {14, 2, pen::message, "ESC restore"},
      {15, 6, pen::message, "value"},
      {17, 2, pen::message, "INS add"},
      {18, 6, pen::message, "value"},
      {19, 2, pen::message, "DEL delete"},
      {20, 6, pen::message, "value"},
      {22, 4, pen::message, text({arrowUp})},
      {23, 2, pen::message, leftRightKeys()},
      {24, 4, pen::message, text({arrowDown}) + "   " + enterKey()},
      {22, 14, pen::message, "Press"},
      {23, 14, pen::message, "when"},
      {24, 14, pen::message, "finished"},
  };
  return art;
}

// The grouped grid's panel over the standard one: next and previous group
// above the editing keys.
const ScreenArt& groupFrameArt() {
  using namespace glyph;
  // This has to be drawn after the standard frame. Its first entry turns the dividing line on row
  // 11 back into plain sides, and the second draws that line again on row 13, which makes room for
  // the two group keys.
  static const ScreenArt art = {
      {11, 1, pen::border, text({singleVertical}) + blanks(11) + text({singleVertical})},
      {13, 1, pen::border, text({singleLeftTee, {singleHorizontal, 11}, singleRightTee})},
      {11, 2, pen::message, "N   Next Gp"},
      {12, 2, pen::message, "P   Prev Gp"},
      {14, 2, pen::message, leftRightKeys()},
      {14, 7, pen::misc, " Edit "},
      {15, 2, pen::message, "ESC restore"},
      {16, 2, pen::message, "    value  "},
  };
  return art;
}

}  // namespace

// A two-character label and five cells of 13 fill columns 16 to 80. Each value or heading picture
// is as wide as cellWidth; keep them equal, or headings and cells drift apart.
TableLayout standardLayout() {
  TableLayout t;
  t.integerPicture = "#########    ";
  t.decimalPicture = "#########.###";
  t.headingPicture = "       \\   \\ ";
  t.rowLabelPicture = "\\\\";
  t.lastColumnOffset = 4;
  t.cellWidth = 13;
  t.lastRowOffset = 15;
  t.maxEntryLength = 13;
  t.maxIntegerChars = 9;
  t.maxDecimals = 3;
  t.minValue = -1E+10f;
  t.maxValue = 1E+10f;
  return t;
}

// A six-character label and ten cells of 6 fill columns 20 to 79. Two characters are allowed for
// the whole part because valueError takes the floor: -0.5 has the whole part -1, sign included.
TableLayout narrowLayout() {
  TableLayout t;
  t.integerPicture = "##    ";
  t.decimalPicture = "##.###";
  t.headingPicture = " \\   \\";
  t.rowLabelPicture = " \\   \\";
  t.lastColumnOffset = 9;
  t.cellWidth = 6;
  t.lastRowOffset = 9;
  t.maxEntryLength = 6;
  t.maxIntegerChars = 2;
  t.maxDecimals = 3;
  t.minValue = -1.0f;
  t.maxValue = 1.0f;
  return t;
}

// Keeps the narrow cells but shows sixteen rows. The limits here would still let 0 to 1 through as
// a range; the rule that only 0 and 1 count comes from the proportions flag in valueError.
TableLayout rawProportionsLayout() {
  TableLayout t = narrowLayout();
  t.lastRowOffset = 15;
  t.maxEntryLength = 2;
  t.maxIntegerChars = 2;
  t.maxDecimals = 0;
  t.minValue = 0.0f;
  t.maxValue = 1.0f;
  return t;
}

// A seven-character label and eight cells of 7 fill columns 21 to 76.
TableLayout probabilityLayout() {
  TableLayout t;
  t.integerPicture = " #     ";
  t.decimalPicture = " #.####";
  t.headingPicture = "\\   \\  ";
  t.rowLabelPicture = " \\   \\ ";
  t.lastColumnOffset = 7;
  t.cellWidth = 7;
  t.lastRowOffset = 15;
  t.maxEntryLength = 6;
  t.maxIntegerChars = 2;
  t.maxDecimals = 4;
  t.minValue = 0.0f;
  t.maxValue = 1.0f;
  return t;
}

// ------------------------------------------------------------ start and exit

void ZorTable::run() {
  // Pastes are marked while the editor runs, and no longer once it has ended
  // in any way.
  struct PasteMarks {
    Console& con;
    explicit PasteMarks(Console& c) : con(c) { con.setPasteMarks(true); }
    ~PasteMarks() { con.setPasteMarks(false); }
    PasteMarks(const PasteMarks&) = delete;
    PasteMarks& operator=(const PasteMarks&) = delete;
  } pasteMarks(con);
  newProblem = s.dataState == 0;
  titleWord = newProblem ? "Enter" : "Edit";
  ui.kind = newProblem ? kind::kNewEntry : kind::kEditData;
  advance = advanceRule();

  const Module module = moduleOf(s);
  if (module == Module::BAYN) {
    editConditionalTable();
    editPriorTable();
  } else if (module == Module::MREG && correlationData()) {
    editCorrelationMatrix();
    editMeansAndDeviations();
  } else if (module == Module::ANOV && anov::isTwoWay(s)) {
    editGroupedTable();
  } else if (module == Module::HYPT && hypt::isProportions(s)) {
    editRawProportions();
  } else {
    editStandardTable();
  }

  s.entryMode = newProblem ? entry_mode::kNew : entry_mode::kEdit;
  s.dataState = 1;
  if (module == Module::BAYN) handOverWithRetry(Programs::ZORBAYN);
  if (module == Module::HYPT && s.entryMode == entry_mode::kNew) handOverWithRetry(Programs::ZORHYPT);
  handOverWithRetry(Programs::ZORENTRY);
}

void ZorTable::showProgramDiskMessage() { ui.tableMessageBox(); }

bool ZorTable::correlationData() const { return mreg::isCorrelationData(s); }

Advance ZorTable::advanceRule() const {
  const Module m = moduleOf(s);
  if (m == Module::DSTA || m == Module::CHIS || m == Module::BAYN || (m == Module::MREG && correlationData())) {
    return Advance::AcrossRows;
  }
  return Advance::DownColumns;
}

// ------------------------------------------------------------ standard grid

std::string ZorTable::standardTitle() const {
  const Module m = moduleOf(s);
  // The text for modules not named below. It starts with a space because it is joined straight to
  // "Enter" or "Edit", as in "Enter Raw Data".
  std::string rest = " Data Values";
  if (m == Module::DSTA) {
    rest = dsta::isGroupData(s) ? " Group Data" : " Raw Data";
  } else if (m == Module::CHIS) {
    rest = chis::isGoodnessOfFit(s) ? " Observations & Expectations" : " Observations";
  } else if (m == Module::HYPT) {
    rest = s.problemOption2 == hypt::kMeans ? " Means Data" : " Proportions Data";
  }
  return titleWord + rest;
}

void ZorTable::editStandardTable() {
  layout = standardLayout();
  title = standardTitle();
  // The range and the layout must both be set before editTable, whose startView works out the
  // visible rows and columns from them.
  setColumnRange(1, s.columnCount);
  editTable();
}

// ------------------------------------------------------------ the engine

void ZorTable::editTable() {
  // A kept text is matched by value alone. Without this, a 1 formatted six wide for the
  // correlation matrix would come back in the thirteen-wide grid of means.
  cellTexts.assign(cellTexts.size(), CellText{});  // the texts of another layout
  startView();
  if (grouped) {
    drawGroupFrame();
  } else {
    drawStandardFrame();
  }
  drawGrid();
  placeCursor();
  for (;;) {
    keyLoop();
    // keyLoop returns only on F. An empty message means the table is accepted; any other text is
    // shown and editing starts again from the first cell, with the typed values kept.
    const std::string message = finishCheck ? finishCheck() : std::string();
    if (message.empty()) return;
    showTableMessage(message);
    startView();
    drawGrid();
    placeCursor();
  }
}

// The limit of 100 keeps rows inside the data table and the cellTexts index. Columns outside the
// range count as empty, so moving, typing and drawing need no column check of their own.
int ZorTable::count(int k) const {
  if (k < firstColumn || k > lastColumn) return 0;
  return std::clamp(s.pointCount[static_cast<std::size_t>(k)], 0, 100);
}

void ZorTable::setColumnRange(int first, int last) {
  // Both bounds must be set before the loop, since count() reads them. When last is below first
  // the loop does not run and maxRows stays 0.
  firstColumn = std::max(first, 1);
  lastColumn = std::min(last, 25);
  maxRows = 0;
  for (int k = firstColumn; k <= lastColumn; ++k) maxRows = std::max(maxRows, count(k));
}

void ZorTable::startView() {
  entryBuffer.clear();
  topRow = 1;
  // With 40 values and a last row offset of 15, rows 1 to 16 show; with 10 values, rows 1 to 10.
  bottomRow = std::min(maxRows, layout.lastRowOffset + 1);
  leftColumn = firstColumn;
  rightColumn = std::min(lastColumn, leftColumn + layout.lastColumnOffset);
  cursorRow = 1;
  cursorColumn = firstColumn;
  // The first column that holds a value: the cursor never stands on a column
  // without values.
  for (int k = firstColumn; k <= lastColumn; ++k) {
    if (count(k) >= 1) {
      cursorColumn = k;
      break;
    }
  }
  // Scrolls right when the first filled column is out of view. With five visible columns and the
  // first value in column 7, columns 3 to 7 show. The second test leaves an empty range alone.
  if (cursorColumn > rightColumn && cursorColumn <= lastColumn) {
    rightColumn = cursorColumn;
    leftColumn = std::max(cursorColumn - layout.lastColumnOffset, firstColumn);
  }
  placeCursor();
}

// Turns the table position into a screen position. In the standard layout the third visible column
// starts at 2 + 14 + 2 x 13 = 42. During an entry screenColumn runs ahead of this, and calling
// placeCursor brings it back.
void ZorTable::placeCursor() {
  screenRow = cursorRow - topRow + kFirstGridRow;
  screenColumn = labelWidth() + kLabelColumn + (cursorColumn - leftColumn) * layout.cellWidth;
}

void ZorTable::putMark(int row, int column, std::uint8_t ch, int fg) {
  // The colour stays current after the mark is placed, so code that prints next must set its own.
  con.color(fg);
  con.screen().poke(row, column, Cell{ch, Screen::makeAttribute(fg, con.backgroundColor())});
}

void ZorTable::keyLoop() {
  for (;;) {
    redrawLevel = 0;
    // The mark blinks on what the screen shows under the cursor; a full
    // entry leaves the cursor past the screen's edge, where the last column
    // takes the mark.
    const int markColumn = std::min(screenColumn, Screen::kCols);
    cursorChar = con.charAt(screenRow, markColumn);
    putMark(screenRow, markColumn, cursorChar == ' ' ? 222 : cursorChar, ui.inputColor() + 16);
    const Key k = con.waitKey();
    putMark(screenRow, markColumn, cursorChar, ui.inputColor());
    if (pasteKey(k)) continue;
    if ((k.is('F') || k.is('f')) && entryBuffer.empty()) return;
    if (!entryBuffer.empty()) {
      entryKey(k);
    } else {
      commandKey(k);
    }
  }
}

void ZorTable::commandKey(Key k) {
  // Letters and Enter are turned into scan codes, so moveCursor is the one place that decides on
  // movement. Enter acts as the down arrow.
  int scan = 0;
  if (!k.isExtended()) {
    const std::uint8_t c = k.ch;
    if (c == '0' || c == '.' || c == '-' || isDigit1to9(c)) {
      startValue(c);
      return;
    }
    if (grouped && (c == 'N' || c == 'n')) {
      if (group < groupCount) changeGroup(group + 1);
      return;
    }
    if (grouped && (c == 'P' || c == 'p')) {
      if (group > 1) changeGroup(group - 1);
      return;
    }
    if (c == 'L' || c == 'l') {
      scan = 76;
    } else if (c == 'R' || c == 'r') {
      scan = 78;
    } else if (c == key::kEnter) {
      scan = key::kDown;
    } else {
      return;
    }
  } else {
    scan = k.scan;
  }
  // Insert and delete draw the cells they change and leave the cursor where it is, so they skip
  // the redraw below.
  switch (scan) {
    case key::kIns:
      insertValue();
      return;
    case key::kDel:
      deleteValue();
      return;
    default:
      moveCursor(scan);
      break;
  }
  if (redrawLevel == 2) drawGrid();
  if (redrawLevel > 0) placeCursor();
}

void ZorTable::startValue(std::uint8_t ch) {
  // Nothing can be typed where the column has no value.
  if (cursorRow > count(cursorColumn)) return;
  con.color(ui.inputColor());
  // The whole cell is blanked so that no digit of the old value stays behind the new one. The data
  // table itself is untouched until acceptValue, which lets restoreCell bring the old value back.
  con.printAt(screenRow, screenColumn, blanks(layout.cellWidth));
  con.printAt(screenRow, screenColumn, chr(ch));
  ++screenColumn;
  entryBuffer = std::string(1, static_cast<char>(ch));
}

void ZorTable::restoreCell() {
  entryBuffer.clear();
  drawCell(cursorRow, cursorColumn);
  placeCursor();
}

void ZorTable::entryKey(Key k) {
  const int length = static_cast<int>(entryBuffer.size());
  if (k.is(key::kEnter)) {
    acceptValue();
    return;
  }
  if (k.is(key::kEsc)) {
    restoreCell();
    return;
  }
  if (k.is(key::kBackspace) || k.isExt(key::kLeft)) {
    // The character stays on the screen until it is typed over.
    entryBuffer.pop_back();
    --screenColumn;
    // Removing the last character ends the entry, and the stored value shows again.
    if (entryBuffer.empty()) restoreCell();
    return;
  }
  if (k.isExt(key::kRight)) {
    const std::uint8_t under = con.charAt(screenRow, std::min(screenColumn, Screen::kCols));
    // Takes back a character that backspace left on the screen: after typing 123 and going left
    // twice, the right arrow adds the 2 again. The test against 44 shuts out the space, so it
    // stops at the first blank.
    if (under > 44 && length < layout.maxEntryLength && screenColumn <= Screen::kCols) {
      entryBuffer += static_cast<char>(under);
      ++screenColumn;
    }
    return;
  }
  if (k.isExtended()) return;
  const std::uint8_t c = k.ch;
  // A minus is not accepted here, as it can only open a value. Characters beyond maxEntryLength
  // are dropped without a message.
  if ((c == '0' || c == '.' || isDigit1to9(c)) && length < layout.maxEntryLength) {
    con.color(ui.inputColor());
    con.printAt(screenRow, screenColumn, chr(c));
    ++screenColumn;
    entryBuffer += static_cast<char>(c);
  }
}

int ZorTable::valueError(float x) const {
  const float whole = std::floor(x);
  const int wholeLength = static_cast<int>(textSingle(whole).size());
  const int length = static_cast<int>(textSingle(x).size());
  // The decimals are the full length less the whole part and the point: 12.3456 leaves 7 - 2 - 1 =
  // 4, too many for a limit of 3. A whole number gives -1, which passes even a limit of 0.
  const bool tooLong = wholeLength > layout.maxIntegerChars || length - wholeLength - 1 > layout.maxDecimals;
  const bool outside = x < layout.minValue || x > layout.maxValue;
  if (proportions) return tooLong || outside || (x != 0.0f && x != 1.0f) ? 9 : 0;
  // Range is tested before length, so a value that fails both gets the range message.
  if (outside) return 2;
  if (tooLong) return 1;
  return 0;
}

// Numbers 1, 2 and 9 come from valueError, the others from the whole-table checks. An unknown
// number gives an empty text, which editTable takes as a passed check, so a new check needs its
// own case here.
std::string ZorTable::messageText(int number) const {
  switch (number) {
    case 1:
      return "The number you entered is too long to fit in table";
    case 2:
      return "Data values must be between " + plainSingle(layout.minValue) + " and " + plainSingle(layout.maxValue);
    case 5:
      return "Value for each intersection must be one (1)";
    case 6:
      return "All standard deviations must be positive";
    case 8:
      return "Prior Probabilities must total one (1) !";
    case 9:
      return "Raw Proportion data values: 0=no  OR  1=yes";
    default:
      return std::string();
  }
}

int ZorTable::enterValue() {
  // The table keeps the double nearest the typed text (5000.123 stays
  // 5000.123, in memory and in a saved file); whether it fits the cell and the
  // range is judged on the value's single-precision text.
  double x = val(entryBuffer);
  if (x == 0.0) x = 0.0;  // a typed "-0" is stored as 0
  const int error = valueError(valSingle(entryBuffer));
  entryBuffer.clear();
  if (error == 0) s.dataTable[static_cast<std::size_t>(cursorColumn)][static_cast<std::size_t>(cursorRow)] = x;
  return error;
}

void ZorTable::acceptValue() {
  const int error = enterValue();
  if (error != 0) showTableMessage(messageText(error));
  drawCell(cursorRow, cursorColumn);
  if (s.dataState == 1 || error != 0) {
    placeCursor();
  } else {
    advanceCursor();
  }
}

// Scrolls just far enough to show the target: with rows 1 to 16 in view, row 17 gives rows 2 to
// 17. Callers must pass a row that exists in the column, as nothing is checked here.
void ZorTable::goTo(int row, int column) {
  if (row < topRow) {
    topRow = row;
    bottomRow = std::min(topRow + layout.lastRowOffset, maxRows);
    redrawLevel = 2;
  } else if (row > bottomRow) {
    bottomRow = row;
    topRow = std::max(row - layout.lastRowOffset, 1);
    redrawLevel = 2;
  }
  if (column < leftColumn) {
    leftColumn = column;
    rightColumn = std::min(leftColumn + layout.lastColumnOffset, lastColumn);
    redrawLevel = 2;
  } else if (column > rightColumn) {
    rightColumn = column;
    leftColumn = std::max(column - layout.lastColumnOffset, firstColumn);
    redrawLevel = 2;
  }
  cursorRow = row;
  cursorColumn = column;
  redrawLevel = std::max(redrawLevel, 1);
}

// A refused move changes nothing. An accepted one only sets the view and redrawLevel through goTo;
// the caller does the drawing.
bool ZorTable::moveCursor(int scan) {
  const int n = count(cursorColumn);
  int row = cursorRow;
  int column = cursorColumn;
  switch (scan) {
    case key::kHome:
    case key::kUp:
    case key::kPgUp:
      if (cursorRow <= 1) return false;
      if (scan == key::kHome) {
        row = 1;
      } else if (scan == key::kUp) {
        row = cursorRow - 1;
      } else {
        row = std::max(cursorRow - layout.lastRowOffset, 1);
      }
      break;
    case key::kEnd:
    case key::kDown:
    case key::kPgDn:
      // Never past the column's last value.
      if (cursorRow >= n) return false;
      if (scan == key::kEnd) {
        row = n;
      } else if (scan == key::kDown) {
        row = cursorRow + 1;
      } else {
        row = std::min(cursorRow + layout.lastRowOffset, n);
      }
      break;
    case key::kLeft:
    case 76:
      if (cursorColumn <= firstColumn) return false;
      column = scan == key::kLeft ? cursorColumn - 1 : firstColumn;
      // The target column must reach the current row, so the cursor stays on a value. In the
      // correlation triangle, left from row 3 of column 3 is refused because column 2 has two
      // rows.
      if (count(column) < cursorRow) return false;
      break;
    case key::kRight:
    case 78:
      if (cursorColumn >= lastColumn) return false;
      column = scan == key::kRight ? cursorColumn + 1 : lastColumn;
      if (count(column) < cursorRow) return false;
      break;
    default:
      return false;
  }
  goTo(row, column);
  return true;
}

void ZorTable::advanceCursor() {
  if (advance == Advance::AcrossRows) {
    // For three correlated variables the order is row 1 columns 1, 2, 3, then row 2 columns 2, 3,
    // then row 3 column 3. After that no column is longer and the cursor stays.
    if (!moveCursor(key::kRight)) {
      // The next row from its first cell: the first column that reaches it
      // (in the correlation triangle, whose row i starts on the diagonal,
      // column i), so that the next value typed does not replace this one.
      for (int k = firstColumn; k <= lastColumn; ++k) {
        if (count(k) > cursorRow) {
          goTo(cursorRow + 1, k);
          break;
        }
      }
    }
  } else if (!moveCursor(key::kDown)) {
    int next = 0;
    // Skips empty columns. Only when none is left does the grouped grid go on to its next group;
    // after the last group the cursor stays.
    for (int k = cursorColumn + 1; k <= lastColumn; ++k) {
      if (count(k) >= 1) {
        next = k;
        break;
      }
    }
    if (next != 0) {
      goTo(1, next);
    } else if (grouped && group < groupCount) {
      changeGroup(group + 1);
    }
  }
  // Level 3 is left out on purpose, since changeGroup has already drawn the grid.
  if (redrawLevel == 2) drawGrid();
  placeCursor();
}

void ZorTable::insertValue() {
  const int n = count(cursorColumn);
  // The number of values is fixed, so an insert only shifts values within the column. On the last
  // row there is nothing to shift.
  if (n <= 1 || cursorRow >= n) return;
  auto& column = s.dataTable[static_cast<std::size_t>(cursorColumn)];
  // The column's last value would fall off the end: only a 0 may.
  if (column[static_cast<std::size_t>(n)] != 0) return;
  // Runs from the end upwards so each value is copied before it is overwritten: 4, 7, 9, 0 with
  // the cursor on row 2 becomes 4, 0, 7, 9.
  for (int j = n; j > cursorRow; --j) column[static_cast<std::size_t>(j)] = column[static_cast<std::size_t>(j - 1)];
  column[static_cast<std::size_t>(cursorRow)] = 0;
  for (int j = cursorRow; j <= n; ++j) drawCell(j, cursorColumn);
}

void ZorTable::deleteValue() {
  const int n = count(cursorColumn);
  if (n <= 1 || cursorRow >= n) return;
  auto& column = s.dataTable[static_cast<std::size_t>(cursorColumn)];
  // The column keeps its length: 4, 7, 9, 2 with the cursor on row 2 becomes 4, 9, 2, 0. The 0 at
  // the end also lets a later insert go through.
  for (int j = cursorRow; j < n; ++j) column[static_cast<std::size_t>(j)] = column[static_cast<std::size_t>(j + 1)];
  column[static_cast<std::size_t>(n)] = 0;
  for (int j = cursorRow; j <= n; ++j) drawCell(j, cursorColumn);
}

void ZorTable::changeGroup(int g) {
  group = g;
  // With groups three columns wide, group 2 covers columns 4 to 6. The range must be set before
  // startView, which places the cursor inside it.
  setColumnRange((g - 1) * groupWidth + 1, g * groupWidth);
  startView();
  drawGrid();
  drawGroupNumber();
  redrawLevel = 3;
}

// ------------------------------------------------------------ pasting

namespace {

constexpr const char* kPasteStopped = "The paste stopped at this cell: the rest is not taken";

// A pasted cell as the table takes it: the digits of a number, with a minus
// sign first and one point at most (what typing it would give, where typing
// would drop what is not part of a number). Blanks around it do not count.
bool isPastedNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return std::count(text.begin(), text.end(), '.') <= 1 && text.find_first_of("0123456789") != std::string_view::npos &&
         text.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

bool ZorTable::pasteKey(Key k) {
  if (k.isExt(key::kPasteStart)) {
    // A paste whose end mark never came ends where the next one starts.
    if (paste == Paste::Taking) finishPastedCell();
    paste = Paste::Taking;
    pasteRow = cursorRow;
    pasteColumn = cursorColumn;
    blockRow = blockColumn = 0;
    pastedCell = entryBuffer;  // what was being typed goes on with the paste
    pastedCellTooLong = false;
    return true;
  }
  if (paste == Paste::None) return k.isExt(key::kPasteEnd);
  if (k.isExt(key::kPasteEnd)) {
    if (paste == Paste::Taking) finishPastedCell();
    paste = Paste::None;
    return true;
  }
  if (paste == Paste::Stopped || k.isExtended()) return true;
  if (k.ch != key::kTab && k.ch != key::kEnter) {
    constexpr std::size_t kLongestCell = 64;
    if (k.ch == ' ' && pastedCell.empty()) return true;  // blanks before a value
    if (pastedCell.size() < kLongestCell) {
      pastedCell += static_cast<char>(k.ch);
    } else {
      pastedCellTooLong = true;
    }
    return true;
  }
  finishPastedCell();
  if (paste != Paste::Taking) return true;
  if (k.ch == key::kTab) {
    ++blockColumn;
  } else {
    ++blockRow;
    blockColumn = 0;
  }
  if (pasteTargetFits()) {
    goTo(pasteRow + blockRow, pasteColumn + blockColumn);
    if (redrawLevel == 2) drawGrid();
    placeCursor();
  }
  return true;
}

bool ZorTable::pasteTargetFits() const {
  const int row = pasteRow + blockRow;
  const int column = pasteColumn + blockColumn;
  return column >= firstColumn && column <= lastColumn && row >= 1 && row <= count(column);
}

void ZorTable::finishPastedCell() {
  std::string_view text = pastedCell;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::string value(text);
  const bool tooLong = pastedCellTooLong || value.size() > static_cast<std::size_t>(layout.maxEntryLength);
  pastedCell.clear();
  pastedCellTooLong = false;
  if (!entryBuffer.empty()) restoreCell();
  if (value.empty()) return;  // an empty cell of the block leaves the table's as it is
  if (!pasteTargetFits()) {
    stopPaste("The pasted block is larger than the table",
              "The paste stopped at its edge: the rest is not taken");
    return;
  }
  if (!isPastedNumber(value)) {
    const std::string shown = value.size() > 20 ? value.substr(0, 20) + "..." : value;
    stopPaste("The pasted \"" + shown + "\" is not a number", kPasteStopped);
    return;
  }
  if (tooLong) {
    stopPaste(messageText(proportions ? 9 : 1), kPasteStopped);
    return;
  }
  entryBuffer = value;
  const int error = enterValue();
  drawCell(cursorRow, cursorColumn);
  if (error != 0) stopPaste(messageText(error), kPasteStopped);
}

void ZorTable::stopPaste(const std::string& text, const std::string& more) {
  paste = Paste::Stopped;
  showTableMessage(text, more);
  placeCursor();
}

// ------------------------------------------------------------ messages

void ZorTable::clearMessageArea() {
  for (int r = 22; r <= 24; ++r) con.printAt(r, kMessageColumn, blanks(kMessageWidth));
}

void ZorTable::writeCommandPrompt() {
  ui.useMessage();
  con.printAt(22, kMessageColumn, kPromptLine1);
  con.printAt(23, kMessageColumn, s.promptSuffix + kPromptLine2);
}

void ZorTable::showTableMessage(const std::string& text, const std::string& more) {
  clearMessageArea();
  ui.useMisc();
  if (!more.empty()) con.printAt(24, kMessageColumn, more);
  con.locate(23, kMessageColumn);
  ui.beep();
  con.print(text);
  ui.pause(3000);
  clearMessageArea();
  writeCommandPrompt();
  con.color(ui.inputColor());
}

// ------------------------------------------------------------ drawing

void ZorTable::drawStandardFrame() {
  con.color(ui.inputColor(), ui.bg());
  con.border(ui.bg());
  con.cls();
  drawArt(ui, standardFrameArt());
  con.color(s.titleColor);
  con.printAt(1, 16, title);
  // The name starts in column 57, which leaves twelve columns before MODULE; a longer name is
  // printed over by the next line.
  con.printAt(1, 52, "FILE:" + (s.currentFileName.empty() ? std::string("none") : s.currentFileName));
  con.printAt(1, 69, "MODULE:" + s.moduleCode);
  writeCommandPrompt();
}

void ZorTable::drawGroupFrame() {
  drawStandardFrame();
  drawArt(ui, groupFrameArt());
  drawGroupNumber();
}

void ZorTable::drawGroupNumber() {
  ui.useMisc();
  // Column 35 is clear of the title, as "Enter Data Values" ends in column 32.
  con.printAt(1, 35, "group" + plainInteger(group));
  con.color(ui.inputColor());
}

std::string ZorTable::rowLabelText(int row) const {
  // The flag stays set from one table to the next, so the priors reuse the S labels of the
  // conditional table and the means reuse the variable names.
  if (customRowLabels) return rowLabels[static_cast<std::size_t>(row)];
  const std::string text = textInteger(row);
  // The standard label picture is two characters wide, so the last two characters are used.
  return text.substr(text.size() - 2);
}

std::string ZorTable::cellText(int row, int column) const {
  if (row < 1 || row > count(column)) return blanks(layout.cellWidth);
  const double v = s.dataTable[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  // The text of a value is kept until the value changes: a scrolled grid
  // shows the same values in other rows.
  CellText& kept = cellTexts[static_cast<std::size_t>(column * 101 + row)];
  if (kept.known && std::memcmp(&kept.value, &v, sizeof v) == 0) return kept.text;
  std::string text = formatUsing(wholeOrDecimal(v, layout.integerPicture, layout.decimalPicture), v);
  // A number too wide for its picture is cut at the cell's edge, so it never
  // runs into the next cell or off the screen.
  text.resize(static_cast<std::size_t>(layout.cellWidth), ' ');
  kept = CellText{true, v, text};
  return text;
}

void ZorTable::printChanged(int row, int column, const std::string& text) {
  // The comparison covers colour as well as characters, so callers must set the colour before
  // calling.
  const std::uint8_t attr = con.screen().attribute();
  const auto& cells = con.screen().cells();
  const std::size_t at = static_cast<std::size_t>((row - 1) * Screen::kCols + (column - 1));
  // Text that would run past the end of the screen cannot be compared, so it is simply printed.
  if (at + text.size() > cells.size()) {
    con.printAt(row, column, text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (cells[at + i].ch != static_cast<std::uint8_t>(text[i]) || cells[at + i].attr != attr) {
      con.printAt(row, column, text);
      return;
    }
  }
}

void ZorTable::drawCell(int row, int column) {
  // Cells out of view are skipped, which lets insertValue and deleteValue go through the whole
  // column without regard to scrolling.
  if (row < topRow || row > topRow + layout.lastRowOffset) return;
  if (column < leftColumn || column > leftColumn + layout.lastColumnOffset) return;
  con.color(ui.inputColor());
  con.printAt(row - topRow + kFirstGridRow, labelWidth() + kLabelColumn + (column - leftColumn) * layout.cellWidth,
              cellText(row, column));
}

void ZorTable::drawGrid() {
  ui.useMisc();
  con.printAt(24, kMessageColumn, "PLEASE WAIT");
  ui.useMessage();
  std::string headings;
  for (int k = leftColumn; k <= rightColumn; ++k) {
    headings += formatUsing(layout.headingPicture, s.columnName[static_cast<std::size_t>(k)]);
  }
  // Only what differs from the screen is printed.
  printChanged(3, labelWidth() + kLabelColumn, headings);
  // Goes through every row of the layout, even those past the last value, so that labels and
  // values from an earlier view are blanked.
  for (int i = 0; i <= layout.lastRowOffset; ++i) {
    const int j = topRow + i;
    const int r = i + kFirstGridRow;
    ui.useMessage();
    printChanged(r, kLabelColumn, formatUsing(layout.rowLabelPicture, j > maxRows ? std::string() : rowLabelText(j)));
    ui.useInput();
    for (int c = 0; c <= layout.lastColumnOffset; ++c) {
      const int k = leftColumn + c;
      printChanged(r, labelWidth() + kLabelColumn + c * layout.cellWidth,
                   k > rightColumn ? blanks(layout.cellWidth) : cellText(j, k));
    }
  }
  con.printAt(24, kMessageColumn, blanks(15));
}

void registerZorTable(Registry& r) {
  // Each start gets a new ZorTable, so flags such as grouped, proportions and customRowLabels
  // begin at their defaults and need no reset.
  r.add(Programs::ZORTABLE, [](Context& ctx) { return std::make_unique<ZorTable>(ctx); });
}

}  // namespace zor
