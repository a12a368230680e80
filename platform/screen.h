// The 80 x 25 text screen: a buffer of cells, each a code page 437 byte and a
// DOS attribute byte (blink x 128 + background x 16 + foreground). The buffer is
// the source of truth: programs read characters and attributes back from it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zor {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kScrollRows = 24;  // rows 1-24 scroll; row 25 never does
  static constexpr std::uint8_t kCursorLeft = 29;

  Screen();

  // Cursor (1-based). Positions outside the screen are pulled to its edge.
  void locate(int row, int col);
  int row() const { return row_; }
  int col() const { return col_; }

  // Colours: foreground 0-15, +16 blinks; background 0-7 (8-15 are drawn as
  // that colour minus 8); border 0-15.
  void setForeground(int fg);
  void setBackground(int bg);
  void setColors(int fg, int bg) {
    setForeground(fg);
    setBackground(bg);
  }
  void setBorder(int color);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  int border() const { return border_; }
  std::uint8_t attribute() const;
  static std::uint8_t makeAttribute(int fg, int bg);

  // Clears all 25 rows in the current colours; the cursor goes to row 1, column 1.
  void clear();

  // Prints bytes at the cursor without ending the line. Printing into column 80
  // wraps to column 1 of the next row; a wrap or line end on row 24 scrolls
  // rows 1-24. Byte 29 moves the cursor one column left.
  void print(std::string_view bytes);
  void putByte(std::uint8_t b);
  // Ends the line (no further row when the last print just wrapped).
  void newLine();

  // Writes one cell directly, cursor untouched.
  void poke(int row, int col, Cell cell);
  Cell cell(int row, int col) const;
  std::uint8_t charAt(int row, int col) const { return cell(row, col).ch; }
  std::uint8_t attrAt(int row, int col) const { return cell(row, col).attr; }
  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }

  // The text cursor that the platform's line input shows while it reads.
  void showCursor(bool on) { cursorVisible_ = on; }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  void advanceRow();
  void scrollUp();
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }

  std::array<Cell, kRows * kCols> cells_{};
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  bool justWrapped_ = false;
  bool cursorVisible_ = false;
};

}  // namespace zor
