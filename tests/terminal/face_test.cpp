// The terminal face on a pseudo-terminal: raw mode and the alternate screen,
// the terminal given back on every way out (signals, exit, an uncaught
// exception, Ctrl-C through the line discipline), keys with the ESC wait,
// waiting without spinning, pauses that keep typed keys, redraw on resize.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/frame_log.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "tests/support/test_machine.h"
#include "tests/terminal/ansi_terminal.h"
#include "tests/terminal/pty.h"

namespace zor::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// The face reads TERM and COLORTERM when it starts, and TERM's terminfo
// entry: the tests run as a sixteen-colour xterm whatever terminal they were
// started from, unless a test says otherwise, with the entries of the test
// data.
class SixteenColourTerminal : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("TERM", "xterm", 1);
    ::unsetenv("COLORTERM");
    ::setenv("TERMINFO", ZOR_TEST_DATA_DIR "/terminfo", 1);
    ::unsetenv("TMUX");
    ::unsetenv("STY");
    ::unsetenv("ZOR_PLAIN_SEQUENCES");
  }
};
// The constant exists only so that the registration runs during static initialisation, before the
// tests start. The framework takes ownership of the object, so nothing here deletes it.
const ::testing::Environment* const kSixteenColourTerminal =
    ::testing::AddGlobalTestEnvironment(new SixteenColourTerminal);

bool contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// Processor time of the calling thread.
double threadCpuMs() {
  // RUSAGE_THREAD leaves out the helper threads that type into the pty or read it, so the
  // difference between two readings is what the waiting thread itself used.
  struct rusage use{};
  ::getrusage(RUSAGE_THREAD, &use);
  // User and system time together, in milliseconds: 0 s and 12500 us give 12.5.
  return (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000.0 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000.0;
}

// Cuts to whole milliseconds, so 349.9 ms counts as 349. The lower bounds in the tests leave a few
// milliseconds or more for this.
long msSince(SteadyClock::time_point t) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t).count());
}

// The tests rely on this layout: the title is on row 1 with a leading space, and the prompt's 32
// characters fill columns 20 to 51 of row 12, which leaves column 52 as the first free cell after
// it. Border colour 3 is cyan, which is ANSI colour 6.
Screen sampleScreen() {
  Screen s;
  s.setColors(14, 1);
  s.setBorder(3);
  s.clear();
  s.print(" Z.O.R.  -  Statistics for the Introductory Course");
  s.locate(12, 20);
  s.setColors(15, 1);
  s.print("Enter your choice and hit ENTER ");
  return s;
}

TEST(TerminalFace, TakesTheTerminalAndGivesItBack) {
  Pty pty;
  std::ostringstream err;
  {
    TerminalFace face(pty.slave, pty.slave);
    ASSERT_TRUE(face.start(err)) << err.str();
    // Read while the face holds the terminal. The flags are checked before anything is drawn, so
    // they come from start() and not from present().
    struct termios raw = pty.now();
    EXPECT_FALSE(raw.c_lflag & ICANON);
    EXPECT_FALSE(raw.c_lflag & ECHO);
    EXPECT_TRUE(raw.c_lflag & ISIG) << "Ctrl-C stays a signal";
    EXPECT_FALSE(raw.c_oflag & OPOST) << "LF must keep the column";
    EXPECT_FALSE(raw.c_iflag & ICRNL);
    Screen s = sampleScreen();
    face.present(s);
    std::string out = pty.output();
    EXPECT_TRUE(contains(out, "\x1b[?1049h")) << "alternate screen";
    EXPECT_TRUE(contains(out, "\x1b[?7l")) << "auto-wrap off";
    EXPECT_TRUE(contains(out, "\x1b[?25l")) << "cursor hidden";
    AnsiTerminal t(25, 80);
    t.feed(out);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(t.problems.empty()) << t.problems.front();
    EXPECT_NE(t.rowText(1).find("Z.O.R.  -  Statistics"), std::string::npos);
    EXPECT_TRUE(t.altScreen);
    EXPECT_FALSE(t.autoWrap);
    face.stop();
    EXPECT_TRUE(pty.restored());
    // The same emulator gets the rest of the stream, so these checks see the modes change back
    // from the state proved above. A new emulator would start with these values and prove nothing.
    t.feed(pty.output());
    EXPECT_FALSE(t.altScreen);
    EXPECT_TRUE(t.autoWrap);
    EXPECT_TRUE(t.cursorVisible);
  }
  // Checked again after the destructor has run: destroying a face that was already stopped must
  // leave the settings as they were.
  EXPECT_TRUE(pty.restored());
}

