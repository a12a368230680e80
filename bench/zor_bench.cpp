// The terminal writer benchmark. For each scenario, frames made by the
// console routines the programs use go through our writer and through an
// ncurses peer, each into a pseudo-terminal of 80 x 25; it prints one line per
// scenario:
//
//   scenario ours_bytes ncurses_bytes ours_ns ncurses_ns
//
// (bytes and nanoseconds per frame; the time includes writing to the
// pseudo-terminal), then the start-up time to the first screen and the
// resident memory of the headless zor.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/peers.h"
#include "platform/ansi_renderer.h"
#include "framework/shared_state.h"
#include "framework/start_texts.h"
#include "framework/ui.h"
#include "platform/console.h"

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

struct Result {
  double bytesPerFrame = 0;
  double nsPerFrame = 0;
};

// The frames go round: the first is drawn and settled, one round is counted,
// then rounds are timed.
Result measure(Peer& peer, const std::vector<Screen>& frames) {
  peer.frame(frames.back());
  peer.frame(frames.front());
  peer.settle();
  const long long before = peer.bytes();
  for (std::size_t i = 1; i <= frames.size(); ++i) peer.frame(frames[i % frames.size()]);
  peer.settle();
  Result r;
  r.bytesPerFrame = static_cast<double>(peer.bytes() - before) / static_cast<double>(frames.size());
  long long count = 0;
  std::chrono::nanoseconds spent{0};
  const auto start = SteadyClock::now();
  while (SteadyClock::now() - start < std::chrono::milliseconds(300) || count < 200) {
    for (std::size_t i = 1; i <= frames.size(); ++i) {
      const auto t0 = SteadyClock::now();
      peer.frame(frames[i % frames.size()]);
      spent += SteadyClock::now() - t0;
      ++count;
    }
  }
  peer.settle();
  r.nsPerFrame = static_cast<double>(spent.count()) / static_cast<double>(count);
  return r;
}

// Runs the headless zor with an empty key script: it stops at its first
// screen. Returns milliseconds; maxRssKb gets its peak resident memory.
double runHeadless(const fs::path& home, const fs::path& keys, long* maxRssKb) {
  const auto t0 = SteadyClock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    std::string bin = ZOR_BINARY;
    std::string k = keys.string();
    std::string h = home.string();
    char* argv[] = {bin.data(), const_cast<char*>("--keys"), k.data(), const_cast<char*>("--home"), h.data(), nullptr};
    ::execv(bin.c_str(), argv);
    ::_exit(127);
  }
  int status = 0;
  struct rusage use{};
  ::wait4(pid, &status, 0, &use);
  const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
  if (maxRssKb) *maxRssKb = use.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "zor ended with status %d\n", status);
  return ms;
}

// Our writer alone, without the write to the terminal.
double renderOnlyNs(const std::vector<Screen>& frames) {
  AnsiRenderer r;
  std::string out;
  r.render(frames.front(), TerminalSize{}, out);
  long long count = 0;
  const auto start = SteadyClock::now();
  while (SteadyClock::now() - start < std::chrono::milliseconds(200)) {
    for (std::size_t i = 1; i <= frames.size(); ++i) {
      out.clear();
      r.render(frames[i % frames.size()], TerminalSize{}, out);
      ++count;
    }
  }
  return std::chrono::duration<double, std::nano>(SteadyClock::now() - start).count() / static_cast<double>(count);
}

int run() {
  std::setlocale(LC_ALL, "C.UTF-8");  // ncurses writes UTF-8 only in a UTF-8 locale
  struct Scenario {
    const char* name;
    std::function<std::vector<Screen>()> frames;
  };
  const Scenario scenarios[] = {
      {"type_character", typingFrames},
      {"menu_mark", menuFrames},
      {"popup_open_close", popUpFrames},
      {"new_full_screen", fullScreenFrames},
      {"table_cursor", tableFrames},
  };
  auto ours = makeOurWriter();
  auto theirs = makeNcursesWriter();
  std::printf("scenario ours_bytes ncurses_bytes ours_ns ncurses_ns\n");
  bool bytesOk = true;
  double keystrokeNs = 0;
  std::vector<std::string> renderNs;
  for (const Scenario& s : scenarios) {
    std::vector<Screen> frames = s.frames();
    Result a = measure(*ours, frames);
    Result b = measure(*theirs, frames);
    std::printf("%s %.1f %.1f %.0f %.0f\n", s.name, a.bytesPerFrame, b.bytesPerFrame, a.nsPerFrame, b.nsPerFrame);
    std::fflush(stdout);
    if (a.bytesPerFrame > b.bytesPerFrame) bytesOk = false;
    if (std::string(s.name) == "type_character") keystrokeNs = a.nsPerFrame;
    renderNs.push_back(std::string(s.name) + " " + std::to_string(static_cast<long>(renderOnlyNs(frames))));
  }
  std::printf("our writer alone, without the write to the terminal (ns per frame):");
  for (const auto& r : renderNs) std::printf(" %s", r.c_str());
  std::printf("\n");
  theirs.reset();

  char tmpl[] = "/tmp/zor-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  const fs::path dir = tmpl;
  const fs::path keys = dir / "keys";
  std::ofstream(keys).close();
  long rss = 0;
  const double firstUse = runHeadless(dir / "home", keys, &rss);
  std::vector<double> times;
  long maxRss = 0;
  for (int i = 0; i < 21; ++i) {
    times.push_back(runHeadless(dir / "home", keys, &rss));
    maxRss = std::max(maxRss, rss);
  }
  std::sort(times.begin(), times.end());
  const double startup = times[times.size() / 2];
  std::error_code ec;
  fs::remove_all(dir, ec);

  std::printf("startup_first_screen_ms %.1f (first use, laying down the drives: %.1f)\n", startup, firstUse);
  std::printf("resident_memory_kb %ld\n", maxRss);
  std::printf("targets: bytes <= ncurses %s; keystroke frame %.1f us < 20 %s; start-up %.1f ms < 20 %s; "
              "memory %.1f MB < 10 %s\n",
              bytesOk ? "met" : "MISSED", keystrokeNs / 1000.0, keystrokeNs < 20000 ? "met" : "MISSED", startup,
              startup < 20 ? "met" : "MISSED", maxRss / 1024.0, maxRss < 10 * 1024 ? "met" : "MISSED");
  return 0;
}

}  // namespace
}  // namespace zor::bench

int main() { return zor::bench::run(); }
