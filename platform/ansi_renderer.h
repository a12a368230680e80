// Our ANSI writer: the bytes that bring a terminal from the frame it shows to
// the screen as it is now, sending only the cells and colour changes that
// differ.
//
// - Colour changes are deltas of one SGR: foreground 30-37, bright 90-97
//   (never bold), background 40-47, the border (which may be bright) 100-107,
//   blink 5 and not-blinking 25; on terminals with 256 or direct colours the
//   colours are 38;5 and 48;5 or 38;2 and 48;2 with the VGA palette's values.
//   A blank shows only its background, so blanks never change the foreground.
// - The cursor is moved only when the next changed cell does not follow the
//   last one written, by the shortest of an absolute move, a relative move,
//   CR, BS, LF (output processing is off, so LF keeps the column) and
//   rewriting the unchanged cells in between. Runs of blanks may be erased
//   (ECH, EL) and a screen that changes almost everywhere may start from a
//   cleared terminal (ED), whichever gives fewer bytes.
// - Where the terminal's terminfo entry declares them (TerminalSequences):
//   a stretch of equal glyphs is written once and repeated (REP) when that is
//   shorter, and rows that moved up or down by whole rows are scrolled inside
//   a scroll region set for them alone (DECSTBM with SU/SD or index/reverse
//   index), the full region set again at once, when that gives fewer bytes.
// - Where the terminal said so when it was asked: a block of columns that
//   moved by whole rows beside cells that stayed is scrolled inside side
//   margins set for it alone (DECSLRM), the full margins set again at once;
//   moves along a row may go by the tab stops it reported (HT). A frame uses
//   them only when it then costs fewer bytes than without them, and ends in
//   the pen and at the cursor it would have ended without them, so that no
//   frame costs more than it would have without them.
// - The 80 x 25 screen sits in the middle of a larger terminal with the border
//   colour around it; a smaller terminal shows a one-line notice instead.
// - In soft-blink mode a blinking cell is drawn as a blank in the off phase.
// - The text cursor is shown where the screen's cursor is while the screen
//   asks for it (the platform's line input), hidden otherwise.
//
// The terminal must have auto-wrap off and output processing off.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace zor {

// How the terminal is told a colour. The sixteen DOS colours are the VGA
// palette's; terminals with 256 or direct colours are sent those values
// (the nearest entries of the 256-colour cube and grey ramp, or the values
// themselves), others the SGR 30-37/90-97 of their own palette.
enum class ColorDepth { Sixteen, Indexed256, Direct };

// What TERM and COLORTERM say the terminal has: direct colour when COLORTERM
// is "truecolor" or "24bit" (or TERM names a direct-colour entry), 256
// colours when TERM names a 256-colour entry, else sixteen.
ColorDepth colorDepthOf(std::string_view term, std::string_view colorterm);

// The sequences a terminal declares beyond those every terminal we run in
// has; a terminal without a terminfo entry has none of them.
struct TerminalSequences {
  // How the rows of a scroll region are moved by n.
  enum class Scroll : std::uint8_t {
    None,
    Single,  // up: LF at the region's bottom row; down: RI (ESC M) at its top row, once a row
    Many,    // up: SU (CSI n S); down: SD (CSI n T), wherever the cursor is
  };
  // Which glyphs REP (CSI n b: the glyph just written, n more times) may
  // repeat.
  enum class Repeat : std::uint8_t { None, Ascii, Any };
  Repeat repeat = Repeat::None;
  bool scrollRegion = false;  // DECSTBM (CSI top;bottom r)
  Scroll up = Scroll::None;
  Scroll down = Scroll::None;
  // Left and right margins (DECSLRM, CSI left;right s, with the mode that
  // allows them, DECLRMM, on): a scroll region may then be a block of
  // columns too. No terminfo entry declares them: only a terminal that said
  // so when asked has them (the terminal face asks).
  bool sideMargins = false;
  bool operator==(const TerminalSequences&) const = default;
};

struct TerminalSize {
  int rows = 25;
  int cols = 80;
  bool operator==(const TerminalSize&) const = default;
};