// A pipe has descriptors that read and write but no terminal settings. start() has to answer with
// false and a message in err, not with an exception.
TEST(TerminalFace, RefusesSomethingThatIsNotATerminal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  TerminalFace face(fds[0], fds[1]);
  std::ostringstream err;
  EXPECT_FALSE(face.start(err));
  EXPECT_NE(err.str().find("can't use this terminal"), std::string::npos);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(TerminalFace, DecodesKeysAndWaitsBrieflyAfterEsc) {
  Pty pty;
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  Screen s = sampleScreen();
  // Three keys arrive in one write: Up (72), the letter x, and F1 (58 + 1 = 59). Each waitKey()
  // hands out one and the others have to stay queued for the next call.
  pty.type("\x1b[Ax\x1bOP");
  EXPECT_EQ(face.waitKey(s), Key::extended(72));
  EXPECT_EQ(face.waitKey(s), Key::character('x'));
  EXPECT_EQ(face.waitKey(s), Key::extended(59));

  // ESC also begins the longer sequences, so alone it can be reported only after the wait has
  // passed with nothing following it.
  pty.type("\x1b");
  auto t0 = SteadyClock::now();
  EXPECT_EQ(face.waitKey(s), Key::character(27));
  // The 5 ms of slack cover rounding in msSince() and the time between typing and t0; the upper
  // bound is loose so that a busy machine does not fail the test.
  EXPECT_GE(msSince(t0), KeyDecoder::kEscWaitMs - 5);
  EXPECT_LT(msSince(t0), 1000);

  // A sequence that arrives in two pieces inside the wait is one key.
  std::thread later([&] {
    pty.type("\x1b");
    std::this_thread::sleep_for(2ms);
    pty.type("[B");
  });
  EXPECT_EQ(face.waitKey(s), Key::extended(80));
  later.join();
  face.stop();
}

TEST(TerminalFace, WaitingForAKeyDoesNotSpin) {
  Pty pty;
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  Screen s = sampleScreen();
  face.present(s);
  // Empties the pty of the drawing, so that the later check for no output covers only what
  // waitKey() sent.
  pty.output();
  std::thread later([&] {
    std::this_thread::sleep_for(400ms);
    pty.type("k");
  });
  const double cpu0 = threadCpuMs();
  auto t0 = SteadyClock::now();
  EXPECT_EQ(face.waitKey(s), Key::character('k'));
  const double cpu = threadCpuMs() - cpu0;
  later.join();
  // The key comes 400 ms after the helper starts, but t0 is taken a little later than that start,
  // so 350 is asked for.
  EXPECT_GE(msSince(t0), 350);
  EXPECT_LT(cpu, 50.0) << "milliseconds of processor while waiting";
  EXPECT_EQ(pty.output(), "") << "nothing changed, nothing sent";

  // A program polling in a loop gets nothing at once and does not spin either.
  const double cpu1 = threadCpuMs();
  auto t1 = SteadyClock::now();
  int polls = 0;
  // The loop has no sleep of its own. If pollKey() returned without ever giving up the processor,
  // this thread would use close to the whole 200 ms, well over the 60 allowed.
  while (msSince(t1) < 200) {
    EXPECT_FALSE(face.pollKey(s));
    ++polls;
  }
  EXPECT_LT(threadCpuMs() - cpu1, 60.0) << polls << " polls";
  pty.type("z");
  // Gives the byte time to pass through the pty, since pollKey() may return before it arrives.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(face.pollKey(s), Key::character('z'));
  face.stop();
}

TEST(TerminalFace, SoftBlinkRedrawsOnATimerWithoutSpinning) {
  Pty pty;
  std::ostringstream err;
  ::setenv("ZOR_SOFT_BLINK", "1", 1);
  TerminalFace face(pty.slave, pty.slave);
  // The result is kept and checked only after the variable is removed, because a failing ASSERT
  // returns from the test and would leave soft blink on for the tests after it.
  const bool started = face.start(err);
  ::unsetenv("ZOR_SOFT_BLINK");
  ASSERT_TRUE(started);
  Screen s = sampleScreen();
  // Adding 16 to the foreground makes the character blink: 30 is blinking yellow. The Q goes in
  // column 52, the free cell just after the prompt.
  s.setColors(14 + 16, 1);
  s.locate(12, 52);
  s.print("Q");
  face.present(s);
  AnsiTerminal t(25, 80);
  t.feed(pty.output());
  std::thread later([&] {
    // Longer than the 1100 ms of watching, so the main thread stays inside waitKey() for the whole
    // watch. The blinking has to be driven from there, as nothing else calls the face.
    std::this_thread::sleep_for(1200ms);
    pty.type("\r");
  });
  const double cpu0 = threadCpuMs();
  int shown = 0;
  int hidden = 0;
  // Only this thread reads the pty and touches t until it is joined; the main thread fed t before
  // starting it. Every non-empty piece of output is fed, then counted by what the Q's cell shows
  // afterwards.
  std::thread watch([&] {
    auto t0 = SteadyClock::now();
    while (msSince(t0) < 1100) {
      std::string out = pty.output(20);
      if (out.empty()) continue;
      t.feed(out);
      (t.at(12, 52).ch == U'Q' ? shown : hidden) += 1;
    }
  });
  EXPECT_EQ(face.waitKey(s), Key::character(13));
  const double cpu = threadCpuMs() - cpu0;
  later.join();
  watch.join();
  EXPECT_GE(shown, 1);
  EXPECT_GE(hidden, 1);
  // Read only after both threads have ended. A bare "5m" would also match the magenta codes 35m
  // and 45m, so the screen of this test must stay free of magenta.
  EXPECT_FALSE(contains(pty.seen, "5m")) << "no SGR 5 in soft-blink mode";
  EXPECT_LT(cpu, 60.0);
  face.stop();
}

TEST(TerminalFace, PausesShowTheScreenAndKeepTypedKeys) {
  Pty pty;
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  Screen s = sampleScreen();
  // Keys typed before the pause neither end it nor are lost.
  pty.type("ab");
  std::this_thread::sleep_for(30ms);
  auto t0 = SteadyClock::now();
  face.sleepFor(300ms, s);
  EXPECT_GE(msSince(t0), 290);
  AnsiTerminal t(25, 80);
  t.feed(pty.output());
  EXPECT_NE(t.rowText(12).find("Enter your choice"), std::string::npos);
  // A key pressed during the pause ends it at once and is kept.
  std::thread later([&] {
    std::this_thread::sleep_for(100ms);
    pty.type("c");
  });
  t0 = SteadyClock::now();
  face.sleepFor(1500ms, s);
  const long waited = msSince(t0);
  later.join();
  EXPECT_GE(waited, 90);
  EXPECT_LT(waited, 600) << "the key ended the pause";
  EXPECT_EQ(face.waitKey(s), Key::character('a'));
  EXPECT_EQ(face.waitKey(s), Key::character('b'));
  EXPECT_EQ(face.waitKey(s), Key::character('c'));
  // What the terminal answers during a pause is no key: the pause goes on.
  std::thread answers([&] {
    std::this_thread::sleep_for(50ms);
    pty.type("\x1b[?69;2$y\x1bP2$u1/9/17\x1b\\");
  });
  t0 = SteadyClock::now();
  face.sleepFor(300ms, s);
  answers.join();
  EXPECT_GE(msSince(t0), 290);
  EXPECT_FALSE(face.pollKey(s));
  face.stop();
}

TEST(TerminalFace, ASmallWindowIsAskedToGrowAndGetsItsSizeBack) {
  // One row short of the 25 the screen needs.
  Pty pty(24, 80);
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  Screen s = sampleScreen();
  face.present(s);
  AnsiTerminal t(24, 80);
  t.feed(pty.output());
  // Rows come first in each pair. The list is compared whole, so a repeated request would fail as
  // well.
  EXPECT_EQ(t.sizeRequests, (std::vector<std::pair<int, int>>{{25, 80}}));
  EXPECT_TRUE(t.problems.empty()) << t.problems.front();
  // This window does not grow: the notice is up, and keys wait behind it.
  EXPECT_EQ(t.rowText(1).rfind("Z.O.R. needs a terminal of at least 80 x 25 characters; this one is 80 x 24.", 0), 0u)
      << t.rowText(1);
  EXPECT_NE(t.rowText(2).find("Make the window larger"), std::string::npos) << t.rowText(2);
  pty.type("x");
  // Without this delay an empty answer could just mean that the byte had not arrived yet.
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(face.pollKey(s)) << "held while the notice is up";
  std::thread later([&] {
    std::this_thread::sleep_for(150ms);
    // Setting the size alone does not tell this process, as the pty is not its controlling
    // terminal; the helper sends SIGWINCH itself right after it.
    pty.resize(25, 80);
    ::kill(::getpid(), SIGWINCH);
  });
  auto t0 = SteadyClock::now();
  // The x typed under the notice is delivered only once the size fits. The resize comes after 150
  // ms, hence the bound of 140.
  EXPECT_EQ(face.waitKey(s), Key::character('x'));
  EXPECT_GE(msSince(t0), 140) << "not before the window was large enough";
  later.join();
  face.present(s);
  // A blank emulator, not the one that showed the notice: the prompt can stand on row 12 only if
  // the face has sent it again since the last read.
  AnsiTerminal big(25, 80);
  big.feed(pty.output());
  EXPECT_NE(big.rowText(12).find("Enter your choice"), std::string::npos) << "the screen, drawn whole";
  face.stop();
  const std::string out = pty.output();
  EXPECT_NE(out.find("\x1b[8;24;80t"), std::string::npos) << "its size given back";
  // The order matters: the old size is asked for first and the alternate screen left afterwards.
  EXPECT_LT(out.find("\x1b[8;24;80t"), out.find("\x1b[?1049l"));
  EXPECT_TRUE(pty.restored());
}

TEST(TerminalFace, ALargeEnoughWindowKeepsItsSize) {
  Pty pty(30, 100);
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  face.present(sampleScreen());
  // Stopped before the output is read, so the check covers both the drawing and the giving back: a
  // size that was never changed must not be requested at the end either.
  face.stop();
  AnsiTerminal t(30, 100);
  t.feed(pty.output());
  EXPECT_TRUE(t.sizeRequests.empty());
}

TEST(TerminalFace, TheSmallWindowNoticeIsWrappedToTheWindow) {
  // The text for 20 rows and 40 columns; the loop puts each case's own size in place of "40 x 20".
  const std::string whole =
      "Z.O.R. needs a terminal of at least 80 x 25 characters; this one is 40 x 20. Make the window larger (drag "
      "its corner, maximise it, or set 80 columns and 25 rows in the terminal's settings) and Z.O.R. goes on "
      "where it was. Keys typed meanwhile wait until then.";
  // TerminalSize takes rows first, while the notice and the trace name columns first: {20, 40}
  // reads "40 x 20".
  for (TerminalSize size : {TerminalSize{20, 40}, TerminalSize{24, 80}, TerminalSize{25, 70}, TerminalSize{24, 20}}) {
    SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
    const std::vector<std::string> lines = TerminalFace::smallWindowNotice(size);
    ASSERT_LE(lines.size(), static_cast<std::size_t>(size.rows));
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(size.cols)) << line;
      // Putting one space between lines restores the text only if lines break at single spaces,
      // with no space left at either end and no word split.
      joined += (joined.empty() ? "" : " ") + line;
    }
    std::string want = whole;
    // 7 is the length of "40 x 20". For 24 rows and 80 columns it becomes "80 x 24".
    want.replace(want.find("40 x 20"), 7, std::to_string(size.cols) + " x " + std::to_string(size.rows));
    EXPECT_EQ(joined, want) << "every word, none cut";
  }
  // In a window too low for all of it the first lines show.
  const auto low = TerminalFace::smallWindowNotice({2, 40});
  ASSERT_EQ(low.size(), 2u);
  // This line is exactly 40 characters long, so a line may fill the full width of the window.
  EXPECT_EQ(low[0], "Z.O.R. needs a terminal of at least 80 x");
}

