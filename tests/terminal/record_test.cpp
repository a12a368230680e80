// A session of the built zor typed on a pseudo-terminal and recorded with
// --record, then replayed headless from the recording into a fresh home: the
// replay ends on the screen the session ended on, with the same attributes and
// the same saved files, also when the session was cut by a signal.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/test_machine.h"
#include "tests/terminal/ansi_terminal.h"
#include "tests/terminal/pty.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The built zor running on a pseudo-terminal of 80 x 25, as a user's window.
class Session {
 public:
  explicit Session(const std::vector<std::string>& args) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pty_.slave, 0);
      ::dup2(pty_.slave, 1);
      const int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 2);
      std::vector<std::string> all = {ZOR_BINARY};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      std::string path = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
      std::string term = "TERM=xterm";
      std::string lang = "LANG=C.UTF-8";
      std::vector<char*> envp = {path.data(), term.data(), lang.data(), nullptr};
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Session() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Waits until the window shows the text somewhere; false after 20 seconds.
  bool shows(const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
      for (int r = 1; r <= terminal.rows(); ++r) {
        if (terminal.rowText(r).find(text) != std::string::npos) return true;
      }
      terminal.feed(pty_.output(20));
    }
    return false;
  }
  void type(std::string_view keys) { pty_.type(keys); }
  // What the window shows, in the form of a --screen file.
  std::string window() const {
    std::string all;
    for (int r = 1; r <= terminal.rows(); ++r) all += terminal.rowText(r) + "\n";
    return all;
  }
  // The window is closed: the terminal goes away under the run.
  void closeWindow() {
    ::close(pty_.master);
    pty_.master = -1;
  }
  // Waits for the run to end; its wait status.
  int end() {
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
      if (pty_.master >= 0) pty_.output(5);
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return status;
      }
      std::this_thread::sleep_for(5ms);
    }
    ADD_FAILURE() << "the session did not end";
    return -1;
  }
  pid_t pid() const { return pid_; }

  AnsiTerminal terminal{25, 80};

 private:
  Pty pty_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

TEST(Recording, ASessionWithTheTableEditorAndASavedFileReplaysToTheSameScreenAttributesAndFile) {
  TempDir dir;
  const fs::path recording = dir.path() / "session.keys";
  Session s({"--home", (dir.path() / "session").string(), "--record", recording.string(), "--printer",
             (dir.path() / "printer1").string(), "--screen", (dir.path() / "screen1").string(), "--attrs",
             (dir.path() / "attrs1").string()});
  // The road of a descriptive-statistics problem, typed as a student would,
  // each answer once its question shows.
  const std::pair<const char*, const char*> road[] = {
      {"INPUT/OUTPUT", "N\n\nN\n"},              // no change of drives, the notices, no structure charts
      {"M A I N", "2\n1\n"},                     // descriptive statistics, keyboard entry
      {"Raw or Group Data", "R\n4\nSCORE\nY\n"},  // raw data, 4 points, the name, set up correctly
      {"Enter Raw Data", "3\n1\n{2\n2\n\x1b[A\x1b[BF"},  // the table: 3, 1, "{" refused, 2, 2, Up, Down, finished
      {"Create a disk file", "Y\n"},
      {"FILE NAME:", "TEST1\n"},
      {"THIS PROGRAM COMPUTES", "7\n"},           // run
      {"Convert Raw Data", "Y\n2\n1\nY\n"},       // into 2 groups from 1, the computed interval
      {"Output Menu", "S\n"},                     // the report on the screen
  };
  for (const auto& [question, answer] : road) {
    ASSERT_TRUE(s.shows(question)) << question << "\n" << s.window();
    // The report is asked for a second later than the session began: its
    // heading shows the start time all the same.
    if (std::string_view(question) == "Output Menu") std::this_thread::sleep_for(1100ms);
    s.type(answer);
  }
  ASSERT_TRUE(s.shows("Information Entered")) << s.window();
  const std::string seen = s.window();
  s.closeWindow();
  const int status = s.end();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // The recording starts with the session's start time, the clock of its
  // report headings.
  const std::string keys = readHostFile(recording);
  ASSERT_EQ(keys.rfind("{CLOCK ", 0), 0u) << keys;
  const auto start = Clock::parse(keys.substr(7, 19));
  ASSERT_TRUE(start) << keys;
  Clock at;
  at.freeze(*start);
  EXPECT_NE(seen.find(at.dateText() + " - " + at.timeText()), std::string::npos) << seen;
  EXPECT_NE(keys.find("3\n1\n{{2\n2\n{UP}{DOWN}FY\nTEST1\n7\n"), std::string::npos) << keys;

  const fs::path replayHome = dir.path() / "replay";
  ASSERT_EQ(runZor({"--home", replayHome.string(), "--keys", recording.string(), "--printer",
                    (dir.path() / "printer2").string(), "--screen", (dir.path() / "screen2").string(), "--attrs",
                    (dir.path() / "attrs2").string()}),
            0);
  EXPECT_EQ(readHostFile(dir.path() / "screen2"), seen) << "what the student saw";
  EXPECT_EQ(readHostFile(dir.path() / "screen2"), readHostFile(dir.path() / "screen1"));
  EXPECT_EQ(readHostFile(dir.path() / "attrs2"), readHostFile(dir.path() / "attrs1"));
  const std::string saved = readHostFile(dir.path() / "session" / "B" / "I-TEST1");
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(readHostFile(replayHome / "B" / "I-TEST1"), saved);
}

