// cmake --install into a prefix of its own: the executable, its man page,
// the README as documentation and the classroom server with its page; the
// installed zor runs on a fresh home folder, whose program disk links to the
// installed executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

// Runs a shell command line; its exit status, what it printed in out.
int shell(const std::string& cmd, const fs::path& outFile, std::string& out) {
  const int rc = std::system((cmd + " >'" + outFile.string() + "' 2>&1").c_str());
  out = readHostFile(outFile);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : 128;
}

TEST(CmakeInstall, LaysDownTheProgramItsManPageTheReadmeAndThePageThatRunAsInstalled) {
  TempDir dir;
  const fs::path build = fs::path(ZOR_BINARY).parent_path();
  const fs::path prefix = dir.path() / "usr";
  const fs::path log = dir.path() / "log";
  std::string out;
  ASSERT_EQ(shell("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'", log, out), 0) << out;

  const fs::path zor = prefix / "bin" / "zor";
  ASSERT_TRUE(fs::exists(zor)) << out;
  EXPECT_NE(fs::status(zor).permissions() & fs::perms::others_exec, fs::perms::none) << "every user may run it";
  EXPECT_EQ(readHostFile(prefix / "share" / "doc" / "zor" / "README.md"), readHostFile(sourceDir() / "README.md"));
  // The classroom server and its page, whose font is the file itself where
  // the repository's page links to font/.
  const fs::path web = prefix / "share" / "zor" / "web";
  EXPECT_NE(fs::status(web / "serve").permissions() & fs::perms::others_exec, fs::perms::none);
  for (const auto& file : fs::directory_iterator(sourceDir() / "web" / "page")) {
    const fs::path installed = web / "page" / file.path().filename();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(installed))) << installed;
    EXPECT_EQ(readHostFile(installed), readHostFile(file.path())) << installed;
  }
  EXPECT_EQ(readHostFile(web / "page" / "cp437-8x16.bin"), readHostFile(sourceDir() / "font" / "cp437-8x16.bin"));
  const fs::path page = prefix / "share" / "man" / "man1" / "zor.1.gz";
  ASSERT_TRUE(fs::exists(page)) << out;
  ASSERT_EQ(shell("gzip -dc '" + page.string() + "'", log, out), 0);
  EXPECT_EQ(out, readHostFile(build / "man" / "zor.1")) << "the man page, compressed";

  std::string version;
  ASSERT_EQ(runZor({"--version"}, &version), 0);
  EXPECT_EQ(shell("'" + zor.string() + "' --version", log, out), 0);
  EXPECT_EQ(out, version);

  // A fresh home: start, no changes, the notices, no structure charts, Exit.
  const fs::path home = dir.path() / "home";
  ASSERT_EQ(shell("printf 'N\\n\\nN\\n13\\n' | '" + zor.string() + "' --home '" + home.string() + "' --keys -", log, out),
            0)
      << out;
  EXPECT_EQ(fs::read_symlink(home / "A" / "ZORMENU.EXE"), zor) << "the program files are the installed executable";
  EXPECT_TRUE(fs::is_directory(home / "B"));
}

}  // namespace
}  // namespace zor::test
