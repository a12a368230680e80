// The ANSI writer: its output replayed through a small terminal shows the
// screen as the buffer holds it, in every terminal size, and it costs few
// bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "platform/ansi_renderer.h"
#include "platform/cp437.h"
#include "platform/frame_log.h"
#include "platform/terminfo.h"
#include "tests/terminal/ansi_terminal.h"

namespace zor::test {
namespace {

// DOS colour -> ANSI colour, written out here on purpose.
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// DOS colour -> the VGA palette's value.
constexpr int kVgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                             0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour of an entry 16-255 of the 256-colour palette, as xterm defines
// it: a 6 x 6 x 6 cube, then a ramp of 24 greys.
int paletteRgb(int index) {
  if (index >= 232) {
    const int v = 8 + 10 * (index - 232);
    return v << 16 | v << 8 | v;
  }
  static constexpr int kLevel[6] = {0, 95, 135, 175, 215, 255};
  const int i = index - 16;
  return kLevel[i / 36] << 16 | kLevel[i / 6 % 6] << 8 | kLevel[i % 6];
}

// How far apart two colours are: the largest difference of a channel.
int channelDistance(int a, int b) {
  int d = 0;
  for (int shift : {16, 8, 0}) d = std::max(d, std::abs((a >> shift & 255) - (b >> shift & 255)));
  return d;
}

// Whether a terminal colour shows DOS colour dos at that depth.
bool showsColor(int got, int dos, ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Sixteen: return got == kAnsi[dos];
    case ColorDepth::Indexed256:
      // Not the terminal's own sixteen, and the palette's nearest to VGA.
      return got >= 16 && got <= 255 && channelDistance(paletteRgb(got), kVgaRgb[dos]) <= 10;
    case ColorDepth::Direct: return got == kDirect + kVgaRgb[dos];
  }
  return false;
}

bool blankGlyph(char32_t c) { return c == U' ' || c == 0xA0; }

using Scroll = TerminalSequences::Scroll;
using Repeat = TerminalSequences::Repeat;
// What xterm's entry declares (tmux's is the same without REP, and inside
// tmux REP repeats ASCII only), what the Linux console's does (scrolling a
// row at a time), and nothing.
const TerminalSequences kXterm{Repeat::Any, true, Scroll::Many, Scroll::Many};
const TerminalSequences kXtermInTmux{Repeat::Ascii, true, Scroll::Many, Scroll::Many};
const TerminalSequences kRowAtATime{Repeat::None, true, Scroll::Single, Scroll::Single};
const TerminalSequences kNone{};
// What a real xterm also has when asked: side margins (and it reports its tab
// stops); a terminal that scrolls a row at a time with side margins.
const TerminalSequences kXtermAsked{Repeat::Any, true, Scroll::Many, Scroll::Many, true};
const TerminalSequences kRowAtATimeAsked{Repeat::None, true, Scroll::Single, Scroll::Single, true};

std::string nameOf(const TerminalSequences& q) {
  if (q == kXtermAsked) return "REP, regions, side margins, tabs";
  if (q == kRowAtATimeAsked) return "regions a row at a time, side margins, tabs";
  if (q == kXterm) return "REP, regions";
  if (q == kXtermInTmux) return "REP of ASCII, regions";
  if (q == TerminalSequences{Repeat::None, true, Scroll::Many, Scroll::Many}) return "regions";
  if (q == kRowAtATime) return "regions, a row at a time";
  if (q == kNone) return "no REP, no regions";
  return "other sequences";
}

struct Frame {
  AnsiRenderer renderer;
  AnsiTerminal term;
  TerminalSize size;
  std::string last;  // the bytes of the last frame

  // A terminal with side margins has them on (mode 69, as the terminal face
  // sets it) and has told its tab stops (every 8 columns, unless given).
  explicit Frame(TerminalSize s, const TerminalSequences& sequences = kNone, std::vector<int> tabs = {})
      : term(s.rows, s.cols), size(s) {
    term.autoWrap = false;
    renderer.setSequences(sequences);
    if (sequences.sideMargins) {
      term.leftRightMode = true;
      if (!tabs.empty()) term.tabStops = tabs;
      renderer.setTabStops(term.tabStops);
    }
  }