class AnsiRenderer {
 public:
  // Appends to out what the terminal needs; blinkOn is the soft-blink phase.
  void render(const Screen& screen, TerminalSize size, std::string& out, bool blinkOn = true);
  // The next frame is drawn in full (after a resize, a redraw request or when
  // the terminal was handed back to us).
  void invalidate() { valid_ = false; }
  void setSoftBlink(bool on) {
    softBlink_ = on;
    valid_ = false;
  }
  bool softBlink() const { return softBlink_; }
  void setColorDepth(ColorDepth depth) {
    depth_ = depth;
    valid_ = false;
  }
  ColorDepth colorDepth() const { return depth_; }
  // What the terminal shows stays as it is: the next frame goes on from it.
  void setSequences(const TerminalSequences& sequences) { seq_ = sequences; }
  const TerminalSequences& sequences() const { return seq_; }
  // The terminal's tab stops (its columns, 1-based, as the terminal reported
  // them): a move along a row may then be made with tabs (HT). Empty: no
  // tabs. The stops must be the terminal's own: a stale list draws wrong.
  void setTabStops(std::vector<int> columns);
  const std::vector<int>& tabStops() const { return tabs_; }
  // What the writer knows of the terminal after the last frame: its cursor
  // (terminal row and column, 1-based) and its colours (DOS colours, -1 when
  // not known).
  struct Known {
    bool cursorKnown;
    int row;
    int col;
    int fg;
    int bg;
    bool blink;
    bool cursorShown;  // the text cursor is showing
  };
  Known known() const {
    return {st_.curKnown, st_.curRow, st_.curCol, st_.pen.fg, st_.pen.bg, st_.pen.blink, cursorShown_ == 1};
  }
  // True when the screen has blinking cells (soft blink then needs a timer).
  static bool hasBlink(const Screen& screen);

  // Where the screen's top left cell is in a terminal of that size (0-based
  // offsets: rows above, columns to the left).
  static int topMargin(TerminalSize size) { return (size.rows - Screen::kRows) / 2; }
  static int leftMargin(TerminalSize size) { return (size.cols - Screen::kCols) / 2; }
  // The notice shown while the terminal is smaller than 80 x 25.
  static std::string smallTerminalNotice(TerminalSize size);

 private:
  static constexpr int kCells = Screen::kRows * Screen::kCols;

  // What a cell looks like. A blank has no foreground or blink (ch ' ', fg 0,
  // blink false); ch 0 means not known.
  struct Look {
    std::uint8_t ch = 0;
    std::uint8_t fg = 0;
    std::uint8_t bg = 0;
    std::uint8_t blink = 0;
    bool operator==(const Look& o) const { return packed() == o.packed(); }
    std::uint32_t packed() const {
      return static_cast<std::uint32_t>(ch) | static_cast<std::uint32_t>(fg) << 8 |
             static_cast<std::uint32_t>(bg) << 16 | static_cast<std::uint32_t>(blink) << 24;
    }
  };
  struct Pen {
    int fg = -1;  // -1: not known
    int bg = -1;
    bool blink = false;
  };
  // What the terminal shows and where its cursor is.
  struct State {
    std::array<Look, kCells> shown{};
    Pen pen{};
    bool curKnown = false;
    int curRow = 0;  // terminal row and column, 1-based
    int curCol = 0;
  };

  // The cells that differ between what the terminal shows and what is wanted
  // (indexes into the screen).
  struct Changes {
    int count = 0;
    int first = kCells;
    int last = -1;
  };
  // Cells side by side in one row that change and are written in one pen:
  // one background, and one foreground and blink for those that are not
  // blank. A stretch of kBlankStretch or more blanks is a run of its own,
  // which may be erased instead of written (ECH, or EL when the wanted row is
  // blank in this background from there to its end).
  struct Run {
    int first = 0;  // cell indexes
    int last = 0;
    Pen pen;             // fg -1: blanks only (the foreground and blink stay as they are)
    int bytes = 0;       // of its glyphs
    bool toLineEnd = false;
  };
  enum class Way : std::uint8_t { Write, EraseChars, EraseLine };
  // Where a move starts: the cursor and the pen.
  struct Spot {
    bool known = false;
    int row = 0;
    int col = 0;
    Pen pen;
  };
  static constexpr int kBlankStretch = 4;
  // Runs up to this many are put in the order of fewest bytes by an exact
  // search; more go by a greedy rule (the runs the current pen can write
  // first, nearest after the cursor). Either order is taken only when it
  // costs fewer bytes than screen order.
  static constexpr int kExactRuns = 6;

