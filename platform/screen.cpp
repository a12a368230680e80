/*
 * Keeps a text screen in memory and moves a cursor over it as bytes are printed. print feeds
 * putByte, which stores a cell in the current colours and steps the cursor on; advanceRow and
 * scrollUp take over at the end of a row. justWrapped_ links putByte and newLine, so that a line
 * filling the row exactly does not cause an empty row after it.
 */
#include "platform/screen.h"

#include <algorithm>

namespace zor {

Screen::Screen() { clear(); }

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  justWrapped_ = false;
}

void Screen::setForeground(int fg) { fg_ = fg & 31; }

void Screen::setBackground(int bg) {
  bg &= 15;
  bg_ = bg > 7 ? bg - 8 : bg;
}

void Screen::setBorder(int color) { border_ = color & 15; }

std::uint8_t Screen::makeAttribute(int fg, int bg) {
  fg &= 31;
  bg &= 15;
  if (bg > 7) bg -= 8;
  int blink = fg >= 16 ? 1 : 0;
  // Foreground 20 on background 9 blinks and folds to 4 on 1: 128 + 16 + 4 = 148.
  return static_cast<std::uint8_t>(blink * 128 + bg * 16 + (fg & 15));
}

std::uint8_t Screen::attribute() const { return makeAttribute(fg_, bg_); }

void Screen::clear() {
  Cell blank{' ', attribute()};
  cells_.fill(blank);
  row_ = 1;
  col_ = 1;
  justWrapped_ = false;
}

void Screen::scrollUp() {
  // Rows 2-24 move onto rows 1-23. The ranges overlap, which std::copy allows because the target
  // starts before the source.
  std::copy(cells_.begin() + kCols, cells_.begin() + kScrollRows * kCols, cells_.begin());
  Cell blank{' ', attribute()};
  std::fill(cells_.begin() + (kScrollRows - 1) * kCols, cells_.begin() + kScrollRows * kCols,
            blank);
}

void Screen::advanceRow() {
  col_ = 1;
  // The column has already gone back to 1, so further text overwrites row 25 from its start.
  if (row_ == kRows) return;  // row 25 never scrolls
  if (row_ == kScrollRows) {
    scrollUp();
  } else {
    ++row_;
  }
}

void Screen::putByte(std::uint8_t b) {
  if (b == kCursorLeft) {
    justWrapped_ = false;
    if (col_ > 1) {
      --col_;
    } else if (row_ > 1) {
      --row_;
      col_ = kCols;
    }
    return;
  }
  cells_[index(row_, col_)] = Cell{b, attribute()};
  if (col_ < kCols) {
    ++col_;
    justWrapped_ = false;
  } else {
    advanceRow();
    justWrapped_ = true;
  }
}

void Screen::print(std::string_view bytes) {
  for (char c : bytes) putByte(static_cast<std::uint8_t>(c));
}

void Screen::newLine() {
  // 80 bytes printed from column 1 of row 5 leave the cursor on row 6; this call only clears the
  // flag, and a second one moves to row 7.
  if (justWrapped_) {
    justWrapped_ = false;
    return;
  }
  advanceRow();
}

void Screen::poke(int row, int col, Cell cell) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  cells_[index(row, col)] = cell;
}

Cell Screen::cell(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return Cell{' ', 0x07};
  return cells_[index(row, col)];
}

}  // namespace zor