  const std::string& render(const Screen& screen, bool blinkOn = true) {
    last.clear();
    renderer.render(screen, size, last, blinkOn);
    term.feed(last);
    return last;
  }
  void resize(TerminalSize s) {
    size = s;
    term.resize(s.rows, s.cols);
  }
};

// Every cell of the terminal as the screen says: the screen's cells centred,
// the border colour around them, blinking as SGR 5 (or, with soft blink,
// blank in the off phase).
::testing::AssertionResult shows(const AnsiTerminal& t, const Screen& s, bool softBlink = false,
                                 bool blinkOn = true, ColorDepth depth = ColorDepth::Sixteen) {
  const int top = (t.rows() - 25) / 2;
  const int left = (t.cols() - 80) / 2;
  std::string errors;
  int count = 0;
  auto fail = [&](int row, int col, const std::string& what) {
    if (++count <= 5) errors += " (" + std::to_string(row) + "," + std::to_string(col) + "): " + what + ";";
  };
  for (int row = 1; row <= t.rows(); ++row) {
    for (int col = 1; col <= t.cols(); ++col) {
      const TermCell& got = t.at(row, col);
      const int r = row - top;
      const int c = col - left;
      if (r < 1 || r > 25 || c < 1 || c > 80) {
        if (!blankGlyph(got.ch) || !showsColor(got.bg, s.border(), depth)) fail(row, col, "border");
        continue;
      }
      const Cell cell = s.cell(r, c);
      char32_t want = cp437::kToUnicode[cell.ch];
      const bool blink = (cell.attr & 0x80) != 0;
      if (blink && softBlink && !blinkOn) want = U' ';
      const int bg = (cell.attr >> 4) & 7;
      if (!showsColor(got.bg, bg, depth)) fail(row, col, "background " + std::to_string(got.bg) + " for " + std::to_string(bg));
      if (blankGlyph(want)) {
        if (!blankGlyph(got.ch)) fail(row, col, "not blank");
        continue;
      }
      if (got.ch != want) fail(row, col, "character");
      if (!showsColor(got.fg, cell.attr & 15, depth)) fail(row, col, "foreground");
      if (got.blink != (blink && !softBlink)) fail(row, col, "blink");
    }
  }
  if (s.cursorVisible()) {
    if (!t.cursorVisible) fail(0, 0, "cursor hidden");
    if (t.cursorRow != top + s.row() || t.cursorCol != left + s.col()) fail(t.cursorRow, t.cursorCol, "cursor");
  } else if (t.cursorVisible) {
    fail(0, 0, "cursor shown");
  }
  const bool regionSet = t.scrollTop != 1 || t.scrollBottom != t.rows();
  const bool sideMarginsSet = t.leftMargin != 1 || t.rightMargin != t.cols();
  if (regionSet) errors += " the scroll region is left set;";
  if (sideMarginsSet) errors += " the side margins are left set;";
  for (const std::string& p : t.problems) errors += " " + p + ";";
  if (count == 0 && t.problems.empty() && !regionSet && !sideMarginsSet) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ:" << errors;
}

// Random changes of the kinds the programs make: text in colours, blinking
// marks, boxes, cleared screens in new colours with a new border, single
// cells, the line input's cursor.
void mutate(Screen& s, std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  switch (pick(0, 12)) {
    case 0:
      s.setColors(pick(0, 15), pick(0, 7));
      s.setBorder(pick(0, 15));
      s.clear();
      s.print(" Z.O.R.  -  Statistics for the Introductory Course");
      break;
    case 1:
    case 2: {
      s.setColors(pick(0, 31), pick(0, 7));
      s.locate(pick(1, 25), pick(1, 80));
      std::string text;
      for (int n = pick(1, 40); n > 0; --n) text += static_cast<char>(pick(0, 3) == 0 ? pick(1, 255) : pick(32, 126));
      s.print(text);
      break;
    }
    case 3: {  // a pop-up box
      s.setColors(pick(0, 15), pick(0, 7));
      const int top = pick(1, 18);
      const int left = pick(1, 30);
      for (int r = top; r < top + 6; ++r) {
        s.locate(r, left);
        s.print(std::string(static_cast<std::size_t>(80 - 2 * left), r == top || r == top + 5 ? '\xB2' : ' '));
      }
      break;
    }
    case 4:
      for (int n = pick(1, 6); n > 0; --n) {
        s.poke(pick(1, 25), pick(1, 80), Cell{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255))});
      }
      break;
    case 5:
      s.showCursor(!s.cursorVisible());
      s.locate(pick(1, 25), pick(1, 80));
      break;
    case 6:
      s.setBorder(pick(0, 15));
      break;
    case 7: {  // a menu mark moves
      const int row = pick(3, 20);
      s.setColors(14 + 16, 1);
      s.locate(row, 10);
      s.print("\xAF");
      s.setColors(7, 1);
      s.locate(row + 1, 10);
      s.print(" ");
      break;
    }
    case 8:  // a scroll of the window
      s.locate(24, 1);
      s.newLine();
      break;
    case 9: {  // a band of rows moves up or down a few rows, as a scrolled grid does
      const int top = pick(1, 23);
      const int bottom = pick(top + 1, 25);
      const int n = pick(1, std::min(3, bottom - top));
      const bool up = pick(0, 1) == 1;
      const Screen was = s;
      for (int r = top; r <= bottom; ++r) {
        const int from = up ? r + n : r - n;
        for (int c = 1; c <= 80; ++c) {
          s.poke(r, c, from >= top && from <= bottom ? was.cell(from, c) : Cell{static_cast<std::uint8_t>('a' + r), 0x1E});
        }
      }
      break;
    }
    case 11: {  // a block of columns moves up or down a few rows, as the table editor's grid does
      const int top = pick(1, 23);
      const int bottom = pick(top + 1, 25);
      const int left = pick(1, 70);
      const int right = pick(left + 1, 80);
      const int n = pick(1, std::min(3, bottom - top));
      const bool up = pick(0, 1) == 1;
      const Screen was = s;
      for (int r = top; r <= bottom; ++r) {
        const int from = up ? r + n : r - n;
        for (int c = left; c <= right; ++c) {
          s.poke(r, c, from >= top && from <= bottom ? was.cell(from, c) : Cell{' ', was.cell(top, left).attr});
        }
      }
      break;
    }
    case 10: {  // a line of one glyph: box lines, bars, rules, blanks
      static constexpr std::uint8_t kGlyphs[] = {0xCD, 0xC4, 0xDB, 0xB1, 0xDF, '-', '*', ' '};
      s.setColors(pick(0, 31), pick(0, 7));
      const int col = pick(1, 80);
      s.locate(pick(1, 25), col);
      s.print(std::string(static_cast<std::size_t>(pick(1, 81 - col)), static_cast<char>(kGlyphs[pick(0, 7)])));
      break;
    }
    default:
      break;  // nothing changed
  }
}

