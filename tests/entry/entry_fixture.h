// A test machine that runs ZORENTRY alone, with the shared state set up as the
// options menu, the table editor or the file program leaves it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override { m.use({registerZorEntry}); }

  // The module as the main menu sets it and the problem as the options menu
  // clears it before a new problem.
  void module(const std::string& code, const std::string& name = "") {
    SharedState& s = m.state;
    s.moduleCode = code;
    s.moduleName = name.empty() ? code + " Module" : name;
    s.entryMode = "";
    s.dataState = 0;
    s.columnCount = 0;
    s.levelCount = 1;
    s.currentFileName = "";
    s.dependentVariable = code == "TIMS" ? 1 : 0;
  }

  // The columns of a data file as the file program leaves them after a fetch.
  void fetched(const std::vector<std::vector<double>>& columns, const std::vector<std::string>& names = {}) {
    load(columns, names);
    SharedState& s = m.state;
    s.entryMode = "DATA";
    s.actionCode = 1;
    s.fileKind = 1;
    s.dataState = 1;
    s.currentFileName = "SAMPLE";
  }

  // Values typed in the table editor: it hands back with "NEW" and data state 1.
  void typed(const std::vector<std::vector<double>>& columns, const std::vector<std::string>& names = {}) {
    load(columns, names);
    m.state.entryMode = "NEW";
    m.state.dataState = 1;
  }

  // A problem in memory, opened from the options menu's edit choice.
  void editing(const std::vector<std::vector<double>>& columns, const std::vector<std::string>& names = {}) {
    load(columns, names);
    m.state.entryMode = "EDIT";
    m.state.dataState = 1;
  }

  void load(const std::vector<std::vector<double>>& columns, const std::vector<std::string>& names) {
    SharedState& s = m.state;
    s.columnCount = static_cast<int>(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      s.pointCount[k] = static_cast<int>(columns[i].size());
      s.columnName[k] = i < names.size() ? names[i] : "V" + std::to_string(k);
      for (std::size_t j = 0; j < columns[i].size(); ++j) s.dataTable[k][j + 1] = columns[i][j];
    }
  }

  RunResult run(const std::string& keys) {
    m.keys(keys);
    return m.run("ZORENTRY");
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
