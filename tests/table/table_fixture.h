// The data table editor on a test machine. The face keeps the screen as it was
// at every pause, so a refusal message (shown, paused on, then cleared) can be
// read back as well as the screen the editor left when the keys ran out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/programs.h"
#include "platform/headless.h"
#include "tests/support/test_machine.h"

namespace zor::test {

class PauseFace : public HeadlessFace {
 public:
  void sleepFor(std::chrono::milliseconds, const Screen& screen) override { pauses.push_back(screen); }
  void setPasteMarks(bool on) override {
    pasteMarkCalls.push_back(on);
    HeadlessFace::setPasteMarks(on);
  }
  std::vector<Screen> pauses;
  std::vector<bool> pasteMarkCalls;
};

// One run of the editor with its own machine; several may be used in one test.
class TableRun {
 public:
  TableRun() { m.use({registerZorTable}); }
  TableRun(const TableRun&) = delete;
  TableRun& operator=(const TableRun&) = delete;

  // The shared state as the problem set-up leaves it for a new problem:
  // `columns` columns of `points` values each, named V1, V2, ...
  void problem(const std::string& module, int columns, int points) {
    SharedState& s = m.state;
    s.moduleCode = module;
    s.entryMode = "";
    s.dataState = 0;
    s.levelCount = 1;
    s.columnCount = columns;
    for (int k = 1; k <= 25; ++k) {
      s.pointCount[k] = k <= columns ? points : 0;
      s.columnName[k] = k <= columns ? "V" + std::to_string(k) : "";
    }
  }

  RunResult run(std::string_view keys) {
    face.addKeys(parseKeyScript(keys));
    Context ctx{machine, m.state};
    result = runPrograms(m.registry, ctx, "ZORTABLE");
    return result;
  }
  bool handedOverTo(const std::string& name) const {
    return result.how == RunEnd::Unregistered && !result.programs.empty() && result.programs.back() == name;
  }

  // The screen as bytes (code page 437).
  std::string text(int r, int c, int n) const {
    std::string out;
    for (int i = 0; i < n && c + i <= 80; ++i) out += static_cast<char>(console.charAt(r, c + i));
    return out;
  }
  std::uint8_t ch(int r, int c) const { return console.charAt(r, c); }
  int fg(int r, int c) const { return console.attrAt(r, c) & 0x0F; }
  int bg(int r, int c) const { return (console.attrAt(r, c) >> 4) & 0x07; }
  bool blinks(int r, int c) const { return (console.attrAt(r, c) & 0x80) != 0; }
  // The cell that carries the blinking mark (0, 0 when none does).
  std::pair<int, int> mark() const {
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        if (blinks(r, c)) return {r, c};
      }
    }
    return {0, 0};
  }

  // The message row as it was at every pause, trailing blanks removed.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const Screen& screen : face.pauses) {
      std::string t;
      for (int c = 23; c <= 78; ++c) t += static_cast<char>(screen.charAt(23, c));
      t.erase(t.find_last_not_of(' ') + 1);
      out.push_back(t);
    }
    return out;
  }

  double value(int k, int j) const { return m.state.dataTable[k][j]; }

  TestMachine m;
  PauseFace face;
  Console console{face};
  Machine machine{console, m.drives, m.printer, m.clock, m.random};
  RunResult result;
};

class TableTest : public ::testing::Test, public TableRun {};

// Kinds 3 (New Entry) and 4 (Edit Data) of the colour defaults.
struct Colours {
  int background, border, message, misc, input;
};
inline constexpr Colours kNewEntry{1, 3, 15, 12, 14};
inline constexpr Colours kEditData{1, 3, 11, 13, 14};
inline constexpr int kTitleColour = 14;

}  // namespace zor::test
