// ZORTABLE: the data table editor. One editor engine serves the standard grid
// and the other table kinds (raw proportions, the correlation matrix with the
// means and standard deviations, the Bayesian conditional and prior tables and
// the two-factor grouped grid); each table sets its TableLayout, title, row
// labels and counts, and may check the whole table when F is pressed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/program.h"

namespace zor {

// The editor's per-table parameters.
struct TableLayout {
  std::string integerPicture;   // a cell whose value is a whole number
  std::string decimalPicture;   // any other cell value
  std::string headingPicture;   // a column heading
  std::string rowLabelPicture;  // the row label
  int lastColumnOffset = 4;     // visible columns minus one
  int cellWidth = 13;           // screen columns per cell
  int lastRowOffset = 15;       // visible rows minus one
  int maxEntryLength = 13;      // most characters typed for one value
  int maxIntegerChars = 9;      // longest text of the whole part, sign included
  int maxDecimals = 3;          // most digits after the point
  float minValue = -1E+10f;     // accepted range, both ends included
  float maxValue = 1E+10f;
};

TableLayout standardLayout();
TableLayout narrowLayout();
TableLayout rawProportionsLayout();
TableLayout probabilityLayout();

// How the cursor goes on after a value typed into a new table.
enum class Advance {
  DownColumns,  // down a column, then row 1 of the next column
  AcrossRows,   // across a row, then column 1 of the next row
};

class ZorTable : public Program {
 public:
  explicit ZorTable(Context& ctx) : Program(ctx) {}
  void run() override;

 protected:
  // The editor's own form of the insert-program-disk message.
  void showProgramDiskMessage() override;

 private:
  // ----- the table kinds
  void editStandardTable();
  void editRawProportions();
  void editCorrelationMatrix();
  void editMeansAndDeviations();
  void editConditionalTable();
  void editPriorTable();
  void editGroupedTable();
  std::string standardTitle() const;
  bool correlationData() const;
  Advance advanceRule() const;

  // ----- the engine
  // Draws the frame and the grid and edits until F is pressed and the table's
  // check (if any) passes.
  void editTable();
  void drawStandardFrame();
  void drawGroupFrame();
  void drawGroupNumber();
  void writeCommandPrompt();
  void clearMessageArea();
  void drawGrid();
  void drawCell(int row, int column);
  std::string cellText(int row, int column) const;
  // Prints text at row and column unless the screen shows it there already,
  // in the current colours.
  void printChanged(int row, int column, const std::string& text);
  std::string rowLabelText(int row) const;
  int labelWidth() const { return static_cast<int>(layout.rowLabelPicture.size()); }
  // Values in column k of the table (0 outside the table's columns).
  int count(int k) const;
  void setColumnRange(int first, int last);
  void startView();
  void placeCursor();
  void keyLoop();
  void commandKey(Key k);
  void entryKey(Key k);
  void startValue(std::uint8_t ch);
  void restoreCell();
  void acceptValue();
  // Checks the typed value and stores it when it passes; the error number, 0
  // when it was stored. The typed text is gone either way.
  int enterValue();
  int valueError(float x) const;
  // Movement by scan code (76 for L, 78 for R); false when refused.
  bool moveCursor(int scan);
  void goTo(int row, int column);
  void advanceCursor();
  void insertValue();
  void deleteValue();
  void changeGroup(int g);
  // A refusal: beep, the text on the message row (and a second line under
  // it), a pause, the prompt again.
  void showTableMessage(const std::string& text, const std::string& more = std::string());
  // ----- pasting: a block pasted from a spreadsheet or a text file fills the
  // cells from the cursor, a tab going on to the next column, a line end to
  // the next row of the block's first column; each value is checked as if it
  // were typed. True when the key belonged to a paste.
  bool pasteKey(Key k);
  void finishPastedCell();
  // The block's cell that the paste has reached, when the table has it.
  bool pasteTargetFits() const;
  void stopPaste(const std::string& text, const std::string& more);
  std::string messageText(int number) const;
  void putMark(int row, int column, std::uint8_t ch, int fg);

  // ----- the program's variables
  bool newProblem = false;  // dataState was 0 when the editor started
  std::string titleWord;    // "Enter" or "Edit"
  TableLayout layout;
  std::string title;
  Advance advance = Advance::DownColumns;
  bool proportions = false;  // values must be 0 or 1; message 9 for every refusal
  // The whole-table check on F: the message to show, empty when it passes.
  std::function<std::string()> finishCheck;
  std::array<std::string, 101> rowLabels{};
  bool customRowLabels = false;

  // Columns of the table (of the group in the grouped grid).
  int firstColumn = 1;
  int lastColumn = 0;
  // The grouped grid.
  bool grouped = false;
  int group = 1;
  int groupCount = 1;
  int groupWidth = 0;

  // View state.
  int maxRows = 0;
  int topRow = 1;
  int bottomRow = 1;
  int leftColumn = 1;
  int rightColumn = 1;
  int cursorRow = 1;
  int cursorColumn = 1;
  int screenRow = 5;
  int screenColumn = 16;
  std::string entryBuffer;
  std::uint8_t cursorChar = ' ';
  enum class Paste { None, Taking, Stopped };  // Stopped: the rest is dropped
  Paste paste = Paste::None;
  int pasteRow = 1;     // the block's first cell
  int pasteColumn = 1;
  int blockRow = 0;     // the cell of the block being pasted, from its first
  int blockColumn = 0;
  std::string pastedCell;
  bool pastedCellTooLong = false;  // longer than any value: refused as too long
  int redrawLevel = 0;
  // The text each value of the data table was last shown as (columns 0-25 by
  // points 0-100), with the value it was made for.
  struct CellText {
    bool known = false;
    double value = 0;
    std::string text;
  };
  mutable std::vector<CellText> cellTexts = std::vector<CellText>(26 * 101);
};

}  // namespace zor
