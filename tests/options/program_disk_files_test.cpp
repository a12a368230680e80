// A folder, a pipe or a huge file in place of the example problems or the
// quick-review text: the options menu asks for the program disk, as for a
// missing file, again after every ENTER, and reads the file once it is sound.
// Nothing waits and the run never ends on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/programs.h"
#include "tests/platform/unusual_files.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDiskFiles, WhatIsNotAPlainFileAsksForTheProgramDisk) {
  for (const char* file : {"ZOR-EX1", "ZOR-QUI"}) {
    for (const UnusualCase& u : kUnusualFiles) {
      SCOPED_TRACE(std::string(file) + ", " + u.what);
      const std::string choice = std::string(file) == "ZOR-EX1" ? "3\n" : "6\n";
      TestMachine m;
      m.use({registerZorFull});
      m.state.moduleCode = "DSTA";
      m.state.moduleName = "Descriptive Statistics";
      putUnusual(m.drivePath('A') / file, u.kind);
      m.keys(choice + "\n");  // ENTER on the box tries again
      EXPECT_EQ(m.run("ZORFULL").how, RunEnd::ScriptEnded);
      EXPECT_EQ(m.text(12, 24, 30), "Insert PROGRAM disk in drive A") << m.screen();
      EXPECT_EQ(m.face.keysUsed(), 3);  // the choice, its ENTER, the ENTER on the box

      // With the sound file back in place the same choice reads it.
      fs::remove_all(m.drivePath('A') / file);
      fs::copy_file(sourceDir() / "disk" / file, m.drivePath('A') / file);
      m.keys(choice);
      EXPECT_EQ(m.run("ZORFULL").how, RunEnd::ScriptEnded);
      EXPECT_FALSE(m.shows("Insert PROGRAM disk")) << m.screen();
      if (std::string(file) == "ZOR-EX1") {
        EXPECT_EQ(m.state.dataState, 1);
      }
    }
  }
}

}  // namespace
}  // namespace zor::test