// The writer without what the terminal reported (side margins, tab stops),
// beside one with them: no frame may cost more with them.
struct WithoutReported {
  explicit WithoutReported(TerminalSize s, TerminalSequences sequences) : size(s) {
    sequences.sideMargins = false;
    renderer.setSequences(sequences);
  }
  std::size_t render(const Screen& screen) {
    out.clear();
    renderer.render(screen, size, out);
    return out.size();
  }
  AnsiRenderer renderer;
  TerminalSize size;
  std::string out;
};

TEST(AnsiRenderer, ReplaysToTheScreenInEveryTerminalSizeWithTheSequencesItHas) {
  const TerminalSize sizes[] = {{25, 80}, {30, 100}, {26, 81}, {50, 132}, {25, 81}, {27, 80}};
  const std::regex rep("\x1b\\[[0-9]*b");
  const std::regex region("\x1b\\[[0-9]*;[0-9]+r");
  const std::regex sideMargins("\x1b\\[[0-9]*;?[0-9]*s");
  for (const TerminalSequences& sequences : {kNone, kXterm, kXtermInTmux, kRowAtATime, kXtermAsked, kRowAtATimeAsked}) {
    int repeats = 0;
    int scrolls = 0;
    int blocks = 0;
    int tabs = 0;
    for (TerminalSize size : sizes) {
      SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows) + ", " + nameOf(sequences));
      std::mt19937 rng(20240 + size.cols * 100 + size.rows);
      Screen s;
      // Tab stops as a user may have set them, where the screen is centred.
      Frame f(size, sequences, size.cols == 100 ? std::vector<int>{5, 13, 14, 30, 61, 62, 99} : std::vector<int>{});
      WithoutReported without(size, sequences);
      for (int frame = 0; frame < 300; ++frame) {
        mutate(s, rng);
        f.render(s);
        ASSERT_TRUE(shows(f.term, s)) << "frame " << frame;
        ASSERT_LE(f.last.size(), without.render(s)) << "frame " << frame;
        repeats += std::regex_search(f.last, rep) ? 1 : 0;
        scrolls += std::regex_search(f.last, region) ? 1 : 0;
        blocks += std::regex_search(f.last, sideMargins) ? 1 : 0;
        tabs += f.last.find('\t') != std::string::npos ? 1 : 0;
      }
    }
    // The replays use what the terminal has, and only that.
    EXPECT_EQ(repeats > 0, sequences.repeat != Repeat::None) << nameOf(sequences) << ": " << repeats << " frames with REP";
    EXPECT_EQ(scrolls > 0, sequences.scrollRegion) << nameOf(sequences) << ": " << scrolls << " frames with a region";
    EXPECT_EQ(blocks > 0, sequences.sideMargins) << nameOf(sequences) << ": " << blocks << " frames with side margins";
    EXPECT_EQ(tabs > 0, sequences.sideMargins) << nameOf(sequences) << ": " << tabs << " frames with tabs";
  }
}

// The frames of real sessions (the benchmark's recordings: the table editor
// with 100 values typed, reports, menus), as terminals whose entries declare
// REP and scroll regions, only regions, or neither, receive them, and xterm
// with the side margins and tab stops it reports when asked; with those no
// frame costs more than without them.
TEST(AnsiRenderer, RecordedSessionsReplayToTheirScreens) {
  namespace fs = std::filesystem;
  std::vector<TerminalSequences> terminals = {kNone};
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    std::ifstream in(fs::path(ZOR_TEST_DATA_DIR) / "terminfo" / std::string(1, term[0]) / term, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<terminfo::Entry> entry = terminfo::parse(bytes);
    ASSERT_TRUE(entry) << term;
    terminals.push_back(sequencesOf(*entry));
  }
  terminals.push_back(terminals[1]);
  terminals.back().sideMargins = true;
  int recordings = 0;
  for (const auto& file : fs::directory_iterator(fs::path(ZOR_SOURCE_DIR) / "bench" / "frames")) {
    std::ifstream in(file.path());
    std::string error;
    const auto frames = readFrameLog(in, error);
    ASSERT_TRUE(frames) << file.path() << ": " << error;
    ++recordings;
    for (const TerminalSequences& sequences : terminals) {
      for (TerminalSize size : {TerminalSize{25, 80}, TerminalSize{30, 100}}) {
        SCOPED_TRACE(file.path().filename().string() + ", " + nameOf(sequences) + ", " + std::to_string(size.cols));
        Frame f(size, sequences);
        f.renderer.setColorDepth(ColorDepth::Indexed256);
        WithoutReported without(size, sequences);
        without.renderer.setColorDepth(ColorDepth::Indexed256);
        for (std::size_t i = 0; i < frames->size(); ++i) {
          f.render((*frames)[i]);
          ASSERT_TRUE(shows(f.term, (*frames)[i], false, true, ColorDepth::Indexed256)) << "frame " << i;
          ASSERT_LE(f.last.size(), without.render((*frames)[i])) << "frame " << i;
        }
      }
    }
  }
  EXPECT_GE(recordings, 3);
}

