#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"

namespace zor {
namespace {

// A face that notes how long each pause asks for.
class PauseLengths : public HeadlessFace {
 public:
  void sleepFor(std::chrono::milliseconds ms, const Screen&) override { asked.push_back(ms.count()); }
  std::vector<long long> asked;
};

TEST(Console, APauseLastsLongEnoughToBeRead) {
  PauseLengths face;
  Console con(face);
  con.pause(3000);
  con.pause(2000);
  con.pause(0);
  EXPECT_EQ(face.asked, (std::vector<long long>{1500, 1000}));
}

}  // namespace
}  // namespace zor
