// A test machine that runs ZORHYPT alone, with the shared state as the
// options menu, the table editor, the file program or the edit menu leave it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {

class HyptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.use({registerZorHypt});
    SharedState& s = m.state;
    s.moduleCode = "HYPT";
    s.moduleName = "Hypothesis Testing";
    s.levelCount = 1;
  }

  SharedState& s() { return m.state; }

  // A new problem from the keyboard: the options menu cleared the problem.
  void keyboard() {
    m.state.entryMode = "";
    m.state.dataState = 0;
  }

  // The columns of a data file as the file program leaves them after a fetch.
  void fetched(const std::vector<std::vector<double>>& columns) {
    load(columns);
    m.state.entryMode = "DATA";
    m.state.dataState = 1;
    m.state.currentFileName = "SAMPLE";
  }

  void load(const std::vector<std::vector<double>>& columns) {
    SharedState& s = m.state;
    s.columnCount = static_cast<int>(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      s.pointCount[k] = static_cast<int>(columns[i].size());
      s.columnName[k] = "V" + std::to_string(k);
      for (std::size_t j = 0; j < columns[i].size(); ++j) s.dataTable[k][j + 1] = columns[i][j];
    }
  }

  RunResult run(const std::string& keys) {
    m.keys(keys);
    return m.run("ZORHYPT");
  }

  // The run handed over to the named program.
  void expectHandOver(const RunResult& r, const std::string& program) {
    EXPECT_EQ(r.how, RunEnd::Unregistered) << m.screen();
    EXPECT_EQ(m.lastProgram(), program) << m.screen();
  }

  // The key script ran out while the program waited (the screen can be read).
  void expectWaiting(const RunResult& r) { EXPECT_EQ(r.how, RunEnd::ScriptEnded) << m.screen(); }

  TestMachine m;
};

}  // namespace zor::test
