// Random key scripts into every module and every entry mode: whatever is
// typed, ZORENTRY waits for keys, hands over or ends; it never stops on an
// error, and what it hands on stays within the table.
#include <random>

#include "framework/start_texts.h"
#include "tests/entry/entry_fixture.h"

namespace zor::test {
namespace {

std::string randomScript(std::mt19937& rng, int length) {
  static const std::vector<std::string> alphabet = {
      "\n", "\n", "\n", "1", "2", "3", "4", "5", "0", "9", "10", "100", ".", "-", ".05", "Y", "N", "R", "G",
      "C", "F", "S", "A", "L", "O", "x", "{END}", "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{BS}", "{ESC}", "{HOME}"};
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (int i = 0; i < length; ++i) s += alphabet[pick(rng)];
  return s;
}

class RandomKeys : public EntryTest {
 protected:
  void prepare(const std::string& code, const std::string& mode, std::mt19937& rng) {
    module(code);
    SharedState& s = m.state;
    if (code == "HYPT") {
      s.columnCount = 1 + static_cast<int>(rng() % 2);
      s.problemOption3 = s.columnCount == 2 ? 1 + static_cast<int>(rng() % 2) : 0;
    }
    if (mode.empty()) return;
    // A table of 1 to 6 columns of 1 to 12 values (correlation-like values
    // for multiple regression now and then).
    std::vector<std::vector<double>> columns(1 + rng() % 6);
    for (auto& c : columns) {
      const std::size_t n = 1 + rng() % 12;
      for (std::size_t j = 0; j < n; ++j) c.push_back(static_cast<double>(rng() % 200) / 10.0 - 3);
    }
    if (mode == "DATA") fetched(columns);
    if (mode == "NEW") typed(columns);
    if (mode == "EDIT") editing(columns);
    s.problemOption1 = static_cast<int>(rng() % 2);
    if (code == "NPAR") s.problemOption1 = 1 + static_cast<int>(rng() % 4);
    if (code == "TIMS") s.problemOption2 = std::array{1, 2, 3, 4}[rng() % 4];
    s.observationCount = 20;
  }
};

constexpr int kScripts = 30;

TEST_F(RandomKeys, NeverStopOnAnError) {
  std::mt19937 rng(20261222);
  for (const char* code : {"DSTA", "CHIS", "SREG", "MREG", "ANOV", "NPAR", "TIMS", "DBAS", "HYPT"}) {
    for (const char* mode : {"", "NEW", "DATA", "EDIT"}) {
      for (int i = 0; i < kScripts; ++i) {
        // The state as after start-up (keys a hand-over left unused are
        // typed first in the next script).
        m.state = SharedState{};
        prepareStartState(m.state);
        m.state.programDrive = "A";
        m.state.dataDrive = "B";
        m.state.colorMonitor = "Y";
        m.state.entryMode = "";
        prepare(code, mode, rng);
        const std::string script = randomScript(rng, 150);
        RunResult r = run(script);
        ASSERT_NE(r.how, RunEnd::ErrorStop) << code << " " << mode << " " << script << "\n" << m.screen();
        const SharedState& s = m.state;
        EXPECT_GE(s.columnCount, 0);
        EXPECT_LE(s.columnCount, 25);
        EXPECT_LE(s.levelCount * std::max(s.columnCount, 1), 25) << code << " " << mode << " " << script;
        for (int k = 1; k <= 25; ++k) {
          EXPECT_GE(s.pointCount[k], 0);
          EXPECT_LE(s.pointCount[k], 100);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zor::test