TEST(TerminalFace, ResizeRedrawsCentredInTheNewSize) {
  Pty pty(25, 80);
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  Screen s = sampleScreen();
  face.present(s);
  AnsiTerminal t(25, 80);
  t.feed(pty.output());
  std::thread later([&] {
    std::this_thread::sleep_for(50ms);
    // The new size comes at 50 ms and the key at 150, so waitKey() must redraw in between without
    // returning: a resize is not a key.
    pty.resize(30, 100);
    ::kill(::getpid(), SIGWINCH);  // the pty is not our controlling terminal
    std::this_thread::sleep_for(100ms);
    pty.type("q");
  });
  EXPECT_EQ(face.waitKey(s), Key::character('q'));
  later.join();
  // The emulator has to take the new size before it gets the redraw, since the redraw addresses
  // rows and columns the old grid does not have.
  t.resize(30, 100);
  t.feed(pty.output());
  EXPECT_NE(t.rowText(3).find(" Z.O.R.  -  Statistics"), std::string::npos) << t.rowText(3);
  // The 80 x 25 screen sits (100 - 80) / 2 = 10 columns in and (30 - 25) / 2 = 2 rows down, so its
  // row 1 is now row 3. find() counts from 0 and the title begins with a space, which gives 10.
  EXPECT_EQ(t.rowText(3).find(" Z.O.R."), 10u);
  EXPECT_EQ(t.at(1, 1).bg, 6) << "the border colour (cyan) around the screen";
  EXPECT_EQ(t.at(30, 100).bg, 6);
  face.stop();
}