TEST(AnsiRenderer, ReplaysInEveryColourDepth) {
  for (ColorDepth depth : {ColorDepth::Indexed256, ColorDepth::Direct}) {
    for (TerminalSize size : {TerminalSize{25, 80}, TerminalSize{30, 100}}) {
      SCOPED_TRACE((depth == ColorDepth::Direct ? "direct " : "256 ") + std::to_string(size.cols));
      std::mt19937 rng(4711 + size.cols);
      Screen s;
      Frame f(size, kXterm);
      f.renderer.setColorDepth(depth);
      for (int frame = 0; frame < 300; ++frame) {
        mutate(s, rng);
        f.render(s);
        ASSERT_TRUE(shows(f.term, s, false, true, depth)) << "frame " << frame;
      }
    }
  }
}

TEST(AnsiRenderer, SoftBlinkDrawsBlinkingCellsBlankInTheOffPhase) {
  std::mt19937 rng(77);
  Screen s;
  Frame f({30, 100}, kXterm);
  f.renderer.setSoftBlink(true);
  for (int frame = 0; frame < 200; ++frame) {
    mutate(s, rng);
    const bool on = frame % 3 != 0;
    f.render(s, on);
    ASSERT_TRUE(shows(f.term, s, true, on)) << "frame " << frame;
  }
}

TEST(AnsiRenderer, RedrawsInFullAfterInvalidateAndResize) {
  std::mt19937 rng(5);
  Screen s;
  for (int i = 0; i < 30; ++i) mutate(s, rng);
  Frame f({25, 80});
  f.render(s);
  f.term.scribble();
  f.renderer.invalidate();
  f.render(s);
  EXPECT_TRUE(shows(f.term, s));
  f.resize({40, 120});
  f.term.scribble();
  f.render(s);
  EXPECT_TRUE(shows(f.term, s));
  EXPECT_EQ(f.term.at(8, 21).ch, cp437::kToUnicode[s.charAt(1, 1)]) << "centred: 7 rows above, 20 columns left";
}

TEST(AnsiRenderer, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
  Screen s;
  s.print("hello");
  Frame f({24, 80});
  f.render(s);
  EXPECT_NE(f.term.rowText(1).find("needs a terminal of at least 80 x 25"), std::string::npos) << f.term.rowText(1);
  EXPECT_EQ(f.term.rowText(2).find_first_not_of(' '), std::string::npos) << "one line";
  EXPECT_TRUE(f.render(s).empty()) << "the notice is not sent again";
  f.resize({25, 60});
  f.render(s);
  EXPECT_EQ(f.term.rowText(1).size(), 60u);
  EXPECT_NE(f.term.rowText(1).find("needs a terminal"), std::string::npos) << "cut to the width";
  EXPECT_TRUE(f.term.problems.empty());
  f.resize({25, 80});
  f.render(s);
  EXPECT_TRUE(shows(f.term, s));
}

// The bytes of one frame after a first one that drew the whole screen.
class WriterBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    s.setColors(7, 1);
    s.clear();
    s.locate(5, 1);
    s.print("Enter the number of points and hit ENTER ? ");
    f.render(s);
  }
  const std::string& frame() { return f.render(s); }

  Screen s;
  Frame f{{25, 80}};
};

TEST_F(WriterBytes, NothingChangedSendsNothing) { EXPECT_EQ(frame(), ""); }

TEST_F(WriterBytes, TypingTheNextCharacterCostsOneByte) {
  s.locate(5, 45);
  s.print("1");
  frame();
  s.print("2");
  EXPECT_EQ(frame(), "2");
  s.print("5");
  EXPECT_EQ(frame(), "5");
  EXPECT_TRUE(shows(f.term, s));
}

TEST_F(WriterBytes, ShortGapsOfUnchangedCellsAreRewrittenInsteadOfMoves) {
  s.locate(5, 1);
  s.print("X");
  s.locate(5, 3);
  s.print("Y");  // "n" between them stays, in the same colours
  const std::string& out = frame();
  EXPECT_NE(out.find("XnY"), std::string::npos) << out;
  EXPECT_LE(out.size(), 3u + 8u) << out;  // and one move to the X
}

TEST_F(WriterBytes, MovesAreShortAndRelative) {
  s.setColors(14, 1);
  s.locate(10, 10);
  s.print("a");
  s.setColors(14, 2);
  s.locate(10, 30);
  s.print("b");  // 19 columns on, other colours between: CUF, not CUP
  s.locate(11, 30);
  s.print("c");  // the next row, one column back: LF and BS
  const std::string& out = frame();
  EXPECT_TRUE(out.find("\x1b[19C") != std::string::npos || out.find("\x1b[30G") != std::string::npos) << out;
  EXPECT_NE(out.find("\n\bc"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), 'H'), 1) << out;  // one absolute move
  EXPECT_LE(out.size(), 28u) << out;
  EXPECT_TRUE(shows(f.term, s));
}

TEST_F(WriterBytes, ColourChangesAreDeltas) {
  s.setColors(14, 1);
  s.locate(10, 10);
  s.print("a");
  s.setColors(14, 4);
  s.print("b");
  s.setColors(15, 4);
  s.print("c");
  const std::string& out = frame();
  // a: yellow on blue; b: only the background; c: only the foreground.
  EXPECT_NE(out.find("\x1b[93ma\x1b[41mb\x1b[97mc"), std::string::npos) << out;
}

TEST_F(WriterBytes, BlanksKeepTheForeground) {
  s.setColors(12, 1);
  s.locate(5, 1);
  s.print("x");
  s.setColors(3, 1);
  s.print("    ");  // blanks over "nter": their foreground does not show
  s.setColors(12, 1);
  s.print("y");
  const std::string& out = frame();
  EXPECT_NE(out.find("x    y"), std::string::npos) << out;
}