  // Works out how every cell should look (want_); the changes from the frame
  // the terminal shows.
  Changes wantedCells(const Screen& screen, bool everyCell, bool blinkOn);
  // The runs that bring the shown cells first to last to the wanted ones, in
  // screen order.
  void findRuns(const State& st, int first, int last, std::vector<Run>& runs) const;
  // Orders of the runs: the cheapest found by the exact search, or the greedy
  // one, with the way of each run (ways empty: each blank run decides when it
  // is written). The screen's text cursor is where the frame ends.
  void exactOrder(const State& st, const Screen& screen, std::vector<int>& order, std::vector<Way>& ways) const;
  void greedyOrder(const State& st, std::vector<int>& order) const;
  // The bytes of the runs in that order.
  void emit(State& st, std::string& out, const std::vector<int>& order, const std::vector<Way>& ways) const;
  // The changes of cells first to last, in the order that costs least.
  void emitChanges(State& st, std::string& out, const Screen& screen, int first, int last);
  // The changes of a frame: only the changed cells, or (when many change) a
  // cleared terminal first, whichever is shorter; margins repainted first
  // when the border changed.
  void emitFrame(State& st, std::string& out, const Screen& screen, const Changes& changes, bool marginsDirty);
  // The changes of a frame, and before them the scroll that makes them
  // fewest bytes, if one does.
  void drawChanges(State& st, std::string& out, const Screen& screen, const Changes& changes, bool marginsDirty,
                   bool full);
  // Ends a frame in the pen and at the cursor another way of it ends in
  // (what that way does not know, this one forgets).
  void endAs(State& st, std::string& out, const State& other, const Screen& screen) const;
  // The changes between what st shows and the wanted cells.
  Changes changesOf(const State& st) const;
  // Screen rows top to bottom (1-based) moved by rows: up (blank rows come
  // in at the bottom) or down (at the top); the whole width of the terminal,
  // or (left > 0) only the screen columns left to right, inside side margins.
  struct Scroll {
    int top = 0;
    int bottom = 0;
    int rows = 0;
    bool up = true;
    int left = 0;
    int right = 0;
  };
  // The scrolls that bring the most changed cells into place, when the
  // terminal can scroll that way and it is worth trying: of whole rows, and
  // (with side margins) of a block of columns. How many were found (0-2).
  int findScrolls(const State& st, const Changes& changes, Scroll found[2]) const;
  // Of each screen row: how many cells change, and the columns (0-based) of
  // the first and last of them (first -1: none).
  struct RowChanges {
    std::array<int, Screen::kRows> count{};
    std::array<int, Screen::kRows> first{};
    std::array<int, Screen::kRows> last{};
  };
  // Of a block of columns: the stretch of rows first to last (0-based, end
  // excluded) moved by n rows, split where a row does not move whole within
  // the columns of the changed cells.
  void findBlockScroll(const State& st, const RowChanges& rows, int first, int last, int n, bool up, int& bestGain,
                       Scroll& best) const;
  // Sets the region (and the margins), scrolls it and sets the full region
  // (and margins) again; what st shows moves with it.
  void emitScroll(State& st, std::string& out, const Scroll& scroll) const;
  // The bytes of writing the wanted cells first to last (one row, one pen):
  // a stretch of equal glyphs is written once and repeated where the
  // terminal can and that is shorter. budget: stop counting beyond it.
  std::size_t cellsBytes(int first, int last, std::size_t budget = kNoBudget) const;
  void appendCells(std::string& out, int first, int last) const;
  bool repeatable(std::uint8_t ch) const;
  // The bytes that bring the cursor where the screen's text cursor is.
  std::size_t cursorBytes(const State& st, const Screen& screen) const;
  // The bytes that end a frame from spot at: to the screen's text cursor, and
  // to where endAt_ asks the frame to end (its pen, and its cursor unless the
  // text cursor shows).
  std::size_t finishBytes(const State& st, const Spot& at, const Screen& screen) const;
  bool satisfies(const Pen& pen, const Run& run) const {
    return pen.bg == run.pen.bg && (run.pen.fg < 0 || (pen.fg == run.pen.fg && pen.blink == run.pen.blink));
  }
  Spot spotOf(const State& st) const { return Spot{st.curKnown, st.curRow, st.curCol, st.pen}; }
  // What writing a run one way leaves: the cursor after it, its pen.
  Spot after(const Spot& from, const Run& run, Way way) const;
  // The bytes of a pen change (appended to out when it is given).
  std::size_t penChange(const Pen& from, int fg, int bg, bool blink, std::string* out) const;
  void emitCursor(const Screen& screen, std::string& out);
  void showSmallTerminalNotice(TerminalSize size, std::string& out);
  // A cursor move as it is to be written: an absolute one, or a part down or
  // up and a part along the row.
  // The parts in the order they are sent: up or down, CR, tabs, along.
  struct Move {
    enum class Along : std::uint8_t { None, Cha, Forward, Back, Backspaces, Rewrite };
    enum class Up : std::uint8_t { None, LineFeeds, Down, Up, ToRow };
    Along along = Along::None;
    int columns = 0;  // Forward, Back, Backspaces: how far; Rewrite: from which column
    std::size_t bytes = 0;
    Up vertical = Up::None;
    int rows = 0;  // how far, or the row of ToRow
    bool absolute = false;
    bool carriageReturn = false;
    int tabs = 0;
  };
  static constexpr std::size_t kNoGap = static_cast<std::size_t>(-1);
  static constexpr std::size_t kNoBudget = static_cast<std::size_t>(-1);
  void moveTo(State& st, std::string& out, int row, int col) const;
  // The shortest move from a spot, over what the terminal shows.
  Move planMove(const State& st, const Spot& from, int row, int col) const;
  Move planMove(const State& st, int row, int col) const { return planMove(st, spotOf(st), row, col); }
  Move horizontalMove(const State& st, const Pen& pen, int row, int from, int to, std::size_t budget) const;
  // The moves with tabs from column from (after prefix bytes: a CR) to to,
  // when one is shorter than best.
  void tabMoves(const State& st, const Pen& pen, int row, int from, int to, std::size_t prefix, Move& best) const;
  std::size_t gapBytes(const State& st, const Pen& pen, int row, int from, int to, std::size_t budget) const;
  void appendMove(const Move& m, int row, int col, std::string& out) const;
  void setPen(State& st, std::string& out, int fg, int bg, bool blink) const;
  void appendColor(std::string& out, int dosColor, bool background) const;
  void clearAll(State& st, std::string& out, int color) const;
  void paintMargins(State& st, std::string& out) const;
  void advance(State& st, int columns) const;
  bool hasMargins() const { return size_.rows != Screen::kRows || size_.cols != Screen::kCols; }

