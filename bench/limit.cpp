#include "bench/limit.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"

namespace zor::bench {

namespace {

constexpr int kRows = Screen::kRows;
constexpr int kCols = Screen::kCols;
constexpr int kUnknown = -1;

// What a cell shows: a blank shows only its background; ch -1: not known.
struct Look {
  int ch = 0;
  int fg = 0;
  int bg = 0;
  bool blink = false;
  bool operator==(const Look&) const = default;
};

Look lookOf(Cell c) {
  Look l;
  l.ch = (c.ch == 0 || c.ch == ' ' || c.ch == 255) ? ' ' : c.ch;
  l.bg = (c.attr >> 4) & 7;
  if (l.ch != ' ') {
    l.fg = c.attr & 15;
    l.blink = (c.attr & 0x80) != 0;
  }
  return l;
}

using Cells = std::array<Look, kRows * kCols>;

Cells cellsOf(const Screen& s) {
  Cells cells;
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = lookOf(s.cells()[i]);
  return cells;
}

int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

int glyphBytes(int ch) {
  const char32_t cp = cp437::kToUnicode[static_cast<std::size_t>(ch)];
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

// The bytes of one colour parameter.
int colorParamBytes(int dos, bool background, ColorDepth depth) {
  static constexpr int kVga256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  static constexpr int kVga[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                      {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                      {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                      {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  switch (depth) {
    case ColorDepth::Sixteen: return background && dos >= 8 ? 3 : 2;
    case ColorDepth::Indexed256: return 5 + digits(kVga256[dos]);
    case ColorDepth::Direct: return 5 + digits(kVga[dos][0]) + 1 + digits(kVga[dos][1]) + 1 + digits(kVga[dos][2]);
  }
  return 2;
}

struct Pen {
  int fg = kUnknown;
  int bg = kUnknown;
  bool blink = false;
  bool operator==(const Pen&) const = default;
};

// What a run needs of the pen: all of it, or (blanks only) the background.
struct Need {
  int fg = kUnknown;  // kUnknown: any
  int bg = 0;
  bool blink = false;
  bool blankOnly = false;
};

// The shortest SGR from pen to one that satisfies need, and the pen after it.
int sgrBytes(const Pen& pen, const Need& need, ColorDepth depth, Pen& after) {
  after = pen;
  const bool bgOk = pen.bg == need.bg;
  if (need.blankOnly) {
    if (bgOk) return 0;
    after.bg = need.bg;
    return 3 + colorParamBytes(need.bg, true, depth);  // ESC [ n m
  }
  const bool fgOk = pen.fg == need.fg;
  const bool blinkOk = pen.blink == need.blink;
  after = Pen{need.fg, need.bg, need.blink};
  if (fgOk && bgOk && blinkOk) return 0;
  int params = 0;
  int count = 0;
  if (!blinkOk) {
    params += need.blink ? 1 : 2;
    ++count;
  }
  if (!fgOk) {
    params += colorParamBytes(need.fg, false, depth);
    ++count;
  }
  if (!bgOk) {
    params += colorParamBytes(need.bg, true, depth);
    ++count;
  }
  const int delta = 2 + params + (count - 1) + 1;
  // A reset and every part: 0;fg;bg[;5]
  const int reset = 2 + 1 + 1 + colorParamBytes(need.fg, false, depth) + 1 + colorParamBytes(need.bg, true, depth) +
                    (need.blink ? 2 : 0) + 1;
  return std::min(delta, reset);
}

struct Run {
  int row = 0;    // 1-based
  int first = 0;  // first and last column, 1-based
  int last = 0;
  Need need;
  int writeBytes = 0;  // the glyphs
  bool toLineEnd = false;  // blanks only: every cell to the row's end wants this blank
};

struct State {
  bool known = false;
  int row = 0;
  int col = 0;
  Pen pen;
};

class Search {
 public:
  // shown: what the terminal shows; want: the frame.
  Search(const Cells& shown, const Cells& want, ColorDepth depth, const TerminalSequences& sequences,
         const std::vector<int>& tabStops)
      : depth_(depth), sequences_(sequences), tabs_(tabStops), shown_(shown), want_(want) {
    findRuns();
  }

  const std::vector<Run>& runs() const { return runs_; }

  // The bytes of a move from s to row, col.
  int moveBytes(const State& s, int row, int col) const {
    if (s.known && s.row == row && s.col == col) return 0;
    const int cup = 2 + (row != 1 ? digits(row) : 0) + (col != 1 ? 1 + digits(col) : 0) + 1;
    if (!s.known) return cup;
    int vertical = 0;
    const int dr = row - s.row;
    if (dr > 0) {
      vertical = std::min(dr, 3 + (dr != 1 ? digits(dr) : 0));  // LF each, or CUD
    } else if (dr < 0) {
      vertical = 3 + (-dr != 1 ? digits(-dr) : 0);  // CUU
    }
    if (dr != 0) vertical = std::min(vertical, 3 + (row != 1 ? digits(row) : 0));  // VPA
    const int horizontal = horizontalBytes(s.pen, row, s.col, col);
    return std::min(cup, vertical + horizontal);
  }

  // Every order of the runs (exact), from the start state; the final cursor.
  int exact(const State& start) {
    memo_.clear();
    return best(start, 0);
  }

  // The runs in the given order, each written its cheapest way for the next
  // move (an achievable bound).
  int inOrder(const State& start, const std::vector<int>& order) const {
    State s = start;
    int total = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
      int bestCost = INT_MAX;
      State bestState;
      for (int way = 0; way < 3; ++way) {
        State next;
        const int c = step(s, runs_[static_cast<std::size_t>(order[k])], way, next);
        if (c < 0) continue;
        int look = c;
        if (k + 1 < order.size()) {
          const Run& r = runs_[static_cast<std::size_t>(order[k + 1])];
          look += moveBytes(next, r.row, r.first);
        }
        if (look < bestCost) {
          bestCost = look;
          bestState = next;
        }
      }
      // The look-ahead's move is counted again by the next step.
      if (k + 1 < order.size()) {
        const Run& r = runs_[static_cast<std::size_t>(order[k + 1])];
        bestCost -= moveBytes(bestState, r.row, r.first);
      }
      total += bestCost;
      s = bestState;
    }
    finalState_ = s;
    return total;
  }

  // Nearest next run each time, by the bytes of getting there and writing it.
  std::vector<int> nearestOrder(const State& start) const {
    std::vector<int> order;
    std::vector<bool> used(runs_.size(), false);
    State s = start;
    for (std::size_t n = 0; n < runs_.size(); ++n) {
      int pick = -1;
      int pickCost = INT_MAX;
      State pickState;
      for (std::size_t r = 0; r < runs_.size(); ++r) {
        if (used[r]) continue;
        for (int way = 0; way < 3; ++way) {
          State next;
          const int c = step(s, runs_[r], way, next);
          if (c >= 0 && c < pickCost) {
            pick = static_cast<int>(r);
            pickCost = c;
            pickState = next;
          }
        }
      }
      used[static_cast<std::size_t>(pick)] = true;
      order.push_back(pick);
      s = pickState;
    }
    return order;
  }

  const State& finalState() const { return finalState_; }
  int finish(const State& s, const Screen& after, const LimitStart& start) const {
    int bytes = 0;
    State at = s;
    if (end_ && end_->bg >= 0) {
      // The pen the frame is to end in.
      bytes += sgrBytes(s.pen, Need{end_->fg, end_->bg, end_->blink, end_->fg < 0}, depth_, at.pen);
    }
    if (after.cursorVisible()) {
      bytes += moveBytes(at, after.row(), after.col());
      if (!start.cursorShown) bytes += 6;  // ESC [ ? 2 5 h
    } else {
      if (start.cursorShown) bytes += 6;
      if (end_ && end_->cursorKnown) bytes += moveBytes(at, end_->row, end_->col);
    }
    return bytes;
  }
  // Where the frame is to end (nullptr: anywhere).
  void endAt(const LimitStart* end) { end_ = end; }
  int exactFinish(const Screen& after, const LimitStart& start) {
    finishScreen_ = &after;
    finishStart_ = &start;
    return 0;
  }

 private:
  bool unchanged(int row, int col) const {
    const std::size_t i = static_cast<std::size_t>((row - 1) * kCols + (col - 1));
    return shown_[i] == want_[i];
  }

  // Moving along a row: CHA, CUF, CUB, BS, CR (and forward from column 1),
  // rewriting unchanged cells that show in the pen, or tabs to one of the
  // terminal's stops and on (or back) from there.
  int horizontalBytes(const Pen& pen, int row, int from, int to) const {
    if (from == to) return 0;
    int best = 3 + (to != 1 ? digits(to) : 0);  // CHA
    if (to > from) {
      best = std::min(best, 3 + (to - from != 1 ? digits(to - from) : 0));
      best = std::min(best, rewriteBytes(pen, row, from, to, best));
    } else {
      best = std::min(best, backBytes(from - to));
    }
    best = std::min(best, tabBytes(pen, row, from, to, 0, best));
    if (from != 1) {
      if (to == 1) return std::min(best, 1);
      const int forward = std::min(3 + (to - 1 != 1 ? digits(to - 1) : 0), rewriteBytes(pen, row, 1, to, best));
      best = std::min(best, 1 + forward);
      best = std::min(best, tabBytes(pen, row, 1, to, 1, best));
    }
    return best;
  }

  // BS each, or CUB.
  static int backBytes(int n) { return std::min(n, 3 + (n != 1 ? digits(n) : 0)); }

  // Tabs from column from (after prefix bytes) to each stop after it, then
  // on to column to or back to it; limit when none is shorter.
  int tabBytes(const Pen& pen, int row, int from, int to, int prefix, int limit) const {
    int best = limit;
    int bytes = prefix;
    for (auto it = std::upper_bound(tabs_.begin(), tabs_.end(), from); it != tabs_.end() && *it <= kCols; ++it) {
      if (++bytes >= best) break;
      const int stop = *it;
      if (stop >= to) {
        best = std::min(best, bytes + (stop > to ? backBytes(stop - to) : 0));
        break;
      }
      const int forward = 3 + (to - stop != 1 ? digits(to - stop) : 0);
      best = std::min(best, bytes + std::min(forward, rewriteBytes(pen, row, stop, to, best - bytes)));
    }
    return best;
  }

  // The bytes of rewriting cells from to to - 1, or more than limit when they
  // can't be rewritten (a changed cell, another pen) or cost more.
  int rewriteBytes(const Pen& pen, int row, int from, int to, int limit) const {
    for (int c = from; c < to; ++c) {
      // Every glyph costs a byte at least, unless it is repeated.
      if (sequences_.repeat == TerminalSequences::Repeat::None && c - from + 1 > limit) return INT_MAX / 2;
      if (!unchanged(row, c)) return INT_MAX / 2;
      const Look& l = want_[static_cast<std::size_t>((row - 1) * kCols + (c - 1))];
      if (l.bg != pen.bg) return INT_MAX / 2;
      if (l.ch != ' ' && (l.fg != pen.fg || l.blink != pen.blink)) return INT_MAX / 2;
    }
    const int bytes = cellsBytes(row, from, to - 1);
    return bytes > limit ? INT_MAX / 2 : bytes;
  }

  bool repeatable(int ch) const {
    switch (sequences_.repeat) {
      case TerminalSequences::Repeat::None: return false;
      case TerminalSequences::Repeat::Ascii: return glyphBytes(ch) == 1;
      case TerminalSequences::Repeat::Any: return true;
    }
    return false;
  }

  // The glyphs of the wanted cells first to last of a row: a stretch of one
  // glyph is written once and repeated (REP) where that is shorter.
  int cellsBytes(int row, int first, int last) const {
    int bytes = 0;
    for (int c = first; c <= last;) {
      const int ch = want_[static_cast<std::size_t>((row - 1) * kCols + (c - 1))].ch;
      int e = c + 1;
      if (repeatable(ch)) {
        while (e <= last && want_[static_cast<std::size_t>((row - 1) * kCols + (e - 1))].ch == ch) ++e;
      }
      const int g = glyphBytes(ch);
      const int n = e - c;
      bytes += n == 1 ? g : std::min(n * g, g + 3 + (n - 1 != 1 ? digits(n - 1) : 0));
      c = e;
    }
    return bytes;
  }

  void findRuns() {
    for (int row = 1; row <= kRows; ++row) {
      int col = 1;
      while (col <= kCols) {
        if (unchanged(row, col)) {
          ++col;
          continue;
        }
        Run run;
        run.row = row;
        run.first = col;
        run.need.blankOnly = true;
        run.need.bg = want_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))].bg;
        // Four or more changed blanks side by side are a run of their own
        // (they may be erased); fewer are never cheaper erased than written
        // (ECH or EL take 3 bytes, and the cursor then still stands before
        // them), so they go with the cells beside them.
        auto blanksFrom = [&](int c) {
          int n = 0;
          const int bg = want_[static_cast<std::size_t>((row - 1) * kCols + (c - 1))].bg;
          while (c + n <= kCols && !unchanged(row, c + n)) {
            const Look& l = want_[static_cast<std::size_t>((row - 1) * kCols + (c + n - 1))];
            if (l.ch != ' ' || l.bg != bg) break;
            ++n;
          }
          return n;
        };
        int c = col;
        const bool longBlanks = want_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))].ch == ' ' &&
                                blanksFrom(col) >= 4;
        for (; c <= kCols && !unchanged(row, c); ++c) {
          const Look& l = want_[static_cast<std::size_t>((row - 1) * kCols + (c - 1))];
          if (l.bg != run.need.bg) break;
          if (longBlanks) {
            if (l.ch != ' ') break;
          } else if (l.ch == ' ' && c > col && blanksFrom(c) >= 4) {
            break;
          }
          if (l.ch != ' ') {
            if (!run.need.blankOnly && (l.fg != run.need.fg || l.blink != run.need.blink)) break;
            run.need.blankOnly = false;
            run.need.fg = l.fg;
            run.need.blink = l.blink;
          }
        }
        run.last = c - 1;
        run.writeBytes = cellsBytes(row, run.first, run.last);
        if (run.need.blankOnly) {
          run.toLineEnd = true;
          for (int e = run.last + 1; e <= kCols; ++e) {
            const Look& l = want_[static_cast<std::size_t>((row - 1) * kCols + (e - 1))];
            if (l.ch != ' ' || l.bg != run.need.bg) run.toLineEnd = false;
          }
        }
        runs_.push_back(run);
        col = c;
      }
    }
  }

