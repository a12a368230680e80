#include "platform/ansi_renderer.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "platform/cp437.h"

namespace zor {

namespace {

// The UTF-8 form of every code page 437 byte.
struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<std::uint8_t, 256> length{};
  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      std::string s;
      cp437::appendUtf8(s, cp437::kToUnicode[b]);
      length[b] = static_cast<std::uint8_t>(s.size());
      for (std::size_t i = 0; i < s.size(); ++i) bytes[b][i] = s[i];
    }
  }
};

const Utf8Table& utf8() {
  static const Utf8Table table;
  return table;
}

void appendGlyph(std::string& out, std::uint8_t ch) {
  const Utf8Table& t = utf8();
  out.append(t.bytes[ch].data(), t.length[ch]);
}

void appendNumber(std::string& out, int n) {
  char buf[12];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  (void)ec;
  out.append(buf, end);
}

// ESC [ n f, with n left out when it is 1.
std::string csi(int n, char f) {
  std::string s = "\x1b[";
  if (n != 1) appendNumber(s, n);
  s += f;
  return s;
}

std::string cup(int row, int col) {
  std::string s = "\x1b[";
  if (row != 1) appendNumber(s, row);
  if (col != 1) {
    s += ';';
    appendNumber(s, col);
  }
  s += 'H';
  return s;
}

bool isBlankByte(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

int fgCode(int fg) { return fg >= 8 ? 90 + ansiColor(fg - 8) : 30 + ansiColor(fg); }
int bgCode(int bg) { return bg >= 8 ? 100 + ansiColor(bg - 8) : 40 + ansiColor(bg); }

struct Rgb {
  int r, g, b;
};

// The VGA palette: the sixteen DOS colours as the screen shows them.
constexpr Rgb kVga[16] = {
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},    // black, blue, green, cyan
    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},  // red, magenta, brown, light grey
    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},   // dark grey, light blue, green, cyan
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},  // light red, light magenta, yellow, white
};

// The nearest entries of the 256-colour palette outside its first sixteen
// (which are the terminal's own): the 6 x 6 x 6 cube (levels 0, 95, 135,
// 175, 215, 255) and the grey ramp (8, 18, ... 238).
constexpr int kVga256[16] = {
    16,   // 0,0,0
    19,   // 0,0,175
    34,   // 0,175,0
    37,   // 0,175,175
    124,  // 175,0,0
    127,  // 175,0,175
    130,  // 175,95,0
    248,  // 168,168,168
    240,  // 88,88,88
    63,   // 95,95,255
    83,   // 95,255,95
    87,   // 95,255,255
    203,  // 255,95,95
    207,  // 255,95,255
    227,  // 255,255,95
    231,  // 255,255,255
};

}  // namespace

ColorDepth colorDepthOf(std::string_view term, std::string_view colorterm) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColorDepth::Direct;
  if (term.find("direct") != std::string_view::npos) return ColorDepth::Direct;
  if (term.find("256color") != std::string_view::npos) return ColorDepth::Indexed256;
  return ColorDepth::Sixteen;
}

void AnsiRenderer::appendColor(std::string& out, int dos, bool background) const {
  dos &= 15;
  switch (depth_) {
    case ColorDepth::Sixteen:
      appendNumber(out, background ? bgCode(dos) : fgCode(dos));
      return;
    case ColorDepth::Indexed256:
      out += background ? "48;5;" : "38;5;";
      appendNumber(out, kVga256[dos]);
      return;
    case ColorDepth::Direct: {
      const Rgb& c = kVga[dos];
      out += background ? "48;2;" : "38;2;";
      appendNumber(out, c.r);
      out += ';';
      appendNumber(out, c.g);
      out += ';';
      appendNumber(out, c.b);
      return;
    }
  }
}

int ansiColor(int dos) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[dos & 7];
}

bool AnsiRenderer::hasBlink(const Screen& screen) {
  for (const Cell& c : screen.cells()) {
    if ((c.attr & 0x80) && !isBlankByte(c.ch)) return true;
  }
  return false;
}

std::string AnsiRenderer::smallTerminalNotice(TerminalSize size) {
  std::string text = "Z.O.R. needs a terminal of at least 80 x 25 characters (this one is " +
                     std::to_string(size.cols) + " x " + std::to_string(size.rows) + ")";
  if (size.cols > 0 && static_cast<int>(text.size()) > size.cols) text.resize(static_cast<std::size_t>(size.cols));
  return text;
}

