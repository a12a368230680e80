// The built zor under strace, which makes the host's system calls fail as a
// failing disk does: an input/output error while a folder is read part way,
// while the key file, the configuration or the quick-review text is read.
// Every run goes on with the dialog of a disk failure (or, for the key file,
// the launcher's one-line refusal), and nothing is lost. Skipped where strace
// is missing or may not trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

bool straceWorks() {
  static const bool works = std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
  return works;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// strace that makes every matching call on path fail with EIO (when: strace's
// numbering of the matching calls, such as "2+2" for every second one).
std::vector<std::string> failing(const std::string& call, const fs::path& path, const std::string& when = "") {
  std::string inject = "inject=" + call + ":error=EIO";
  if (!when.empty()) inject += ":when=" + when;
  // The leak checker of a sanitized build does not work under a tracer.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
  return {"strace", "-f", "-o", "/dev/null", "-E", asanOptions, "-P", path.string(), "-e", "trace=" + call, "-e", inject};
}

class HostFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!straceWorks()) GTEST_SKIP() << "strace is not installed or may not trace here";
    // A first run lays down the drives, so that strace can be pointed at them.
    ASSERT_EQ(runZor({"--home", home().string(), "--keys", "-"}, nullptr, nullptr, ""), 0);
  }
  fs::path home() const { return dir.path() / "home"; }
  // Runs the keys under the tool; the status, standard error and the trace.
  int run(const std::vector<std::string>& tool, const std::string& keys) {
    std::ofstream(dir.path() / "keys", std::ios::binary) << keys;
    return runZorUnder(tool,
                       {"--home", home().string(), "--keys", (dir.path() / "keys").string(), "--trace",
                        (dir.path() / "trace").string(), "--screen", (dir.path() / "screen").string()},
                       nullptr, &err);
  }
  std::string trace() const { return readAll(dir.path() / "trace"); }
  std::string screen() const { return readAll(dir.path() / "screen"); }

  TempDir dir;
  std::string err;
};

// The start screens, no structure charts.
const std::string kToMainMenu = "N\n\nN\n";

TEST_F(HostFaults, AKeyFileThatCanNotBeReadIsRefusedInOneLine) {
  const fs::path keys = dir.path() / "keys";
  std::ofstream(keys) << kToMainMenu;
  EXPECT_EQ(runZorUnder(failing("read", keys), {"--home", home().string(), "--keys", keys.string()}, nullptr, &err), 2);
  EXPECT_EQ(err, "zor: can't read the key file " + keys.string() + "\n");
}

// Every second read of the data disk's folder fails: the one that would go on
// after the first entries, in the sweep of old temporary files and in the
// listing. The fetch shows the listing's disk failure; A leaves for the
// options menu, and the run goes on.
TEST_F(HostFaults, ADataFolderThatFailsPartWayIsADiskFailure) {
  std::ofstream(home() / "B" / "I-KEEP") << " 1 \r\n 1 \r\n 1 \r\n 5 \r\nX\r\n";
  EXPECT_EQ(run(failing("getdents64", home() / "B", "2+2"), kToMainMenu + "2\n2\nA\n"), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_NE(trace().find("Unable to read directory on data disk - error:  57"), std::string::npos) << trace();
  EXPECT_NE(screen().find("PROGRAM OPTIONS MENU"), std::string::npos) << screen();
}

// The program disk's folder is read only by that sweep: it fails there, and
// the run does not notice.
TEST_F(HostFaults, AProgramFolderThatFailsPartWayEndsNothing) {
  EXPECT_EQ(run(failing("getdents64", home() / "A", "2+2"), kToMainMenu + "2\n"), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_NE(screen().find("PROGRAM OPTIONS MENU"), std::string::npos) << screen();
}

// The configuration can't be read: the run goes on with the defaults, and the
// file stays as it was.
TEST_F(HostFaults, AConfigurationThatCanNotBeReadGivesTheDefaults) {
  const fs::path config = home() / "A" / "ZORDDDA.DAT";
  std::string own = readAll(config);
  own.replace(0, 1, "1");  // one drive
  std::ofstream(config, std::ios::binary) << own;
  EXPECT_EQ(run(failing("read", config), kToMainMenu), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_NE(trace().find("Make sure both program disk & data disk are in place now."), std::string::npos)
      << "the notices of two drives, the default";
  EXPECT_EQ(readAll(config), own);
}

// The quick review of the probability functions: the first read fails, the
// program-disk box asks for the disk, and after ENTER the review is shown.
TEST_F(HostFaults, AQuickReviewThatFailsAsksForTheProgramDisk) {
  EXPECT_EQ(run(failing("read", home() / "A" / "ZOR-QUI", "1"), kToMainMenu + "3\n4\n\n"), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_NE(trace().find("Insert PROGRAM disk in drive A"), std::string::npos) << trace();
  EXPECT_NE(screen().find("PROBABILITY FUNCTIONS  -  QUICK REVIEW"), std::string::npos) << screen();
}

}  // namespace
}  // namespace zor::test
