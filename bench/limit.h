// The limit of a frame: the fewest bytes that bring an 80 x 25 terminal
// (auto-wrap off, output processing off) from the screen it shows to the next
// one, with every sequence the terminal offers: cursor moves (CUP, CHA, VPA,
// CUU, CUD, CUF, CUB, CR, BS, LF, or rewriting unchanged cells that already
// show in the current colours), the changed cells themselves, the shortest
// SGR for each colour change (a delta, or a reset and the new colours),
// blanks written or erased (ECH, EL), a cleared terminal (ED), and at the end
// the text cursor where the screen has it; where the terminal's entry
// declares them, a stretch of one glyph written once and repeated (REP) and
// rows scrolled in a scroll region (DECSTBM with SU/SD, or LF/RI at the
// region's edge, the full region set again after); where the terminal said
// it has them, a block of columns scrolled inside side margins (DECSLRM, the
// full margins set again after) and tabs to the stops it reported (HT).
//
// The changed cells form runs: cells side by side in a row that can be
// written in one pen. The order of the runs is searched exhaustively for
// frames of up to kExactRuns runs; larger frames get the best of a few
// orders (screen order, nearest next run, grouped by pen), an achievable
// bound. The scrolls tried are those of every stretch of rows that, moved by
// whole rows, show what the frame wants there, and with side margins those
// of blocks of columns (bench/limit.cpp, blocksOf), with the rows that come
// in blank in the current background or in any other set first.
//
// Written apart from the terminal writer on purpose: it is the yardstick the
// writer is measured against, not a copy of it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/ansi_renderer.h"
#include "platform/screen.h"

namespace zor::bench {

inline constexpr int kExactRuns = 10;

struct LimitStart {
  bool cursorKnown = false;
  int row = 0;
  int col = 0;
  int fg = -1;  // DOS colours, -1 not known
  int bg = -1;
  bool blink = false;
  bool cursorShown = false;  // the text cursor is showing
};

struct LimitResult {
  std::size_t bytes = 0;
  bool exact = false;  // the order search was exhaustive
  int runs = 0;
};

// The limit of going from screen before (as the terminal shows it) to screen
// after, from the terminal state start, with the sequences the terminal has
// and its tab stops (columns, 1-based; empty: no tabs); ending in the pen
// and at the cursor of end when it is given (what a writer leaves to the
// frame after).
LimitResult frameLimit(const Screen& before, const Screen& after, const LimitStart& start, ColorDepth depth,
                       const TerminalSequences& sequences, const std::vector<int>& tabStops,
                       const LimitStart* end = nullptr);

}  // namespace zor::bench
