// A results-file name that holds a folder, a pipe or a huge file: the run
// never ends on it and never waits. The name exists, so the overwrite question
// comes first; a folder or a pipe then cannot be written, which the disk-error
// dialog offers to retry or skip; a huge file is replaced.
#include <gtest/gtest.h>

#include "framework/output.h"
#include "tests/platform/unusual_files.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

TEST(ResultsFile, WhatIsNotAPlainFileIsRefusedWithTheDiskErrorDialog) {
  for (const UnusualCase& u : kUnusualFiles) {
    SCOPED_TRACE(u.what);
    TestMachine m;
    m.state.moduleName = "Descriptive Statistics";
    m.state.moduleCode = "DSTA";
    m.state.dataState = 2;
    Ui ui{m.console, m.state};
    OutputRun run{ui, m.machine};
    putUnusual(m.drivePath('B') / "O-ODD", u.kind);
    int pagesDrawn = 0;
    auto report = [&] {
      ++pagesDrawn;
      m.console.cls();
      m.console.printAt(1, 1, "PAGE 1");
      run.copyFirstRow = 1;
      run.copyLastRow = 1;
      run.copyScreenPage();
    };

    m.keys("D\nodd\n");
    run.showOutputMenu();
    EXPECT_THROW(run.performOutput(report), ScriptEnded);
    EXPECT_EQ(m.text(12, 29, 22), "B:O-ODD already exists") << m.screen();

    if (u.kind == Unusual::Huge) {
      m.keys("D\nodd\nP\n");
      run.showOutputMenu();
      run.performOutput(report);
      EXPECT_EQ(pagesDrawn, 1);
      EXPECT_EQ(m.readFile('B', "O-ODD").substr(0, 6), "PAGE 1");
      continue;
    }
    m.keys("D\nodd\nP\n");
    run.showOutputMenu();
    EXPECT_THROW(run.performOutput(report), ScriptEnded);
    EXPECT_EQ(m.text(22, 13, 14), "   DISK ERROR ") << m.screen();
    m.keys("D\nodd\nP\nS\n");
    run.showOutputMenu();
    run.performOutput(report);
    EXPECT_EQ(pagesDrawn, 0);
    EXPECT_TRUE(run.outputAborted);
  }
}

}  // namespace
}  // namespace zor::test