 public:
  // One run written one way (0 glyphs, 1 ECH, 2 EL); -1 when the way does not
  // apply. next is the state after it.
  // ahead: for blanks, the pen a later run needs, set in the same SGR as the
  // background (nullptr: the background alone).
  int step(const State& s, const Run& run, int way, State& next, const Need* ahead = nullptr) const {
    if (way > 0 && !run.need.blankOnly) return -1;
    if (way == 2 && !run.toLineEnd) return -1;
    const int move = moveBytes(s, run.row, run.first);
    Pen pen;
    const int sgr = sgrBytes(s.pen, ahead ? *ahead : run.need, depth_, pen);
    next = State{true, run.row, run.first, pen};
    const int n = run.last - run.first + 1;
    int write = 0;
    if (way == 0) {
      write = run.writeBytes;
      if (run.last >= kCols) {
        next.known = false;  // the last column leaves the cursor where terminals disagree
      } else {
        next.col = run.last + 1;
      }
    } else if (way == 1) {
      write = 3 + (n != 1 ? digits(n) : 0);
    } else {
      write = 3;
    }
    return move + sgr + write;
  }

 private:
  struct Key {
    std::uint32_t mask;
    std::int16_t row, col;
    std::int8_t fg, bg;
    bool known, blink;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = k.mask;
      h = h * 131 + static_cast<std::size_t>(k.row);
      h = h * 131 + static_cast<std::size_t>(k.col);
      h = h * 131 + static_cast<std::size_t>(k.fg + 1);
      h = h * 131 + static_cast<std::size_t>(k.bg + 1);
      return h * 4 + (k.known ? 2 : 0) + (k.blink ? 1 : 0);
    }
  };

  int best(const State& s, std::uint32_t mask) {
    if (mask == (1u << runs_.size()) - 1) return finish(s, *finishScreen_, *finishStart_);
    const Key key{mask,
                  static_cast<std::int16_t>(s.known ? s.row : 0),
                  static_cast<std::int16_t>(s.known ? s.col : 0),
                  static_cast<std::int8_t>(s.pen.fg),
                  static_cast<std::int8_t>(s.pen.bg),
                  s.known,
                  s.pen.blink};
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    int result = INT_MAX;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      if (mask & (1u << r)) continue;
      for (int way = 0; way < 3; ++way) {
        State next;
        const int c = step(s, runs_[r], way, next);
        if (c < 0) continue;
        result = std::min(result, c + best(next, mask | (1u << r)));
        if (!runs_[r].need.blankOnly) continue;
        // Blanks: the whole pen of a run still to come may be set with the
        // background.
        for (std::size_t o = 0; o < runs_.size(); ++o) {
          const Need& later = runs_[o].need;
          if ((mask & (1u << o)) || o == r || later.blankOnly || later.bg != runs_[r].need.bg) continue;
          const int d = step(s, runs_[r], way, next, &later);
          result = std::min(result, d + best(next, mask | (1u << r)));
        }
      }
    }
    memo_[key] = result;
    return result;
  }

  ColorDepth depth_;
  TerminalSequences sequences_;
  std::vector<int> tabs_;
  Cells shown_{};
  Cells want_{};
  std::vector<Run> runs_;
  std::unordered_map<Key, int, KeyHash> memo_;
  mutable State finalState_;
  const Screen* finishScreen_ = nullptr;
  const LimitStart* finishStart_ = nullptr;
  const LimitStart* end_ = nullptr;
};

}  // namespace