void AnsiRenderer::setPen(State& st, std::string& out, int fg, int bg, bool blink) const {
  Pen& p = st.pen;
  const bool fgChange = fg >= 0 && fg != p.fg;
  const bool bgChange = bg >= 0 && bg != p.bg;
  if (!fgChange && !bgChange && blink == p.blink) return;
  out += "\x1b[";
  bool first = true;
  auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  if (p.blink && !blink) {
    separate();
    out += "25";
  }
  if (fgChange) {
    separate();
    appendColor(out, fg, false);
  }
  if (bgChange) {
    separate();
    appendColor(out, bg, true);
  }
  if (blink && !p.blink) {
    separate();
    out += '5';
  }
  out += 'm';
  if (fgChange) p.fg = fg;
  if (bgChange) p.bg = bg;
  p.blink = blink;
}

void AnsiRenderer::advance(State& st, int columns) const {
  // Writing into the terminal's last column leaves the cursor in a state that
  // terminals do not agree on.
  if (st.curCol + columns - 1 >= size_.cols) {
    st.curKnown = false;
  } else {
    st.curCol += columns;
  }
}

// The text that rewrites the unchanged cells from column from to column to - 1
// of a terminal row in the current pen, when there is one within budget bytes.
bool AnsiRenderer::gapText(const State& st, int row, int from, int to, std::size_t budget,
                           std::string* text) const {
  const int r = row - top_ - 1;
  const int c0 = from - left_ - 1;
  const int c1 = to - left_ - 1;
  if (r < 0 || r >= Screen::kRows || c0 < 0 || c1 > Screen::kCols || c0 >= c1) return false;
  if (static_cast<std::size_t>(c1 - c0) > budget) return false;
  const Pen& p = st.pen;
  const Utf8Table& t = utf8();
  std::size_t bytes = 0;
  for (int c = c0; c < c1; ++c) {
    const int i = r * Screen::kCols + c;
    const Look& look = want_[i];
    if (!(st.shown[i] == look) || look.ch == 0) return false;
    if (look.bg != p.bg) return false;
    if (look.ch != ' ' && (look.fg != p.fg || look.blink != p.blink)) return false;
    bytes += t.length[look.ch];
    if (bytes > budget) return false;
  }
  if (text) {
    for (int c = c0; c < c1; ++c) appendGlyph(*text, want_[r * Screen::kCols + c].ch);
  }
  return true;
}

