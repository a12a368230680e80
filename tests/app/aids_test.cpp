// --aids: the launcher option that turns the teacher's aids on for the
// session, and the comparison that every road of the tests makes between its
// runs with and without them (tests/support/aids_road.h), which must let the
// aids through and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "app/launcher.h"
#include "tests/support/aids_road.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

TEST(AidsOption, TurnsTheAidsOnAndIsInTheUsage) {
  std::string error;
  auto o = parseLaunchOptions({"--aids", "--keys", "k"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->aids);
  o = parseLaunchOptions({"--keys", "k"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->aids);
  std::string out;
  EXPECT_EQ(runZor({"--help"}, &out), 0);
  EXPECT_NE(out.find("[--aids]"), std::string::npos) << out;
  EXPECT_NE(out.find("  --aids "), std::string::npos) << out;
}

TEST(AidsComparison, KnowsTheAidTexts) {
  for (const char* aid : {"p = 0.00283", "p < 0.00001", "p = 1.00000", "t, 9 DOF, alpha .05 two sided: 2.262",
                          "t, 17 DOF, alpha .05 two sided: 2.110", "F, 3 and 17 DOF, alpha .05: 3.197",
                          "chi-square, 2 DOF, alpha .05: 5.991", "z, alpha .3 two sided: 1.036",
                          "t, 1 DOF, alpha .000000000001 one sided: 3.183099E+11", "z, alpha 0 one sided: undefined"}) {
    EXPECT_TRUE(isAidText(aid)) << aid;
  }
  for (const char* other : {"p = 0.0028", "p = 2.00283", "Computed T-value:", "t, 9 DOF: 2.262", "",
                            "Degrees of Freedom:  9", "p = 0.00283 and more"}) {
    EXPECT_FALSE(isAidText(other)) << other;
  }
}

// Two screens of a trace, each of 25 rows; rows not given are blank.
std::string trace(const std::string& row3, const std::string& row4) {
  std::string t;
  for (int key : {1, 2}) {
    t += "--- key " + std::to_string(key) + "\n";
    for (int r = 1; r <= 25; ++r) {
      std::string row = r == 3 ? row3 : r == 4 ? row4 : "";
      row.resize(80, ' ');
      t += row + "\n";
    }
  }
  return t;
}

TEST(AidsComparison, ScreensMayDifferOnlyWhereTheyWereBlank) {
  const std::string plain = trace("    Enter Critical T-Value & hit ENTER", "");
  EXPECT_EQ(firstScreenDifferenceBeyondAids(plain, plain), "");
  EXPECT_EQ(firstScreenDifferenceBeyondAids(
                plain, trace("    Enter Critical T-Value & hit ENTER", "    t, 9 DOF, alpha .05 two sided: 2.262")),
            "");
  // An aid over the prompt, or a prompt that moved, is more than an aid.
  EXPECT_NE(firstScreenDifferenceBeyondAids(plain, trace("    t, 9 DOF, alpha .05 two sided: 2.262", "")), "");
  EXPECT_NE(firstScreenDifferenceBeyondAids(plain, trace("", "    Enter Critical T-Value & hit ENTER")), "");
  // A screen more or less.
  EXPECT_NE(firstScreenDifferenceBeyondAids(plain, plain + "--- key 3\n"), "");
}

TEST(AidsComparison, FilesMayDifferOnlyByAidTexts) {
  const std::string plain =
      "ZOR-Hypothesis Testing\r\n\r\n    Computed T-value:     -4.0621\r\n\r\n     R E J E C T\r\n";
  EXPECT_EQ(firstLineBeyondAids(plain, plain), "");
  // A p-value on the free row, and one beside a line.
  EXPECT_EQ(firstLineBeyondAids(plain, "ZOR-Hypothesis Testing\r\n\r\n    Computed T-value:     -4.0621\r\n"
                                       "                 p = 0.00283\r\n     R E J E C T\r\n"),
            "");
  EXPECT_EQ(firstLineBeyondAids(plain, "ZOR-Hypothesis Testing\r\n\r\n    Computed T-value:     -4.0621"
                                       "    p = 0.00283\r\n\r\n     R E J E C T\r\n"),
            "");
  // A changed value, a lost line, or something else added.
  EXPECT_NE(firstLineBeyondAids(plain, "ZOR-Hypothesis Testing\r\n    Computed T-value:     -4.0622\r\n"
                                       "     R E J E C T\r\n"),
            "");
  EXPECT_NE(firstLineBeyondAids(plain, "ZOR-Hypothesis Testing\r\n    Computed T-value:     -4.0621\r\n"), "");
  EXPECT_NE(firstLineBeyondAids(plain, plain + "    Extra:  1\r\n"), "");
  EXPECT_NE(firstLineBeyondAids(plain, "ZOR-Hypothesis Testing\r\n    Computed T-value:     -4.0621  t = 1\r\n"
                                       "     R E J E C T\r\n"),
            "");
}

}  // namespace
}  // namespace zor::test