namespace {

// The best of the orders tried: screen order, nearest next run, and the runs
// grouped by the pen they need (in the order the pens first appear).
int boundOf(Search& search, const State& s0, const Screen& after, const LimitStart& start) {
  const std::vector<Run>& runs = search.runs();
  std::vector<int> screenOrder(runs.size());
  for (std::size_t i = 0; i < screenOrder.size(); ++i) screenOrder[i] = static_cast<int>(i);
  std::vector<int> byPen;
  std::vector<bool> taken(runs.size(), false);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (taken[i]) continue;
    for (std::size_t j = i; j < runs.size(); ++j) {
      const Need& a = runs[i].need;
      const Need& b = runs[j].need;
      const bool same = a.bg == b.bg && a.blankOnly == b.blankOnly && (a.blankOnly || (a.fg == b.fg && a.blink == b.blink));
      if (!taken[j] && same) {
        taken[j] = true;
        byPen.push_back(static_cast<int>(j));
      }
    }
  }
  int best = INT_MAX;
  for (const std::vector<int>& order : {screenOrder, search.nearestOrder(s0), byPen}) {
    const int bytes = search.inOrder(s0, order) + search.finish(search.finalState(), after, start);
    best = std::min(best, bytes);
  }
  return best;
}

}  // namespace