std::string AnsiRenderer::horizontal(const State& st, int row, int from, int to, std::size_t budget) const {
  if (from == to) return {};
  std::string best = csi(to, 'G');  // CHA
  auto consider = [&](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  if (to > from) {
    consider(csi(to - from, 'C'));
  } else {
    const int n = from - to;
    if (n <= 3) consider(std::string(static_cast<std::size_t>(n), '\b'));
    consider(csi(n, 'D'));
  }
  std::size_t limit = std::min(best.size(), budget);
  if (limit > 0) {
    std::string gap;
    if (to > from && gapText(st, row, from, to, limit - 1, &gap)) consider(std::move(gap));
  }
  // CR, then forward from the first column.
  if (from != 1 && best.size() > 1) {
    if (to == 1) {
      consider("\r");
    } else {
      std::string s = "\r";
      std::string fwd = csi(to - 1, 'C');
      std::string gap;
      if (fwd.size() > 1 && gapText(st, row, 1, to, fwd.size() - 1, &gap)) fwd = std::move(gap);
      consider(s + fwd);
    }
  }
  return best;
}

std::string AnsiRenderer::planMove(const State& st, int row, int col) const {
  if (st.curKnown && st.curRow == row && st.curCol == col) return {};
  std::string best = cup(row, col);
  if (!st.curKnown) return best;
  std::string v;
  const int dr = row - st.curRow;
  if (dr > 0) {
    v = dr <= 3 ? std::string(static_cast<std::size_t>(dr), '\n') : csi(dr, 'B');
  } else if (dr < 0) {
    v = csi(-dr, 'A');
  }
  if (dr != 0) {
    std::string vpa = csi(row, 'd');
    if (vpa.size() < v.size()) v = std::move(vpa);
  }
  if (v.size() >= best.size()) return best;
  std::string h = horizontal(st, row, st.curCol, col, best.size() - v.size());
  if (v.size() + h.size() < best.size()) return v + h;
  return best;
}

void AnsiRenderer::moveTo(State& st, std::string& out, int row, int col) const {
  out += planMove(st, row, col);
  st.curKnown = true;
  st.curRow = row;
  st.curCol = col;
}

void AnsiRenderer::clearAll(State& st, std::string& out, int color) const {
  setPen(st, out, -1, color, st.pen.blink);
  out += "\x1b[2J";
  st.shown.fill(Look{' ', 0, static_cast<std::uint8_t>(color), 0});
}

void AnsiRenderer::paintMargins(State& st, std::string& out) const {
  setPen(st, out, -1, border_, st.pen.blink);
  const int right = left_ + Screen::kCols + 1;
  for (int row = 1; row <= size_.rows; ++row) {
    const bool screenRow = row > top_ && row <= top_ + Screen::kRows;
    if (!screenRow) {
      moveTo(st, out, row, 1);
      out += "\x1b[2K";
      continue;
    }
    if (left_ > 0) {
      moveTo(st, out, row, left_);
      out += "\x1b[1K";
    }
    if (right <= size_.cols) {
      moveTo(st, out, row, right);
      out += "\x1b[K";
    }
  }
}

AnsiRenderer::Changes AnsiRenderer::wantedCells(const Screen& screen, bool everyCell, bool blinkOn) {
  // The terminal shows the last frame, so only cells that changed since then
  // (or all of them after a full redraw or a soft-blink phase change) can differ.
  const auto& cells = screen.cells();
  Changes changes;
  for (int i0 = 0; i0 < kCells; i0 += 4) {
    if (!everyCell && std::memcmp(&cells[i0], &lastCells_[i0], 4 * sizeof(Cell)) == 0) continue;
    for (int i = i0; i < i0 + 4; ++i) {
      const Cell cell = cells[i];
      Look look;
      look.ch = isBlankByte(cell.ch) ? ' ' : cell.ch;
      look.fg = cell.attr & 0x0F;
      look.bg = (cell.attr >> 4) & 0x07;
      look.blink = (cell.attr & 0x80) != 0;
      if (look.blink && softBlink_) {
        if (!blinkOn) look.ch = ' ';
        look.blink = 0;
      }
      if (look.ch == ' ') {
        look.fg = 0;
        look.blink = 0;
      }
      want_[i] = look;
      if (st_.shown[i] == look) continue;
      ++changes.count;
      if (changes.first == kCells) changes.first = i;
      changes.last = i;
    }
  }
  lastCells_ = cells;
  return changes;
}

void AnsiRenderer::plan(const State& st, int first, int last, std::vector<Segment>& segments) const {
  segments.clear();
  if (last < first) return;
  for (int r = first / Screen::kCols; r <= last / Screen::kCols; ++r) {
    int c = r == first / Screen::kCols ? first % Screen::kCols : 0;
    while (c < Screen::kCols) {
      const int i = r * Screen::kCols + c;
      if (st.shown[i] == want_[i]) {
        ++c;
        continue;
      }
      const Look look = want_[i];
      if (look.ch != ' ') {
        segments.push_back(Segment{i, i, i, false});
        ++c;
        continue;
      }
      // A run of blanks in one background, as far as the wanted blanks go;
      // it is written up to its last changed cell.
      int end = c;
      while (end + 1 < Screen::kCols && want_[i + end + 1 - c] == look) ++end;
      int changedEnd = c;
      for (int j = c; j <= end; ++j) {
        if (!(st.shown[r * Screen::kCols + j] == look)) changedEnd = j;
      }
      segments.push_back(Segment{i, r * Screen::kCols + changedEnd, r * Screen::kCols + end, true});
      c = changedEnd + 1;
    }
  }
}

void AnsiRenderer::emit(State& st, std::string& out, const std::vector<Segment>& segments) const {
  const bool flushRight = left_ + Screen::kCols == size_.cols;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const Segment& seg = segments[k];
    const int row = top_ + seg.first / Screen::kCols + 1;
    const int col = left_ + seg.first % Screen::kCols + 1;
    const Look look = want_[seg.first];
    moveTo(st, out, row, col);
    if (!seg.blanks) {
      setPen(st, out, look.fg, look.bg, look.blink);
      appendGlyph(out, look.ch);
      st.shown[seg.first] = look;
      advance(st, 1);
      continue;
    }
    // Blanks: written, or erased, whichever costs less together with the
    // move to the next segment.
    const int n = seg.last - seg.first + 1;
    setPen(st, out, -1, look.bg, st.pen.blink);
    for (int j = seg.first; j <= seg.last; ++j) st.shown[j] = look;
    auto costFrom = [&](const State& s) -> std::size_t {
      if (k + 1 >= segments.size()) return 0;
      const int next = segments[k + 1].first;
      return planMove(s, top_ + next / Screen::kCols + 1, left_ + next % Screen::kCols + 1).size();
    };
    // Blanks: the cursor ends after the run (tried, then put back).
    const bool curKnown = st.curKnown;
    const int curCol = st.curCol;
    advance(st, n);
    const std::size_t blanksCost = static_cast<std::size_t>(n) + costFrom(st);
    st.curKnown = curKnown;
    st.curCol = curCol;
    // Erasing: the cursor stays.
    const bool toLineEnd = seg.end % Screen::kCols == Screen::kCols - 1 && (flushRight || look.bg == border_);
    std::string erase = toLineEnd ? std::string("\x1b[K") : csi(n, 'X');
    const std::size_t eraseCost = erase.size() + costFrom(st);
    if (eraseCost < blanksCost) {
      out += erase;
    } else {
      out.append(static_cast<std::size_t>(n), ' ');
      advance(st, n);
    }
  }
}

