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
  // A stretch of one row to write: a changed cell that is not blank, or a run
  // of blanks in one background (cells first to last), which may be erased
  // instead; end is where the wanted blanks end (erasing to the line's end
  // needs them to reach its last column).
  struct Segment {
    int first;
    int last;
    int end;
    bool blanks;
  };

  // Works out how every cell should look (want_); the changes from the frame
  // the terminal shows.
  Changes wantedCells(const Screen& screen, bool everyCell, bool blinkOn);
  // The segments that bring the shown cells first to last to the wanted ones,
  // in the order they are to be written.
  void plan(const State& st, int first, int last, std::vector<Segment>& segments) const;
  // The bytes of the segments, in their order.
  void emit(State& st, std::string& out, const std::vector<Segment>& segments) const;
  void emitChanges(State& st, std::string& out, int first, int last);
  void emitCursor(const Screen& screen, std::string& out);
  void showSmallTerminalNotice(TerminalSize size, std::string& out);
  void moveTo(State& st, std::string& out, int row, int col) const;
  std::string planMove(const State& st, int row, int col) const;
  std::string horizontal(const State& st, int row, int from, int to, std::size_t budget) const;
  bool gapText(const State& st, int row, int from, int to, std::size_t budget, std::string* text) const;
  void setPen(State& st, std::string& out, int fg, int bg, bool blink) const;
  void appendColor(std::string& out, int dosColor, bool background) const;
  void clearAll(State& st, std::string& out, int color) const;
  void paintMargins(State& st, std::string& out) const;
  void advance(State& st, int columns) const;
  bool hasMargins() const { return size_.rows != Screen::kRows || size_.cols != Screen::kCols; }

  bool valid_ = false;
  bool softBlink_ = false;
  ColorDepth depth_ = ColorDepth::Sixteen;
  bool tooSmall_ = false;
  TerminalSize size_{};
  int top_ = 0;
  int left_ = 0;
  int border_ = -1;
  int cursorShown_ = -1;  // -1 not known, 0 hidden, 1 shown
  State st_{};
  std::array<Look, kCells> want_{};
  std::array<Cell, kCells> lastCells_{};  // the screen of the last frame
  std::vector<Segment> segments_;
  bool lastBlinkOn_ = true;
};

// The ANSI colour number of a DOS colour (0-7).
int ansiColor(int dosColor);

}  // namespace zor