// The table editor's typing: each key puts a digit where the blinking mark
// was and the mark one column on. Writing the mark first, where the cursor
// already is and in the blinking pen the terminal already has, saves turning
// blink off and on again.
TEST_F(WriterBytes, ATypedDigitAndTheMarkBehindItCostAFewBytes) {
  constexpr char kMark = '\xDE';
  s.setColors(14 + 16, 1);
  s.locate(10, 30);
  s.print(std::string(1, kMark));
  frame();
  std::size_t total = 0;
  const std::string digits = "1250375";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    s.setColors(14, 1);
    s.locate(10, 30 + static_cast<int>(i));
    s.print(std::string(1, digits[i]));
    s.setColors(14 + 16, 1);
    s.print(std::string(1, kMark));
    const std::string& out = frame();
    EXPECT_LE(out.size(), 11u) << i << ": " << out;
    total += out.size();
    ASSERT_TRUE(shows(f.term, s));
  }
  EXPECT_LE(total, 10 * digits.size()) << "on average";
}

// A grid scrolled by a row: every row's label and value change, in two
// colours. Labels first, then values: two colour changes, not two a row.
TEST_F(WriterBytes, ManyChangesAreWrittenAColourAtATime) {
  for (int shift = 0; shift < 2; ++shift) {
    for (int r = 0; r < 16; ++r) {
      s.setColors(15, 1);
      s.locate(5 + r, 15);
      s.print(std::to_string((r + shift) % 10));
      s.setColors(14, 1);
      s.locate(5 + r, 24);
      s.print(std::to_string(40 + (r + shift) * 7));
    }
    const std::string& out = frame();
    if (shift == 0) continue;
    const auto sgrs = std::count(out.begin(), out.end(), 'm');
    EXPECT_LE(sgrs, 3) << out;
    EXPECT_TRUE(shows(f.term, s));
  }
}

TEST_F(WriterBytes, LongRunsOfBlanksAreErased) {
  s.setColors(7, 4);
  s.locate(12, 1);
  s.print(std::string(80, ' '));
  const std::string& out = frame();
  EXPECT_LT(out.size(), 20u) << out;
  EXPECT_TRUE(shows(f.term, s));
}

TEST_F(WriterBytes, ANewScreenInOneColourCostsLittleMoreThanItsText) {
  s.setColors(15, 3);
  s.setBorder(5);
  s.clear();
  s.setColors(14, 5);
  s.print(" Z.O.R.  -  Statistics for the Introductory Course");
  const std::string& out = frame();
  EXPECT_LE(out.size(), 50u + 30u) << out;
  EXPECT_TRUE(shows(f.term, s));
}

// Lines of one glyph, as box lines and bars are drawn, after a first frame
// that drew the rest of the screen.
TEST(AnsiRendererRepeat, AStretchOfOneGlyphIsWrittenOnceAndRepeated) {
  const std::string kDouble = "\xE2\x95\x90";  // the UTF-8 of a double box line
  struct Part {
    int fg;
    int col;
    int length;
    char glyph;
  };
  struct Case {
    const char* what;
    std::vector<Part> parts;  // on row 10
    std::string sent;         // in the bytes
    std::size_t most;         // bytes at most (the move and the colour take 13)
  };
  const Case cases[] = {
      {"a box line", {{15, 11, 60, '\xCD'}}, kDouble + "\x1b[59b", 21},
      {"to the last column", {{15, 41, 40, '\xCD'}}, kDouble + "\x1b[39b", 21},
      {"a bar of blocks in two colours: each its own glyph",
       {{14, 5, 20, '\xDB'}, {12, 25, 20, '\xDB'}},
       "\xE2\x96\x88\x1b[19b\x1b[91m\xE2\x96\x88\x1b[19b",
       40},
      {"text and rules", {{15, 1, 3, 'a'}, {15, 4, 10, '-'}, {15, 14, 3, 'b'}}, "aaa-\x1b[9bbbb", 25},
      {"two of a kind are written out", {{15, 30, 2, '\xCD'}}, kDouble + kDouble, 19},
      {"six letters are shorter repeated, five are not", {{15, 30, 5, 'x'}, {15, 40, 6, 'y'}}, "xxxxx\x1b[5Cy\x1b[5b", 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const TerminalSequences& q : {kXterm, kXtermInTmux, kNone}) {
      Screen s;
      s.setColors(7, 1);
      s.clear();
      s.print("Title");
      Frame f({25, 80}, q);
      f.render(s);
      for (const Part& p : c.parts) {
        s.setColors(p.fg, 1);
        s.locate(10, p.col);
        s.print(std::string(static_cast<std::size_t>(p.length), p.glyph));
      }
      const std::string out = f.render(s);
      ASSERT_TRUE(shows(f.term, s));
      const std::regex rep("\x1b\\[[0-9]*b");
      if (q == kXterm) {
        EXPECT_NE(out.find(c.sent), std::string::npos) << out;
        EXPECT_LE(out.size(), c.most) << out;
      } else if (q == kXtermInTmux) {
        for (auto it = std::sregex_iterator(out.begin(), out.end(), rep); it != std::sregex_iterator(); ++it) {
          EXPECT_LT(static_cast<unsigned char>(out[static_cast<std::size_t>(it->position() - 1)]), 0x80)
              << "REP after a glyph that is not ASCII: " << out;
        }
      } else {
        EXPECT_FALSE(std::regex_search(out, rep)) << "no REP where the terminal has none: " << out;
      }
    }
  }
}

