// The terminal writer benchmark. For each scenario, frames go through our
// writer and through an ncurses peer, each into a pseudo-terminal of 80 x 25
// with the same TERM; the recorded scenarios replay frames that the terminal
// face drew in real runs (bench/frames, recorded by bench/record_frames.py
// from the roads of bench/roads), the mock ones are made here by the console
// routines. It prints one line per scenario:
//
//   scenario frames ours ncurses limit exact /ncur /limit /end writes nc_wr ours_ns nc_ns
//
// (bytes, write() calls and nanoseconds per frame; the times are medians of
// repeated runs and include writing to the pseudo-terminal; limit is the
// fewest bytes with every sequence the terminal offers (bench/limit.h), exact
// the share of frames whose limit came from the exhaustive search, the others
// have the best order tried or ours, whichever is fewer; /end is ours over
// the limit of each frame ending in the pen and at the cursor ours ended in,
// what it leaves to the frame after), then how many frames cost our writer
// more than it would without REP, scroll regions, side margins and tabs, and
// than without side margins and tabs, our writer alone, the start-up time to
// the first screen and the resident memory of the headless zor, and its peak
// memory over a short and a long session.
//
//   zor_bench [--term TERM] [--colorterm VALUE] [--colors 16|256|direct] [--plain] [--silent] [--repeat N]
//
// ZOR_BENCH_SHOW=SCENARIO in the environment prints each frame of that
// scenario (runs, our bytes, the limit) on standard error.
//
// TERM (default xterm-256color) is the terminal both writers are set up for;
// our writer takes its colours from TERM and COLORTERM as the terminal face
// does (COLORTERM not set by default), or as --colors says, the sequences
// beyond the common ones (REP, scroll regions) from TERM's terminfo entry,
// and for a TERM of xterm's what a real xterm answers when the terminal face
// asks it (side margins, tab stops every 8 columns); none of them with
// --plain, none of the answers with --silent (a terminal that answers
// nothing: tmux, VTE's); the ncurses peer draws in the same colours.
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "bench/limit.h"
#include "bench/peers.h"
#include "platform/ansi_renderer.h"
#include "framework/shared_state.h"
#include "framework/start_texts.h"
#include "framework/ui.h"
#include "platform/console.h"
#include "platform/frame_log.h"
#include "platform/terminfo.h"

namespace zor::bench {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// Keeps a copy of the screen each time a routine waits for a key: the frames
// a user sees.
class RecordingFace : public Face {
 public:
  explicit RecordingFace(std::vector<Key> keys) : keys_(std::move(keys)) {}
  void present(const Screen&) override {}
  Key waitKey(const Screen& screen) override {
    frames.push_back(screen);
    if (next_ >= keys_.size()) throw ScriptEnded{};
    return keys_[next_++];
  }
  std::optional<Key> pollKey(const Screen& screen) override { return waitKey(screen); }
  void beep() override {}
  void sleepFor(std::chrono::milliseconds, const Screen&) override {}

