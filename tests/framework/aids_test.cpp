// The texts of the teacher's aids and the aid line of a prompt: what each
// line says (the values are R's, rounded as the line prints them), the
// p-value's two forms, and a prompt's line in the prompt's colours, only with
// the aids on, leaving the answer where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/aids.h"
#include "tests/support/routine.h"

namespace zor::test {
namespace {

TEST(AidLines, SayTheDistributionItsDegreesAlphaAndTheValue) {
  struct Case {
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {aids::tLine(0.05, 9, true), "t, 9 DOF, alpha .05 two sided: 2.262"},    // qt(0.975, 9)
      {aids::tLine(0.05, 9, false), "t, 9 DOF, alpha .05 one sided: 1.833"},   // qt(0.95, 9)
      {aids::fLine(0.05, 2, 27), "F, 2 and 27 DOF, alpha .05: 3.354"},         // qf(0.95, 2, 27)
      {aids::chiSquareLine(0.05, 2), "chi-square, 2 DOF, alpha .05: 5.991"},   // qchisq(0.95, 2)
      {aids::zLine(0.3, true), "z, alpha .3 two sided: 1.036"},                // qnorm(0.85)
      {aids::zLine(0.05, false), "z, alpha .05 one sided: 1.645"},             // qnorm(0.95)
      // qnorm(0.95), qnorm(0.975); qnorm(0.8) = 0.8416
      {aids::zAlphaBothSidesLine(0.05), "z, alpha .05: one sided 1.645, two sided 1.960"},
      {aids::zBetaLine(0.2), "z, beta .2: 0.842"},
      // qt(1e-12, 1, lower.tail = FALSE) = 318309886184: too long for three
      // decimals on the row.
      {aids::tLine(1e-12, 1, false), "t, 1 DOF, alpha .000000000001 one sided: 3.183099E+11"},
      // No value: an alpha of 0, an error without degrees of freedom.
      {aids::zLine(0, true), "z, alpha 0 two sided: undefined"},
      {aids::fLine(0.05, 3, 0), "F, 3 and 0 DOF, alpha .05: undefined"},
      {aids::tLine(0.05, -2, true), "t, -2 DOF, alpha .05 two sided: undefined"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(AidLines, PValueToFiveDecimalsAndBelowThat) {
  EXPECT_EQ(aids::pValueText(0.0028328901973842702), "p = 0.00283");
  EXPECT_EQ(aids::pValueText(0.15954), "p = 0.15954");
  EXPECT_EQ(aids::pValueText(1), "p = 1.00000");
  EXPECT_EQ(aids::pValueText(0.00001), "p = 0.00001");
  EXPECT_EQ(aids::pValueText(0.0000099), "p < 0.00001");
  EXPECT_EQ(aids::pValueText(0), "p < 0.00001");
  EXPECT_EQ(aids::pValueText(std::numeric_limits<double>::quiet_NaN()), "");
}

// Shows an aid at row 11, column 5 with the answer field at row 10, column
// 60; the screen after it, and whether the cursor and colours stayed.
struct Shown {
  TestMachine m;
  bool kept = false;
};

void showAid(Shown& out, bool on, const std::string& text) {
  out.m.state.aids = on;
  runRoutine(out.m, [&](RoutineProgram& p) {
    p.ui.kind = kind::kNewEntry;
    p.ui.useInput();
    p.con.locate(10, 60);
    aids::showPromptAid(p.ui, 11, 5, text);
    out.kept = p.con.row() == 10 && p.con.col() == 60 && p.con.foreground() == p.ui.inputColor() &&
               p.con.backgroundColor() == p.ui.bg();
  });
}

TEST(PromptAid, InThePromptsColoursUnderItOnlyWithTheAidsOn) {
  Shown on;
  showAid(on, true, "t, 9 DOF, alpha .05 two sided: 2.262");
  EXPECT_EQ(on.m.text(11, 5, 36), "t, 9 DOF, alpha .05 two sided: 2.262");
  const SharedState& s = on.m.state;
  EXPECT_EQ(on.m.fg(11, 5), s.messageColor[kind::kNewEntry]);
  EXPECT_EQ(on.m.bg(11, 5), s.background[kind::kNewEntry]);
  EXPECT_TRUE(on.kept) << "the answer is read where it was, in the Input colour";

  Shown off;
  showAid(off, false, "t, 9 DOF, alpha .05 two sided: 2.262");
  EXPECT_EQ(off.m.row(11), std::string(80, ' '));
  EXPECT_TRUE(off.kept);
}

TEST(PromptAid, NeverReachesColumnEighty) {
  // Column 80 would wrap to the next row.
  Shown on;
  showAid(on, true, std::string(80, 'x'));
  EXPECT_EQ(on.m.text(11, 5, 75), std::string(75, 'x'));
  EXPECT_EQ(on.m.ch(11, 80), ' ');
  EXPECT_EQ(on.m.row(12), std::string(80, ' '));
}

}  // namespace
}  // namespace zor::test
