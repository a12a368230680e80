// ZORPRRA on a test machine, entered from the main menu with the module's
// fields set.
#pragma once

#include <string>
#include <vector>

#include "framework/modules.h"
#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {

struct Prra {
  TestMachine m;
  explicit Prra(Module module) {
    m.use({registerZorPrra});
    selectModule(m.state, module);
  }
  RunResult run(const std::string& keys) {
    m.keys(keys);
    return m.run("ZORPRRA");
  }
  const SharedState& s() const { return m.state; }
  // Colour roles of the distribution screens (screen kind 3).
  int border() const { return m.state.border[3]; }
  int message() const { return m.state.messageColor[3]; }
  int misc() const { return m.state.miscColor[3]; }
  int input() const { return m.state.inputColor[3]; }
};

// The printer's lines (CR LF ends dropped, trailing blanks kept).
inline std::vector<std::string> printerLines(const TestMachine& m) {
  std::vector<std::string> lines;
  const std::string text = m.printerOutput();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

}  // namespace zor::test
