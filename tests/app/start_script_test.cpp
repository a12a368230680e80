// The ./zor start script and ./test.sh on a fresh clone: ./zor says that it
// builds, shows the build's progress on standard error, then starts the
// package; later starts build only when a source changed. Both first make sure
// of the packages they need: run as root they install the missing ones with
// apt-get, otherwise they name them with the line that installs them and exit
// with status 2. Stand-ins for cmake, dpkg-query, apt-get and id play the
// machine.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

void writeScript(const fs::path& path, const std::string& text) {
  std::ofstream(path) << "#!/bin/sh\n" << text;
  fs::permissions(path, fs::perms::owner_all);
}

class StartScript : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(clone / "app");
    fs::create_directories(clone / "tools");
    for (const char* file : {"zor", "test.sh", "tools/need-packages", "tools/packages.txt"}) {
      fs::copy_file(sourceDir() / file, clone / file);
    }
    std::ofstream(clone / "app" / "main.cpp") << "int main() {}\n";
    fs::create_directories(bin);
    // The stand-in cmake: configuring does nothing, building prints a
    // progress line and lays down an executable that says how it was started.
    writeScript(bin / "cmake",
                "if [ \"$1\" = --build ]; then\n"
                "  echo '[ 50%] Building CXX object app/main.cpp.o'\n"
                "  printf '#!/bin/sh\\necho started with: \"$@\"\\n' > \"$2/zor\"\n"
                "  chmod +x \"$2/zor\"\n"
                "else\n"
                "  mkdir -p \"$4\"\n"
                "fi\n");
    // The package database: every package is installed but those the file
    // "missing" names, one a line.
    writeScript(bin / "dpkg-query",
                "for a in \"$@\"; do\n"
                "  case \"$a\" in -*) continue ;; esac\n"
                "  grep -qx \"$a\" '" + missing.string() + "' 2>/dev/null || echo \"$a ii \"\n"
                "done\n");
    // apt-get notes its command lines, and installs by taking the packages
    // off the missing list, unless the file "fails" is there.
    writeScript(bin / "apt-get",
                "echo \"$*\" >> '" + aptLog.string() + "'\n"
                "[ -e '" + (dir.path() / "fails").string() + "' ] && { echo 'E: Unable to locate package'; exit 100; }\n"
                "install=\n"
                "for a in \"$@\"; do\n"
                "  if [ \"$a\" = install ]; then install=1; continue; fi\n"
                "  case \"$a\" in -*|*=*) continue ;; esac\n"
                "  if [ -n \"$install\" ]; then\n"
                "    echo \"Setting up $a ...\"\n"
                "    grep -vx \"$a\" '" + missing.string() + "' > '" + missing.string() + ".new'\n"
                "    mv '" + missing.string() + ".new' '" + missing.string() + "'\n"
                "  fi\n"
                "done\n");
    runAs(0);
  }

  void runAs(int uid) { writeScript(bin / "id", "echo " + std::to_string(uid) + "\n"); }
  void setMissing(const std::string& lines) { std::ofstream(missing) << lines; }

  // Runs the clone's script (zor or test.sh) with the arguments; its exit status.
  int start(const std::string& args, const std::string& script = "zor") {
    const std::string cmd = "PATH='" + bin.string() + "':/usr/bin:/bin bash '" + (clone / script).string() + "' " +
                            args + " >'" + (dir.path() / "out").string() + "' 2>'" + (dir.path() / "err").string() +
                            "'";
    const int rc = std::system(cmd.c_str());
    out = readHostFile(dir.path() / "out");
    err = readHostFile(dir.path() / "err");
    return WEXITSTATUS(rc);
  }

  TempDir dir;
  fs::path clone = dir.path() / "clone";
  fs::path bin = dir.path() / "bin";
  fs::path missing = dir.path() / "missing";
  fs::path aptLog = dir.path() / "apt.log";
  std::string out;
  std::string err;
};

