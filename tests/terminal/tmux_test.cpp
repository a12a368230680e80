// The built zor in a real terminal: a detached tmux session with its own
// server runs a shell, the shell starts zor; the first screen shows centred,
// follows resizes, and after Ctrl-C the shell has its terminal back as it was;
// a block pasted into the table editor fills its cells; a listing that
// scrolls and screens of box lines, drawn with the scroll regions and
// repeated glyphs that TERM's entry declares, show in tmux as they do
// headless; asked what it has, tmux says nothing, and the table editor's
// grid scrolls without side margins.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char kTitle[] = " Z.O.R.  -  Statistics for the Introductory Course";

std::string findTmux() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path p = fs::path(dir.empty() ? "." : dir) / "tmux";
    if (::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

// A tmux server of our own (its own socket), killed at the end.
class Tmux {
 public:
  Tmux(std::string binary, const fs::path& home)
      : binary_(std::move(binary)), socket_("zor-test-" + std::to_string(::getpid())), home_(home) {}
  ~Tmux() { run({"kill-server"}); }

  // Runs a tmux command; returns its exit status, fills what it printed.
  int run(const std::vector<std::string>& args, std::string* out = nullptr) const {
    int pipefd[2];
    if (::pipe(pipefd) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(pipefd[1], 1);
      int devnull = ::open("/dev/null", O_RDWR);
      ::dup2(devnull, 0);
      ::dup2(devnull, 2);
      ::close(pipefd[0]);
      ::close(pipefd[1]);
      std::vector<std::string> all = {binary_, "-L", socket_, "-f", "/dev/null"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      std::string pathEnv = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
      std::string homeEnv = "HOME=" + home_.string();
      std::string ps1 = "PS1=zt$ ";
      std::string term = "TERM=xterm-256color";
      std::string lang = "LANG=C.UTF-8";
      std::string shell = "SHELL=/bin/sh";
      std::vector<char*> envp = {pathEnv.data(), homeEnv.data(), ps1.data(), term.data(), lang.data(), shell.data(),
                                 nullptr};
      ::execve(binary_.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(pipefd[1]);
    std::string text;
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(pipefd[0], buf, sizeof buf);
      if (n > 0) {
        text.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> pane() const {
    std::string out;
    run({"capture-pane", "-p", "-t", "zt"}, &out);
    std::vector<std::string> lines;
    std::stringstream ss(out);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
  }
  std::string paneText() const {
    std::string all;
    for (const auto& l : pane()) all += l + "\n";
    return all;
  }
  std::string format(const std::string& f) const {
    std::string out;
    run({"display-message", "-p", "-t", "zt", f}, &out);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // Waits until the pane shows the condition; false after the time limit.
  template <typename Pred>
  bool waitFor(Pred pred, std::chrono::seconds limit = 60s) const {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (pred(pane())) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  bool waitForText(const std::string& text, std::chrono::seconds limit = 60s) const {
    return waitFor(
        [&](const std::vector<std::string>& lines) {
          for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) return true;
          }
          return false;
        },
        limit);
  }
  void type(const std::string& text) const {
    run({"send-keys", "-t", "zt", "-l", text});
    run({"send-keys", "-t", "zt", "Enter"});
  }
  // Pastes text as a terminal does, with the paste marks when the program in
  // the pane asked for them.
  void paste(const std::string& text) const {
    run({"set-buffer", "-b", "zp", text});
    run({"paste-buffer", "-p", "-b", "zp", "-t", "zt"});
  }

 private:
  std::string binary_;
  std::string socket_;
  fs::path home_;
};

// The row (0-based) and column where the title line starts, or -1.
std::pair<int, int> titleAt(const std::vector<std::string>& lines) {
  for (std::size_t r = 0; r < lines.size(); ++r) {
    auto c = lines[r].find(kTitle);
    if (c != std::string::npos) return {static_cast<int>(r), static_cast<int>(c)};
  }
  return {-1, -1};
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A shell in a session of 100 x 30 starts zor on a home folder of its own;
// true once zor's first screen shows.
bool startZor(const Tmux& t, const fs::path& home) {
  if (t.run({"new-session", "-d", "-s", "zt", "-x", "100", "-y", "30", "sh"}) != 0) return false;
  if (!t.waitForText("zt$")) return false;
  t.type(quoted(ZOR_BINARY) + " --home " + quoted(home.string()));
  return t.waitFor([](const auto& lines) { return titleAt(lines).first >= 0; });
}

// The shell's prompt is the last line that shows something.
bool promptIsBack(const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->find_first_not_of(' ') != std::string::npos) return it->rfind("zt$", 0) == 0 && it->size() <= 4;
  }
  return false;
}

// A tmux server of the test's own, with zor started in its shell.
class RealTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tmux = findTmux();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
    server = std::make_unique<Tmux>(tmux, dir.path());
    ASSERT_TRUE(startZor(*server, home)) << server->paneText();
  }

  TempDir dir;
  const fs::path home = dir.path() / "home";
  std::unique_ptr<Tmux> server;
};

TEST_F(RealTerminal, ZorShowsItsScreenInTmuxAndCtrlCGivesTheTerminalBack) {
  const Tmux& t = *server;
  // Centred in 100 x 30: two rows above, ten columns to the left.
  EXPECT_EQ(titleAt(t.pane()), std::make_pair(2, 10)) << t.paneText();
  EXPECT_EQ(t.format("#{alternate_on}"), "1") << "the alternate screen";
  // The cursor is hidden, or it is the platform line input's, just after its "? ".
  if (t.format("#{cursor_flag}") == "1") {
    const int x = std::atoi(t.format("#{cursor_x}").c_str());
    const int y = std::atoi(t.format("#{cursor_y}").c_str());
    const auto lines = t.pane();
    ASSERT_LT(y, static_cast<int>(lines.size())) << t.paneText();
    ASSERT_GE(x, 12);
    EXPECT_EQ(lines[y].substr(static_cast<std::size_t>(x - 2), 1), "?") << "cursor at " << x << "," << y << "\n"
                                                                        << t.paneText();
  }
  EXPECT_TRUE(fs::exists(home / "A")) << "first use laid down drive A";

  // A resize redraws, centred in the new size; too small shows the notice.
  t.run({"resize-window", "-t", "zt", "-x", "120", "-y", "40"});
  EXPECT_TRUE(t.waitFor([](const auto& lines) { return titleAt(lines) == std::make_pair(7, 20); })) << t.paneText();
  t.run({"resize-window", "-t", "zt", "-x", "70", "-y", "20"});
  EXPECT_TRUE(t.waitForText("needs a terminal of at least 80 x 25")) << t.paneText();
  t.run({"resize-window", "-t", "zt", "-x", "100", "-y", "30"});
  EXPECT_TRUE(t.waitFor([](const auto& lines) { return titleAt(lines) == std::make_pair(2, 10); })) << t.paneText();

  t.run({"send-keys", "-t", "zt", "C-c"});
  // The shell's prompt is back; it answers: zor ended by the interrupt.
  EXPECT_TRUE(t.waitFor(promptIsBack)) << t.paneText();
  t.type("echo zor-status=$?");
  ASSERT_TRUE(t.waitForText("zor-status=130")) << t.paneText();
  EXPECT_EQ(titleAt(t.pane()).first, -1) << "the screen went with the alternate screen";
  EXPECT_EQ(t.format("#{alternate_on}"), "0");
  EXPECT_EQ(t.format("#{cursor_flag}"), "1");

  // The shell answers and its terminal is cooked again.
  const fs::path stty = dir.path() / "stty.txt";
  t.type("stty -a > " + quoted(stty.string()) + "; echo ALIVE-$((6*7))");
  ASSERT_TRUE(t.waitForText("ALIVE-42")) << t.paneText();
  std::ifstream in(stty);
  std::stringstream all;
  all << in.rdbuf();
  std::vector<std::string> words;
  for (std::string w; all >> w;) {
    while (!w.empty() && w.back() == ';') w.pop_back();
    words.push_back(w);
  }
  auto has = [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  EXPECT_TRUE(has("icanon")) << all.str();
  EXPECT_TRUE(has("echo")) << all.str();
  EXPECT_TRUE(has("isig")) << all.str();
  EXPECT_TRUE(has("opost")) << all.str();
  EXPECT_TRUE(has("icrnl")) << all.str();
}

// Keys: the I/O set-up, the notices and the structure charts declined,
// module 7 (bi-variate regression), 1 (keyboard entry), 4 points, alpha .05,
// the critical value 4.3, the names X and Y, End, Y: the table editor.
TEST_F(RealTerminal, ABlockPastedIntoTheTableEditorFillsItsCellsAndTheShellGetsNoPasteMarksAfter) {
  const Tmux& t = *server;
  t.run({"send-keys", "-t", "zt", "-l", "N\r\rN\r7\r1\r4\r.05\r4.3\rX\rY\r"});
  t.run({"send-keys", "-t", "zt", "End"});
  t.run({"send-keys", "-t", "zt", "-l", "Y\r"});
  ASSERT_TRUE(t.waitForText("Enter Data Values")) << t.paneText();

  // Two rows of two cells, as a spreadsheet copies them (tabs, line ends).
  t.paste("1.5\t2\n3\t-4\n");
  // Grid row j is screen row j + 4 and its cells start at column 16, each 13
  // wide; the screen is centred two rows down and ten columns right. The pane
  // is captured as UTF-8 (the frame's lines take three bytes a character),
  // without the blanks at the ends of its lines.
  auto cell = [](const std::vector<std::string>& lines, int row, int column) {
    const std::size_t r = static_cast<std::size_t>(row + 4 + 1);
    if (r >= lines.size()) return std::string();
    std::string text;
    int at = 0;  // the character's column, from 0
    const int first = 10 + 15 + (column - 1) * 13;
    for (unsigned char b : lines[r]) {
      if ((b & 0xC0) != 0x80) ++at;
      if (at > first && at <= first + 13) text += static_cast<char>(b);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  const bool filled = t.waitFor(
      [&](const std::vector<std::string>& lines) {
        return cell(lines, 1, 1) == "        1.500" && cell(lines, 1, 2) == "        2" &&
               cell(lines, 2, 1) == "        3" && cell(lines, 2, 2) == "       -4";
      },
      20s);
  EXPECT_TRUE(filled) << t.paneText();
  // Typing goes on as before: the cursor stands at the next row's first cell.
  t.run({"send-keys", "-t", "zt", "-l", "9\r"});
  EXPECT_TRUE(t.waitFor([&](const auto& lines) { return cell(lines, 3, 1) == "        9"; }, 20s)) << t.paneText();

  t.run({"send-keys", "-t", "zt", "C-c"});
  ASSERT_TRUE(t.waitFor(promptIsBack)) << t.paneText();
  // A paste into the shell now comes without marks: the terminal was given
  // back with bracketed paste off.
  const fs::path got = dir.path() / "pasted.txt";
  t.type("cat -v > " + quoted(got.string()));
  t.paste("after\n");
  t.run({"send-keys", "-t", "zt", "C-d"});
  t.type("echo DONE-$((6*7))");
  ASSERT_TRUE(t.waitForText("DONE-42")) << t.paneText();
  std::ifstream in(got);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "after\n");
}

// The road to the file name of a results file to save: the example problem
// of descriptive statistics run, its output to the data disk. With 90 results
// files there, the listing of their names scrolls up four rows, a row at a
// time, before the name is asked for.
struct Step {
  const char* waitFor;  // what the screen shows that reads the key
  const char* key;      // typed, then ENTER
};
const Step kToTheListing[] = {
    {"Want to change drives", "N"},
    {"Structure Charts", "N"},
    {"Enter the number (1-13)", "2"},
    {"ENTER EXAMPLE PROBLEM", "3"},
    {"selection from menu & hit ENTER ?", "7"},
    {"Convert Raw Data to Group Data", "N"},
    {"Enter letter from output menu", "D"},
};
constexpr char kClock[] = "2024-03-01 10:00:00";

// The screen a key script ends on, headless, as the pane shows it: centred
// in 100 columns, without the blanks at the ends of its lines.
std::vector<std::string> headlessScreen(const fs::path& home, const fs::path& dir, const std::string& keys) {
  std::ofstream(dir / "road.keys") << keys;
  const fs::path screenFile = dir / "screen.txt";
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", (dir / "road.keys").string(), "--screen", screenFile.string(),
                    "--clock", kClock}),
            0);
  std::vector<std::string> want;
  std::stringstream screenText(fileText(screenFile));
  for (std::string line; std::getline(screenText, line);) want.push_back(trimmed("          " + line));
  return want;
}

// A session of 100 x 30 with a shell whose prompt shows; what the programs
// in it write goes to the file it returns.
fs::path startKeepingWhatIsSent(const Tmux& t, const fs::path& dir) {
  const fs::path sent = dir / "sent.bytes";
  EXPECT_EQ(t.run({"new-session", "-d", "-s", "zt", "-x", "100", "-y", "30", "sh"}), 0);
  EXPECT_TRUE(t.waitForText("zt$")) << t.paneText();
  EXPECT_EQ(t.run({"pipe-pane", "-o", "-t", "zt", "cat >> " + quoted(sent.string())}), 0);
  return sent;
}

void layDownHome(const fs::path& home) {
  const fs::path none = home.parent_path() / (home.filename().string() + ".keys");
  std::ofstream(none).close();
  ASSERT_EQ(runZor({"--home", home.string(), "--keys", none.string()}), 0);
  for (int i = 1; i <= 90; ++i) std::ofstream(home / "B" / ("O-R" + std::to_string(i))) << "x\r\n";
}

TEST(RealTerminalListing, AScrolledListingAndBoxLinesShowInTmuxAsTheyDoHeadless) {
  const std::string tmux = findTmux();
  if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
  const std::regex rep("\x1b\\[[0-9]+b");
  const std::regex region("\x1b\\[[0-9]*;[0-9]+r");
  // tmux's own TERM (tmux-256color: scroll regions, no REP), xterm's, whose
  // REP tmux carries out too, and xterm's with $TMUX unset, as when tmux is
  // reached over ssh: zor asks, tmux says nothing, and REP stays with ASCII
  // glyphs all the same.
  for (const std::string term : {"", "xterm-256color", "xterm-256color, TMUX unset"}) {
    SCOPED_TRACE(term.empty() ? "tmux's own TERM" : "TERM=" + term);
    const bool unset = term.find("TMUX unset") != std::string::npos;
    TempDir dir;
    const fs::path headlessHome = dir.path() / "headless";
    const fs::path tmuxHome = dir.path() / "tmux";
    layDownHome(headlessHome);
    layDownHome(tmuxHome);

    // The screen the road ends on, headless.
    std::string keys;
    for (const Step& step : kToTheListing) keys += std::string(step.key) + "\n";
    const std::vector<std::string> want = headlessScreen(headlessHome, dir.path(), keys);
    ASSERT_EQ(want.size(), 25u);
    ASSERT_NE(want[17].find("O-R90"), std::string::npos) << "the listing scrolled up four rows";

    // The same road typed into zor in tmux, what zor writes kept.
    Tmux t(tmux, dir.path());
    const fs::path sent = startKeepingWhatIsSent(t, dir.path());
    t.type(std::string(unset ? "env -u TMUX " : "") + "TERMINFO=" + quoted(ZOR_TEST_DATA_DIR "/terminfo") +
           (term.empty() ? "" : " TERM=xterm-256color") + " " + quoted(ZOR_BINARY) + " --home " +
           quoted(tmuxHome.string()) + " --clock " + quoted(kClock));
    for (const Step& step : kToTheListing) {
      // Keys typed ahead wait for the screen that reads them, as they do
      // headless.
      ASSERT_TRUE(t.waitForText(step.waitFor)) << step.waitFor << "\n" << t.paneText();
      t.type(step.key);
    }
    ASSERT_TRUE(t.waitForText("FILE NAME:")) << t.paneText();
    const std::vector<std::string> pane = t.pane();
    ASSERT_GE(pane.size(), 27u);
    for (int r = 0; r < 25; ++r) EXPECT_EQ(trimmed(pane[static_cast<std::size_t>(2 + r)]), want[static_cast<std::size_t>(r)]) << "row " << r + 1;

    std::string bytes;
    for (int i = 0; i < 100 && !std::regex_search(bytes = fileText(sent), region); ++i) std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(std::regex_search(bytes, region)) << "the listing scrolled in a scroll region";
    // REP only where TERM's entry has it, and inside tmux only after an ASCII
    // glyph: tmux repeats no other.
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), rep); it != std::sregex_iterator(); ++it) {
      EXPECT_FALSE(term.empty()) << "REP with tmux's own TERM";
      EXPECT_LT(static_cast<unsigned char>(bytes[static_cast<std::size_t>(it->position() - 1)]), 0x80)
          << "REP after a glyph that is not ASCII";
    }
    t.run({"send-keys", "-t", "zt", "C-c"});
  }
}

