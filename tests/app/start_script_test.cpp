// The ./zor start script on a fresh clone: it says that it builds, shows the
// build's progress on standard error, then starts the package; later starts
// build only when a source changed. A stand-in cmake does the "build".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

class StartScript : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(clone / "app");
    fs::copy_file(sourceDir() / "zor", clone / "zor");
    std::ofstream(clone / "app" / "main.cpp") << "int main() {}\n";
    fs::create_directories(bin);
    // The stand-in cmake: configuring does nothing, building prints a
    // progress line and lays down an executable that says how it was started.
    std::ofstream(bin / "cmake") << "#!/bin/sh\n"
                                    "if [ \"$1\" = --build ]; then\n"
                                    "  echo '[ 50%] Building CXX object app/main.cpp.o'\n"
                                    "  printf '#!/bin/sh\\necho started with: \"$@\"\\n' > \"$2/zor\"\n"
                                    "  chmod +x \"$2/zor\"\n"
                                    "else\n"
                                    "  mkdir -p \"$4\"\n"
                                    "fi\n";
    fs::permissions(bin / "cmake", fs::perms::owner_all);
  }

  // Runs ./zor with the arguments; its exit status.
  int start(const std::string& args) {
    const std::string cmd = "PATH='" + bin.string() + "':/usr/bin:/bin bash '" + (clone / "zor").string() + "' " +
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
  std::string out;
  std::string err;
};

TEST_F(StartScript, AFirstStartSaysItBuildsAndShowsTheProgress) {
  ASSERT_EQ(start("--version"), 0) << err;
  EXPECT_EQ(err.rfind("building Z.O.R. for the first time", 0), 0u) << err;
  EXPECT_NE(err.find("[ 50%] Building CXX object"), std::string::npos) << err;
  EXPECT_EQ(out, "started with: --version\n") << "standard output is the package's alone";

  ASSERT_EQ(start("--help"), 0);
  EXPECT_EQ(err, "") << "built already: nothing to say";
  EXPECT_EQ(out, "started with: --help\n");

  // A source changed after the build.
  fs::last_write_time(clone / "app" / "main.cpp", fs::last_write_time(clone / "build" / "zor") + std::chrono::seconds(2));
  ASSERT_EQ(start(""), 0);
  EXPECT_EQ(err.rfind("building Z.O.R. again", 0), 0u) << err;
}

}  // namespace
}  // namespace zor::test