// Rows that moved by whole rows: the listing of files that scrolls up a row
// at a time (rows 1 to 24, row 25 stays), and a band of rows moved down.
TEST(AnsiRendererScroll, RowsThatMovedAreScrolledInARegionOfTheirOwn) {
  struct Case {
    const char* what;
    TerminalSequences sequences;
    TerminalSize size;
    int top, bottom, rows;  // the band (screen rows), and how far it moves: up > 0, down < 0
    std::string sent;
  };
  const Case cases[] = {
      {"a listing scrolls up", kXterm, {25, 80}, 1, 24, 1, "\x1b[;24r\x1b[S\x1b[r"},
      {"centred in a larger terminal", kXterm, {30, 100}, 1, 24, 1, "\x1b[3;26r\x1b[S\x1b[r"},
      {"two rows up, a row at a time", kRowAtATime, {25, 80}, 1, 24, 2, "\x1b[;24r\x1b[24H\n\n\x1b[r"},
      {"a band moves down", kXterm, {25, 80}, 5, 20, -2, "\x1b[5;20r\x1b[2T\x1b[r"},
      {"a band moves down, a row at a time", kRowAtATime, {30, 100}, 5, 20, -1, "\x1b[7;22r\x1b[7H\x1bM\x1b[r"},
      {"the whole terminal", kXterm, {25, 80}, 1, 25, 1, "\x1b[S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    s.setColors(7, 1);
    s.setBorder(4);
    s.clear();
    for (int r = 1; r <= 25; ++r) {
      s.setColors(r % 2 ? 14 : 15, 1);
      s.locate(r, 1 + r % 7);
      s.print("row " + std::to_string(r) + " of the listing, with words in it: " + std::string(r % 5, '*'));
    }
    Frame f(c.size, c.sequences);
    f.render(s);
    // Marks in the rows outside the band: the writer leaves them alone.
    const int top = (c.size.rows - 25) / 2;
    const int left = (c.size.cols - 80) / 2;
    if (c.top > 1) f.term.plant(top + c.top - 1, left + 40, U'@');
    if (c.bottom < 25) f.term.plant(top + c.bottom + 1, left + 40, U'@');

    const Screen was = s;
    const int n = std::abs(c.rows);
    for (int r = c.top; r <= c.bottom; ++r) {
      const int from = c.rows > 0 ? r + n : r - n;
      for (int col = 1; col <= 80; ++col) {
        s.poke(r, col, from >= c.top && from <= c.bottom ? was.cell(from, col) : Cell{' ', 0x17});
      }
    }
    s.setColors(12, 1);
    s.locate(c.rows > 0 ? c.bottom : c.top, 3);
    s.print("new");
    const std::string out = f.render(s);
    EXPECT_NE(out.find(c.sent), std::string::npos) << out;
    // The scroll, the row that came in (its blanks come in the border's
    // colour in a larger terminal), then the pen and the cursor that writing
    // the rows again would have left.
    EXPECT_LE(out.size(), 60u) << out;
    if (c.top > 1) {
      EXPECT_EQ(f.term.at(top + c.top - 1, left + 40).ch, U'@') << "the row above is not touched";
    }
    if (c.bottom < 25) {
      EXPECT_EQ(f.term.at(top + c.bottom + 1, left + 40).ch, U'@') << "the row below is not touched";
    }
    if (c.top > 1) f.term.plant(top + c.top - 1, left + 40, cp437::kToUnicode[s.charAt(c.top - 1, 40)]);
    if (c.bottom < 25) f.term.plant(top + c.bottom + 1, left + 40, cp437::kToUnicode[s.charAt(c.bottom + 1, 40)]);
    EXPECT_TRUE(shows(f.term, s));

    // Without a scroll region the rows are written again.
    Frame plain(c.size, kNone);
    plain.render(was);
    const std::string rewritten = plain.render(s);
    EXPECT_FALSE(std::regex_search(rewritten, std::regex("\x1b\\[[0-9;]*r"))) << "no DECSTBM: " << rewritten;
    EXPECT_GT(rewritten.size(), 5 * out.size());
    EXPECT_TRUE(shows(plain.term, s));
  }
}

// A block of columns that moved by whole rows beside cells that stayed, as
// the table editor's grid scrolls beside its help panel: scrolled inside
// side margins set for it alone, where the terminal has them, as far as the
// terminal's edge where the cells up to it move with the block (that side is
// then left out of DECSLRM).
TEST(AnsiRendererScroll, ABlockOfColumnsBesideAPanelIsScrolledInsideSideMargins) {
  struct Case {
    const char* what;
    TerminalSequences sequences;
    TerminalSize size;
    int left, right;  // the block's screen columns; rows 5 to 20
    bool column;      // a column that stays at the right, at screen column 60
    int rows;         // up > 0, down < 0
    std::string sent;
  };
  const Case cases[] = {
      {"the grid scrolls up beside the panel, blank to the edge", kXtermAsked, {25, 80}, 14, 40, false, 1,
       "\x1b[5;20r\x1b[14s\x1b[S\x1b[s\x1b[r"},
      {"between the panel and a column that stays", kXtermAsked, {25, 80}, 14, 40, true, 1,
       "\x1b[5;20r\x1b[14;40s\x1b[S\x1b[s\x1b[r"},
      {"centred in a larger terminal", kXtermAsked, {30, 100}, 14, 40, false, 1, "\x1b[7;22r\x1b[24;50s\x1b[S\x1b[s\x1b[r"},
      {"down two rows, a row at a time", kRowAtATimeAsked, {25, 80}, 14, 40, true, -2,
       "\x1b[5;20r\x1b[14;40s\x1b[5;14H\x1bM\x1bM\x1b[s\x1b[r"},
      {"up to the terminal's last column", kXtermAsked, {25, 80}, 41, 80, false, 1, "\x1b[5;20r\x1b[41s\x1b[S\x1b[s\x1b[r"},
      {"without side margins", kXterm, {25, 80}, 14, 40, true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    s.setColors(7, 0);
    s.clear();
    // The panel: a word a row, each row its own.
    for (int r = 2; r <= 22; ++r) {
      s.setColors(11, 0);
      s.locate(r, 1);
      s.print("\xBA" + std::string("PANEL-") + std::to_string(r * 7) + "  \xBA");
      if (c.column) {
        s.locate(r, 60);
        s.print("R" + std::to_string(r));
      }
    }
    const int width = c.right - c.left + 1;
    auto gridRow = [&](int n) {
      std::string text = std::to_string(n) + "|value " + std::to_string(n * 37 % 1000);
      text.resize(static_cast<std::size_t>(width - 3), ' ');
      return text + "|" + std::to_string(n % 10) + std::to_string(n % 7);
    };
    auto drawGrid = [&](int firstNumber) {
      for (int r = 5; r <= 20; ++r) {
        s.setColors(14, 0);
        s.locate(r, c.left);
        s.print(gridRow(firstNumber + r - 5));
      }
    };
    drawGrid(10);
    Frame f(c.size, c.sequences);
    f.render(s);
    const int top = (c.size.rows - 25) / 2;
    const int left = (c.size.cols - 80) / 2;
    f.term.plant(top + 12, left + 4, U'@');  // in the panel beside the grid

    drawGrid(10 + c.rows);
    const std::string out = f.render(s);
    if (c.sent.empty()) {
      EXPECT_EQ(out.find("s\x1b"), std::string::npos) << "no DECSLRM: " << out;
    } else {
      EXPECT_NE(out.find(c.sent), std::string::npos) << out;
      // The region and margins, the rows that came in, the pen and cursor
      // that writing the grid again would have left.
      EXPECT_LE(out.size(), 40u + 2 * width) << out;
    }
    EXPECT_EQ(f.term.at(top + 12, left + 4).ch, U'@') << "the panel is not touched";
    f.term.plant(top + 12, left + 4, cp437::kToUnicode[s.charAt(12, 4)]);
    EXPECT_TRUE(shows(f.term, s));
  }
}

// Moves along a row with tabs, to the stops the terminal reported (every 8
// columns from the first, or where a user set them): a tab or two and the
// rest of the way, or a stop past the cell and back. The line input's cursor
// stands at the row's end, so the cells are written left to right.
TEST(AnsiRendererTabs, MovesAlongARowGoByTheReportedTabStops) {
  struct Put {
    int col;
    char ch;
  };
  struct Case {
    const char* what;
    std::vector<int> stops;  // empty: none reported
    std::vector<Put> puts;   // on row 10, after "A" at column 1
    std::string sent;
  };
  const Case cases[] = {
      {"two stops on", {1, 9, 17, 25}, {{17, 'b'}}, "A\t\tb"},
      {"a stop past the cell and back", {1, 9, 17, 25}, {{17, 'b'}, {24, 'c'}}, "A\t\tb\t\bc"},
      {"stops a user set", {5, 30, 31}, {{30, 'b'}}, "A\t\tb"},
      {"a tab and the blanks after the stop written again", {1, 9, 17, 25}, {{11, 'b'}}, "A\t  b"},
      {"none reported", {}, {{17, 'b'}}, "A\x1b[17Gb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    s.setColors(7, 1);
    s.clear();
    s.print("Title");
    s.locate(10, 1);
    s.print("a");
    s.locate(10, 40);
    s.showCursor(true);
    Frame f({25, 80}, kXterm);
    f.term.tabStops = c.stops.empty() ? std::vector<int>{1, 9, 17} : c.stops;
    f.renderer.setTabStops(c.stops);
    f.render(s);
    s.locate(10, 1);
    s.print("A");
    for (const Put& p : c.puts) {
      s.locate(10, p.col);
      s.print(std::string(1, p.ch));
    }
    s.locate(10, 40);
    const std::string out = f.render(s);
    EXPECT_NE(out.find(c.sent), std::string::npos) << testing::PrintToString(out);
    EXPECT_TRUE(shows(f.term, s));
  }
}

TEST(AnsiRendererColours, BrightForegroundsAre90To97AndNeverBold) {
  Screen s;
  for (int fg = 0; fg < 16; ++fg) {
    s.setColors(fg, 0);
    s.locate(1, 1 + fg);
    s.print("#");
  }
  Frame f({25, 80});
  const std::string out = f.render(s);
  for (int fg = 8; fg < 16; ++fg) {
    EXPECT_NE(out.find("9" + std::to_string(kAnsi[fg] - 8)), std::string::npos) << fg;
  }
  std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), sgr); it != std::sregex_iterator(); ++it) {
    std::string params = (*it)[1];
    std::stringstream ss(params);
    for (std::string p; std::getline(ss, p, ';');) EXPECT_NE(p, "1") << "bold in " << params;
  }
  EXPECT_TRUE(shows(f.term, s));
}