  std::vector<Screen> frames;

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

struct Desk {
  explicit Desk(std::vector<Key> keys = {}) : face(std::move(keys)) { prepareStartState(state); }
  RecordingFace face;
  Console con{face};
  SharedState state;
  Ui ui{con, state};
  Screen& screen() { return con.screen(); }
};

// A menu screen as the main menu draws it: title, a box, numbered items.
void drawMenu(Desk& d, int kindNo, const std::vector<std::string>& items, const char* heading) {
  d.ui.kind = kindNo;
  d.ui.clearScreenWithTitle();
  d.con.locate(3, 1);
  d.ui.drawBlockBox(10, 177, static_cast<int>(items.size()) + 2);
  d.ui.useMisc();
  d.ui.printCentred(3, heading);
  d.ui.useMessage();
  for (std::size_t i = 0; i < items.size(); ++i) d.ui.printAt(5 + static_cast<int>(i), 16, items[i]);
  d.ui.useInput();
  d.con.locate(22, 10);
  d.con.print("Use the cursor keys to move the mark, then hit ENTER");
}

const std::vector<std::string> kModules = {
    "1  DBAS  Data Base Management",       "2  DSTA  Descriptive Statistics",   "3  PROB  Probability Functions",
    "4  RAND  Random Sampling",            "5  HYPT  Hypothesis Testing",       "6  CHIS  Chi-Square Analysis",
    "7  SREG  Bi-Variate Regression",      "8  MREG  Multiple Regression",      "9  ANOV  Analysis of Variance",
    "10 NPAR  Non-Parametric Statistics",  "11 BAYN  Bayesian Analysis",        "12 TIMS  Time Series Analysis",
    "13 Exit"};

const std::vector<std::string> kOptions = {
    "1 = Enter a new problem from the keyboard", "2 = Fetch a problem from a data file",
    "3 = Load the example problem",            "4 = Edit the current problem",
    "5 = Save the current problem",            "6 = View the information entered",
    "7 = Run the analysis",                    "8 = Return to the main menu",
    "9 = Quick review of this module"};

// Typing into a number field and rubbing it out again: the line editor with
// its blinking mark, as readNumber runs it.
std::vector<Screen> typingFrames() {
  std::vector<Key> keys;
  for (char c : std::string("1250.375")) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  for (int i = 0; i < 8; ++i) keys.push_back(Key::character(key::kBackspace));
  Desk d(keys);
  d.ui.kind = kind::kNewEntry;
  d.ui.clearScreenWithTitle(TitleStyle::Entry);
  d.con.locate(8, 5);
  d.ui.useMessage();
  try {
    d.ui.promptNumber("the number of data points", 60, 4, 100);
  } catch (const ScriptEnded&) {
  }
  std::vector<Screen> f = d.face.frames;
  f.pop_back();  // the last is the first again
  return f;
}

// The main menu's mark moving down the list and back up.
std::vector<Screen> menuFrames() {
  Desk d;
  drawMenu(d, kind::kMainMenu, kModules, "MAIN MENU");
  std::vector<Screen> f;
  auto markAt = [&](int item, bool on) {
    d.con.color(on ? d.ui.inputColor() + 16 : d.ui.messageColor(), d.ui.bg());
    d.con.printAt(5 + item, 13, on ? "\x10" : " ");
  };
  int at = 0;
  markAt(at, true);
  f.push_back(d.screen());
  for (int step = 0; step < 24; ++step) {
    markAt(at, false);
    at += step < 12 ? 1 : -1;
    markAt(at, true);
    f.push_back(d.screen());
  }
  f.pop_back();
  return f;
}

// The options menu with a pop-up (the yes/no box) opened and closed again.
std::vector<Screen> popUpFrames() {
  Desk d;
  drawMenu(d, kind::kModuleMenus, kOptions, "PROGRAM OPTIONS MENU");
  std::vector<Screen> f;
  f.push_back(d.screen());
  d.con.locate(18, 1);
  PopUp p = d.ui.savePopUp(21, 176, 4, kind::kOutputMenus);
  d.ui.useMessage();
  d.con.printAt(20, 24, "Want a printed copy?");
  d.ui.useInput();
  d.con.printAt(21, 24, "Enter Y/N & " + d.state.promptSuffix + "? ");
  f.push_back(d.screen());
  d.ui.restorePopUp(p);
  return f;
}

// One full screen after another: the main menu, then a report of numbers.
std::vector<Screen> fullScreenFrames() {
  Desk d;
  drawMenu(d, kind::kMainMenu, kModules, "MAIN MENU");
  std::vector<Screen> f;
  f.push_back(d.screen());
  d.ui.kind = kind::kOutputMenus;
  d.ui.clearScreenWithTitle();
  d.ui.useMisc();
  d.ui.printCentred(3, "Descriptive Statistics - Results");
  d.ui.useMessage();
  const char* labels[] = {"Number of Points", "Mean",     "Median",   "Mode",     "Variance", "Standard Deviation",
                          "Coefficient of Variation", "Skewness", "Kurtosis", "Minimum", "Maximum",  "Range",
                          "Sum",  "Sum of Squares", "Standard Error", "First Quartile", "Third Quartile"};
  int row = 5;
  for (const char* l : labels) {
    d.con.printAt(row, 8, l);
    d.con.printAt(row, 40, std::to_string(12.5 + row * 3.25).substr(0, 8));
    ++row;
  }
  d.ui.useInput();
  d.con.printAt(24, 10, "Output to: S = Screen  P = Printer  F = File  Q = Quit  & hit ENTER ");
  f.push_back(d.screen());
  return f;
}

// The table editor: a grid of numbers with the current field highlighted,
// moving right, down, left and up again.
std::vector<Screen> tableFrames() {
  Desk d;
  d.ui.kind = kind::kEditData;
  d.ui.clearScreenWithTitle();
  d.ui.useMisc();
  d.con.printAt(3, 2, "Point");
  const char* names[] = {"HEIGHT", "WEIGHT", "AGE", "INCOME", "SCORE"};
  for (int c = 0; c < 5; ++c) d.con.printAt(3, 10 + c * 14, names[c]);
  auto field = [&](int r, int c, bool current) {
    if (current) {
      d.con.color(d.ui.bg(), d.ui.inputColor() & 7);
    } else {
      d.ui.useMessage();
    }
    char text[16];
    std::snprintf(text, sizeof text, "%12.3f", 100.0 + r * 7.125 + c * 31.5);
    d.con.printAt(5 + r, 8 + c * 14, text);
  };
  for (int r = 0; r < 15; ++r) {
    d.ui.useMisc();
    d.con.printAt(5 + r, 2, std::to_string(r + 1));
    for (int c = 0; c < 5; ++c) field(r, c, false);
  }
  d.ui.useInput();
  d.con.printAt(23, 2, "Arrows move   F = Finished   HOME Row 1   END last row");
  std::vector<Screen> f;
  int r = 0, c = 0;
  field(r, c, true);
  f.push_back(d.screen());
  const int moves[][2] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
                          {0, -1}, {0, -1}, {0, -1}, {0, -1}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
  for (auto m : moves) {
    field(r, c, false);
    r += m[0];
    c += m[1];
    field(r, c, true);
    f.push_back(d.screen());
  }
  f.pop_back();
  return f;
}

// A scenario's frames: sequences, each replayed from its first frame, which
// is drawn but not counted.
using Sequence = std::vector<Screen>;
struct Scenario {
  std::string name;
  std::vector<Sequence> sequences;
  int counted() const {
    int n = 0;
    for (const Sequence& q : sequences) n += static_cast<int>(q.size()) - 1;
    return n;
  }
};

// A mock scenario goes round: from its last frame to the first and on.
Scenario roundOf(const std::string& name, const std::vector<Screen>& frames) {
  Sequence q;
  q.push_back(frames.back());
  q.insert(q.end(), frames.begin(), frames.end());
  return Scenario{name, {q}};
}

std::vector<Screen> readFrames(const std::string& name) {
  const fs::path path = fs::path(ZOR_BENCH_FRAMES_DIR) / (name + ".frames");
  std::ifstream in(path);
  std::string error;
  auto frames = in ? readFrameLog(in, error) : std::nullopt;
  if (!frames || frames->size() < 2) {
    std::fprintf(stderr, "zor_bench: can't read the frames of %s %s\n", path.c_str(), error.c_str());
    std::exit(1);
  }
  return *frames;
}

bool rowStarts(const Screen& s, int row, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (s.charAt(row, static_cast<int>(i) + 1) != static_cast<std::uint8_t>(text[i])) return false;
  }
  return true;
}

bool shows(const Screen& s, std::string_view text) {
  for (int r = 1; r <= Screen::kRows; ++r) {
    std::string row;
    for (int c = 1; c <= Screen::kCols; ++c) row += static_cast<char>(s.charAt(r, c));
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// The frames of a recording that the test picks, each with the frame before
// it: every stretch of picked frames is a sequence.
Scenario recorded(const std::string& name, const std::vector<Screen>& frames,
                  const std::function<bool(const Screen&)>& pick = {}) {
  Scenario sc{name, {}};
  Sequence q;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (!pick || pick(frames[i])) {
      if (q.empty()) q.push_back(frames[i - 1]);
      q.push_back(frames[i]);
    } else if (!q.empty()) {
      sc.sequences.push_back(std::move(q));
      q.clear();
    }
  }
  if (!q.empty()) sc.sequences.push_back(std::move(q));
  return sc;
}

struct Figures {
  double bytes = 0;   // per frame
  double writes = 0;  // write() calls per frame
  double ns = 0;      // per frame, the median of the repeats
  double limit = 0;   // bytes per frame (ours only)
  double limitEnd = 0;  // the same, each frame ending where ours ended (ours only)
  double exact = 0;   // the share of frames whose limit is exact
  int dearer = 0;     // frames that cost more than without REP, scroll regions, side margins and tabs (ours only)
  int dearerAnswered = 0;  // than without what the terminal answers: side margins and tabs (ours only)
};

template <typename Each>
void replay(Peer& peer, const Scenario& sc, Each each) {
  for (const Sequence& q : sc.sequences) {
    peer.frame(q.front());
    for (std::size_t i = 1; i < q.size(); ++i) each(q, i);
  }
}

// Bytes and write() calls of one replay; for our writer also the limit of
// each frame from the state it left the terminal in (never more than what it
// sent: a frame too large for the exact search may find a better way in it).
Figures count(Peer& peer, const Scenario& sc) {
  auto* ours = dynamic_cast<OurWriter*>(&peer);
  peer.settle();
  const long long bytes0 = peer.bytes();
  const long long writes0 = peer.writes();
  long long skippedBytes = 0;
  long long skippedWrites = 0;
  std::size_t limit = 0;
  std::size_t limitEnd = 0;
  int exact = 0;
  int dearer = 0;
  int dearerAnswered = 0;
  // Our writer without the terminal's REP, scroll regions, side margins and
  // tabs, and without only what the terminal answers (side margins and
  // tabs), beside it, each drawing the same frames.
  AnsiRenderer plain = ours ? ours->renderer() : AnsiRenderer{};
  plain.setSequences(TerminalSequences{});
  plain.setTabStops({});
  AnsiRenderer unanswered = ours ? ours->renderer() : AnsiRenderer{};
  TerminalSequences withoutAnswers = unanswered.sequences();
  withoutAnswers.sideMargins = false;
  unanswered.setSequences(withoutAnswers);
  unanswered.setTabStops({});
  std::string plainOut;
  for (const Sequence& q : sc.sequences) {
    // The first frame of a sequence is not counted.
    peer.settle();
    const long long b = peer.bytes();
    const long long w = peer.writes();
    peer.frame(q.front());
    plainOut.clear();
    plain.render(q.front(), TerminalSize{}, plainOut);
    plainOut.clear();
    unanswered.render(q.front(), TerminalSize{}, plainOut);
    peer.settle();
    skippedBytes += peer.bytes() - b;
    skippedWrites += peer.writes() - w;
    for (std::size_t i = 1; i < q.size(); ++i) {
      LimitStart start;
      if (ours) {
        const AnsiRenderer::Known k = ours->known();
        start = LimitStart{k.cursorKnown, k.row, k.col, k.fg, k.bg, k.blink, k.cursorShown};
      }
      peer.frame(q[i]);
      if (ours) {
        const LimitResult r =
            frameLimit(q[i - 1], q[i], start, ours->depth(), ours->sequences(), ours->renderer().tabStops());
        limit += std::min(r.bytes, ours->lastBytes());
        // Ending where ours ended: not fewer than the limit, and where that is
        // all ours sends, all ours does.
        std::size_t toEnd = ours->lastBytes();
        if (r.bytes < ours->lastBytes()) {
          const AnsiRenderer::Known k = ours->known();
          const LimitStart end{k.cursorKnown, k.row, k.col, k.fg, k.bg, k.blink, k.cursorShown};
          toEnd = std::min(toEnd, frameLimit(q[i - 1], q[i], start, ours->depth(), ours->sequences(),
                                             ours->renderer().tabStops(), &end)
                                      .bytes);
        }
        limitEnd += toEnd;
        exact += r.exact ? 1 : 0;
        plainOut.clear();
        plain.render(q[i], TerminalSize{}, plainOut);
        dearer += ours->lastBytes() > plainOut.size() ? 1 : 0;
        plainOut.clear();
        unanswered.render(q[i], TerminalSize{}, plainOut);
        dearerAnswered += ours->lastBytes() > plainOut.size() ? 1 : 0;
        if (const char* show = std::getenv("ZOR_BENCH_SHOW"); show && sc.name == show) {
          std::fprintf(stderr, "frame %zu runs %d ours %zu limit %zu%s\n", i, r.runs, ours->lastBytes(), r.bytes,
                       r.exact ? " exact" : "");
        }
      }
    }
  }
  peer.settle();
  const double n = sc.counted();
  Figures f;
  f.bytes = static_cast<double>(peer.bytes() - bytes0 - skippedBytes) / n;
  f.writes = static_cast<double>(peer.writes() - writes0 - skippedWrites) / n;
  f.limit = static_cast<double>(limit) / n;
  f.limitEnd = static_cast<double>(limitEnd) / n;
  f.exact = exact / n;
  f.dearer = dearer;
  f.dearerAnswered = dearerAnswered;
  return f;
}

// The time per frame, the median of repeats runs of at least 100 ms each.
double timePerFrame(Peer& peer, const Scenario& sc, int repeats) {
  std::vector<double> medians;
  for (int rep = 0; rep < repeats; ++rep) {
    std::chrono::nanoseconds spent{0};
    long long frames = 0;
    const auto start = SteadyClock::now();
    while (SteadyClock::now() - start < std::chrono::milliseconds(100) || frames < 100) {
      replay(peer, sc, [&](const Sequence& q, std::size_t i) {
        const auto t0 = SteadyClock::now();
        peer.frame(q[i]);
        spent += SteadyClock::now() - t0;
        ++frames;
      });
      peer.settle();
    }
    medians.push_back(static_cast<double>(spent.count()) / static_cast<double>(frames));
  }
  std::sort(medians.begin(), medians.end());
  return medians[medians.size() / 2];
}

// The command line of the headless zor on a key script.
struct HeadlessCommand {
  HeadlessCommand(const fs::path& home, const fs::path& keys)
      : words{ZOR_BINARY, "--keys", keys.string(), "--home", home.string()} {
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
  }
  const char* binary() const { return words[0].c_str(); }
  std::vector<std::string> words;
  std::vector<char*> argv;
};

// Runs the headless zor with an empty key script: it stops at its first
// screen. Returns milliseconds.
double runHeadless(const fs::path& home, const fs::path& keys) {
  HeadlessCommand command(home, keys);
  const auto t0 = SteadyClock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, command.binary(), nullptr, nullptr, command.argv.data(), environ) != 0) {
    std::fprintf(stderr, "zor_bench: can't start %s\n", command.binary());
    return 0;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "zor ended with status %d\n", status);
  return ms;
}