  bool valid_ = false;
  bool softBlink_ = false;
  ColorDepth depth_ = ColorDepth::Sixteen;
  TerminalSequences seq_{};
  std::vector<int> tabs_;
  // Whether this way of a frame may use what the terminal reported (side
  // margins, tab stops).
  bool useReported_ = true;
  // Where the frame being drawn is to end (nullptr: wherever is shortest).
  const Spot* endAt_ = nullptr;
  bool tooSmall_ = false;
  TerminalSize size_{};
  int top_ = 0;
  int left_ = 0;
  int border_ = -1;
  int cursorShown_ = -1;  // -1 not known, 0 hidden, 1 shown
  State st_{};
  std::array<Look, kCells> want_{};
  std::array<Cell, kCells> lastCells_{};  // the screen of the last frame
  std::vector<Run> runs_;
  std::vector<int> order_;
  std::vector<Way> ways_;
  std::vector<int> screenOrder_;
  std::string scratch_;
  // The greedy order's lists of runs by pen, kept from frame to frame.
  mutable std::vector<std::vector<int>> greedyLists_;
  mutable std::vector<std::size_t> greedyHeads_;
  mutable std::vector<int> greedyKeys_;
  bool lastBlinkOn_ = true;
};

// The ANSI colour number of a DOS colour (0-7).
int ansiColor(int dosColor);
// The entry of the 256-colour palette sent for a DOS colour (0-15): the
// nearest to its VGA value outside the terminal's own sixteen.
int paletteIndexOf(int dosColor);

}  // namespace zor
