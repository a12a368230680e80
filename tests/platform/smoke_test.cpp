/*
 * Runs ZORSETDD with one ENTER and expects a handover to ZORMENU, which ends the run as not
 * registered.
 */
#include <gtest/gtest.h>

#include "framework/programs.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

TEST(Smoke, PlaceholderHandsOver) {
  TestMachine m;
  m.use({registerZorSetdd});
  m.keys("\n");
  RunResult r = m.run("ZORSETDD");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(m.lastProgram(), "ZORMENU");
}

}  // namespace
}  // namespace zor::test