// zor started in tmux as if it were not ($TMUX unset; TERM tmux's own, so
// that no REP of box lines goes to it) asks the terminal what it has; tmux,
// which carries out no side margins, answers nothing, so 20 values typed
// into the table editor scroll its grid without side margins or tabs, and
// the screen is the one headless gives.
TEST(RealTerminalAsked, TmuxSaysNothingAndTheGridScrollsAsHeadlessWithoutSideMarginsOrTabs) {
  const std::string tmux = findTmux();
  if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
  const char* values[] = {"11",   "48.3", "85.6", "25.9", "62.2", "2.5",  "39.8", "76.1", "16.4", "53.7",
                          "90",   "30.3", "67.6", "7.9",  "44.2", "81.5", "21.8", "58.1", "95.4", "35.7"};
  const Step road[] = {
      {"Want to change drives", "N"},    {"Structure Charts", "N"},
      {"Enter the number (1-13)", "2"},  {"ENTER DATA FROM KEYBOARD", "1"},
      {"Raw or Group Data", "R"},        {"Number of Data Points", "20"},
      {"Enter Variable Name", "Score"},  {"Is the problem set up correctly", "Y"},
  };
  TempDir dir;
  const fs::path headlessHome = dir.path() / "headless";
  const fs::path tmuxHome = dir.path() / "tmux";
  layDownHome(headlessHome);
  layDownHome(tmuxHome);
  std::string keys;
  for (const Step& step : road) keys += std::string(step.key) + "\n";
  std::string typed;
  for (const char* v : values) typed += std::string(v) + "\r";
  for (const char* v : values) keys += std::string(v) + "\n";
  const std::vector<std::string> want = headlessScreen(headlessHome, dir.path(), keys);
  ASSERT_EQ(want.size(), 25u);
  ASSERT_NE(want[4].find(" 5       62.200"), std::string::npos) << "the grid scrolled four rows";

  Tmux t(tmux, dir.path());
  const fs::path sent = startKeepingWhatIsSent(t, dir.path());
  t.type("env -u TMUX TERMINFO=" + quoted(ZOR_TEST_DATA_DIR "/terminfo") + " TERM=tmux-256color " +
         quoted(ZOR_BINARY) + " --home " + quoted(tmuxHome.string()) + " --clock " + quoted(kClock));
  for (const Step& step : road) {
    ASSERT_TRUE(t.waitForText(step.waitFor)) << step.waitFor << "\n" << t.paneText();
    t.type(step.key);
  }
  ASSERT_TRUE(t.waitForText("Table Commands")) << t.paneText();
  t.run({"send-keys", "-t", "zt", "-l", typed});
  const bool same = t.waitFor(
      [&](const std::vector<std::string>& pane) {
        if (pane.size() < 27) return false;
        for (int r = 0; r < 25; ++r) {
          if (trimmed(pane[static_cast<std::size_t>(2 + r)]) != want[static_cast<std::size_t>(r)]) return false;
        }
        return true;
      },
      30s);
  const std::vector<std::string> pane = t.pane();
  ASSERT_GE(pane.size(), 27u);
  for (int r = 0; r < 25 && !same; ++r) {
    EXPECT_EQ(trimmed(pane[static_cast<std::size_t>(2 + r)]), want[static_cast<std::size_t>(r)]) << "row " << r + 1;
  }
  t.run({"send-keys", "-t", "zt", "C-c"});
  ASSERT_TRUE(t.waitFor(promptIsBack)) << t.paneText();
  const std::string bytes = fileText(sent);
  EXPECT_NE(bytes.find("\x1b[?69$p"), std::string::npos) << "asked whether it has side margins";
  EXPECT_NE(bytes.find("\x1b[2$w"), std::string::npos) << "asked for the tab stops";
  EXPECT_EQ(bytes.find("\x1b[?69h"), std::string::npos) << "no answer, no side margins";
  EXPECT_FALSE(std::regex_search(bytes, std::regex("\x1b\\[[0-9;]*s"))) << "no DECSLRM";
  EXPECT_EQ(bytes.find('\t'), std::string::npos) << "no answer, no tabs";
}

}  // namespace
}  // namespace zor::test