// Our writer alone, without the write to the terminal (the median of the
// repeats).
double renderOnlyNs(const Scenario& sc, ColorDepth depth, const TerminalSequences& sequences, int repeats) {
  std::vector<double> runs;
  for (int rep = 0; rep < repeats; ++rep) {
    AnsiRenderer r;
    r.setColorDepth(depth);
    r.setSequences(sequences);
    std::string out;
    long long count = 0;
    std::chrono::nanoseconds spent{0};
    const auto start = SteadyClock::now();
    while (SteadyClock::now() - start < std::chrono::milliseconds(50)) {
      for (const Sequence& q : sc.sequences) {
        out.clear();
        r.render(q.front(), TerminalSize{}, out);
        for (std::size_t i = 1; i < q.size(); ++i) {
          out.clear();
          const auto t0 = SteadyClock::now();
          r.render(q[i], TerminalSize{}, out);
          spent += SteadyClock::now() - t0;
          ++count;
        }
      }
    }
    runs.push_back(static_cast<double>(spent.count()) / static_cast<double>(count));
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// The peak resident memory of the headless zor on a key script: its own
// (VmHWM, read when it is about to exit, while a tracer holds it), not the
// peak the system keeps for the process, which counts what the process was
// before it became zor.
long peakMemoryKb(const fs::path& home, const fs::path& keys) {
  HeadlessCommand command(home, keys);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::execv(command.binary(), command.argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);  // stopped at the exec
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
  ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  long kb = 0;
  for (;;) {
    if (::waitpid(pid, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (WIFSTOPPED(status) && (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::ifstream in("/proc/" + std::to_string(pid) + "/status");
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) kb = std::atol(line.c_str() + 6);
      }
    }
    const int sig = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(sig)));
  }
  return kb;
}

// A key script of cycles through the main menu, the options menu of
// descriptive statistics and back: peak memory of the headless run.
long sessionMemoryKb(const fs::path& dir, int cycles) {
  const fs::path keys = dir / ("cycles-" + std::to_string(cycles));
  {
    std::ofstream out(keys);
    out << "N\nN\n";
    for (int i = 0; i < cycles; ++i) out << "2\n8\n";
  }
  return peakMemoryKb(dir / "home", keys);
}

struct Options {
  std::string term = "xterm-256color";
  std::string colorterm;
  std::optional<ColorDepth> colors;
  bool plain = false;
  bool silent = false;
  int repeats = 5;
};

const char* depthName(ColorDepth d) {
  switch (d) {
    case ColorDepth::Sixteen: return "16";
    case ColorDepth::Indexed256: return "256";
    case ColorDepth::Direct: return "direct";
  }
  return "?";
}

int run(const Options& o) {
  std::setlocale(LC_ALL, "C.UTF-8");  // ncurses writes UTF-8 only in a UTF-8 locale
  // The headless zor first, while the benchmark itself is small: a child's
  // peak memory counts what it started as.
  char tmpl[] = "/tmp/zor-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  const fs::path dir = tmpl;
  const fs::path keys = dir / "keys";
  std::ofstream(keys).close();
  const double firstUse = runHeadless(dir / "home", keys);
  std::vector<double> times;
  for (int i = 0; i < 21; ++i) times.push_back(runHeadless(dir / "home", keys));
  const long maxRss = peakMemoryKb(dir / "home", keys);
  std::sort(times.begin(), times.end());
  const double startup = times[times.size() / 2];
  const long shortSession = sessionMemoryKb(dir, 10);
  const long longSession = sessionMemoryKb(dir, 10000);
  std::error_code ec;
  fs::remove_all(dir, ec);

  const std::vector<Screen> small = readFrames("dsta_small");
  const std::vector<Screen> hundred = readFrames("dsta_100");
  const std::vector<Screen> options = readFrames("options_menu");
  const std::vector<Scenario> scenarios = {
      roundOf("mock_type_character", typingFrames()),
      roundOf("mock_menu_mark", menuFrames()),
      roundOf("mock_popup_open_close", popUpFrames()),
      roundOf("mock_new_full_screen", fullScreenFrames()),
      roundOf("mock_table_cursor", tableFrames()),
      recorded("dsta_small_road", small),
      recorded("typing_100_values", hundred, [](const Screen& s) { return rowStarts(s, 1, "Table Commands"); }),
      recorded("report_paged", hundred,
               [](const Screen& s) { return rowStarts(s, 1, "ZOR-") && shows(s, "hit ENTER") && !shows(s, "Output Menu"); }),
      recorded("output_menu", hundred, [](const Screen& s) { return shows(s, "Output Menu"); }),
      recorded("options_menu", options),
  };
  TerminalSequences sequences = o.plain ? TerminalSequences{} : sequencesOfTerminal(o.term);
  // A terminal that has not answered gets no repeated glyph outside ASCII.
  if (o.silent) sequences = beforeAnswers(sequences);
  std::vector<int> tabStops;
  if (!o.plain && !o.silent && o.term.rfind("xterm", 0) == 0) {
    // What a real xterm answers when the terminal face asks: side margins,
    // and tab stops every 8 columns.
    sequences.sideMargins = sequences.scrollRegion;
    for (int col = 1; col <= Screen::kCols; col += 8) tabStops.push_back(col);
  }
  OurWriter ours(o.colors ? *o.colors : colorDepthOf(o.term, o.colorterm), sequences, tabStops);
  auto theirs = makeNcursesWriter(o.term, ours.depth());
  const TerminalSequences& q = ours.sequences();
  std::printf("TERM=%s COLORTERM=%s, colours %s, REP %s, scroll regions %s, side margins %s, tabs %s, %d repeats\n",
              o.term.c_str(), o.colorterm.empty() ? "(not set)" : o.colorterm.c_str(), depthName(ours.depth()),
              q.repeat == TerminalSequences::Repeat::None ? "no" : "yes", q.scrollRegion ? "yes" : "no",
              q.sideMargins ? "yes" : "no", ours.renderer().tabStops().empty() ? "no" : "yes", o.repeats);
  std::printf("%-22s %6s %8s %8s %8s %6s %6s %6s %6s %6s %6s %8s %8s\n", "scenario", "frames", "ours", "ncurses",
              "limit", "exact", "/ncur", "/limit", "/end", "writes", "nc_wr", "ours_ns", "nc_ns");
  bool bytesOk = true;
  int dearer = 0;
  int dearerAnswered = 0;
  int frames = 0;
  double keystrokeNs = 0;
  std::vector<std::string> renderNs;
  for (const Scenario& sc : scenarios) {
    const Figures a = count(ours, sc);
    const Figures b = count(*theirs, sc);
    const double aNs = timePerFrame(ours, sc, o.repeats);
    const double bNs = timePerFrame(*theirs, sc, o.repeats);
    std::printf("%-22s %6d %8.1f %8.1f %8.1f %5.0f%% %6.2f %6.2f %6.2f %6.2f %6.2f %8.0f %8.0f\n", sc.name.c_str(),
                sc.counted(), a.bytes, b.bytes, a.limit, 100 * a.exact, a.bytes / b.bytes, a.bytes / a.limit,
                a.bytes / a.limitEnd, a.writes, b.writes, aNs, bNs);
    std::fflush(stdout);
    if (a.bytes > b.bytes) bytesOk = false;
    dearer += a.dearer;
    dearerAnswered += a.dearerAnswered;
    frames += sc.counted();
    if (sc.name == "typing_100_values") keystrokeNs = aNs;
    char line[96];
    std::snprintf(line, sizeof line, "%s %.0f", sc.name.c_str(), renderOnlyNs(sc, ours.depth(), ours.sequences(), o.repeats));
    renderNs.push_back(line);
  }
  std::printf("frames that cost more than without REP, scroll regions, side margins and tabs: %d of %d; "
              "than without side margins and tabs: %d\n",
              dearer, frames, dearerAnswered);
  std::printf("our writer alone, without the write to the terminal (ns per frame):");
  for (const auto& r : renderNs) std::printf(" %s", r.c_str());
  std::printf("\n");
  theirs.reset();

  std::printf("startup_first_screen_ms %.1f (first use, laying down the drives: %.1f)\n", startup, firstUse);
  std::printf("resident_memory_kb %ld\n", maxRss);
  std::printf("session_peak_memory_kb 10 cycles %ld, 10000 cycles %ld\n", shortSession, longSession);
  std::printf("targets: bytes <= ncurses %s; keystroke frame %.1f us < 20 %s; start-up %.1f ms < 20 %s; "
              "memory %.1f MB < 10 %s; long session within 10%% %s\n",
              bytesOk ? "met" : "MISSED", keystrokeNs / 1000.0, keystrokeNs < 20000 ? "met" : "MISSED", startup,
              startup < 20 ? "met" : "MISSED", maxRss / 1024.0, maxRss < 10 * 1024 ? "met" : "MISSED",
              longSession <= shortSession * 1.1 ? "met" : "MISSED");
  return 0;
}

}  // namespace
}  // namespace zor::bench

int main(int argc, char** argv) {
  zor::bench::Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--term" && i + 1 < argc) {
      o.term = argv[++i];
    } else if (a == "--colorterm" && i + 1 < argc) {
      o.colorterm = argv[++i];
    } else if (a == "--colors" && i + 1 < argc) {
      const std::string v = argv[++i];
      if (v == "16") {
        o.colors = zor::ColorDepth::Sixteen;
      } else if (v == "256") {
        o.colors = zor::ColorDepth::Indexed256;
      } else if (v == "direct") {
        o.colors = zor::ColorDepth::Direct;
      } else {
        std::fprintf(stderr, "zor_bench: --colors is 16, 256 or direct\n");
        return 2;
      }
    } else if (a == "--plain") {
      o.plain = true;
    } else if (a == "--silent") {
      o.silent = true;
    } else if (a == "--repeat" && i + 1 < argc) {
      o.repeats = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: zor_bench [--term TERM] [--colorterm VALUE] [--colors 16|256|direct] [--plain] [--silent] "
                   "[--repeat N]\n");
      return 2;
    }
  }
  return zor::bench::run(o);
}