TEST(Recording, ARandomNumberSessionReplaysToTheSameNumbersAndTheSameSavedTable) {
  TempDir dir;
  const fs::path recording = dir.path() / "random.keys";
  Session s({"--home", (dir.path() / "session").string(), "--record", recording.string()});
  ASSERT_TRUE(s.shows("INPUT/OUTPUT")) << s.window();
  s.type("N\n\nN\n");
  ASSERT_TRUE(s.shows("M A I N")) << s.window();
  // The program seeds its generator from the clock when it starts, a second
  // and more after the session began: the session's clock stands still, so
  // the replay seeds it alike.
  std::this_thread::sleep_for(1100ms);
  s.type("4\n1\n");
  ASSERT_TRUE(s.shows("Output Menu")) << s.window();
  s.type("S\n");
  ASSERT_TRUE(s.shows("rows of random digits")) << s.window();
  s.type("12\n");
  ASSERT_TRUE(s.shows("Random Numbers")) << s.window();
  const std::string table = s.window();
  s.type("\nY\n");
  ASSERT_TRUE(s.shows("FILE NAME:")) << s.window();
  s.type("RNUM\n");
  ASSERT_TRUE(s.shows("GENERATE RANDOM NUMBERS")) << s.window();
  s.closeWindow();
  const int status = s.end();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const fs::path replayHome = dir.path() / "replay";
  const fs::path trace = dir.path() / "trace";
  ASSERT_EQ(runZor({"--home", replayHome.string(), "--keys", recording.string(), "--trace", trace.string()}), 0);
  // The table's screen is among the replay's screens, number for number.
  EXPECT_NE(readHostFile(trace).find(table), std::string::npos) << table;
  const std::string saved = readHostFile(dir.path() / "session" / "B" / "I-RNUM");
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(readHostFile(replayHome / "B" / "I-RNUM"), saved);
}

TEST(Recording, ASessionCutBySigtermReplaysUpToTheCut) {
  TempDir dir;
  const fs::path recording = dir.path() / "cut.keys";
  Session s({"--home", (dir.path() / "session").string(), "--record", recording.string()});
  ASSERT_TRUE(s.shows("INPUT/OUTPUT")) << s.window();
  s.type("N\n\nN\n2\n1\n");
  ASSERT_TRUE(s.shows("Raw or Group Data")) << s.window();
  s.type("R\n4\nSCO");
  ASSERT_TRUE(s.shows("? SCO")) << s.window();
  const std::string seen = s.window();
  ::kill(s.pid(), SIGTERM);
  const int status = s.end();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);

  const std::string keys = readHostFile(recording);
  ASSERT_EQ(keys.find('}'), 26u) << keys;
  EXPECT_EQ(keys.substr(28), "N\n\nN\n2\n1\nR\n4\nSCO") << "every key up to the cut";
  const fs::path screen = dir.path() / "screen";
  ASSERT_EQ(runZor({"--home", (dir.path() / "replay").string(), "--keys", recording.string(), "--screen",
                    screen.string()}),
            0);
  EXPECT_EQ(readHostFile(screen), seen);
}

}  // namespace
}  // namespace zor::test
