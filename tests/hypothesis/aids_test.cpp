// The teacher's aids of the hypothesis form: with --aids the prompt for the
// critical value shows, on row 19 under it in the prompt's colours, the
// value of the distribution its label asks for (t with the form's degrees of
// freedom for fewer than 30 values, else z; one or two sided as the test):
// R's qt and qnorm. A value the form takes from its table is not asked and
// has no aid.
#include <gtest/gtest.h>

#include "tests/hypothesis/hypt_fixture.h"

namespace zor::test {
namespace {

struct AidCase {
  int sides, n1, n2;
  bool matched;
  const char* alpha;
  const char* aid;  // nullptr: the table's value, no prompt
};

class AidedStatisticsForm : public HyptTest, public ::testing::WithParamInterface<AidCase> {
 protected:
  // Raw data just typed: the table editor hands back with "NEW".
  void typed(const AidCase& c) {
    SharedState& st = s();
    st.entryMode = "NEW";
    st.dataState = 1;
    st.problemOption1 = 0;
    st.problemOption2 = 1;
    st.setupList[3] = c.sides;
    st.setupList[4] = c.sides == 1 ? 1 : 0;
    st.setupList[5] = 2;
    st.columnCount = c.n2 > 0 ? 2 : 1;
    st.problemOption3 = c.n2 > 0 ? (c.matched ? 2 : 1) : 0;
    st.setupList[6] = c.n2 > 0 && !c.matched ? 1 : 0;
    st.pointCount[1] = c.n1;
    st.pointCount[2] = c.n2;
    st.aids = true;
  }
};

TEST_P(AidedStatisticsForm, ShowsTheCriticalValueUnderItsPrompt) {
  const AidCase& c = GetParam();
  typed(c);
  expectWaiting(run(std::string(c.alpha) + "\n"));
  if (!c.aid) {
    EXPECT_TRUE(m.shows("Create a disk file with this new data? Y/N")) << m.screen();
    EXPECT_EQ(m.row(19), std::string(80, ' '));
    return;
  }
  EXPECT_EQ(m.text(18, 5, 6), "Enter ");
  const std::string aid = c.aid;
  EXPECT_EQ(m.text(19, 5, static_cast<int>(aid.size()) + 1), aid + " ");
  EXPECT_EQ(m.fg(19, 5), s().messageColor[kind::kNewEntry]);
  EXPECT_EQ(m.text(18, 60, 1), "?") << "the value is still asked";
  EXPECT_EQ(s().criticalValue, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SampleSizesAndSides, AidedStatisticsForm,
    ::testing::Values(AidCase{2, 10, 10, true, ".05", "t, 9 DOF, alpha .05 two sided: 2.262"},  // qt(0.975, 9)
                      AidCase{1, 20, 40, false, ".05", "t, 58 DOF, alpha .05 one sided: 1.672"},  // qt(0.95, 58)
                      AidCase{1, 30, 0, false, ".05", "z, alpha .05 one sided: 1.645"},          // qnorm(0.95)
                      AidCase{2, 40, 0, false, ".02", "z, alpha .02 two sided: 2.326"},          // qnorm(0.99)
                      AidCase{2, 31, 0, false, ".05", nullptr}));

}  // namespace
}  // namespace zor::test
