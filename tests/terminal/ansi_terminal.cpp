/*
 * Models a terminal screen for tests: it takes the bytes a program writes, applies them to a grid
 * of cells, and notes in problems whatever it does not accept. feed() splits the stream into
 * glyphs, control bytes and escape sequences, and hands them to put(), tab(), lineFeed(),
 * reverseIndex() or csi(). These share the cursor, the pen colours and the scroll margins, with
 * rows and columns counted from 1. Replies to queries collect in answers, and lastGlyph_ links
 * put() to the repeat sequence in csi(). Input may be cut anywhere between calls, since feed()
 * keeps an unfinished tail for the next one.
 */
#include "tests/terminal/ansi_terminal.h"

#include <algorithm>

namespace zor::test {

AnsiTerminal::AnsiTerminal(int rows, int cols)
    : scrollBottom(rows), rightMargin(cols), rows_(rows), cols_(cols), grid_(static_cast<std::size_t>(rows * cols)) {
  // A stop at every eighth column from 1, so 20 columns give 1, 9 and 17. The list must stay
  // ascending, because tab() does a binary search in it.
  for (int c = 1; c <= cols; c += 8) tabStops.push_back(c);
}

// Keeps the top left part that fits both sizes and leaves new cells at their default. rows_ and
// cols_ change only after the copy, which still needs the old size. The cursor is pulled inside
// the new screen, and both kinds of margin go back to the full screen, as old ones could lie
// beyond it. Tab stops stay as they were.
void AnsiTerminal::resize(int rows, int cols) {
  std::vector<TermCell> g(static_cast<std::size_t>(rows * cols));
  for (int r = 1; r <= std::min(rows, rows_); ++r) {
    for (int c = 1; c <= std::min(cols, cols_); ++c) g[(r - 1) * cols + (c - 1)] = at(r, c);
  }
  grid_ = std::move(g);
  rows_ = rows;
  cols_ = cols;
  cursorRow = std::min(cursorRow, rows);
  cursorCol = std::min(cursorCol, cols);
  scrollTop = 1;
  scrollBottom = rows;
  leftMargin = 1;
  rightMargin = cols;
}

// Fills the screen with '#' in changing colours, so that a cell the program does not repaint
// afterwards stands out. The cell with n = 15, for example, gets fg 15, bg 5 and blink.
void AnsiTerminal::scribble() {
  int n = 0;
  for (TermCell& c : grid_) {
    c.ch = U'#';
    c.fg = n % 16;
    c.bg = (n / 3) % 16;
    c.blink = n % 5 == 0;
    ++n;
  }
}

// Encodes the row as UTF-8 with trailing blanks kept, so one cell can yield several bytes: U+2500
// becomes E2 94 80. Byte offsets in the result are therefore not column numbers.
std::string AnsiTerminal::rowText(int row) const {
  std::string out;
  for (int c = 1; c <= cols_; ++c) {
    char32_t cp = at(row, c).ch;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Keeps the first 20 entries and drops later ones, so one early mistake can't flood the list. The
// byte count covers the feed() calls finished before the current one, as fed_ grows only at the
// end of feed().
void AnsiTerminal::problem(const std::string& what) {
  if (problems.size() < 20) problems.push_back(what + " (after byte " + std::to_string(fed_) + ")");
}

// Reports an operation used while the side margins are narrower than the screen. It does not stop
// the caller, which goes on as if the margins were not there.
void AnsiTerminal::outsideMargins(const char* what) {
  if (leftMargin != 1 || rightMargin != cols_) problem(std::string(what) + " while side margins are set");
}

void AnsiTerminal::tab() {
  outsideMargins("HT");
  // upper_bound finds a stop strictly to the right, so a tab from column 9 goes on to 17 instead
  // of staying. With no stop left the cursor goes to the last column; the min guards against stops
  // beyond a screen that has shrunk.
  const auto next = std::upper_bound(tabStops.begin(), tabStops.end(), cursorCol);
  cursorCol = next == tabStops.end() ? cols_ : std::min(*next, cols_);
}

void AnsiTerminal::put(char32_t ch) {
  outsideMargins("text");
  TermCell& cell = grid_[(cursorRow - 1) * cols_ + (cursorCol - 1)];
  // Takes colours and blink from the pen in one go; the glyph has to be set after this, or the
  // pen's own character would replace it.
  cell = pen_;
  cell.ch = ch;
  lastGlyph_ = ch;
  wroteLastColumn_ = cursorCol == cols_;
  // The cursor stays on the last column after writing there, so its position alone can't tell
  // whether that column was just filled. wroteLastColumn_ holds that for REP.
  if (cursorCol < cols_) {
    ++cursorCol;
  } else if (autoWrap) {
    problem("wrote into the last column with auto-wrap on");
  }
}

void AnsiTerminal::scroll(int top, int bottom, int n) {
  // Inside the side margins: the columns left to right of each row.
  const TermCell blank{U' ', pen_.fg, pen_.bg, false};
  // Passing rightMargin + 1 gives the end iterator of a row's span, which for the last cell of the
  // grid is grid_.end().
  auto cell = [&](int r, int c) { return grid_.begin() + (r - 1) * cols_ + (c - 1); };
  auto place = [&](int to, int from) {
    if (from >= top && from <= bottom) {
      std::copy(cell(from, leftMargin), cell(from, rightMargin + 1), cell(to, leftMargin));
    } else {
      std::fill(cell(to, leftMargin), cell(to, rightMargin + 1), blank);
    }
  };
  // The order keeps each source row intact until it has been copied. With rows 1 to 5 and n = 1,
  // row 1 takes row 2 and so on, and row 5 would need row 6, so it is blanked. A negative n moves
  // rows down and must start at the bottom, or row 1 would be copied into every row.
  if (n > 0) {
    for (int r = top; r <= bottom; ++r) place(r, r + n);
  } else {
    for (int r = bottom; r >= top; --r) place(r, r + n);
  }
}

// Scrolls only when the cursor is on the region's bottom row and between the side margins.
// Elsewhere it moves down one row, and on the last screen row below the region it does nothing.
// The column never changes; that takes a CR.
void AnsiTerminal::lineFeed() {
  const bool inside = cursorCol >= leftMargin && cursorCol <= rightMargin;
  if (cursorRow == scrollBottom && !inside) {
    problem("LF at the bottom of the region outside the side margins");
  } else if (cursorRow == scrollBottom) {
    scroll(scrollTop, scrollBottom, 1);
  } else if (cursorRow < rows_) {
    outsideMargins("LF that does not scroll");
    ++cursorRow;
  }
}

void AnsiTerminal::reverseIndex() {
  const bool inside = cursorCol >= leftMargin && cursorCol <= rightMargin;
  if (cursorRow == scrollTop && !inside) {
    problem("RI at the top of the region outside the side margins");
  } else if (cursorRow == scrollTop) {
    scroll(scrollTop, scrollBottom, -1);
  } else if (cursorRow > 1) {
    outsideMargins("RI that does not scroll");
    --cursorRow;
  }
}

// Blanks columns from to to, both included, in the pen's current colours, without moving the
// cursor. Columns are clamped here, so callers may pass a range that runs off the row; row must be
// valid.
void AnsiTerminal::erase(int row, int from, int to) {
  outsideMargins("erasing");
  for (int c = std::max(from, 1); c <= std::min(to, cols_); ++c) {
    TermCell& cell = grid_[(row - 1) * cols_ + (c - 1)];
    cell = TermCell{U' ', pen_.fg, pen_.bg, false};
  }
}

void AnsiTerminal::sgr(const std::vector<int>& n) {
  for (std::size_t i = 0; i < n.size(); ++i) {
    const int p = n[i];
    if (p == 38 || p == 48) {
      // 5;index or 2;red;green;blue
      int& color = p == 38 ? pen_.fg : pen_.bg;
      // Parameters after this one, checked before any is read. For 38;5;196 that is 2, just enough
      // for the indexed form.
      const std::size_t left = n.size() - i - 1;
      if (left >= 2 && n[i + 1] == 5 && n[i + 2] >= 0 && n[i + 2] <= 255) {
        color = n[i + 2];
        i += 2;
      } else if (left >= 4 && n[i + 1] == 2 && n[i + 2] <= 255 && n[i + 3] <= 255 && n[i + 4] <= 255) {
        // Adding kDirect keeps direct colours apart from palette indexes. For 10, 20, 30 the added
        // part is 655360 + 5120 + 30 = 660510.
        color = kDirect + (n[i + 2] << 16) + (n[i + 3] << 8) + n[i + 4];
        i += 4;
      } else {
        problem("SGR " + std::to_string(p) + " without a colour");
        // The rest is dropped, because it is unclear which of the numbers belonged to the colour.
        return;
      }
    } else if (p == 0) {
      pen_ = TermCell{};
    } else if (p == 5) {
      pen_.blink = true;
    } else if (p == 25) {
      pen_.blink = false;
    } else if (p >= 30 && p <= 37) {
      pen_.fg = p - 30;
    } else if (p >= 90 && p <= 97) {
      pen_.fg = p - 90 + 8;
    } else if (p >= 40 && p <= 47) {
      pen_.bg = p - 40;
    } else if (p >= 100 && p <= 107) {
      pen_.bg = p - 100 + 8;
    } else if (p == 39) {
      pen_.fg = -1;
    } else if (p == 49) {
      pen_.bg = -1;
    } else if (p == 1) {
      problem("bold (SGR 1)");
    } else {
      problem("SGR " + std::to_string(p));
    }
  }
}

void AnsiTerminal::csi(std::string_view params, std::string_view intermediates, char final, bool priv) {
  std::vector<int> n;
  std::vector<bool> given;
  {
    int v = 0;
    bool any = false;
    for (char c : params) {
      if (c == ';') {
        n.push_back(v);
        given.push_back(any);
        v = 0;
        any = false;
      } else {
        v = v * 10 + (c - '0');
        any = true;
      }
    }
    // The last parameter has no ';' after it, so it is added here. Even an empty string gives one
    // entry, 0 and not given, which is why n[0] and given[0] can be read below without a check.
    n.push_back(v);
    given.push_back(any);
  }
  // A missing parameter and an explicit 0 both yield the default, so a cursor move by 0 moves by
  // 1.
  auto arg = [&](std::size_t i, int def) { return i < n.size() && given[i] && n[i] != 0 ? n[i] : def; };
  // Any CSI ends the chance to repeat, so the glyph is saved for case 'b' before being cleared.
  const char32_t glyph = lastGlyph_;
  lastGlyph_ = 0;
  if (!intermediates.empty()) {
    if (priv && intermediates == "$" && final == 'p' && n.size() == 1 && n[0] == 69) {
      // DECRQM: what the terminal says of mode 69.
      if (sideMarginsAnswer >= 0) {
        // An answer of 2 turns into 1 while the mode is on; other values are sent unchanged, and a
        // negative one means no reply at all.
        answers += "\x1b[?69;" + std::to_string(sideMarginsAnswer == 2 && leftRightMode ? 1 : sideMarginsAnswer) + "$y";
      }
    } else if (!priv && intermediates == "$" && final == 'w' && n.size() == 1 && n[0] == 2) {
      // DECTABSR: the tab stops.
      if (answersTabStops) {
        answers += "\x1bP2$u";
        // Stops are joined by slashes, as in 1/9/17.
        for (std::size_t i = 0; i < tabStops.size(); ++i) answers += (i ? "/" : "") + std::to_string(tabStops[i]);
        answers += "\x1b\\";
      }
    } else {
      problem("CSI " + std::string(priv ? "?" : "") + std::string(params) + std::string(intermediates) + final);
    }
    return;
  }
  if (priv) {
    if (final != 'h' && final != 'l') {
      problem("CSI ? " + std::string(params) + final);
      return;
    }
    const bool on = final == 'h';
    for (int mode : n) {
      if (mode == 25) {
        cursorVisible = on;
      } else if (mode == 7) {
        autoWrap = on;
      } else if (mode == 1049) {
        altScreen = on;
      } else if (mode == 2004) {
        bracketedPaste = on;
      } else if (mode == 69 && sideMarginsAnswer > 0) {
        leftRightMode = on;
        leftMargin = 1;  // setting it back takes the margins away
        rightMargin = cols_;
      } else {
        problem("private mode " + std::to_string(mode));
      }
    }
    return;
  }
  switch (final) {
    case 'A': cursorRow = std::max(1, cursorRow - arg(0, 1)); break;
    case 'B': cursorRow = std::min(rows_, cursorRow + arg(0, 1)); break;
    case 'C':
      outsideMargins("CUF");
      cursorCol = std::min(cols_, cursorCol + arg(0, 1));
      break;
    case 'D':
      outsideMargins("CUB");
      cursorCol = std::max(1, cursorCol - arg(0, 1));
      break;
    case 'G': cursorCol = std::min(cols_, arg(0, 1)); break;
    case 'd': cursorRow = std::min(rows_, arg(0, 1)); break;
    case 'H':
      cursorRow = std::min(rows_, arg(0, 1));
      cursorCol = std::min(cols_, arg(1, 1));
      break;
    case 'J': {
      const int mode = given[0] ? n[0] : 0;
      if (mode == 2) {
        for (int r = 1; r <= rows_; ++r) erase(r, 1, cols_);
      } else if (mode == 0) {
        erase(cursorRow, cursorCol, cols_);
        for (int r = cursorRow + 1; r <= rows_; ++r) erase(r, 1, cols_);
      } else {
        problem("ED " + std::to_string(mode));
      }
      break;
    }
    case 'K': {
      const int mode = given[0] ? n[0] : 0;
      if (mode == 0) erase(cursorRow, cursorCol, cols_);
      if (mode == 1) erase(cursorRow, 1, cursorCol);
      if (mode == 2) erase(cursorRow, 1, cols_);
      if (mode > 2) problem("EL " + std::to_string(mode));
      break;
    }
    // The end column is included, hence the - 1: from column 5 with a count of 3 it clears 5, 6
    // and 7.
    case 'X': erase(cursorRow, cursorCol, cursorCol + arg(0, 1) - 1); break;
    case 'b':
      outsideMargins("REP");
      if (glyph == 0) {
        problem("REP without the glyph just before it");
        break;
      }
      for (int k = arg(0, 1); k > 0; --k) {
        // The flag is fresh here, because a nonzero glyph means put() ran last. Without this check
        // the rest of the count would overwrite the last column again and again.
        if (wroteLastColumn_) {
          problem("REP past the last column");
          break;
        }
        put(glyph);
      }
      lastGlyph_ = 0;  // a REP does not repeat again
      break;
    case 'r': {
      const int top = arg(0, 1);
      const int bottom = arg(1, rows_);
      // A region needs at least two rows within the screen. A rejected one leaves both the margins
      // and the cursor alone, while an accepted one sends the cursor home.
      if (top >= bottom || bottom > rows_) {
        problem("DECSTBM " + std::string(params));
        break;
      }
      scrollTop = top;
      scrollBottom = bottom;
      cursorRow = 1;
      cursorCol = 1;
      break;
    }
    case 's': {
      if (!leftRightMode) {
        problem("CSI s without mode 69 (saves the cursor there)");
        break;
      }
      const int left = arg(0, 1);
      const int right = arg(1, cols_);
      if (left >= right || right > cols_) {
        problem("DECSLRM " + std::string(params));
        break;
      }
      leftMargin = left;
      rightMargin = right;
      cursorRow = 1;
      cursorCol = 1;
      break;
    }
    case 'S': scroll(scrollTop, scrollBottom, arg(0, 1)); break;
    case 'T': scroll(scrollTop, scrollBottom, -arg(0, 1)); break;
    case 'm': sgr(params.empty() ? std::vector<int>{0} : n); break;
    case 't':
      // The window-size request (rows; columns); a window that can't grow ignores it.
      if (n.size() == 3 && n[0] == 8) {
        // Only records the request; the grid keeps its size until resize() is called.
        sizeRequests.emplace_back(n[1], n[2]);
        break;
      }
      problem("CSI " + std::string(params) + final);
      break;
    default: problem("CSI " + std::string(params) + final);
  }
}

void AnsiTerminal::feed(std::string_view bytes) {
  // Puts the tail held back last time in front, so ESC [ 3 in one call and 1 m in the next are
  // read as one sequence.
  std::string data = pending_ + std::string(bytes);
  pending_.clear();
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(data[k]); };
  while (i < data.size()) {
    const unsigned char b = at(i);
    if (b == 0x1B) {
      if (i + 1 >= data.size()) {
        pending_ = data.substr(i);
        break;
      }
      if (data[i + 1] == 'M') {
        lastGlyph_ = 0;
        reverseIndex();
        i += 2;
        continue;
      }
      if (data[i + 1] != '[') {
        problem("ESC " + std::string(1, data[i + 1]));
        i += 2;
        continue;
      }
      std::size_t j = i + 2;
      bool priv = false;
      if (j < data.size() && data[j] == '?') {
        priv = true;
        ++j;
      }
      const std::size_t p0 = j;
      while (j < data.size() && ((data[j] >= '0' && data[j] <= '9') || data[j] == ';')) ++j;
      const std::size_t i0 = j;
      while (j < data.size() && data[j] >= 0x20 && data[j] <= 0x2F) ++j;
      // No final byte yet: the whole sequence is kept from its ESC on and parsed again with the
      // next input, so nothing of it has been applied so far.
      if (j >= data.size()) {
        pending_ = data.substr(i);
        break;
      }
      csi(std::string_view(data).substr(p0, i0 - p0), std::string_view(data).substr(i0, j - i0), data[j], priv);
      i = j + 1;
      continue;
    }
    // A control byte between a glyph and REP breaks the link, even one that does not move the
    // cursor.
    if (b < 0x20 || b == 0x7F) lastGlyph_ = 0;
    if (b == '\r') {
      outsideMargins("CR");
      cursorCol = 1;
    } else if (b == '\n') {
      lineFeed();
    } else if (b == '\t') {
      tab();
    } else if (b == '\b') {
      outsideMargins("BS");
      cursorCol = std::max(1, cursorCol - 1);
    } else if (b == '\a') {
      ++bells;
    } else if (b < 0x20 || b == 0x7F) {
      problem("control byte " + std::to_string(b));
    } else if (b < 0x80) {
      put(b);
    } else {
      // The lead byte tells the length; 1 marks a byte that can't start a character, which is
      // reported and skipped alone.
      const std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
      if (len == 1) {
        problem("not UTF-8");
        ++i;
        continue;
      }
      if (i + len > data.size()) {
        pending_ = data.substr(i);
        break;
      }
      // The shift leaves just the lead byte's payload bits. For E2 94 80 the mask is 0x0F, giving
      // 2, then 0x94, then 0x2500.
      char32_t cp = b & (0x7F >> len);
      for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (at(i + k) & 0x3F);
      put(cp);
      i += len;
      continue;
    }
    ++i;
  }
  fed_ += bytes.size();
}

}  // namespace zor::test