TEST(AnsiRendererColours, WhatTermAndColortermSayDecidesTheColourDepth) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColorDepth depth;
  };
  const Case cases[] = {
      {"xterm", "", ColorDepth::Sixteen},
      {"linux", "", ColorDepth::Sixteen},
      {"screen", "", ColorDepth::Sixteen},
      {"", "", ColorDepth::Sixteen},
      {"xterm-256color", "", ColorDepth::Indexed256},
      {"tmux-256color", "", ColorDepth::Indexed256},
      {"screen-256color", "", ColorDepth::Indexed256},
      {"xterm-256color", "truecolor", ColorDepth::Direct},
      {"tmux-256color", "24bit", ColorDepth::Direct},
      {"xterm", "truecolor", ColorDepth::Direct},
      {"xterm-direct", "", ColorDepth::Direct},
      {"xterm-256color", "yes", ColorDepth::Indexed256},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorDepthOf(c.term, c.colorterm), c.depth) << "TERM=" << c.term << " COLORTERM=" << c.colorterm;
  }
}

TEST(AnsiRendererColours, DeepTerminalsGetTheVgaValuesAsDeltas) {
  struct Case {
    ColorDepth depth;
    const char* brown;      // after yellow on the same blue: the foreground alone
    const char* lightGrey;  // and again
  };
  const Case cases[] = {
      {ColorDepth::Sixteen, "\x1b[33m", "\x1b[37m"},
      {ColorDepth::Indexed256, "\x1b[38;5;130m", "\x1b[38;5;248m"},
      {ColorDepth::Direct, "\x1b[38;2;170;85;0m", "\x1b[38;2;170;170;170m"},
  };
  for (const Case& c : cases) {
    Screen s;
    s.setColors(14, 1);
    s.clear();
    s.print("Title");
    Frame f({25, 80});
    f.renderer.setColorDepth(c.depth);
    f.render(s);
    s.setColors(6, 1);
    s.locate(10, 10);
    s.print("FILE");  // the file-name dialog's brown, on the same blue
    s.setColors(7, 1);
    s.print("x");
    const std::string out = f.render(s);
    EXPECT_EQ(out.find("48;"), std::string::npos) << "the background did not change: " << out;
    EXPECT_NE(out.find(std::string(c.brown) + "FILE" + c.lightGrey + "x"), std::string::npos) << out;
    EXPECT_TRUE(shows(f.term, s, false, true, c.depth));
  }
}