TEST(TerminalFace, SendsTheVgaColoursWhereTheTerminalSaysItCan) {
  // The colour the emulator stores after 38;2;170;85;0, as AA is 170 and 55 is 85. The kDirect bit
  // keeps such values apart from the palette numbers 0 to 255.
  constexpr int kBrown = kDirect + 0xAA5500;
  constexpr int kLightGrey = kDirect + 0xAAAAAA;
  constexpr int kCyan = kDirect + 0x00AAAA;
  struct Case {
    const char* term;
    const char* colorterm;  // nullptr: not set
    const char* brownSent;
    // DOS and ANSI number colours with red and blue swapped, so brown 6 becomes 3, cyan 3 becomes
    // 6 and light grey stays 7. In the 256-colour palette 130 is 16 + 36 * 3 + 6 * 1, a dark
    // orange, 37 is 16 + 6 * 3 + 3, a cyan, and 248 lies on the grey ramp.
    int brown, lightGrey, cyan;  // as the terminal keeps them
  };
  // COLORTERM decides first: truecolor or 24bit gives direct colours. When it is missing or empty,
  // a TERM ending in 256color gives the palette, and the other names here give the sixteen
  // colours.
  const Case cases[] = {
      {"xterm", nullptr, "\x1b[33m", 3, 7, 6},
      {"linux", nullptr, "\x1b[33m", 3, 7, 6},
      {"xterm-256color", nullptr, "38;5;130", 130, 248, 37},
      {"tmux-256color", "", "38;5;130", 130, 248, 37},
      {"xterm-256color", "truecolor", "38;2;170;85;0", kBrown, kLightGrey, kCyan},
      {"tmux-256color", "24bit", "38;2;170;85;0", kBrown, kLightGrey, kCyan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TERM=") + c.term + " COLORTERM=" + (c.colorterm ? c.colorterm : "(not set)"));
    ::setenv("TERM", c.term, 1);
    if (c.colorterm) {
      ::setenv("COLORTERM", c.colorterm, 1);
    } else {
      ::unsetenv("COLORTERM");
    }
    Pty pty(30, 100);
    std::ostringstream err;
    TerminalFace face(pty.slave, pty.slave);
    ASSERT_TRUE(face.start(err)) << err.str();
    Screen s = sampleScreen();  // cyan border
    s.setColors(6, 1);
    s.locate(5, 10);
    s.print("FILE NAME");
    s.setColors(7, 1);
    s.print(" and grey");
    face.present(s);
    const std::string out = pty.output();
    face.stop();
    ::setenv("TERM", "xterm", 1);
    ::unsetenv("COLORTERM");

    EXPECT_TRUE(contains(out, c.brownSent)) << out;
    AnsiTerminal t(30, 100);
    t.feed(out);
    EXPECT_TRUE(t.problems.empty()) << t.problems.front();
    // A 30 x 100 window puts 2 rows above the screen and 10 columns to its left. FILE NAME starts
    // at row 5, column 10, so its F is at 7, 20. The second text starts at column 19 with a space,
    // so column 20, shown at 30, holds its first letter.
    EXPECT_EQ(t.at(2 + 5, 10 + 10).ch, U'F');
    EXPECT_EQ(t.at(2 + 5, 10 + 10).fg, c.brown);
    EXPECT_EQ(t.at(2 + 5, 10 + 20).fg, c.lightGrey);
    EXPECT_EQ(t.at(1, 1).bg, c.cyan) << "the border around the screen";
  }
}

// A box line's glyph is repeated only once the terminal has answered that it
// knows the mode of side margins: a terminal in between that TERM does not
// name (tmux reached over ssh, $TMUX not set) repeats ASCII glyphs only and
// answers nothing.
TEST(TerminalFace, SendsTheSequencesTheTerminfoEntryOfTermDeclares) {
  struct Case {
    const char* term;
    const char* tmux;     // $TMUX, nullptr: not set
    const char* answer;   // what the terminal answers to the question for side margins
    bool repeat;          // the box line's glyph repeated
    bool scrollRegion;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, "\x1b[?69;2$y", true, true},
      {"xterm-256color", nullptr, "\x1b[?69;4$y", true, true},   // knows the mode, has it not
      {"xterm-256color", nullptr, "\x1b[?69;0$y", false, true},  // does not know it
      {"xterm-256color", nullptr, "", false, true},               // says nothing
      {"xterm-256color", "/tmp/tmux-1000/default,4242,0", "", false, true},  // tmux repeats ASCII only
      {"tmux-256color", nullptr, "", false, true},
      {"no-such-terminal", nullptr, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.tmux ? " in tmux" : "") + " answering " + testing::PrintToString(c.answer));
    ::setenv("TERM", c.term, 1);
    if (c.tmux) ::setenv("TMUX", c.tmux, 1);
    Pty pty(30, 100);
    std::ostringstream err;
    TerminalFace face(pty.slave, pty.slave);
    ASSERT_TRUE(face.start(err)) << err.str();
    Screen s = sampleScreen();
    if (*c.answer) {
      pty.type(c.answer);
      face.sleepFor(60ms, s);  // takes the answer
    }
    s.locate(3, 1);
    s.print(std::string(80, '\xCD'));  // a double box line
    for (int row = 4; row <= 24; ++row) {
      s.locate(row, 3);
      s.print("listing line " + std::to_string(row));
    }
    face.present(s);
    const std::string first = pty.output();
    s.locate(24, 1);
    s.newLine();  // the rows above scroll up
    s.print("the next line");
    face.present(s);
    const std::string second = pty.output();
    face.stop();
    ::setenv("TERM", "xterm", 1);
    ::unsetenv("TMUX");

    EXPECT_EQ(contains(first, "\xE2\x95\x90\x1b[79b"), c.repeat) << first;
    EXPECT_EQ(contains(second, "\x1b[3;26r"), c.scrollRegion) << second;
    AnsiTerminal t(30, 100);
    t.feed(first);
    t.feed(second);
    EXPECT_TRUE(t.problems.empty()) << t.problems.front();
    std::string boxLine(10, ' ');
    for (int i = 0; i < 80; ++i) boxLine += "\xE2\x95\x90";
    EXPECT_EQ(t.rowText(2 + 2), boxLine + std::string(10, ' ')) << "the box line, scrolled up a row";
    EXPECT_NE(t.rowText(2 + 24).find("the next line"), std::string::npos);
    EXPECT_EQ(t.scrollBottom, 30) << "the full region again";
  }
}