namespace {

// The limit from what the terminal shows and the state s0: the order search,
// or for a large frame the best bound, with or without the terminal cleared
// first (ED) in one of the backgrounds.
LimitResult limitFrom(const Cells& shown, const Cells& want, const State& s0, const Screen& after,
                      const LimitStart& start, ColorDepth depth, const TerminalSequences& sequences,
                      const std::vector<int>& tabStops, const LimitStart* end) {
  Search search(shown, want, depth, sequences, tabStops);
  search.exactFinish(after, start);
  search.endAt(end);
  LimitResult result;
  result.runs = static_cast<int>(search.runs().size());
  if (result.runs <= kExactRuns) {
    result.bytes = static_cast<std::size_t>(search.exact(s0));
    result.exact = true;
    return result;
  }
  int best = boundOf(search, s0, after, start);
  for (int bg = 0; bg < 8; ++bg) {
    Cells blank;
    blank.fill(Look{' ', 0, bg, false});
    Search cleared(blank, want, depth, sequences, tabStops);
    cleared.endAt(end);
    Pen pen;
    const int clear = sgrBytes(s0.pen, Need{kUnknown, bg, false, true}, depth, pen) + 4;
    State s1 = s0;
    s1.pen = pen;
    best = std::min(best, clear + boundOf(cleared, s1, after, start));
  }
  result.bytes = static_cast<std::size_t>(best);
  return result;
}

// Screen rows top to bottom scrolled by rows (up when more than 0), the
// whole width, or (left > 0) only the columns left to right, inside side
// margins.
struct Region {
  int top;
  int bottom;
  int rows;
  int left = 0;
  int right = 0;
};

bool sameRow(const Cells& a, int rowA, const Cells& b, int rowB) {
  return std::equal(a.begin() + (rowA - 1) * kCols, a.begin() + rowA * kCols, b.begin() + (rowB - 1) * kCols);
}

// Every stretch of rows that, moved by whole rows, shows what the frame wants
// there, where at least one of them does not yet.
std::vector<Region> regionsOf(const Cells& shown, const Cells& want, const TerminalSequences& sequences) {
  std::vector<Region> regions;
  for (const int sign : {1, -1}) {
    if ((sign > 0 ? sequences.up : sequences.down) == TerminalSequences::Scroll::None) continue;
    for (int n = 1; n < kRows; ++n) {
      int first = 0;
      bool helps = false;
      for (int r = 1; r <= kRows + 1; ++r) {
        const int from = r + sign * n;
        if (r <= kRows && from >= 1 && from <= kRows && sameRow(want, r, shown, from)) {
          if (first == 0) first = r;
          helps = helps || !sameRow(want, r, shown, r);
          continue;
        }
        if (first != 0 && helps) {
          regions.push_back(sign > 0 ? Region{first, r - 1 + n, n} : Region{first - n, r - 1, -n});
        }
        first = 0;
        helps = false;
      }
    }
  }
  return regions;
}

// Where cells moved within columns left to right: the wanted cells of row r
// show in row from there.
bool sameCells(const Cells& want, int r, const Cells& shown, int from, int left, int right) {
  return std::equal(want.begin() + (r - 1) * kCols + left - 1, want.begin() + (r - 1) * kCols + right,
                    shown.begin() + (from - 1) * kCols + left - 1);
}

// Blocks of columns (with side margins): for every way and distance, the
// widest columns around a changed cell of a row within which that row moved
// whole; for each, every stretch of rows that moved whole within them, where
// at least kWorthCells cells change, as wide as that and as wide as the
// changed cells of the stretch.
std::vector<Region> blocksOf(const Cells& shown, const Cells& want, const TerminalSequences& sequences) {
  constexpr int kWorthCells = 8;
  std::vector<Region> blocks;
  auto changed = [&](int r, int c) {
    const std::size_t i = static_cast<std::size_t>((r - 1) * kCols + c - 1);
    return !(shown[i] == want[i]);
  };
  for (const int sign : {1, -1}) {
    if ((sign > 0 ? sequences.up : sequences.down) == TerminalSequences::Scroll::None) continue;
    for (int n = 1; n < kRows; ++n) {
      std::vector<std::pair<int, int>> spans;
      for (int r = 1; r <= kRows; ++r) {
        const int from = r + sign * n;
        if (from < 1 || from > kRows) continue;
        for (int c = 1; c <= kCols;) {
          const std::size_t w = static_cast<std::size_t>((r - 1) * kCols + c - 1);
          const std::size_t h = static_cast<std::size_t>((from - 1) * kCols + c - 1);
          if (!(want[w] == shown[h])) {
            ++c;
            continue;
          }
          int e = c;
          bool any = false;
          while (e <= kCols && want[static_cast<std::size_t>((r - 1) * kCols + e - 1)] ==
                                   shown[static_cast<std::size_t>((from - 1) * kCols + e - 1)]) {
            any = any || changed(r, e);
            ++e;
          }
          if (any && !(c == 1 && e == kCols + 1)) spans.emplace_back(c, e - 1);
          c = e;
        }
      }
      std::sort(spans.begin(), spans.end());
      spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
      for (const auto& [left, right] : spans) {
        int first = 0;
        int count = 0;
        int lo = kCols + 1;
        int hi = 0;
        for (int r = 1; r <= kRows + 1; ++r) {
          const int from = r + sign * n;
          if (r <= kRows && from >= 1 && from <= kRows && sameCells(want, r, shown, from, left, right)) {
            if (first == 0) first = r;
            for (int c = left; c <= right; ++c) {
              if (!changed(r, c)) continue;
              ++count;
              lo = std::min(lo, c);
              hi = std::max(hi, c);
            }
            continue;
          }
          if (first != 0 && count >= kWorthCells) {
            for (const auto& [l, h] : {std::pair{left, right}, std::pair{lo, hi}}) {
              blocks.push_back(sign > 0 ? Region{first, r - 1 + n, n, l, h} : Region{first - n, r - 1, -n, l, h});
              if (lo == left && hi == right) break;
            }
          }
          first = 0;
          count = 0;
          lo = kCols + 1;
          hi = 0;
        }
      }
    }
  }
  std::sort(blocks.begin(), blocks.end(), [](const Region& a, const Region& b) {
    return std::tie(a.top, a.bottom, a.rows, a.left, a.right) < std::tie(b.top, b.bottom, b.rows, b.left, b.right);
  });
  blocks.erase(std::unique(blocks.begin(), blocks.end(),
                           [](const Region& a, const Region& b) {
                             return std::tie(a.top, a.bottom, a.rows, a.left, a.right) ==
                                    std::tie(b.top, b.bottom, b.rows, b.left, b.right);
                           }),
               blocks.end());
  return blocks;
}

// The bytes of a move to a row from s, the column left as it is or 1.
int rowMoveBytes(const State& s, int row) {
  const int cup = 3 + (row != 1 ? digits(row) : 0);  // CUP to the row's first column (VPA is as long)
  if (!s.known) return cup;
  const int dr = row - s.row;
  if (dr == 0) return 0;
  const int vertical = dr > 0 ? std::min(dr, 3 + (dr != 1 ? digits(dr) : 0)) : 3 + (-dr != 1 ? digits(-dr) : 0);
  return std::min(cup, vertical);
}

}  // namespace

