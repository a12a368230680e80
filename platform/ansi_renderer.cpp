#include "platform/ansi_renderer.h"

#include "platform/cp437.h"

namespace zor {

int ansiColor(int dos) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[dos & 7];
}

bool AnsiRenderer::hasBlink(const Screen& screen) {
  for (const Cell& c : screen.cells()) {
    if (c.attr & 0x80) return true;
  }
  return false;
}

void AnsiRenderer::setPen(std::string& out, int fg, int bg, bool blink) {
  if (pen_.fg == fg && pen_.bg == bg && pen_.blink == blink) return;
  std::string sgr = "\x1b[";
  bool first = true;
  auto add = [&](int n) {
    if (!first) sgr += ';';
    sgr += std::to_string(n);
    first = false;
  };
  if (pen_.blink && !blink) {
    // Turning blink off: 25 is "not blinking".
    add(25);
  }
  if (fg != pen_.fg) add(fg >= 8 ? 90 + ansiColor(fg) : 30 + ansiColor(fg));
  if (bg != pen_.bg) add(bg >= 8 ? 100 + ansiColor(bg) : 40 + ansiColor(bg));
  if (blink && !pen_.blink) add(5);
  sgr += 'm';
  if (!first) out += sgr;
  pen_ = Pen{fg, bg, blink};
}

void AnsiRenderer::moveTo(std::string& out, int row, int col) {
  if (row == curRow_ && col == curCol_) return;
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
  curRow_ = row;
  curCol_ = col;
}

void AnsiRenderer::drawSurround(const Screen& screen, TerminalSize size, std::string& out) {
  int border = screen.border();
  setPen(out, 7, border, false);
  out += "\x1b[2J";
  curRow_ = curCol_ = -1;
  (void)size;
}

void AnsiRenderer::render(const Screen& screen, TerminalSize size, std::string& out, bool blinkOn) {
  if (size.rows < Screen::kRows || size.cols < Screen::kCols) {
    if (!tooSmall_ || !(size == size_)) {
      setPen(out, 7, 0, false);
      out += "\x1b[2J\x1b[H";
      out += "Z.O.R. needs a terminal of at least 80 x 25 (this one is " + std::to_string(size.cols) +
             " x " + std::to_string(size.rows) + ")";
      curRow_ = curCol_ = -1;
    }
    tooSmall_ = true;
    size_ = size;
    valid_ = false;
    return;
  }
  if (tooSmall_ || !(size == size_) || screen.border() != border_) valid_ = false;
  tooSmall_ = false;
  const bool full = !valid_;
  if (full) {
    size_ = size;
    top_ = (size.rows - Screen::kRows) / 2;
    left_ = (size.cols - Screen::kCols) / 2;
    border_ = screen.border();
    out += "\x1b[?25l";
    cursorShown_ = false;
    pen_ = Pen{};
    out += "\x1b[0m";
    drawSurround(screen, size, out);
  }
  const bool blinkPhaseChanged = softBlink_ && blinkOn != lastBlinkOn_;
  lastBlinkOn_ = blinkOn;
  const auto& cells = screen.cells();
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) {
      const int i = r * Screen::kCols + c;
      const Cell cell = cells[i];
      const bool blink = (cell.attr & 0x80) != 0;
      if (!full && cell == shown_[i] && !(blink && blinkPhaseChanged)) continue;
      int fg = cell.attr & 0x0F;
      int bg = (cell.attr >> 4) & 0x07;
      bool sgrBlink = blink && !softBlink_;
      if (blink && softBlink_ && !blinkOn) fg = bg;
      moveTo(out, top_ + r + 1, left_ + c + 1);
      setPen(out, fg, bg, sgrBlink);
      cp437::appendUtf8(out, cp437::kToUnicode[cell.ch]);
      ++curCol_;
      if (curCol_ > size.cols) curRow_ = curCol_ = -1;
      shown_[i] = cell;
    }
  }
  valid_ = true;
  // The text cursor of the platform's line input.
  bool wantCursor = screen.cursorVisible();
  if (wantCursor) {
    int row = top_ + screen.row();
    int col = left_ + screen.col();
    if (!cursorShown_ || row != cursorRow_ || col != cursorCol_) {
      moveTo(out, row, col);
      out += "\x1b[?25h";
      cursorShown_ = true;
      cursorRow_ = row;
      cursorCol_ = col;
    }
  } else if (cursorShown_) {
    out += "\x1b[?25l";
    cursorShown_ = false;
  }
}

}  // namespace zor
