// Temporary files of atomic replaces: none is left by a run that a signal
// ends while it writes, and those of runs that ended so before are cleared
// away when their drive is first used.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/files.h"
#include "platform/temp_files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The number of a process that has ended.
pid_t endedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(TemporaryFiles, ANameTellsWhichProcessWroteIt) {
  EXPECT_EQ(temp_files::writerOf(temp_files::name(4)), ::getpid());
  EXPECT_EQ(temp_files::writerOf(".zor-123-0.tmp"), 123);
  for (const char* other : {".zor-123.tmp", ".zor--0.tmp", ".zor-12a-0.tmp", "zor-1-0.tmp", ".zor-1-0.tmpx",
                            "I-DATA", ".zor-1234567890-0.tmp"}) {
    EXPECT_FALSE(temp_files::writerOf(other)) << other;
  }
}

TEST(TemporaryFiles, ThoseOfEndedRunsGoWhenTheDriveIsFirstUsed) {
  TempDir home;
  const fs::path b = home.path() / "B";
  fs::create_directories(b);
  const std::string stale = ".zor-" + std::to_string(endedProcess()) + "-0.tmp";
  const std::string running = ".zor-" + std::to_string(::getppid()) + "-2.tmp";  // a run that goes on
  const std::string ours = temp_files::name(9);
  for (const std::string& n : {stale, running, ours, std::string(".zor-x-1.tmp"), std::string("I-DATA")}) {
    std::ofstream(b / n) << "x";
  }
  Drives drives(home.path());
  EXPECT_FALSE(drives.exists("B:O-NONE"));
  EXPECT_EQ(namesIn(b), (std::set<std::string>{running, ours, ".zor-x-1.tmp", "I-DATA"}));
  // Only the first use looks.
  std::ofstream(b / stale) << "x";
  EXPECT_TRUE(drives.exists("B:I-DATA"));
  EXPECT_TRUE(fs::exists(b / stale));
}

// Runs body in a child process; returns the wait status.
template <typename Body>
int inChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    body();
    ::_exit(90);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(TemporaryFiles, ARunEndedByASignalWhileWritingLeavesNone) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(sig));
    TempDir home;
    fs::create_directories(home.path() / "B");
    std::ofstream(home.path() / "B" / "O-RES") << "the results of before\r\n";
    const int status = inChild([&] {
      temp_files::removeOnSignals();
      Drives drives(home.path());
      auto first = drives.openWrite("B:O-RES");
      auto second = drives.openWrite("B:I-NEW");
      first->writeLine("half of a report");
      first->flush();
      ::raise(sig);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig) << "the signal takes its ordinary course";
    EXPECT_EQ(namesIn(home.path() / "B"), std::set<std::string>{"O-RES"});
    std::ifstream in(home.path() / "B" / "O-RES");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the results of before\r");
  }
}

}  // namespace
}  // namespace zor::test