void AnsiRenderer::emitChanges(State& st, std::string& out, int first, int last) {
  plan(st, first, last, segments_);
  emit(st, out, segments_);
}

void AnsiRenderer::showSmallTerminalNotice(TerminalSize size, std::string& out) {
  if (!tooSmall_ || !(size == size_)) {
    out += "\x1b[0m\x1b[2J\x1b[H";
    out += smallTerminalNotice(size);
    if (cursorShown_ != 0) out += "\x1b[?25l";
    cursorShown_ = 0;
    st_.pen = Pen{};
    st_.curKnown = false;
  }
  tooSmall_ = true;
  size_ = size;
  valid_ = false;
}

void AnsiRenderer::emitCursor(const Screen& screen, std::string& out) {
  // The text cursor of the platform's line input.
  if (screen.cursorVisible()) {
    moveTo(st_, out, top_ + screen.row(), left_ + screen.col());
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out += "\x1b[?25l";
    cursorShown_ = 0;
  }
}

void AnsiRenderer::render(const Screen& screen, TerminalSize size, std::string& out, bool blinkOn) {
  if (size.rows < Screen::kRows || size.cols < Screen::kCols) {
    showSmallTerminalNotice(size, out);
    return;
  }

  const bool full = !valid_ || tooSmall_ || !(size == size_);
  tooSmall_ = false;
  valid_ = true;
  bool marginsDirty = false;
  if (full) {
    size_ = size;
    top_ = topMargin(size);
    left_ = leftMargin(size);
    border_ = screen.border();
    out += "\x1b[0m";
    st_.pen = Pen{};
    st_.curKnown = false;
    cursorShown_ = -1;
    if (hasMargins()) {
      clearAll(st_, out, border_);  // paints the surround in the border colour
    } else {
      st_.shown.fill(Look{});
    }
  } else if (screen.border() != border_) {
    border_ = screen.border();
    marginsDirty = hasMargins();
  }

  const bool everyCell = full || (softBlink_ && blinkOn != lastBlinkOn_);
  lastBlinkOn_ = blinkOn;
  const Changes changes = wantedCells(screen, everyCell, blinkOn);

  if (changes.count >= kCells / 4 || marginsDirty) {
    // Two ways, the shorter one wins: changes only, or a cleared terminal.
    State a = st_;
    std::string outA;
    if (marginsDirty) paintMargins(a, outA);
    if (changes.count > 0) emitChanges(a, outA, changes.first, changes.last);
    int clearColor = border_;
    if (!hasMargins()) {
      int count[8] = {};
      for (const Look& l : want_) {
        if (l.ch == ' ') ++count[l.bg];
      }
      clearColor = 0;
      for (int b = 1; b < 8; ++b) {
        if (count[b] > count[clearColor]) clearColor = b;
      }
    }
    State b = st_;
    std::string outB;
    clearAll(b, outB, clearColor);
    emitChanges(b, outB, 0, kCells - 1);
    if (outB.size() < outA.size()) {
      out += outB;
      st_ = b;
    } else {
      out += outA;
      st_ = a;
    }
  } else if (changes.count > 0) {
    emitChanges(st_, out, changes.first, changes.last);
  }
  emitCursor(screen, out);
}

}  // namespace zor