TEST_F(StartScript, AFirstStartSaysItBuildsAndShowsTheProgress) {
  ASSERT_EQ(start("--version"), 0) << err;
  EXPECT_EQ(err.rfind("building Z.O.R. for the first time", 0), 0u) << err;
  EXPECT_NE(err.find("[ 50%] Building CXX object"), std::string::npos) << err;
  EXPECT_EQ(out, "started with: --version\n") << "standard output is the package's alone";
  EXPECT_FALSE(fs::exists(aptLog)) << "nothing was missing: nothing to install";

  ASSERT_EQ(start("--help"), 0);
  EXPECT_EQ(err, "") << "built already: nothing to say";
  EXPECT_EQ(out, "started with: --help\n");

  // A source changed after the build.
  fs::last_write_time(clone / "app" / "main.cpp", fs::last_write_time(clone / "build" / "zor") + std::chrono::seconds(2));
  ASSERT_EQ(start(""), 0);
  EXPECT_EQ(err.rfind("building Z.O.R. again", 0), 0u) << err;
}

// Not root: each missing package the script needs is named with what it is
// for, then the line that installs them all; nothing is built. ./zor needs
// only what building needs, ./test.sh what the tests need as well.
TEST_F(StartScript, WithoutRootTheMissingPackagesAreNamedWithTheLineThatInstallsThem) {
  struct Case {
    const char* script;
    const char* missing;
    std::vector<std::string> named;
  };
  for (const Case& c : {Case{"zor", "make\nlibcsv-dev\nlibgtest-dev\n", {"make", "libcsv-dev"}},
                        Case{"test.sh", "libcsv-dev\ntmux\n", {"libcsv-dev", "tmux"}}}) {
    SCOPED_TRACE(c.script);
    runAs(1000);
    setMissing(c.missing);
    EXPECT_EQ(start("", c.script), 2) << err;
    EXPECT_EQ(out, "");
    EXPECT_FALSE(fs::exists(clone / "build")) << "cmake never ran";
    EXPECT_FALSE(fs::exists(aptLog));
    std::string line = "sudo apt-get install";
    for (const std::string& pkg : c.named) {
      line += " " + pkg;
      EXPECT_NE(err.find("\n  " + pkg + " "), std::string::npos) << "named with what it is for:\n" << err;
    }
    EXPECT_NE(err.find("zor: these packages are missing:\n"), std::string::npos) << err;
    EXPECT_EQ(err.substr(err.size() - line.size() - 3), "  " + line + "\n") << err;
  }
}

TEST_F(StartScript, AMissingPackageOfTheTestsAloneDoesNotStopZor) {
  runAs(1000);
  setMissing("libgtest-dev\n");
  ASSERT_EQ(start("--version"), 0) << err;
  EXPECT_EQ(out, "started with: --version\n");
}

// As root the missing packages are installed: one line says so, then
// apt-get's progress, then the build's; and the package starts.
TEST_F(StartScript, AsRootTheMissingPackagesAreInstalledWithTheProgressShown) {
  setMissing("libcsv-dev\n");
  ASSERT_EQ(start("--version"), 0) << err;
  EXPECT_EQ(out, "started with: --version\n") << "standard output is the package's alone";
  EXPECT_EQ(err.rfind("building Z.O.R. for the first time (about half a minute) ...\n"
                      "zor: installing the missing packages with apt-get: libcsv-dev\n",
                      0),
            0u)
      << err;
  const std::size_t setUp = err.find("Setting up libcsv-dev ...");
  ASSERT_NE(setUp, std::string::npos) << err;
  EXPECT_GT(err.find("[ 50%] Building CXX object"), setUp) << "the build comes after the install";
  const std::string log = readHostFile(aptLog);
  EXPECT_NE(log.find("update\n"), std::string::npos) << log;
  EXPECT_NE(log.find("install -y libcsv-dev\n"), std::string::npos) << log;
}

TEST_F(StartScript, AnInstallThatFailsStopsTheBuildWithStatus2) {
  setMissing("make\nlibcsv-dev\n");
  std::ofstream(dir.path() / "fails");
  EXPECT_EQ(start("--version"), 2);
  EXPECT_EQ(out, "");
  EXPECT_FALSE(fs::exists(clone / "build")) << "cmake never ran";
  const std::string last = "zor: apt-get could not install make libcsv-dev\n";
  ASSERT_GE(err.size(), last.size()) << err;
  EXPECT_EQ(err.substr(err.size() - last.size()), last) << err;
}

}  // namespace
}  // namespace zor::test
