// A small terminal for the tests: it interprets the bytes our writer sends
// (UTF-8 text, CR, LF without carriage return, BS, HT, BEL, RI (ESC M), and
// the CSI sequences CUU CUD CUF CUB CHA CUP VPA ED EL ECH SGR (with 38;5,
// 48;5, 38;2 and 48;2), REP, DECSTBM, DECSLRM, SU, SD, the window-size
// request and the private modes 7, 25, 69, 1049 and 2004) into a grid of
// cells with colours. LF at the bottom of the scroll region and RI at its top
// scroll the region, inside the side margins; setting a region or margins
// moves the cursor home; HT goes to the next tab stop (every 8 columns from
// the first unless a test sets others), or the last column. It answers the
// two questions the terminal face asks, as a terminal with side margins does
// or as one without them (sideMarginsAnswer): DECRQM of mode 69 and the tab
// stop report (DECTABSR), into answers.
// Anything else is recorded as a problem: bold, writing into the last column
// with auto-wrap on, a REP that does not follow the glyph it repeats (any
// sequence between them) or that runs past the last column, DECSLRM without
// mode 69 (it is then another sequence), and while side margins are set
// anything but scrolling, moving the cursor absolutely, colours and setting
// them back: text, CR, BS, HT, relative moves and erasing, which keep to the
// margins there. Erasing and scrolling fill with the current background, as
// the terminals we run in do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zor::test {

// A direct colour as a cell holds it: kDirect + 0xRRGGBB.
inline constexpr int kDirect = 1 << 24;

struct TermCell {
  char32_t ch = U' ';
  int fg = -1;  // ANSI colour 0-15 (8-15 bright), 16-255 of the 256-colour palette,
  int bg = -1;  // kDirect + RGB, or -1 the terminal's default
  bool blink = false;
};

class AnsiTerminal {
 public:
  AnsiTerminal(int rows, int cols);

  void feed(std::string_view bytes);
  // A new size: the grid is kept where it fits (a terminal window resized).
  void resize(int rows, int cols);
  // Fills the grid with junk (another program drew over us).
  void scribble();
  // Puts a glyph into one cell, cursor and colours left alone: a mark that
  // shows whether the writer touched the cell after.
  void plant(int row, int col, char32_t ch) { grid_[(row - 1) * cols_ + (col - 1)].ch = ch; }

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const TermCell& at(int row, int col) const { return grid_[(row - 1) * cols_ + (col - 1)]; }
  std::string rowText(int row) const;

  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = true;
  bool autoWrap = true;
  bool altScreen = false;
  bool bracketedPaste = false;
  int bells = 0;
  // The scroll region (rows, 1-based).
  int scrollTop = 1;
  int scrollBottom;
  // Mode 69 (DECLRMM), and the side margins it allows (columns, 1-based).
  bool leftRightMode = false;
  int leftMargin = 1;
  int rightMargin;
  // The tab stops (columns, 1-based).
  std::vector<int> tabStops;
  // What the terminal says of mode 69 when asked: 2 (it has it, reset), 0
  // (it does not know it); -1 says nothing, as a terminal without DECRQM.
  int sideMarginsAnswer = 2;
  bool answersTabStops = true;
  // The answers it sent, in order.
  std::string answers;
  // The window sizes asked for (rows, columns), in order.
  std::vector<std::pair<int, int>> sizeRequests;
  // Sequences the writer should never send, with what came before them.
  std::vector<std::string> problems;

 private:
  void put(char32_t ch);
  void csi(std::string_view params, std::string_view intermediates, char final, bool priv);
  void tab();
  // Records a problem when side margins are set: what keeps to them there.
  void outsideMargins(const char* what);
  void sgr(const std::vector<int>& n);
  void erase(int row, int from, int to);
  // Rows top to bottom move up (n > 0) or down by n; the rows that come in
  // are blank.
  void scroll(int top, int bottom, int n);
  void lineFeed();
  void reverseIndex();
  void problem(const std::string& what);

  int rows_;
  int cols_;
  std::vector<TermCell> grid_;
  TermCell pen_;
  std::string pending_;  // an unfinished sequence or UTF-8 character
  // The glyph written last, when nothing came after it; whether it went into
  // the last column.
  char32_t lastGlyph_ = 0;
  bool wroteLastColumn_ = false;
  std::size_t fed_ = 0;
};

}  // namespace zor::test
