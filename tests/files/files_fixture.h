// A test machine with the data file program, a small problem in memory and
// helpers for data files written by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {

// Lines joined, each ended by CR LF.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

inline void setColumn(SharedState& s, int k, const std::string& name, const std::vector<double>& values) {
  s.columnName[k] = name;
  s.pointCount[k] = static_cast<int>(values.size());
  for (std::size_t j = 0; j < values.size(); ++j) s.dataTable[k][j + 1] = values[j];
}

// A fresh machine with the data file program, set up, then run on the keys.
inline std::unique_ptr<TestMachine> runDfopp(const std::function<void(TestMachine&)>& setup, std::string_view keys) {
  auto t = std::make_unique<TestMachine>();
  t->use({registerZorDfopp});
  t->state.levelCount = 1;
  setup(*t);
  t->keys(keys);
  t->run("ZORDFOPP");
  return t;
}

inline void requestFetch(SharedState& s, const std::string& module) {
  s.moduleCode = module;
  s.entryMode = "DATA";
  s.actionCode = 1;
  s.fileKind = 1;
}

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    m.use({registerZorDfopp});
    m.state.moduleCode = "DSTA";
    m.state.moduleName = "Descriptive Statistics";
    m.state.levelCount = 1;
  }

  // As the options menu asks for a fetch.
  void fetchRequest() {
    m.state.entryMode = "DATA";
    m.state.actionCode = 1;
    m.state.fileKind = 1;
  }
  // As the save question of the problem set-up asks for a save.
  void saveRequest() {
    m.state.entryMode = "";
    m.state.fileKind = 1;
    m.state.actionCode = 2;
  }
  // A two-column problem in memory.
  void smallProblem() {
    m.state.columnCount = 2;
    setColumn(m.state, 1, "X", {1, 2.5, -3});
    setColumn(m.state, 2, "Y", {.25, 10});
    m.state.dataState = 1;
  }

  RunResult run(std::string_view keys) {
    m.keys(keys);
    return m.run("ZORDFOPP");
  }

  // The run handed over to the named program.
  void expectHandOver(const std::string& program) {
    EXPECT_EQ(m.result().how, RunEnd::Unregistered) << m.screen();
    EXPECT_EQ(m.lastProgram(), program) << m.screen();
  }

  TestMachine m;
};

}  // namespace zor::test