LimitResult frameLimit(const Screen& before, const Screen& after, const LimitStart& start, ColorDepth depth,
                       const TerminalSequences& sequences, const std::vector<int>& tabStops, const LimitStart* end) {
  const Cells shown = cellsOf(before);
  const Cells want = cellsOf(after);
  const State s0{start.cursorKnown, start.row, start.col, Pen{start.fg, start.bg, start.blink}};
  LimitResult result = limitFrom(shown, want, s0, after, start, depth, sequences, tabStops, end);
  if (!sequences.scrollRegion) return result;
  std::vector<Region> regions = regionsOf(shown, want, sequences);
  if (sequences.sideMargins) {
    const std::vector<Region> blocks = blocksOf(shown, want, sequences);
    regions.insert(regions.end(), blocks.begin(), blocks.end());
  }
  for (const Region& region : regions) {
    const int n = std::abs(region.rows);
    const bool up = region.rows > 0;
    // The rows that come in are blank in the background the pen has: the one
    // it has, or another set first.
    for (int bg = -1; bg < 8; ++bg) {
      if (bg >= 0 && bg == s0.pen.bg) continue;
      int bytes = 0;
      Pen pen = s0.pen;
      if (bg >= 0) bytes += sgrBytes(s0.pen, Need{kUnknown, bg, false, true}, depth, pen);
      State s1{s0.known, s0.row, s0.col, pen};
      const bool whole = region.top == 1 && region.bottom == kRows;
      const bool sides = region.left > 0;
      if (!whole) {
        bytes += 2 + (region.top != 1 ? digits(region.top) : 0) + 1 + digits(region.bottom) + 1;  // DECSTBM
        s1.known = false;
      }
      if (sides) {
        // DECSLRM, each side left out where it is the terminal's edge.
        bytes += 3 + (region.left != 1 ? digits(region.left) : 0) + (region.right != kCols ? 1 + digits(region.right) : 0);
        s1.known = false;
      }
      if ((up ? sequences.up : sequences.down) == TerminalSequences::Scroll::Many) {
        bytes += 3 + (n != 1 ? digits(n) : 0);  // SU, SD
      } else {
        const int edge = up ? region.bottom : region.top;
        if (sides) {
          // Inside the margins: CUP to their first column.
          bytes += 2 + (edge != 1 ? digits(edge) : 0) + (region.left != 1 ? 1 + digits(region.left) : 0) + 1;
        } else {
          bytes += rowMoveBytes(s1, edge);
        }
        bytes += n * (up ? 1 : 2);  // LF or RI, a row at a time
        if (s1.known) {
          s1.row = edge;
        } else {
          s1 = State{true, edge, sides ? region.left : 1, s1.pen};
        }
      }
      if (sides) {
        bytes += 3;  // the full margins again
        s1.known = false;
      }
      if (!whole) {
        bytes += 3;  // the full region again
        s1.known = false;
      }
      Cells moved = shown;
      const Look blank = pen.bg >= 0 ? Look{' ', 0, pen.bg, false} : Look{-1, 0, 0, false};
      const int c0 = sides ? region.left : 1;
      const int c1 = sides ? region.right : kCols;
      for (int r = region.top; r <= region.bottom; ++r) {
        const int from = r + region.rows;
        for (int c = c0; c <= c1; ++c) {
          moved[static_cast<std::size_t>((r - 1) * kCols + c - 1)] =
              from >= region.top && from <= region.bottom ? shown[static_cast<std::size_t>((from - 1) * kCols + c - 1)]
                                                          : blank;
        }
      }
      const LimitResult scrolled = limitFrom(moved, want, s1, after, start, depth, sequences, tabStops, end);
      if (bytes + scrolled.bytes < result.bytes) {
        result.bytes = bytes + scrolled.bytes;
        result.exact = scrolled.exact;
        result.runs = scrolled.runs;
      }
    }
  }
  return result;
}

}  // namespace zor::bench