TEST(AnsiRendererColours, ABrightBorderIsABrightBackgroundAroundTheScreen) {
  Screen s;
  s.setBorder(12);
  s.setColors(7, 4);  // the screen's own background stays 0-7
  s.clear();
  Frame f({30, 100});
  const std::string out = f.render(s);
  EXPECT_NE(out.find("101"), std::string::npos) << out;
  EXPECT_EQ(f.term.at(1, 1).bg, 9);
  EXPECT_EQ(f.term.at(30, 100).bg, 9);
  EXPECT_EQ(f.term.at(15, 10).bg, 9);
  EXPECT_EQ(f.term.at(15, 11).bg, 1);  // red
  EXPECT_TRUE(shows(f.term, s));
  s.setBorder(2);
  f.render(s);
  EXPECT_EQ(f.term.at(1, 1).bg, 2) << "the surround follows the border colour";
  EXPECT_TRUE(shows(f.term, s));
}

TEST(AnsiRendererColours, BlinkIsSgr5AndStopsWith25) {
  Screen s;
  s.setColors(14 + 16, 1);
  s.print("Q");
  Frame f({25, 80});
  std::string out = f.render(s);
  EXPECT_NE(out.find(";5m"), std::string::npos) << out;
  EXPECT_TRUE(f.term.at(1, 1).blink);
  s.setColors(14, 1);
  s.locate(1, 1);
  s.print("Q");
  out = f.render(s);
  EXPECT_NE(out.find("\x1b[25m"), std::string::npos) << out;
  EXPECT_LE(out.size(), 8u) << out;
  EXPECT_FALSE(f.term.at(1, 1).blink);
}

TEST(AnsiRendererColours, SoftBlinkNeverSendsSgr5) {
  Screen s;
  s.setColors(14 + 16, 1);
  s.locate(3, 3);
  s.print("Q");
  Frame f({25, 80});
  f.renderer.setSoftBlink(true);
  std::string out = f.render(s, true);
  EXPECT_EQ(f.term.at(3, 3).ch, U'Q');
  out += f.render(s, false);
  EXPECT_EQ(f.term.at(3, 3).ch, U' ');
  EXPECT_EQ(f.term.at(3, 3).bg, 4);
  out += f.render(s, true);
  EXPECT_EQ(f.term.at(3, 3).ch, U'Q');
  EXPECT_EQ(out.find("5m"), std::string::npos) << out;
  EXPECT_TRUE(AnsiRenderer::hasBlink(s));
}

TEST(AnsiRendererCursor, TheLineInputsCursorShowsWhereTheScreenSays) {
  Screen s;
  Frame f({30, 100});
  f.render(s);
  EXPECT_FALSE(f.term.cursorVisible);
  s.locate(12, 30);
  s.print("? ");
  s.showCursor(true);
  f.render(s);
  EXPECT_TRUE(f.term.cursorVisible);
  EXPECT_EQ(f.term.cursorRow, 2 + 12);
  EXPECT_EQ(f.term.cursorCol, 10 + 32);
  s.print("4");  // the next character: the cursor follows it
  f.render(s);
  EXPECT_EQ(f.term.cursorCol, 10 + 33);
  s.showCursor(false);
  f.render(s);
  EXPECT_FALSE(f.term.cursorVisible);
  EXPECT_TRUE(shows(f.term, s));
}

}  // namespace
}  // namespace zor::test
