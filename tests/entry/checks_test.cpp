#include <gtest/gtest.h>

#include "entry/checks.h"

namespace zor::entry {
namespace {

TEST(Categorize, OneToFourIntoThree) {
  Categories c = categorize({{1, 2, 3, 4}}, 3);
  EXPECT_EQ(c.bounds, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(c.counts[0], (std::vector<int>{0, 2, 1, 1}));
}

}  // namespace
}  // namespace zor::entry
