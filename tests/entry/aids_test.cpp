// The teacher's aids of the set-up: with --aids the prompts for a critical
// value (bi-variate regression's T, chi-square's value, multiple
// regression's T and F, new and edited) show, on the row under the answer in
// the prompt's colours, the value of the distribution the test is decided
// with (R's qt, qchisq, qf), and still want it typed.
#include <gtest/gtest.h>

#include "tests/entry/entry_fixture.h"

namespace zor::test {
namespace {

struct PromptCase {
  const char* what;
  const char* module;
  bool edit;
  const char* keys;
  const char* prompt;
  const char* aid;
};

class AidedPrompt : public EntryTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(AidedPrompt, ShowsTheValueOnTheRowUnderTheAnswer) {
  const PromptCase& c = GetParam();
  module(c.module);
  if (c.edit) {
    editing({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 8}});
    m.state.alphaError = 0.05;
  }
  if (std::string(c.module) == "MREG") {
    if (!c.edit) typed({{1, 2, 3, 4, 5}, {2, 4, 6, 8, 9}, {5, 4, 3, 2, 2}}, {"Y", "A", "B"});
    m.state.observationCount = 5;
    m.state.columnCount = c.edit ? 2 : 3;
  }
  m.state.aids = true;
  expectWaiting(run(c.keys));
  int row = 1;
  while (row < 25 && m.row(row).find(c.prompt) == std::string::npos) ++row;
  ASSERT_LT(row, 25) << m.screen();
  const std::string aid = c.aid;
  EXPECT_EQ(m.text(row + 1, 5, static_cast<int>(aid.size()) + 1), aid + " ") << m.screen();
  const int kind = c.edit ? kind::kEditData : kind::kNewEntry;
  EXPECT_EQ(m.fg(row + 1, 5), m.state.messageColor[kind]);
  EXPECT_EQ(m.bg(row + 1, 5), m.state.background[kind]);
  // The answer is still to be typed at its own field: nothing is filled in.
  EXPECT_EQ(m.text(row, 60, 1), "?");
  EXPECT_EQ(m.text(row, 62, 10), std::string(10, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    SetUp, AidedPrompt,
    ::testing::Values(
        // qt(0.975, 8) for ten points.
        PromptCase{"regression", "SREG", false, "10\n.05\n", "Enter Critical T-Value (Alpha/2 = .025 )",
                   "t, 8 DOF, alpha .05 two sided: 2.306"},
        // qchisq(0.95, 6): 3 columns and 4 rows.
        PromptCase{"independence", "CHIS", false, "2\n3\n4\n.05\n", "Enter Critical Chi Square Value",
                   "chi-square, 6 DOF, alpha .05: 12.592"},
        // qchisq(0.95, 5): six categories.
        PromptCase{"goodness of fit", "CHIS", false, "1\n6\n.05\n", "Enter Critical Chi Square Value",
                   "chi-square, 5 DOF, alpha .05: 11.070"},
        // Two independent variables of five points: qt(0.975, 2) and
        // qf(0.95, 2, 2), the full model's, also for a stepwise run.
        PromptCase{"multiple regression T", "MREG", false, "1\nF\n.05\n", "Enter Critical T-Value",
                   "t, 2 DOF, alpha .05 two sided: 4.303"},
        PromptCase{"multiple regression F", "MREG", false, "1\nA\n.05\n4.303\n", "Enter Critical F-Value",
                   "F, 2 and 2 DOF, alpha .05: 19.000"},
        // Edited: six points at the new alpha, qt(0.995, 4); one independent
        // variable of five points, qf(0.95, 1, 3).
        PromptCase{"edited regression", "SREG", true, "3\n.01\n", "Enter Critical T-Value (Alpha/2 = .005 )",
                   "t, 4 DOF, alpha .01 two sided: 4.604"},
        PromptCase{"edited multiple regression F", "MREG", true, "3\n.05\n3.182\n", "Enter Critical F-Value",
                   "F, 1 and 3 DOF, alpha .05: 10.128"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(EntryTest, TheAidFillsNothingIn) {
  // ENTER on an empty answer is refused as before; the value typed is kept.
  module("SREG");
  m.state.aids = true;
  expectWaiting(run("10\n.05\n\n"));
  EXPECT_TRUE(m.shows("t, 8 DOF, alpha .05 two sided: 2.306"));
  EXPECT_EQ(m.state.criticalValue, 0);
  RunResult r = run("10\n.05\n\n2.3\nX\nY\n{END}Y\n");
  expectHandOver(r, "ZORTABLE");
  EXPECT_EQ(m.state.criticalValue, 2.3);
}

TEST_F(EntryTest, WithoutTheAidsTheRowUnderThePromptStaysBlank) {
  module("SREG");
  expectWaiting(run("10\n.05\n"));
  EXPECT_TRUE(m.shows("Enter Critical T-Value (Alpha/2 = .025 )"));
  EXPECT_FALSE(m.shows("DOF"));
}

}  // namespace
}  // namespace zor::test