// A help panel at the left and a grid of numbers beside it (screen columns
// 14 to 40, rows 5 to 20), its rows numbered from first, as the table
// editor has them.
Screen gridBesidePanel(int first) {
  Screen s;
  s.setColors(7, 0);
  s.setBorder(1);
  s.clear();
  for (int r = 2; r <= 22; ++r) {
    s.setColors(11, 0);
    s.locate(r, 1);
    s.print("\xBAPANEL-" + std::to_string(r * 7) + "  \xBA");
  }
  for (int r = 5; r <= 20; ++r) {
    std::string text = std::to_string(first + r - 5) + "|value " + std::to_string((first + r) * 37 % 1000);
    text.resize(24, ' ');
    s.setColors(14, 0);
    s.locate(r, 14);
    s.print(text + "|" + std::to_string(r % 10) + "#");
  }
  return s;
}

// Shown at screen row and column of a terminal of 30 x 100 (the screen
// centred: two rows down, ten columns right).
std::u32string shownAt(const AnsiTerminal& t, int row, int col, int length) {
  std::u32string text;
  for (int c = col; c < col + length; ++c) text += t.at(2 + row, 10 + c).ch;
  return text;
}

// The terminal is asked at start whether it has side margins and where its
// tab stops are, and the writer uses what it answers and nothing else: a
// terminal that says it has the margins gets the mode on while zor runs and
// off again after, and the grid scrolled in them; one that does not, or says
// nothing, or the terminal inside tmux or with ZOR_PLAIN_SEQUENCES=1 (not
// asked), gets neither.
TEST(TerminalFace, AsksTheTerminalWhatItHasAndUsesOnlyWhatItSays) {
  struct Case {
    const char* what;
    const char* term;
    const char* tmux;   // $TMUX, nullptr: not set
    bool plain;         // ZOR_PLAIN_SEQUENCES=1
    int answer;         // of mode 69: 2 has it, 0 does not, -1 silent
    bool tabsAnswered;
    bool asksMargins, asksTabs, margins, tabs;
  };
  const Case cases[] = {
      {"a terminal with side margins", "xterm-256color", nullptr, false, 2, true, true, true, true, true},
      {"one without them that knows the question", "xterm-256color", nullptr, false, 0, false, true, true, false, false},
      {"one without them that reports its tab stops", "xterm-256color", nullptr, false, 0, true, true, true, false, true},
      {"one that answers nothing", "xterm-256color", nullptr, false, -1, false, true, true, false, false},
      {"inside tmux, whatever TERM says", "xterm-256color", "/tmp/tmux-1000/default,4242,0", false, 2, true, false, false,
       false, false},
      {"asked for plain sequences", "xterm-256color", nullptr, true, 2, true, false, false, false, false},
      {"no terminfo entry: no scroll regions to ask about", "no-such-terminal", nullptr, false, 2, true, false, true,
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("TERM", c.term, 1);
    if (c.tmux) ::setenv("TMUX", c.tmux, 1);
    if (c.plain) ::setenv("ZOR_PLAIN_SEQUENCES", "1", 1);
    Pty pty(30, 100);
    std::ostringstream err;
    TerminalFace face(pty.slave, pty.slave);
    ASSERT_TRUE(face.start(err)) << err.str();
    AnsiTerminal t(30, 100);
    t.sideMarginsAnswer = c.answer;
    t.answersTabStops = c.tabsAnswered;
    std::string all = pty.output();
    t.feed(all);
    EXPECT_EQ(contains(all, "\x1b[?69$p"), c.asksMargins) << testing::PrintToString(all);
    EXPECT_EQ(contains(all, "\x1b[2$w"), c.asksTabs) << testing::PrintToString(all);
    if (!t.answers.empty()) pty.type(t.answers);
    const Screen before = gridBesidePanel(10);
    face.sleepFor(60ms, before);  // draws, and takes the answers meanwhile
    face.present(before);
    const std::string first = pty.output();
    face.present(gridBesidePanel(11));
    const std::string scrolled = pty.output();
    face.stop();
    const std::string last = pty.output();
    ::setenv("TERM", "xterm", 1);
    ::unsetenv("TMUX");
    ::unsetenv("ZOR_PLAIN_SEQUENCES");

    t.feed(first + scrolled + last);
    all += first + scrolled + last;
    EXPECT_TRUE(t.problems.empty()) << t.problems.front();
    EXPECT_EQ(contains(all, "\x1b[?69h"), c.margins);
    // The grid's changed columns (screen columns 14 to 25) scrolled alone.
    EXPECT_EQ(contains(scrolled, "\x1b[7;22r\x1b[24;35s\x1b[S\x1b[s\x1b[r"), c.margins)
        << testing::PrintToString(scrolled);
    EXPECT_EQ(contains(last, "\x1b[?69l"), c.margins) << "the mode off again as the terminal is given back";
    EXPECT_FALSE(t.leftRightMode);
    EXPECT_EQ(contains(first + scrolled, "\t"), c.tabs);
    EXPECT_TRUE(shownAt(t, 5, 14, 9) == U"11|value ") << "the grid, scrolled";
    EXPECT_TRUE(shownAt(t, 20, 14, 9) == U"26|value ");
    EXPECT_TRUE(shownAt(t, 12, 1, 12) == U"\u2551PANEL-84  \u2551") << "the panel beside it";
  }
}

// The tab stops may change while zor is stopped or the window is resized:
// they are asked for again, no tabs are sent until the answer comes, and an
// answer to a question asked before is not taken for it.
TEST(TerminalFace, TabStopsAreAskedAgainAfterAResizeAndOnlyTheLastAnswerCounts) {
  Pty pty(25, 80);
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  face.present(gridBesidePanel(10));
  AnsiTerminal t(25, 80);
  t.feed(pty.output());
  std::thread later([&] {
    std::this_thread::sleep_for(30ms);
    pty.resize(30, 100);
    ::kill(::getpid(), SIGWINCH);  // the pty is not our controlling terminal
  });
  face.sleepFor(150ms, gridBesidePanel(10));
  later.join();
  const std::string resized = pty.output();
  EXPECT_TRUE(contains(resized, "\x1b[2$w")) << "asked again";
  // Letters on row 24 at screen columns 1, 23 and 47 (terminal columns 11,
  // 33 and 57: stops of the terminal's), the line input's cursor after them.
  auto letters = [](char c) {
    Screen s = gridBesidePanel(10);
    s.setColors(15, 0);
    for (int col : {1, 23, 47}) {
      s.locate(24, col);
      s.print(std::string(1, c));
    }
    s.locate(24, 60);
    s.showCursor(true);
    return s;
  };
  // The answer to the first question, stops of another time (a tab from
  // column 12 went to 20 then): no tabs yet.
  pty.type("\x1b[?69;0$y\x1bP2$u1/20/33/45/57\x1b\\");
  face.sleepFor(30ms, letters('a'));
  face.present(letters('b'));
  const std::string waiting = pty.output();
  EXPECT_FALSE(contains(waiting, "\t")) << testing::PrintToString(waiting);
  // The answer to the second: the terminal's stops every 8 columns.
  pty.type("\x1bP2$u1/9/17/25/33/41/49/57/65/73/81/89/97\x1b\\");
  face.sleepFor(30ms, letters('b'));
  face.present(letters('c'));
  const std::string moved = pty.output();
  EXPECT_TRUE(contains(moved, "\t")) << testing::PrintToString(moved);
  face.stop();
  t.resize(30, 100);
  t.feed(resized + waiting);
  EXPECT_TRUE(shownAt(t, 24, 1, 47) == U"b" + std::u32string(21, U' ') + U"b" + std::u32string(23, U' ') + U"b");
  t.feed(moved + pty.output());
  EXPECT_TRUE(shownAt(t, 24, 1, 47) == U"c" + std::u32string(21, U' ') + U"c" + std::u32string(23, U' ') + U"c");
  EXPECT_TRUE(t.problems.empty()) << t.problems.front();
}

TEST(TerminalFace, RecordsTheFramesItDrawsWhenAsked) {
  TempDir dir;
  const std::string file = (dir.path() / "frames").string();
  ::setenv("ZOR_RECORD_FRAMES", file.c_str(), 1);
  Pty pty;
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  // Kept aside so that the variable is removed before a failing ASSERT can leave the test and make
  // later faces record too.
  const bool started = face.start(err);
  ::unsetenv("ZOR_RECORD_FRAMES");
  ASSERT_TRUE(started) << err.str();
  Screen s = sampleScreen();
  face.present(s);
  face.present(s);  // nothing new
  s.locate(12, 52);
  s.print("7");
  face.present(s);
  face.stop();

  std::ifstream in(file);
  std::string error;
  const auto frames = readFrameLog(in, error);
  ASSERT_TRUE(frames) << error;
  // Three calls of present() but two frames: the one that changed nothing is not recorded.
  ASSERT_EQ(frames->size(), 2u);
  // Compared with a fresh sample because s has changed since; the first frame must hold the screen
  // as it was when drawn.
  EXPECT_EQ(frames->front().cells(), sampleScreen().cells());
  EXPECT_EQ(frames->back().cells(), s.cells());
  EXPECT_EQ(frames->back().border(), 3);

  TerminalFace plain(pty.slave, pty.slave);
  ::setenv("ZOR_RECORD_FRAMES", (dir.path() / "no-such-folder" / "frames").c_str(), 1);
  // The folder does not exist, so the file can't be created. err still holds whatever came before,
  // which is why the message is searched for and not compared whole.
  EXPECT_FALSE(plain.start(err)) << "a recording that can't be written is said at once";
  ::unsetenv("ZOR_RECORD_FRAMES");
  EXPECT_NE(err.str().find("can't record the frames"), std::string::npos) << err.str();
  EXPECT_TRUE(pty.restored());
}

TEST(TerminalFace, ATerminalThatGoesAwayEndsTheRun) {
  Pty pty;
  std::ostringstream err;
  TerminalFace face(pty.slave, pty.slave);
  ASSERT_TRUE(face.start(err));
  Screen s;
  std::thread later([&] {
    std::this_thread::sleep_for(50ms);
    ::close(pty.master);
    // After the close the system may give the old number to another file; -1 makes sure nothing
    // uses it by mistake.
    pty.master = -1;
  });
  auto t0 = SteadyClock::now();
  // No key can come any more, so waitKey() has to leave by an exception; the time limit below
  // shows that it notices promptly.
  EXPECT_THROW(face.waitKey(s), ScriptEnded);
  later.join();
  EXPECT_LT(msSince(t0), 2000);
  face.stop();
}

// Runs body in a child process that has taken the pty; returns the wait status.
// whileRunning is called in the parent, between reads of the pty, until the
// child ends.
template <typename Body>
int inChild(Pty& pty, Body body, bool controllingTerminal = false, std::string* childErr = nullptr,
            const std::function<void()>& whileRunning = {}) {
  // Carries the child's standard error to the parent. After the fork the two share no memory, so a
  // body can report only through its exit status, the pty, this pipe or files.
  int errPipe[2];
  if (::pipe(errPipe) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    // Several of the signals tested would otherwise leave a core file behind.
    struct rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::dup2(errPipe[1], 2);
    int fd = pty.slave;
    if (controllingTerminal) {
      ::setsid();
      // setsid() has left the child without a controlling terminal, and the first terminal it then
      // opens without O_NOCTTY becomes that. The inherited pty.slave was already open and would
      // not.
      fd = ::open(pty.name.c_str(), O_RDWR);  // becomes the controlling terminal
      if (fd < 0) ::_exit(90);
    }
    // Made with new and never deleted, so no destructor gives the terminal back: unless the body
    // calls stop(), that is left to what the face does on signals and at exit.
    TerminalFace* face = new TerminalFace(fd, fd);
    std::ostringstream err;
    // 90 and 91 mean that the setup failed, and 92 that the body returned. _exit() ends the child
    // without running the exit handlers and static destructors it inherited from the test program.
    if (!face->start(err)) ::_exit(91);
    Screen s = sampleScreen();
    face->present(s);
    body(*face, s);
    ::_exit(92);
  }
  ::close(errPipe[1]);
  // Gather what it writes until it ends (the pty is read at the same time).
  std::string errText;
  int status = 0;
  const auto deadline = SteadyClock::now() + 60s;
  while (SteadyClock::now() < deadline) {
    // Reading has to go on while the child runs: a pty holds only so much, and a child blocked on
    // writing would never end. This call also paces the loop.
    pty.output(5);
    if (whileRunning) whileRunning();
    char buf[512];
    struct pollfd fd = {errPipe[0], POLLIN, 0};
    // A timeout of 0 only asks whether something is there, so a silent child does not hold up the
    // reading of the pty.
    if (::poll(&fd, 1, 0) > 0) {
      ssize_t n = ::read(errPipe[0], buf, sizeof buf);
      if (n > 0) errText.append(buf, static_cast<std::size_t>(n));
    }
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      // One more read for what the child wrote between the last read and its end, often the very
      // sequences that give the terminal back.
      pty.output(5);
      ::close(errPipe[0]);
      if (childErr) *childErr = errText;
      return status;
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  ::close(errPipe[0]);
  // Reached only after the deadline; the status returned is then normally that of the SIGKILL just
  // sent.
  ADD_FAILURE() << "the child did not end";
  return status;
}

TEST(TerminalFace, GivesTheTerminalBackOnFatalSignals) {
  // Every signal whose ordinary action ends the process.
  const std::vector<int> signals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGPIPE, SIGSEGV,   SIGBUS,   SIGFPE,
                                    SIGILL,  SIGABRT, SIGUSR1, SIGUSR2,   SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU,
                                    SIGXFSZ, SIGTRAP, SIGSYS,  SIGIO,     SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
  for (int sig : signals) {
    SCOPED_TRACE(::strsignal(sig));
    Pty pty;
    // Each signal gets its own pty and child, since the child does not outlive it. If the signal
    // were swallowed, raise() would return and the child would exit with 92, which fails the next
    // check.
    int status = inChild(pty, [sig](TerminalFace&, Screen&) { ::raise(sig); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig) << "the signal takes its ordinary course";
    EXPECT_TRUE(pty.restored());
    EXPECT_TRUE(contains(pty.seen, "\x1b[?1049h"));
    EXPECT_TRUE(contains(pty.seen, "\x1b[?1049l"));
  }
}

TEST(TerminalFace, ASignalRemovesTheTemporaryFileOfAFileBeingWritten) {
  TempDir home;
  std::filesystem::create_directories(home.path() / "B");
  Pty pty;
  // The file is still open when the signal comes, and no destructor runs, so only the signal
  // handling can remove what flush() has put on the disk.
  int status = inChild(pty, [&](TerminalFace&, Screen&) {
    Drives drives(home.path());
    auto results = drives.openWrite("B:O-RES");
    results->writeLine("a page");
    results->flush();
    ::raise(SIGINT);  // Ctrl-C
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(pty.restored());
  // Neither the temporary file nor a half-written B:O-RES may remain.
  EXPECT_TRUE(std::filesystem::is_empty(home.path() / "B"));
}

TEST(TerminalFace, GivesTheTerminalBackOnExitAndOnAnUncaughtException) {
  {
    Pty pty;
    // std::exit() runs exit handlers but does not unwind the stack, so the terminal has to be
    // given back from such a handler.
    int status = inChild(pty, [](TerminalFace&, Screen&) { std::exit(3); });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_TRUE(pty.restored());
    EXPECT_TRUE(contains(pty.seen, "\x1b[?1049l"));
  }
  {
    Pty pty;
    std::string err;
    int status = inChild(
        pty,
        [](TerminalFace&, Screen&) {
          // Thrown in a thread of its own, where no caller can catch it: std::terminate() is
          // certain. On the main thread the test framework might catch it first.
          std::thread t([] { throw std::runtime_error("the disk caught fire"); });
          t.join();
        },
        false, &err);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_TRUE(pty.restored());
    EXPECT_TRUE(contains(pty.seen, "\x1b[?1049l"));
    EXPECT_NE(err.find("the disk caught fire"), std::string::npos) << err;
  }
}

TEST(TerminalFace, BracketedPasteIsOnOnlyWhileAskedForAndOffOnEveryWayOut) {
  {
    Pty pty;
    std::ostringstream err;
    TerminalFace face(pty.slave, pty.slave);
    ASSERT_TRUE(face.start(err)) << err.str();
    AnsiTerminal t(25, 80);
    t.feed(pty.output());
    EXPECT_FALSE(t.bracketedPaste) << "not asked for yet";
    face.setPasteMarks(true);
    t.feed(pty.output());
    EXPECT_TRUE(t.bracketedPaste);
    face.setPasteMarks(false);
    t.feed(pty.output());
    EXPECT_FALSE(t.bracketedPaste);
    face.setPasteMarks(true);
    face.stop();
    t.feed(pty.output());
    EXPECT_FALSE(t.bracketedPaste) << "the terminal is given back without it";
    EXPECT_TRUE(t.problems.empty()) << t.problems.front();
  }
  for (int sig : {SIGINT, SIGTERM, SIGSEGV}) {
    SCOPED_TRACE(::strsignal(sig));
    Pty pty;
    int status = inChild(pty, [sig](TerminalFace& face, Screen&) {
      face.setPasteMarks(true);
      ::raise(sig);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    AnsiTerminal t(25, 80);
    t.feed(pty.seen);
    EXPECT_FALSE(t.bracketedPaste);
    EXPECT_LT(pty.seen.find("\x1b[?2004h"), pty.seen.rfind("\x1b[?2004l"));
  }
  {
    Pty pty;
    int status = inChild(pty, [](TerminalFace& face, Screen&) {
      face.setPasteMarks(true);
      std::exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    AnsiTerminal t(25, 80);
    t.feed(pty.seen);
    EXPECT_FALSE(t.bracketedPaste) << "exit";
  }
}

// The mode of side margins, once on, is off again on every way out: the
// face stopped, the fatal signals, exit, and while the run is stopped (on
// again when it goes on).
TEST(TerminalFace, SideMarginsAreOffAgainOnEveryWayOut) {
  // The child answers as a terminal with side margins would; then what the
  // body does.
  auto run = [](Pty& pty, const std::function<void(TerminalFace&, Screen&)>& body) {
    bool answered = false;
    return inChild(
        pty,
        [&](TerminalFace& face, Screen& s) {
          face.sleepFor(300ms, s);  // takes the answer
          face.present(gridBesidePanel(11));
          body(face, s);
        },
        false, nullptr, [&] {
          if (!answered && contains(pty.seen, "\x1b[?69$p")) {
            pty.type("\x1b[?69;2$y");
            answered = true;
          }
        });
  };
  struct Case {
    const char* what;
    std::function<void(TerminalFace&, Screen&)> body;
    int signal;  // 0: exits
  };
  const Case cases[] = {
      {"stop()", [](TerminalFace& face, Screen&) { face.stop(); std::_Exit(0); }, 0},
      {"exit", [](TerminalFace&, Screen&) { std::exit(0); }, 0},
      {"SIGINT", [](TerminalFace&, Screen&) { ::raise(SIGINT); }, SIGINT},
      {"SIGTERM", [](TerminalFace&, Screen&) { ::raise(SIGTERM); }, SIGTERM},
      {"SIGSEGV", [](TerminalFace&, Screen&) { ::raise(SIGSEGV); }, SIGSEGV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    const int status = run(pty, c.body);
    if (c.signal) {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << status;
    }
    const std::size_t on = pty.seen.find("\x1b[?69h");
    ASSERT_NE(on, std::string::npos) << "the mode was on";
    EXPECT_NE(pty.seen.find("\x1b[?69l", on), std::string::npos) << "and off again";
    EXPECT_TRUE(pty.restored());
  }
  // Stopped from outside: off while stopped, on again when the run goes on
  // (a helper sends the continue signal).
  Pty pty;
  const int status = run(pty, [](TerminalFace& face, Screen& s) {
    if (::fork() == 0) {
      ::usleep(200000);
      ::kill(::getppid(), SIGCONT);
      ::_exit(0);
    }
    ::raise(SIGTSTP);
    face.present(s);
    face.stop();
    std::_Exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  std::vector<std::string> modes;
  for (std::size_t at = pty.seen.find("\x1b[?69"); at != std::string::npos; at = pty.seen.find("\x1b[?69", at + 1)) {
    modes.push_back(pty.seen.substr(at + 5, 1));
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"$", "h", "l", "h", "l"})) << testing::PrintToString(pty.seen);
}

TEST(TerminalFace, CtrlCEndsTheRunAtOnce) {
  Pty pty;
  bool typed = false;
  // The child makes the pty its controlling terminal; Ctrl-C is typed once its
  // screen shows.
  int status = inChild(
      pty,
      [](TerminalFace& face, Screen& s) {
        // Never returns by itself, so only the signal can end this child.
        for (;;) face.waitKey(s);
      },
      true, nullptr, [&] {
        // The wait matters: before the child has made the pty its controlling terminal, a Ctrl-C
        // would reach no process. The prompt in the output shows that the face is up, and the flag
        // keeps it to one keystroke.
        if (!typed && contains(pty.seen, "Enter your choice")) {
          pty.type("\x03");
          typed = true;
        }
      });
  EXPECT_TRUE(typed);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(pty.restored());
  EXPECT_TRUE(contains(pty.seen, "\x1b[?1049l"));
}

TEST(TerminalFace, ASpoolerThatStopsReadingIsThePrinterFailureNotSigpipe) {
  // With the face's handlers in place SIGPIPE would end the run.
  TempDir bin;
  {
    std::ofstream lp(bin.path() / "lp");
    lp << "#!/bin/sh\nexit 1\n";
  }
  std::filesystem::permissions(bin.path() / "lp", std::filesystem::perms::owner_all);
  Pty pty;
  // PATH is changed inside the child, so the parent and the later tests keep theirs.
  int status = inChild(pty, [&](TerminalFace& face, Screen&) {
    ::setenv("PATH", bin.path().c_str(), 1);
    Printer printer(std::nullopt, nullptr);
    printer.open();
    // 3000 lines of 78 characters are 234000 bytes, against the 65536 a Linux pipe holds by
    // default.
    for (int i = 0; i < 3000; ++i) printer.writeLine(std::string(78, 'x'));  // more than a pipe holds
    int code = 0;
    try {
      // The failure is expected here: open() and the writes stand outside the try.
      printer.close();
    } catch (const DeviceError& e) {
      code = e.code();
    }
    // _exit() runs no exit handlers, so the face is stopped by hand first. The code 0 then stands
    // for one outcome only, a DeviceError with the expected number.
    face.stop();
    ::_exit(code == failure::kDeviceUnavailable ? 0 : 1);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(pty.restored());
}

}  // namespace
}  // namespace zor::test
