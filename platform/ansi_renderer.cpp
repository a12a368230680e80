#include "platform/ansi_renderer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/vga_palette.h"

namespace zor {

namespace {

// The UTF-8 form of every code page 437 byte.
struct Utf8Table {
  // The bytes have no terminating zero, so a glyph is read together with its length. Byte 219, the
  // full block, takes three bytes in UTF-8, while a letter of ASCII takes one.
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
  // Built at the first call and shared by all later ones.
  static const Utf8Table table;
  return table;
}

void appendGlyph(std::string& out, std::uint8_t ch) {
  const Utf8Table& t = utf8();
  out.append(t.bytes[ch].data(), t.length[ch]);
}

void appendNumber(std::string& out, int n) {
  // Twelve characters hold any 32-bit int, whose longest form has eleven (-2147483648), so the
  // conversion can't run out of room and its error code is dropped.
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

// Parameters of 1 are left out because the terminal assumes them: (1, 1) gives ESC [ H, (5, 1)
// gives ESC [ 5 H and (1, 7) gives ESC [ ; 7 H. planMove counts these bytes without building the
// string, so the two must change together.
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

// Code page 437 draws nothing for 0, 32 and 255, so the three can be treated as one blank and
// erased instead of written.
bool isBlankByte(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// The bright half has its own code range: DOS 4 (red) gives 30 + 1 = 31 and DOS 12 (light red)
// gives 90 + 1 = 91.
int fgCode(int fg) { return fg >= 8 ? 90 + ansiColor(fg - 8) : 30 + ansiColor(fg); }
int bgCode(int bg) { return bg >= 8 ? 100 + ansiColor(bg - 8) : 40 + ansiColor(bg); }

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

int paletteIndexOf(int dos) { return kVga256[dos & 15]; }

// The colorterm value is looked at first, so a term of xterm-256color with a colorterm of
// truecolor still gets direct colour. A terminal that names neither falls back to the sixteen
// colours.
ColorDepth colorDepthOf(std::string_view term, std::string_view colorterm) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColorDepth::Direct;
  if (term.find("direct") != std::string_view::npos) return ColorDepth::Direct;
  if (term.find("256color") != std::string_view::npos) return ColorDepth::Indexed256;
  return ColorDepth::Sixteen;
}

// Appends the parameters alone; penChange supplies the ESC [ before them, the semicolons between
// colours and the closing m. DOS red as foreground becomes 31, 38;5;124 or 38;2;170;0;0, depending
// on the depth.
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

// DOS keeps blue in bit 0 and red in bit 2, ANSI the other way round, so the map swaps these bits:
// 1 becomes 4, 6 becomes 3, and 2, 5 and 7 stay.
int ansiColor(int dos) {
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[dos & 7];
}

// A blinking blank looks the same in both phases, so it doesn't count.
bool AnsiRenderer::hasBlink(const Screen& screen) {
  for (const Cell& c : screen.cells()) {
    if ((c.attr & 0x80) && !isBlankByte(c.ch)) return true;
  }
  return false;
}

std::string AnsiRenderer::smallTerminalNotice(TerminalSize size) {
  std::string text = "Z.O.R. needs a terminal of at least 80 x 25 characters (this one is " +
                     std::to_string(size.cols) + " x " + std::to_string(size.rows) + ")";
  // Cut to the width so that the notice doesn't wrap. A width of 0 or less leaves the text whole.
  if (size.cols > 0 && static_cast<int>(text.size()) > size.cols) text.resize(static_cast<std::size_t>(size.cols));
  return text;
}

// Returns the length of the sequence that takes pen p to the wanted one, or 0 when nothing
// differs. A negative colour means that it doesn't matter and stays. Without out the sequence goes
// into a local string and is only measured. With sixteen colours, going from 7 on 1 to 15 on 1 is
// ESC [ 97 m, five bytes.
std::size_t AnsiRenderer::penChange(const Pen& p, int fg, int bg, bool blink, std::string* out) const {
  const bool fgChange = fg >= 0 && fg != p.fg;
  const bool bgChange = bg >= 0 && bg != p.bg;
  if (!fgChange && !bgChange && blink == p.blink) return 0;
  std::string local;
  std::string& s = out ? *out : local;
  const std::size_t start = s.size();
  s += "\x1b[";
  bool first = true;
  auto separate = [&] {
    if (!first) s += ';';
    first = false;
  };
  // Parameter 25 ends blinking and leaves the colours alone, where a full reset would make both
  // colours necessary again.
  if (p.blink && !blink) {
    separate();
    s += "25";
  }
  if (fgChange) {
    separate();
    appendColor(s, fg, false);
  }
  if (bgChange) {
    separate();
    appendColor(s, bg, true);
  }
  if (blink && !p.blink) {
    separate();
    s += '5';
  }
  s += 'm';
  return s.size() - start;
}

void AnsiRenderer::setPen(State& st, std::string& out, int fg, int bg, bool blink) const {
  Pen& p = st.pen;
  // The colours that were left open keep their old values in the model, because the terminal keeps
  // them too.
  if (penChange(p, fg, bg, blink, &out) == 0) return;
  if (fg >= 0) p.fg = fg;
  if (bg >= 0) p.bg = bg;
  p.blink = blink;
}

void AnsiRenderer::advance(State& st, int columns) const {
  // Writing into the terminal's last column leaves the cursor in a state that
  // terminals do not agree on.
  if (st.curCol + columns - 1 >= size_.cols) {
    // An unknown position makes planMove answer with an absolute move. On 80 columns, three
    // characters from column 78 end here, while two leave the cursor known in column 80.
    st.curKnown = false;
  } else {
    st.curCol += columns;
  }
}

// The bytes that rewrite the unchanged cells from column from to column to - 1
// of a terminal row in the pen, or kNoGap when they can't (a changed cell,
// another pen) or take more than budget bytes.
std::size_t AnsiRenderer::gapBytes(const State& st, const Pen& p, int row, int from, int to, std::size_t budget) const {
  const int r = row - top_ - 1;
  const int c0 = from - left_ - 1;
  const int c1 = to - left_ - 1;
  if (r < 0 || r >= Screen::kRows || c0 < 0 || c1 > Screen::kCols || c0 >= c1) return kNoGap;
  // Every glyph costs a byte at least, unless it is repeated.
  if (seq_.repeat == TerminalSequences::Repeat::None && static_cast<std::size_t>(c1 - c0) > budget) return kNoGap;
  for (int c = c0; c < c1; ++c) {
    const int i = r * Screen::kCols + c;
    const Look& look = want_[i];
    if (!(st.shown[i] == look) || look.ch == 0) return kNoGap;
    if (look.bg != p.bg) return kNoGap;
    if (look.ch != ' ' && (look.fg != p.fg || look.blink != p.blink)) return kNoGap;
  }
  const std::size_t bytes = cellsBytes(r * Screen::kCols + c0, r * Screen::kCols + c1 - 1, budget);
  return bytes > budget ? kNoGap : bytes;
}

namespace {

// The length of what csi builds, counted without building it: 3 for n = 1, 5 for n = 12 and 6 for
// n = 120.
std::size_t csiBytes(int n) { return 3 + (n != 1 ? static_cast<std::size_t>(n >= 100 ? 3 : n >= 10 ? 2 : 1) : 0); }
std::size_t numberBytes(int n) { return static_cast<std::size_t>(n >= 100 ? 3 : n >= 10 ? 2 : 1); }

}  // namespace

std::size_t AnsiRenderer::cellsBytes(int first, int last, std::size_t budget) const {
  const Utf8Table& t = utf8();
  std::size_t bytes = 0;
  for (int i = first; i <= last && bytes <= budget;) {
    const std::uint8_t ch = want_[i].ch;
    int j = i + 1;
    if (repeatable(ch)) {
      while (j <= last && want_[j].ch == ch) ++j;
    }
    const std::size_t glyph = t.length[ch];
    const std::size_t n = static_cast<std::size_t>(j - i);
    bytes += n == 1 ? glyph : std::min(n * glyph, glyph + csiBytes(static_cast<int>(n) - 1));
    i = j;
  }
  return bytes;
}

bool AnsiRenderer::repeatable(std::uint8_t ch) const {
  switch (seq_.repeat) {
    case TerminalSequences::Repeat::None: return false;
    case TerminalSequences::Repeat::Ascii: return utf8().length[ch] == 1;
    case TerminalSequences::Repeat::Any: return true;
  }
  return false;
}

void AnsiRenderer::appendCells(std::string& out, int first, int last) const {
  const Utf8Table& t = utf8();
  for (int i = first; i <= last;) {
    const std::uint8_t ch = want_[i].ch;
    int j = i + 1;
    if (repeatable(ch)) {
      while (j <= last && want_[j].ch == ch) ++j;
    }
    const int n = j - i;
    appendGlyph(out, ch);
    // The glyph just written, in the same pen, repeated up to the end of the
    // stretch: never beyond the cells being written.
    if (n > 1 && csiBytes(n - 1) < static_cast<std::size_t>(n - 1) * t.length[ch]) {
      out += csi(n - 1, 'b');
    } else {
      for (int k = 1; k < n; ++k) appendGlyph(out, ch);
    }
    i = j;
  }
}

void AnsiRenderer::setTabStops(std::vector<int> columns) {
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  tabs_ = std::move(columns);
}

// The shortest way along a row: CHA, CUF, CUB, BS, rewriting the cells in
// between, CR (and on from the first column), tabs to a stop and on from
// there; rewriting counts only when it takes at most budget bytes.
AnsiRenderer::Move AnsiRenderer::horizontalMove(const State& st, const Pen& pen, int row, int from, int to,
                                                std::size_t budget) const {
  Move best{Move::Along::Cha, to, csiBytes(to)};
  auto consider = [&](Move::Along a, int n, std::size_t bytes, bool cr = false) {
    if (bytes < best.bytes) {
      best = Move{a, n, bytes};
      best.carriageReturn = cr;
    }
  };
  if (to > from) {
    consider(Move::Along::Forward, to - from, csiBytes(to - from));
  } else {
    const int n = from - to;
    if (n <= 3) consider(Move::Along::Backspaces, n, static_cast<std::size_t>(n));
    consider(Move::Along::Back, n, csiBytes(n));
  }
  const std::size_t limit = std::min(best.bytes, budget);
  if (limit > 0 && to > from) {
    const std::size_t gap = gapBytes(st, pen, row, from, to, limit - 1);
    if (gap != kNoGap) consider(Move::Along::Rewrite, from, gap);
  }
  tabMoves(st, pen, row, from, to, 0, best);
  if (from != 1 && best.bytes > 1) {
    if (to == 1) {
      consider(Move::Along::None, 0, 1, true);
    } else {
      const std::size_t forward = csiBytes(to - 1);
      const std::size_t gap = forward > 1 ? gapBytes(st, pen, row, 1, to, forward - 1) : kNoGap;
      if (gap != kNoGap) {
        consider(Move::Along::Rewrite, 1, 1 + gap, true);
      } else {
        consider(Move::Along::Forward, to - 1, 1 + forward, true);
      }
      tabMoves(st, pen, row, 1, to, 1, best);
    }
  }
  return best;
}

void AnsiRenderer::tabMoves(const State& st, const Pen& pen, int row, int from, int to, std::size_t prefix,
                            Move& best) const {
  // A tab goes to the next stop after the cursor (never beyond the last one
  // reported: past it a tab goes to the last column).
  if (!useReported_) return;
  std::size_t tabs = prefix;
  for (auto it = std::upper_bound(tabs_.begin(), tabs_.end(), from); it != tabs_.end(); ++it) {
    const int stop = *it;
    if (++tabs >= best.bytes || stop > size_.cols) return;
    Move m{Move::Along::None, 0, tabs};
    m.carriageReturn = prefix > 0;
    m.tabs = static_cast<int>(tabs - prefix);
    if (stop > to) {
      // Past the cell: back a few.
      if (stop - to <= 3 && tabs + static_cast<std::size_t>(stop - to) < best.bytes) {
        m.along = Move::Along::Backspaces;
        m.columns = stop - to;
        m.bytes += static_cast<std::size_t>(stop - to);
        best = m;
      }
      return;
    }
    if (stop < to) {
      const std::size_t forward = csiBytes(to - stop);
      const std::size_t room = std::min(best.bytes - tabs, forward);
      const std::size_t gap = room > 1 ? gapBytes(st, pen, row, stop, to, room - 1) : kNoGap;
      if (gap != kNoGap) {
        m.along = Move::Along::Rewrite;
        m.columns = stop;
        m.bytes += gap;
      } else {
        m.along = Move::Along::Forward;
        m.columns = to - stop;
        m.bytes += forward;
      }
    }
    if (m.bytes < best.bytes) best = m;
  }
}

// Weighs one absolute move against a vertical step followed by a horizontal one. The second needs
// a known starting point and is taken only when it is strictly shorter. An empty Move of no bytes
// means that the cursor is already there.
AnsiRenderer::Move AnsiRenderer::planMove(const State& st, const Spot& from, int row, int col) const {
  Move m;
  if (from.known && from.row == row && from.col == col) return m;
  m.absolute = true;
  // For row 5, column 7 this is 2 + 1 + 2 + 1 = 6, the length of ESC [ 5 ; 7 H.
  m.bytes = 2 + (row != 1 ? numberBytes(row) : 0) + (col != 1 ? 1 + numberBytes(col) : 0) + 1;  // CUP
  if (!from.known) return m;
  Move::Up vertical = Move::Up::None;
  int vn = 0;
  std::size_t v = 0;
  const int dr = row - from.row;
  if (dr > 0) {
    // Up to three line feeds are no longer than the Down sequence. The plan goes on from the same
    // column, so it counts on line feeds reaching the terminal without an added carriage return.
    vertical = dr <= 3 ? Move::Up::LineFeeds : Move::Up::Down;
    vn = dr;
    v = dr <= 3 ? static_cast<std::size_t>(dr) : csiBytes(dr);
  } else if (dr < 0) {
    vertical = Move::Up::Up;
    vn = -dr;
    v = csiBytes(-dr);
  }
  // Naming the row can be shorter than counting rows: from row 15 up to row 5, a step of 10 takes
  // 5 bytes and row 5 takes 4.
  if (dr != 0 && csiBytes(row) < v) {
    vertical = Move::Up::ToRow;
    vn = row;
    v = csiBytes(row);
  }
  if (v >= m.bytes) return m;
  // The horizontal part may spend what the vertical part leaves below the absolute move, and the
  // pen matters because rewritten cells come out in it.
  Move h = from.col == col ? Move{} : horizontalMove(st, from.pen, row, from.col, col, m.bytes - v);
  if (v + h.bytes < m.bytes) {
    h.vertical = vertical;
    h.rows = vn;
    h.bytes += v;
    return h;
  }
  return m;
}

void AnsiRenderer::appendMove(const Move& m, int row, int col, std::string& out) const {
  if (m.absolute) {
    out += cup(row, col);
    return;
  }
  switch (m.vertical) {
    case Move::Up::None: break;
    case Move::Up::LineFeeds: out.append(static_cast<std::size_t>(m.rows), '\n'); break;
    case Move::Up::Down: out += csi(m.rows, 'B'); break;
    case Move::Up::Up: out += csi(m.rows, 'A'); break;
    case Move::Up::ToRow: out += csi(m.rows, 'd'); break;
  }
  if (m.carriageReturn) out += '\r';
  out.append(static_cast<std::size_t>(m.tabs), '\t');
  const int r = row - top_ - 1;
  switch (m.along) {
    case Move::Along::None: break;
    case Move::Along::Cha: out += csi(col, 'G'); break;
    case Move::Along::Forward: out += csi(m.columns, 'C'); break;
    case Move::Along::Back: out += csi(m.columns, 'D'); break;
    case Move::Along::Backspaces: out.append(static_cast<std::size_t>(m.columns), '\b'); break;
    case Move::Along::Rewrite:
      appendCells(out, r * Screen::kCols + m.columns - left_ - 1, r * Screen::kCols + col - left_ - 2);
      break;
  }
}

void AnsiRenderer::moveTo(State& st, std::string& out, int row, int col) const {
  // Planned from the old position, so the state takes the new one afterwards. A lost cursor
  // becomes known again here, because its plan is an absolute move.
  appendMove(planMove(st, row, col), row, col, out);
  st.curKnown = true;
  st.curRow = row;
  st.curCol = col;
}

void AnsiRenderer::clearAll(State& st, std::string& out, int color) const {
  // The background is set before the erase, since the model below assumes that the terminal fills
  // the cleared screen with it. Foreground 0 and no blink are the form wantedCells gives to
  // blanks, so blanks in this colour then compare equal and need no output.
  setPen(st, out, -1, color, st.pen.blink);
  out += "\x1b[2J";
  st.shown.fill(Look{' ', 0, static_cast<std::uint8_t>(color), 0});
}

// Rows above and below the screen are erased whole, the others only beside it. On 100 columns with
// a left margin of 10, ESC [ 1 K at column 10 clears columns 1 to 10 and ESC [ K at column 91
// clears the rest, so the cells of the screen are untouched.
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
    // Four cells are compared at once and skipped when they equal the last frame. Their entries in
    // want_ stay as they were and are still right, because the same cells give the same looks.
    if (!everyCell && std::memcmp(&cells[i0], &lastCells_[i0], 4 * sizeof(Cell)) == 0) continue;
    for (int i = i0; i < i0 + 4; ++i) {
      const Cell cell = cells[i];
      Look look;
      look.ch = isBlankByte(cell.ch) ? ' ' : cell.ch;
      // The low four bits are the foreground, the next three the background and the top bit is
      // blink: 0x9F is 15 on 1, blinking.
      look.fg = cell.attr & 0x0F;
      look.bg = (cell.attr >> 4) & 0x07;
      look.blink = (cell.attr & 0x80) != 0;
      // With soft blinking the glyph turns into a space in the off phase, and the terminal's own
      // blink is not asked for.
      if (look.blink && softBlink_) {
        if (!blinkOn) look.ch = ' ';
        look.blink = 0;
      }
      // Comes after the soft-blink step so that a hidden glyph is brought to the same form. Blanks
      // that differ only in an invisible foreground then count as equal.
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

void AnsiRenderer::findRuns(const State& st, int first, int last, std::vector<Run>& runs) const {
  runs.clear();
  if (last < first) return;
  const Utf8Table& t = utf8();
  const bool flushRight = left_ + Screen::kCols == size_.cols;
  for (int r = first / Screen::kCols; r <= last / Screen::kCols; ++r) {
    const int rowStart = r * Screen::kCols;
    const int rowEnd = rowStart + Screen::kCols;
    bool open = false;
    auto close = [&] {
      if (!open) return;
      Run& run = runs.back();
      if (seq_.repeat != TerminalSequences::Repeat::None) run.bytes = static_cast<int>(cellsBytes(run.first, run.last));
      if (run.pen.fg < 0) {
        run.toLineEnd = flushRight || run.pen.bg == border_;
        for (int j = run.last + 1; j < rowEnd && run.toLineEnd; ++j) {
          run.toLineEnd = want_[j].ch == ' ' && want_[j].bg == run.pen.bg;
        }
      }
      open = false;
    };
    int i = r == first / Screen::kCols ? first : rowStart;
    while (i < rowEnd) {
      if (st.shown[i] == want_[i]) {
        close();
        ++i;
        continue;
      }
      const Look look = want_[i];
      if (look.ch == ' ') {
        // A stretch of changed blanks in one background.
        int n = 1;
        while (i + n < rowEnd && !(st.shown[i + n] == want_[i + n]) && want_[i + n].ch == ' ' &&
               want_[i + n].bg == look.bg) {
          ++n;
        }
        const bool joins = open && runs.back().pen.bg == look.bg && n < kBlankStretch;
        if (!joins) {
          close();
          Run run;
          run.first = i;
          run.pen = Pen{-1, look.bg, false};
          runs.push_back(run);
          open = true;
        }
        runs.back().last = i + n - 1;
        runs.back().bytes += n;
        if (n >= kBlankStretch) close();
        i += n;
        continue;
      }
      Run* run = open ? &runs.back() : nullptr;
      if (run && run->pen.bg == look.bg && run->pen.fg < 0 && run->last - run->first + 1 < kBlankStretch) {
        run->pen.fg = look.fg;  // short blanks before it are written in its pen
        run->pen.blink = look.blink;
      } else if (!run || run->pen.bg != look.bg || run->pen.fg != look.fg || run->pen.blink != (look.blink != 0)) {
        close();
        Run fresh;
        fresh.first = i;
        fresh.pen = Pen{look.fg, look.bg, look.blink != 0};
        runs.push_back(fresh);
        open = true;
      }
      runs.back().last = i;
      runs.back().bytes += t.length[look.ch];
      ++i;
    }
    close();
  }
}

// Predicts cursor and pen after a run without producing output. Erasing leaves the cursor at the
// start of the run, writing leaves it one past the end, and a blank run passes on the foreground
// and blink it found.
AnsiRenderer::Spot AnsiRenderer::after(const Spot& from, const Run& run, Way way) const {
  Spot s;
  s.pen = run.pen.fg < 0 ? Pen{from.pen.fg, run.pen.bg, from.pen.blink} : run.pen;
  s.known = true;
  s.row = top_ + run.first / Screen::kCols + 1;
  if (way != Way::Write) {
    s.col = left_ + run.first % Screen::kCols + 1;
    return s;
  }
  // One step turns the cell number into a column and one more goes past it: without a margin, cell
  // 79 gives 81, which on 80 columns means that the position is lost.
  s.col = left_ + run.last % Screen::kCols + 2;
  // Writing into the terminal's last column leaves the cursor where
  // terminals do not agree.
  if (s.col > size_.cols) s.known = false;
  return s;
}

void AnsiRenderer::exactOrder(const State& st, const Screen& screen, std::vector<int>& order,
                              std::vector<Way>& ways) const {
  // The ways to write each run are nodes; the cheapest path through one node
  // of every run, with the moves and pen changes between them worked out
  // once, from the pen each node leaves (a blank run keeps the foreground it
  // found: taken as the frame's first).
  struct Node {
    int run;
    Way way;
    std::size_t write;
    Spot end;
  };
  const int k = static_cast<int>(runs_.size());
  Node nodes[3 * kExactRuns];
  int count = 0;
  const Spot start = spotOf(st);
  for (int r = 0; r < k; ++r) {
    const Run& run = runs_[static_cast<std::size_t>(r)];
    const int n = run.last - run.first + 1;
    nodes[count++] = Node{r, Way::Write, static_cast<std::size_t>(run.bytes), after(start, run, Way::Write)};
    if (run.pen.fg >= 0) continue;
    nodes[count++] = Node{r, Way::EraseChars, csi(n, 'X').size(), after(start, run, Way::EraseChars)};
    if (run.toLineEnd) nodes[count++] = Node{r, Way::EraseLine, 3, after(start, run, Way::EraseLine)};
  }
  auto stepCost = [&](const Spot& from, const Node& to) {
    const Run& run = runs_[static_cast<std::size_t>(to.run)];
    const Pen& p = run.pen;
    return planMove(st, from, top_ + run.first / Screen::kCols + 1, left_ + run.first % Screen::kCols + 1).bytes +
           penChange(from.pen, p.fg, p.bg, p.fg < 0 ? from.pen.blink : p.blink, nullptr) + to.write;
  };
  std::size_t startCost[3 * kExactRuns];
  std::size_t step[3 * kExactRuns][3 * kExactRuns];
  std::size_t finish[3 * kExactRuns];
  for (int a = 0; a < count; ++a) {
    startCost[a] = stepCost(start, nodes[a]);
    for (int b = 0; b < count; ++b) {
      step[a][b] = nodes[a].run == nodes[b].run ? 0 : stepCost(nodes[a].end, nodes[b]);
    }
    finish[a] = finishBytes(st, nodes[a].end, screen);
  }
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const int full = (1 << k) - 1;
  std::vector<std::size_t> best(static_cast<std::size_t>((full + 1) * count), kNone);
  std::vector<signed char> from(best.size(), -1);
  auto at = [&](int mask, int node) { return static_cast<std::size_t>(mask * count + node); };
  for (int a = 0; a < count; ++a) best[at(1 << nodes[a].run, a)] = startCost[a];
  for (int mask = 1; mask <= full; ++mask) {
    for (int a = 0; a < count; ++a) {
      const std::size_t here = best[at(mask, a)];
      if (here == kNone) continue;
      for (int b = 0; b < count; ++b) {
        const int bit = 1 << nodes[b].run;
        if (mask & bit) continue;
        const std::size_t cost = here + step[a][b];
        std::size_t& there = best[at(mask | bit, b)];
        if (cost < there) {
          there = cost;
          from[at(mask | bit, b)] = static_cast<signed char>(a);
        }
      }
    }
  }
  int last = -1;
  std::size_t total = kNone;
  for (int a = 0; a < count; ++a) {
    const std::size_t c = best[at(full, a)];
    if (c != kNone && c + finish[a] < total) {
      total = c + finish[a];
      last = a;
    }
  }
  order.clear();
  ways.clear();
  for (int mask = full, node = last; node >= 0;) {
    order.push_back(nodes[node].run);
    ways.push_back(nodes[node].way);
    const int prev = from[at(mask, node)];
    mask &= ~(1 << nodes[node].run);
    node = prev;
  }
  std::reverse(order.begin(), order.end());
  std::reverse(ways.begin(), ways.end());
}

void AnsiRenderer::greedyOrder(const State& st, std::vector<int>& order) const {
  // The runs the pen can write without a change first, the nearest after the
  // cursor; when none is left, the next one in screen order. The runs are
  // kept in lists by the pen they need (a blank run needs only its
  // background), each in screen order.
  const int k = static_cast<int>(runs_.size());
  // Colours are 0-15 (the border may be bright).
  auto keyOf = [](const Pen& p) { return p.fg < 0 ? 512 + p.bg : (p.fg * 16 + p.bg) * 2 + (p.blink ? 1 : 0); };
  std::vector<std::vector<int>>& lists = greedyLists_;
  std::vector<std::size_t>& head = greedyHeads_;  // in each list, the first run not used
  // Text pens have the keys 0 to 511 and blank runs 512 to 527. For example, 15 on 1 without blink
  // is (15 * 16 + 1) * 2 = 482.
  lists.resize(512 + 16);
  head.assign(lists.size(), 0);
  // The lists live on between frames to save allocations, so the ones filled last time are emptied
  // here, by their keys and not by going through them all.
  for (int key : greedyKeys_) lists[static_cast<std::size_t>(key)].clear();
  greedyKeys_.clear();
  for (int r = 0; r < k; ++r) {
    const int key = keyOf(runs_[static_cast<std::size_t>(r)].pen);
    if (lists[static_cast<std::size_t>(key)].empty()) greedyKeys_.push_back(key);
    lists[static_cast<std::size_t>(key)].push_back(r);
  }
  std::vector<bool> used(static_cast<std::size_t>(k), false);
  order.clear();
  Spot at = spotOf(st);
  int next = 0;  // the first run not used, in screen order
  // The nearest unused run of a list at or after cell, else its first unused.
  auto nearest = [&](int key, int cell) -> int {
    std::vector<int>& list = lists[static_cast<std::size_t>(key)];
    std::size_t& h = head[static_cast<std::size_t>(key)];
    while (h < list.size() && used[static_cast<std::size_t>(list[h])]) ++h;
    if (h >= list.size()) return -1;
    int first = -1;
    for (std::size_t j = h; j < list.size(); ++j) {
      const int r = list[j];
      if (used[static_cast<std::size_t>(r)]) continue;
      if (first < 0) first = r;
      if (runs_[static_cast<std::size_t>(r)].first >= cell) return r;
    }
    return first;
  };
  for (int n = 0; n < k; ++n) {
    // A cursor at an unknown place is taken to be at the first cell.
    const int cell = at.known ? (at.row - top_ - 1) * Screen::kCols + (at.col - left_ - 1) : 0;
    int pick = -1;
    if (at.pen.bg >= 0) {
      const int a = at.pen.fg >= 0 ? nearest(keyOf(at.pen), cell) : -1;
      const int b = nearest(256 + at.pen.bg, cell);
      auto distance = [&](int r) {
        // A run before the cursor counts as if it came after a full turn of the screen, so the
        // runs ahead are preferred.
        const int d = runs_[static_cast<std::size_t>(r)].first - cell;
        return d < 0 ? d + kCells : d;
      };
      if (a >= 0 && (b < 0 || distance(a) <= distance(b))) {
        pick = a;
      } else {
        pick = b;
      }
    }
    // There is still an unused run at this point, because n < k, so next is a valid index.
    if (pick < 0) pick = next;
    used[static_cast<std::size_t>(pick)] = true;
    order.push_back(pick);
    while (next < k && used[static_cast<std::size_t>(next)]) ++next;
    at = after(at, runs_[static_cast<std::size_t>(pick)], Way::Write);
  }
}

void AnsiRenderer::emit(State& st, std::string& out, const std::vector<int>& order, const std::vector<Way>& ways) const {
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Run& run = runs_[static_cast<std::size_t>(order[k])];
    const int row = top_ + run.first / Screen::kCols + 1;
    const int col = left_ + run.first % Screen::kCols + 1;
    const int n = run.last - run.first + 1;
    moveTo(st, out, row, col);
    if (run.pen.fg >= 0) {
      setPen(st, out, run.pen.fg, run.pen.bg, run.pen.blink);
    } else if (const Run* next = k + 1 < order.size() ? &runs_[static_cast<std::size_t>(order[k + 1])] : nullptr;
               next && next->pen.fg >= 0 && next->pen.bg == run.pen.bg && st.pen.bg != run.pen.bg) {
      // Blanks before a run in the same background: its whole pen in the
      // one SGR the background needs anyway.
      setPen(st, out, next->pen.fg, run.pen.bg, next->pen.blink);
    } else {
      setPen(st, out, -1, run.pen.bg, st.pen.blink);
    }
    for (int j = run.first; j <= run.last; ++j) st.shown[j] = want_[j];
    Way way = ways.empty() ? Way::Write : ways[k];
    if (ways.empty() && run.pen.fg < 0) {
      // Blanks: written, or erased, whichever costs less together with the
      // move to the next run.
      auto costFrom = [&](Way w) {
        std::size_t cost = w == Way::Write ? static_cast<std::size_t>(run.bytes) : w == Way::EraseLine ? 3 : csi(n, 'X').size();
        if (k + 1 < order.size()) {
          const Run& next = runs_[static_cast<std::size_t>(order[k + 1])];
          cost += planMove(st, after(spotOf(st), run, w), top_ + next.first / Screen::kCols + 1,
                           left_ + next.first % Screen::kCols + 1)
                      .bytes;
        }
        return cost;
      };
      const Way erase = run.toLineEnd ? Way::EraseLine : Way::EraseChars;
      if (costFrom(erase) < costFrom(Way::Write)) way = erase;
    }
    switch (way) {
      case Way::Write:
        appendCells(out, run.first, run.last);
        advance(st, n);
        break;
      case Way::EraseChars:
        out += csi(n, 'X');
        break;
      case Way::EraseLine:
        out += "\x1b[K";
        break;
    }
  }
}

void AnsiRenderer::emitChanges(State& st, std::string& out, const Screen& screen, int first, int last) {
  findRuns(st, first, last, runs_);
  const int k = static_cast<int>(runs_.size());
  screenOrder_.resize(runs_.size());
  for (int r = 0; r < k; ++r) screenOrder_[static_cast<std::size_t>(r)] = r;
  ways_.clear();
  if (k <= 1) {
    emit(st, out, screenOrder_, ways_);
    return;
  }
  // Screen order, or the other order when it costs fewer bytes.
  if (k <= kExactRuns) {
    exactOrder(st, screen, order_, ways_);
  } else {
    greedyOrder(st, order_);
  }
  if (order_ == screenOrder_ && ways_.empty()) {
    emit(st, out, screenOrder_, ways_);
    return;
  }
  State other = st;
  scratch_.clear();
  emit(other, scratch_, order_, ways_);
  const std::size_t otherCost = scratch_.size() + finishBytes(other, spotOf(other), screen);
  const std::size_t mark = out.size();
  ways_.clear();
  emit(st, out, screenOrder_, ways_);
  const std::size_t plainCost = out.size() - mark + finishBytes(st, spotOf(st), screen);
  if (otherCost < plainCost) {
    out.resize(mark);
    out += scratch_;
    st = other;
  }
}

void AnsiRenderer::emitFrame(State& st, std::string& out, const Screen& screen, const Changes& changes,
                             bool marginsDirty) {
  if (changes.count < kCells / 4 && !marginsDirty) {
    if (changes.count > 0) emitChanges(st, out, screen, changes.first, changes.last);
    return;
  }
  // Two ways, the shorter one wins: changes only, or a cleared terminal.
  State a = st;
  std::string outA;
  if (marginsDirty) paintMargins(a, outA);
  if (changes.count > 0) emitChanges(a, outA, screen, changes.first, changes.last);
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
  State b = st;
  std::string outB;
  clearAll(b, outB, clearColor);
  emitChanges(b, outB, screen, 0, kCells - 1);
  if (outB.size() + finishBytes(b, spotOf(b), screen) < outA.size() + finishBytes(a, spotOf(a), screen)) {
    out += outB;
    st = b;
  } else {
    out += outA;
    st = a;
  }
}

AnsiRenderer::Changes AnsiRenderer::changesOf(const State& st) const {
  Changes changes;
  for (int i = 0; i < kCells; ++i) {
    if (st.shown[i] == want_[i]) continue;
    ++changes.count;
    if (changes.first == kCells) changes.first = i;
    changes.last = i;
  }
  return changes;
}

std::size_t AnsiRenderer::cursorBytes(const State& st, const Screen& screen) const {
  return screen.cursorVisible() ? planMove(st, top_ + screen.row(), left_ + screen.col()).bytes : 0;
}

std::size_t AnsiRenderer::finishBytes(const State& st, const Spot& at, const Screen& screen) const {
  if (screen.cursorVisible()) {
    const std::size_t cursor = planMove(st, at, top_ + screen.row(), left_ + screen.col()).bytes;
    return endAt_ ? cursor + penChange(at.pen, endAt_->pen.fg, endAt_->pen.bg, endAt_->pen.blink, nullptr) : cursor;
  }
  if (!endAt_) return 0;
  Spot end = at;
  const std::size_t pen = penChange(at.pen, endAt_->pen.fg, endAt_->pen.bg, endAt_->pen.blink, nullptr);
  if (endAt_->pen.fg >= 0) end.pen.fg = endAt_->pen.fg;
  if (endAt_->pen.bg >= 0) end.pen.bg = endAt_->pen.bg;
  end.pen.blink = endAt_->pen.blink;
  return pen + (endAt_->known ? planMove(st, end, endAt_->row, endAt_->col).bytes : 0);
}

namespace {

// A scroll costs a dozen bytes or so: worth trying only when it brings at
// least this many cells into place.
constexpr int kWorthCells = 8;

}  // namespace

int AnsiRenderer::findScrolls(const State& st, const Changes& changes, Scroll found[2]) const {
  if (!seq_.scrollRegion || changes.count < kWorthCells) return 0;
  if (seq_.up == TerminalSequences::Scroll::None && seq_.down == TerminalSequences::Scroll::None) return 0;
  constexpr int kRows = Screen::kRows;
  constexpr int kCols = Screen::kCols;
  if (changes.last / kCols == changes.first / kCols) return 0;
  // The rows that come in are blank in the pen's background (the border's
  // beside the screen: emitScroll sets it); not known when it is not.
  const int bg = size_.cols > kCols ? border_ : st.pen.bg;
  const Look blank = bg >= 0 ? Look{' ', 0, static_cast<std::uint8_t>(bg), 0} : Look{};
  // A fingerprint of each row as wanted and as shown; of each row, its
  // changed cells, and (coming in blank) the cells that blank puts right
  // less those it puts wrong.
  std::array<std::uint64_t, kRows> wanted{};
  std::array<std::uint64_t, kRows> shown{};
  RowChanges rows;
  std::array<int, kRows>& changed = rows.count;
  std::array<int, kRows> blanked{};
  for (int r = 0; r < kRows; ++r) {
    std::uint64_t w = 1469598103934665603ULL;
    std::uint64_t h = w;
    rows.first[r] = -1;
    for (int i = r * kCols; i < (r + 1) * kCols; ++i) {
      w = (w ^ want_[i].packed()) * 1099511628211ULL;
      h = (h ^ st.shown[i].packed()) * 1099511628211ULL;
      const bool right = st.shown[i] == want_[i];
      if (!right) {
        ++changed[r];
        if (rows.first[r] < 0) rows.first[r] = i - r * kCols;
        rows.last[r] = i - r * kCols;
      }
      if (!right && want_[i] == blank) ++blanked[r];
      if (right && !(want_[i] == blank)) --blanked[r];
    }
    wanted[r] = w;
    shown[r] = h;
  }
  auto sameRow = [&](int wantRow, int shownRow) {
    return wanted[wantRow] == shown[shownRow] &&
           std::equal(want_.begin() + wantRow * kCols, want_.begin() + (wantRow + 1) * kCols,
                      st.shown.begin() + shownRow * kCols);
  };
  int count = 0;
  int bestGain = kWorthCells - 1;
  Scroll best;
  for (const bool up : {true, false}) {
    if ((up ? seq_.up : seq_.down) == TerminalSequences::Scroll::None) continue;
    for (int n = 1; n < kRows; ++n) {
      // Stretches of rows whose wanted cells show n rows below (up) or
      // above; the region is they and the n rows that come in.
      int start = -1;
      int sum = 0;
      for (int r = 0; r <= kRows; ++r) {
        const int from = up ? r + n : r - n;
        if (r < kRows && from >= 0 && from < kRows && sameRow(r, from)) {
          if (start < 0) {
            start = r;
            sum = 0;
          }
          sum += changed[r];
          continue;
        }
        if (start >= 0) {
          const int first = up ? r : start - n;  // the rows that come in (0-based)
          for (int k = first; k < first + n; ++k) sum += blanked[k];
          if (sum > bestGain) {
            bestGain = sum;
            best = up ? Scroll{start + 1, r + n, n, true} : Scroll{start - n + 1, r, n, false};
          }
        }
        start = -1;
      }
    }
  }
  if (bestGain >= kWorthCells) found[count++] = best;
  if (!seq_.sideMargins || !useReported_) return count;
  // A block of columns: stretches of rows whose changed cells show n rows
  // below or above, each row of a stretch within the columns of them all.
  bestGain = kWorthCells - 1;
  for (const bool up : {true, false}) {
    if ((up ? seq_.up : seq_.down) == TerminalSequences::Scroll::None) continue;
    for (int n = 1; n < kRows; ++n) {
      int start = -1;
      for (int r = 0; r <= kRows; ++r) {
        const int from = up ? r + n : r - n;
        bool moves = r < kRows && from >= 0 && from < kRows;
        if (moves && changed[r] > 0) {
          const int lo = r * kCols + rows.first[r];
          const int hi = r * kCols + rows.last[r];
          moves = std::equal(want_.begin() + lo, want_.begin() + hi + 1, st.shown.begin() + lo + (from - r) * kCols);
        }
        if (moves) {
          if (start < 0) start = r;
          continue;
        }
        if (start >= 0) findBlockScroll(st, rows, start, r, n, up, bestGain, best);
        start = -1;
      }
    }
  }
  if (bestGain >= kWorthCells) found[count++] = best;
  return count;
}

void AnsiRenderer::findBlockScroll(const State& st, const RowChanges& rows, int first, int last, int n, bool up,
                                   int& bestGain, Scroll& best) const {
  constexpr int kCols = Screen::kCols;
  // The columns of the changed cells of the stretch.
  int left = kCols;
  int right = -1;
  int gain = 0;
  for (int r = first; r < last; ++r) {
    if (rows.count[r] == 0) continue;
    left = std::min(left, rows.first[r]);
    right = std::max(right, rows.last[r]);
    gain += rows.count[r];
  }
  // Not worth trying: too few cells, even with every cell that comes in.
  if (right < 0 || gain + n * kCols <= bestGain) return;
  // Every row of the stretch moves whole within them, or the stretch is
  // split at the rows that do not.
  for (int r = first; r < last; ++r) {
    const int from = up ? r + n : r - n;
    if (!std::equal(want_.begin() + r * kCols + left, want_.begin() + r * kCols + right + 1,
                    st.shown.begin() + from * kCols + left)) {
      findBlockScroll(st, rows, first, r, n, up, bestGain, best);
      findBlockScroll(st, rows, r + 1, last, n, up, bestGain, best);
      return;
    }
  }
  // The rows that come in, blank in the pen's background, in those columns:
  // the cells that puts right less those it puts wrong.
  const Look blank = st.pen.bg >= 0 ? Look{' ', 0, static_cast<std::uint8_t>(st.pen.bg), 0} : Look{};
  const int in = up ? last : first - n;
  auto blanked = [&](int from, int to) {
    int sum = 0;
    for (int r = in; r < in + n; ++r) {
      for (int c = from; c <= to; ++c) {
        const int i = r * kCols + c;
        const bool ok = st.shown[i] == want_[i];
        if (!ok && want_[i] == blank) ++sum;
        if (ok && !(want_[i] == blank)) --sum;
      }
    }
    return sum;
  };
  gain += blanked(left, right);
  // As far as the terminal's edge, where that leaves that side out of
  // DECSLRM, when the rows move whole there too and no cell comes in wrong.
  auto moveWhole = [&](int from, int to) {
    for (int r = first; r < last; ++r) {
      const int shownRow = up ? r + n : r - n;
      if (!std::equal(want_.begin() + r * kCols + from, want_.begin() + r * kCols + to + 1,
                      st.shown.begin() + shownRow * kCols + from)) {
        return false;
      }
    }
    return true;
  };
  if (left_ + kCols == size_.cols && right < kCols - 1 && moveWhole(right + 1, kCols - 1) &&
      blanked(right + 1, kCols - 1) >= 0) {
    gain += blanked(right + 1, kCols - 1);
    right = kCols - 1;
  }
  if (left_ == 0 && left > 0 && moveWhole(0, left - 1) && blanked(0, left - 1) >= 0) {
    gain += blanked(0, left - 1);
    left = 0;
  }
  if (left == 0 && right == kCols - 1) return;  // whole rows: a scroll without margins
  if (gain > bestGain) {
    bestGain = gain;
    best = up ? Scroll{first + 1, last + n, n, true, left + 1, right + 1}
              : Scroll{first - n + 1, last, n, false, left + 1, right + 1};
  }
}

void AnsiRenderer::emitScroll(State& st, std::string& out, const Scroll& s) const {
  const int top = top_ + s.top;
  const int bottom = top_ + s.bottom;
  const bool sides = s.left > 0;
  // The rows that come in are blank in the current background: beside the
  // screen that must be the border's.
  if (!sides && size_.cols > Screen::kCols) setPen(st, out, -1, border_, st.pen.blink);
  const bool whole = top == 1 && bottom == size_.rows;
  if (!whole) {
    out += "\x1b[";
    if (top != 1) appendNumber(out, top);
    out += ';';
    appendNumber(out, bottom);
    out += 'r';
    st.curKnown = false;  // setting a region moves the cursor
  }
  const int left = sides ? left_ + s.left : 1;
  if (sides) {
    const int right = left_ + s.right;
    out += "\x1b[";
    if (left != 1) appendNumber(out, left);
    if (right != size_.cols) {
      out += ';';
      appendNumber(out, right);
    }
    out += 's';
    st.curKnown = false;  // so do margins
  }
  if ((s.up ? seq_.up : seq_.down) == TerminalSequences::Scroll::Many) {
    out += csi(s.rows, s.up ? 'S' : 'T');
  } else {
    // Inside the margins, where LF and RI scroll.
    moveTo(st, out, s.up ? bottom : top, left);
    for (int i = 0; i < s.rows; ++i) out += s.up ? "\n" : "\x1bM";
  }
  // The full margins and region again at once: CR, tabs and moves keep to
  // the margins while they are set.
  if (sides) {
    out += "\x1b[s";
    st.curKnown = false;
  }
  if (!whole) {
    out += "\x1b[r";
    st.curKnown = false;
  }
  const Look blank = st.pen.bg >= 0 ? Look{' ', 0, static_cast<std::uint8_t>(st.pen.bg), 0} : Look{};
  constexpr int kCols = Screen::kCols;
  const int c0 = sides ? s.left - 1 : 0;
  const int c1 = sides ? s.right : kCols;
  auto cell = [&](int r, int c) { return st.shown.begin() + (r - 1) * kCols + c; };
  // Screen rows to (1-based) take what rows from showed, or come in blank.
  auto place = [&](int to, int from) {
    if (from >= s.top && from <= s.bottom) {
      std::copy(cell(from, c0), cell(from, c1), cell(to, c0));
    } else {
      std::fill(cell(to, c0), cell(to, c1), blank);
    }
  };
  if (s.up) {
    for (int r = s.top; r <= s.bottom; ++r) place(r, r + s.rows);
  } else {
    for (int r = s.bottom; r >= s.top; --r) place(r, r - s.rows);
  }
}

void AnsiRenderer::showSmallTerminalNotice(TerminalSize size, std::string& out) {
  // Sent once for each size, so that repeated frames in a small terminal add no output.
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
  // The notice has overwritten the picture, so the next frame that fits must be drawn in full.
  valid_ = false;
}

void AnsiRenderer::emitCursor(const Screen& screen, std::string& out) {
  // The text cursor of the platform's line input.
  if (screen.cursorVisible()) {
    // Moved in every frame with a visible cursor, because writing the changes may have left it
    // elsewhere. When it is already in place the move takes no bytes.
    moveTo(st_, out, top_ + screen.row(), left_ + screen.col());
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out += "\x1b[?25l";
    cursorShown_ = 0;
  }
}

void AnsiRenderer::endAs(State& st, std::string& out, const State& other, const Screen& screen) const {
  setPen(st, out, other.pen.fg, other.pen.bg, other.pen.blink);
  if (other.pen.fg < 0) st.pen.fg = -1;
  if (other.pen.bg < 0) st.pen.bg = -1;
  if (screen.cursorVisible()) return;  // both go to the text cursor
  if (other.curKnown) {
    moveTo(st, out, other.curRow, other.curCol);
  } else {
    st.curKnown = false;
  }
}

void AnsiRenderer::drawChanges(State& st, std::string& out, const Screen& screen, const Changes& changes,
                               bool marginsDirty, bool full) {
  Scroll scrolls[2];
  const int scrollCount = full ? 0 : findScrolls(st, changes, scrolls);
  if (scrollCount == 0) {
    emitFrame(st, out, screen, changes, marginsDirty);
    return;
  }
  // The shortest wins: the changes as they are, or the rows scrolled into
  // place first (by whole rows, or in a block of columns).
  State a = st;
  std::string outA;
  emitFrame(a, outA, screen, changes, marginsDirty);
  // A scroll ends in the pen and at the cursor the changes alone leave (or
  // where this frame is to end), so that the frames after it cost what they
  // would have; its changes are put in the order that gets there in fewest
  // bytes.
  const Spot* const outer = endAt_;
  const Spot plain = spotOf(a);
  if (!outer) endAt_ = &plain;
  State best = a;
  std::size_t bestBytes = outA.size() + (outer ? finishBytes(a, plain, screen) : cursorBytes(a, screen));
  for (int k = 0; k < scrollCount; ++k) {
    State b = st;
    std::string outB;
    emitScroll(b, outB, scrolls[k]);
    emitFrame(b, outB, screen, changesOf(b), marginsDirty);
    if (!outer) {
      setPen(b, outB, a.pen.fg, a.pen.bg, a.pen.blink);
      if (!screen.cursorVisible() && a.curKnown) moveTo(b, outB, a.curRow, a.curCol);
    }
    const std::size_t bytes = outB.size() + (outer ? finishBytes(b, spotOf(b), screen) : cursorBytes(b, screen));
    if (bytes < bestBytes) {
      bestBytes = bytes;
      outA.swap(outB);
      best = b;
    }
  }
  endAt_ = outer;
  out += outA;
  st = best;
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
  if (seq_.sideMargins || !tabs_.empty()) {
    // What the terminal reported when asked (side margins, tab stops) is
    // used only where the frame then costs fewer bytes than without it, and
    // the frame ends in the pen and at the cursor it would have without it:
    // so no frame costs more than it would have without them.
    useReported_ = false;
    State a = st_;
    std::string outA;
    drawChanges(a, outA, screen, changes, marginsDirty, full);
    useReported_ = true;
    const Spot without = spotOf(a);
    endAt_ = &without;
    State b = st_;
    std::string outB;
    drawChanges(b, outB, screen, changes, marginsDirty, full);
    endAt_ = nullptr;
    endAs(b, outB, a, screen);
    if (outB.size() + cursorBytes(b, screen) < outA.size() + cursorBytes(a, screen)) {
      out += outB;
      st_ = b;
    } else {
      out += outA;
      st_ = a;
    }
  } else {
    drawChanges(st_, out, screen, changes, marginsDirty, full);
  }
  emitCursor(screen, out);
}

}  // namespace zor
